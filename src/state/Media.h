// Media files: MEDIADIR plus a name literal that begins with a backslash, found without
// regard to letter case, in that folder only.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quobel {

// A media file as the game names it: the folder, a path as it stands (a backslash in it is
// part of a name), and the literal, whose backslashes separate parts.
struct MediaFile {
    std::string folder;
    std::string literal;
    bool empty() const { return folder.empty() && literal.empty(); }
};

// MEDIADIR followed by the literal, as the game forms it.
MediaFile mediaPath(std::string_view literal);

// The existing regular file that the literal names inside `folder`, each part matched
// exactly first and otherwise without regard to case. No part may climb out of its folder,
// so the result always lies inside `folder`.
std::optional<std::filesystem::path> resolveMedia(const std::string& folder, std::string_view literal);

// resolveMedia for the sounds, which play the same few files again and again: what a literal
// resolves to is kept for the folder last asked, and asking for another folder forgets it all,
// so a path kept for one folder never serves another. A literal not found is not kept, so a
// file put in place later is found. Null when not found; the path stays valid until a call
// names another folder.
const std::filesystem::path* findMedia(const std::string& folder, std::string_view literal);

}  // namespace quobel
