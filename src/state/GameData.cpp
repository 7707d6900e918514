// The game-wide record and its defaults.
#include "state/GameData.h"

#include <stdexcept>

namespace quobel {

// Holds the one shared record and reaches its separate per-stage fields by number through pick,
// which returns references, so setDefaults writes through the same accessors that callers read.
// Two lookups over kLevels turn a level or a bias into its settings.
GameData GAMEDATA;

namespace {
int16_t& pick(int stage, int16_t& a, int16_t& b, int16_t& c, int16_t& d, int16_t& e) {
    switch (stage) {
        case 1: return a;
        case 2: return b;
        case 3: return c;
        case 4: return d;
        case 5: return e;
        // Throwing keeps a stage such as 0 or 6 from yielding a reference to an unrelated field.
        default: throw std::out_of_range("stage number");
    }
}
}  // namespace

int16_t& GameData::clear(int stage) { return pick(stage, CLEAR1, CLEAR2, CLEAR3, CLEAR4, CLEAR5); }
int16_t& GameData::stime(int stage) { return pick(stage, STIME1, STIME2, STIME3, STIME4, STIME5); }
int16_t& GameData::kaisu(int stage) { return pick(stage, KAISU1, KAISU2, KAISU3, KAISU4, KAISU5); }

void GameData::setDefaults() {
    TLIMIT = 3;
    EBIAS = -30;
    GLEVEL = 2;
    OTOSI = 0;
    GUIDEFLG = 0;
    SSTAGE = 1;
    for (int n = 1; n <= 5; ++n) clear(n) = 0;
    for (int n = 1; n <= 5; ++n) kaisu(n) = 1;
    for (int n = 1; n <= 5; ++n) stime(n) = 0;
}

const LevelSetting& levelSetting(int16_t GLEVEL) {
    for (const auto& l : kLevels)
        if (l.level == GLEVEL) return l;
    return kLevels[1];
}

int16_t biasAfterSpawn(int16_t EBIAS) {
    constexpr int16_t kOtherwise = 5;
    for (const auto& l : kLevels)
        if (l.bias == EBIAS) return l.biasAfterSpawn;
    // Only the bias is compared: -40 gives -7, while -20 matches no row and ends here.
    return kOtherwise;
}

}  // namespace quobel
