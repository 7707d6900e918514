// The game-wide record shared by every window: settings, per-stage records, media folder.
#pragma once
#include <cstdint>
#include <iterator>
#include <string>

namespace quobel {

struct GameData {
    int16_t TLIMIT = 3;   // minutes per stage, 1..10
    int16_t EBIAS = -30;  // spawn bias of the level: -10, -30, -40
    int16_t GLEVEL = 2;   // 1 初級, 2 中級, 3 上級
    int16_t OTOSI = 0;    // 1 = the two sliders' emblems are removed
    int16_t SSTAGE = 1;   // stage that "START" opens
    int16_t CLEAR1 = 0, CLEAR2 = 0, CLEAR3 = 0, CLEAR4 = 0, CLEAR5 = 0;
    int16_t STIME1 = 0, STIME2 = 0, STIME3 = 0, STIME4 = 0, STIME5 = 0;
    int16_t KAISU1 = 1, KAISU2 = 1, KAISU3 = 1, KAISU4 = 1, KAISU5 = 1;
    std::string MEDIADIR;
    int16_t GUIDEFLG = 0;  // move guide, stages 1 to 3

    // The records are separate fields; these reach stage n's (1..5) by number.
    int16_t& clear(int stage);
    int16_t& stime(int stage);
    int16_t& kaisu(int stage);

    // The defaults, in the order the title window sets them (the media folder is set apart).
    void setDefaults();
};

extern GameData GAMEDATA;

// What each of the three levels decides. The settings dialog stores level and bias; the
// stages read the rest.
struct LevelSetting {
    int16_t level;           // GLEVEL
    int16_t bias;            // EBIAS
    int16_t biasAfterSpawn;  // the running bias after a spawn outside the boss's column
    int16_t fallCap;         // the tower's deepest fall in floors, 0 for none
    int16_t techniqueGap;    // idle phases between two of the boss's techniques (WAZAGAP)
};
inline constexpr LevelSetting kLevels[] = {{1, -10, 5, 1, 3}, {2, -30, 5, 3, 2}, {3, -40, -7, 0, 1}};
static_assert(std::size(kLevels) == 3);

// The row of a level (GLEVEL 1 to 3); an out-of-range level reads as the middle one.
const LevelSetting& levelSetting(int16_t GLEVEL);
// The running bias after a spawn for a level's bias; 5 for a bias of no level.
int16_t biasAfterSpawn(int16_t EBIAS);

}  // namespace quobel
