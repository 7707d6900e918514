// Lookup of the picture bound to a code in each stage window.
#include "engine/Pictures.h"

namespace quobel {

std::string_view pictureSource(int stage, int16_t code) {
    for (const auto& b : kCommonPictures)
        if (b.code == code) return b.source;
    for (const auto& s : kStagePictures)
        if (s.stage == stage && s.binding.code == code) return s.binding.source;
    return {};
}

}  // namespace quobel
