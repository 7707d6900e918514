// Case-insensitive lookup of media files.
#include "state/Media.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "state/GameData.h"

namespace quobel {

namespace fs = std::filesystem;

// Joins the media folder to a name literal and finds the real file behind the joined string.
// resolveMedia walks down one backslash-separated part at a time, and findPart supplies the name
// as spelled on disk, which becomes the folder for the next part. One part that cannot be found
// ends the search with nullopt.
std::string mediaPath(std::string_view literal) { return GAMEDATA.MEDIADIR + std::string(literal); }

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<fs::path> findPart(const fs::path& dir, const std::string& part) {
    std::error_code ec;
    fs::path exact = dir / part;
    // The exact spelling wins when two names in a folder differ only in case.
    if (fs::exists(exact, ec)) return exact;
    // An unreadable folder sets ec and counts as no match instead of throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameIgnoringCase(it->path().filename().string(), part)) return it->path();
    }
    return std::nullopt;
}
}  // namespace

std::optional<fs::path> resolveMedia(const std::string& path) {
    // The folder is everything before the first backslash; the literal's parts follow it.
    const size_t cut = path.find('\\');
    if (cut == std::string::npos) return std::nullopt;
    fs::path current = path.substr(0, cut);
    if (current.empty()) current = "/";
    std::string rest = path.substr(cut + 1);
    size_t start = 0;
    // With <=, a trailing backslash still yields an empty part, which is refused below.
    while (start <= rest.size()) {
        size_t next = rest.find('\\', start);
        std::string part = rest.substr(start, next == std::string::npos ? std::string::npos : next - start);
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos)
            return std::nullopt;
        auto found = findPart(current, part);
        if (!found) return std::nullopt;
        current = *found;
        if (next == std::string::npos) break;
        start = next + 1;
    }
    std::error_code ec;
    if (!fs::is_regular_file(current, ec)) return std::nullopt;
    return current;
}

}  // namespace quobel
