// Lookup of the picture bound to a code in each stage window.
#include "engine/Pictures.h"

#include <limits>

namespace quobel {

namespace {
constexpr bool everyCodeBelowTheLimit() {
    for (const auto& b : kCommonPictures)
        if (b.code < 0 || b.code >= kCodeLimit) return false;
    for (const auto& s : kStagePictures)
        if (s.binding.code < 0 || s.binding.code >= kCodeLimit) return false;
    return true;
}
static_assert(everyCodeBelowTheLimit());
// Slots are uint8_t and slot 0 is the empty picture, so both tables together must stay below 255
// entries.
static_assert(std::size(kCommonPictures) + std::size(kStagePictures) < std::numeric_limits<uint8_t>::max());
}  // namespace

// The common rows win: a stage row with the same code would not be reached. Code 302 gives "UO309"
// in stage 3, "UO302" in stage 5 and an empty view in stage 1.
std::string_view pictureSource(int stage, int16_t code) {
    for (const auto& b : kCommonPictures)
        if (b.code == code) return b.source;
    for (const auto& s : kStagePictures)
        if (s.stage == stage && s.binding.code == code) return s.binding.source;
    return {};
}

PictureTable::PictureTable(int stage) : pictures_(1) {
    for (int16_t code = 0; code < kCodeLimit; ++code) {
        const std::string_view source = pictureSource(stage, code);
        if (source.empty()) continue;
        // The size before the push is the index the new picture will get; the first one found
        // takes 1.
        slots_[static_cast<size_t>(code)] = static_cast<uint8_t>(pictures_.size());
        pictures_.push_back(Picture{std::string(source), stage});
    }
}

const PictureTable& stagePictures(int stage) {
    static const std::array<PictureTable, 5> tables{PictureTable(1), PictureTable(2), PictureTable(3), PictureTable(4),
                                                    PictureTable(5)};
    // Stage 0 gives -1, which wraps to a huge size_t, so at() throws.
    return tables.at(static_cast<size_t>(stage - 1));
}

}  // namespace quobel
