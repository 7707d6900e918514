// Case-insensitive lookup of media files.
#include "state/Media.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <system_error>

#include "state/GameData.h"

namespace quobel {

namespace fs = std::filesystem;

// Turns a backslash-separated literal into an existing file by walking down from a folder one part
// at a time, and remembers the hits. findMedia calls resolveMedia only when its map has no entry,
// and resolveMedia has findPart match each part against the disk. mediaPath only pairs the current
// MEDIADIR with a literal.
MediaFile mediaPath(std::string_view literal) { return {GAMEDATA.MEDIADIR, std::string(literal)}; }

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads b for the full length of a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<fs::path> findPart(const fs::path& dir, const std::string& part) {
    std::error_code ec;
    fs::path exact = dir / part;
    if (fs::exists(exact, ec)) return exact;
    // A folder that cannot be listed sets ec, which ends the loop as not found instead of
    // throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameIgnoringCase(it->path().filename().string(), part)) return it->path();
    }
    return std::nullopt;
}
}  // namespace

std::optional<fs::path> resolveMedia(const std::string& folder, std::string_view literal) {
    if (folder.empty() || literal.empty() || literal.front() != '\\') return std::nullopt;
    fs::path current = folder;
    literal.remove_prefix(1);
    while (true) {
        const size_t next = literal.find('\\');
        const std::string part(literal.substr(0, next));
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos ||
            part.find('\0') != std::string::npos)
            return std::nullopt;
        auto found = findPart(current, part);
        if (!found) return std::nullopt;
        current = *found;
        if (next == std::string_view::npos) break;
        // For \SND\A.WAV the first part is SND with next at 3, so dropping 4 characters leaves
        // A.WAV.
        literal.remove_prefix(next + 1);
    }
    std::error_code ec;
    if (!fs::is_regular_file(current, ec)) return std::nullopt;
    return current;
}

const fs::path* findMedia(const std::string& folder, std::string_view literal) {
    static std::string knownFolder;
    static std::map<std::string, fs::path, std::less<>> known;
    if (folder != knownFolder) {
        known.clear();
        knownFolder = folder;
    }
    if (auto it = known.find(literal); it != known.end()) return &it->second;
    auto found = resolveMedia(folder, literal);
    if (!found) return nullptr;
    // Map nodes do not move on later insertions, so pointers handed out earlier survive until the
    // clear above.
    return &known.emplace(std::string(literal), std::move(*found)).first->second;
}

}  // namespace quobel
