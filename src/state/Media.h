// Media files: MEDIADIR plus a name literal that begins with a backslash, found without
// regard to letter case, in that folder only.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quobel {

// MEDIADIR followed by the literal, as the game forms it.
std::string mediaPath(std::string_view literal);

// The existing regular file that `path` names, each part matched exactly first and otherwise
// without regard to case. Backslashes separate parts. No part may climb out of its folder,
// so the result always lies inside the folder given before the literal's backslash.
std::optional<std::filesystem::path> resolveMedia(const std::string& path);

}  // namespace quobel
