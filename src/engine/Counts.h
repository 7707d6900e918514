// The game's counts (turns, seconds, records, tries) are 16-bit and stop at their maximum
// instead of wrapping.
#pragma once
#include <cstdint>

namespace quobel {

inline constexpr int16_t kCountMax = INT16_MAX;
inline int16_t saturatingIncrement(int16_t v) { return v < kCountMax ? static_cast<int16_t>(v + 1) : kCountMax; }

}  // namespace quobel
