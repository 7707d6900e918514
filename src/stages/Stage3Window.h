// Stage 3, the desert: the boss whips the column of the last enemy that touched the
// player, and a whipped column's enemies race and spawn more; the whistle calms a column.
#pragma once
#include <array>
#include <cstdint>
#include <iterator>

#include "engine/StageWindow.h"

namespace quobel {

// MUCHICOL when no enemy touched the player in this turn.
inline constexpr int16_t kNoWhipColumn = 99;
inline constexpr int16_t kMaxWhipLevel = 2;

// What a column's whip level decides. Whipped columns spawn when a - 50 < spawnBelow.
struct WhipLevel {
    int16_t level;
    int16_t enemy;       // ZCHR of the column's enemies
    int16_t spawnBelow;  // unused at level 0, which keeps the engine's test
};
inline constexpr WhipLevel kWhipLevels[] = {
    {0, chr::UO, 0},
    {1, chr::UO_WHIP1, 30},
    {2, chr::UO_WHIP2, 45},
};
static_assert(std::size(kWhipLevels) == kMaxWhipLevel + 1);
inline constexpr int16_t kWhipSpawnMargin = 50;
// Unwhipped columns test a - 45 in place of the engine's a - 50.
inline constexpr int16_t kCalmSpawnMargin = 45;

class Stage3Window : public StageWindow {
public:
    Stage3Window() : StageWindow(3) {}

    std::array<int16_t, kBoardColumns> MUCHILVL{};
    int16_t MUCHICOL = kNoWhipColumn;

    void MUCHIUCHI();
    // Calms the whipped column of the clicked enemy, for one charge.
    void SLEEP(int16_t X1, int16_t Y1, int16_t Index) override;
    std::string restingProblem() const override;

protected:
    void resetStageState() override { MUCHICOL = kNoWhipColumn; }
    void resetStageBoardState() override { MUCHILVL.fill(0); }
    bool firstPass(uint32_t attempt) override;
    std::string_view phaseSound() const override { return "\\OUMN2.WAV"; }
    void spawnColumns() override;
    int16_t spawnMargin() const override { return kCalmSpawnMargin; }
    void onContact(int16_t X) override { MUCHICOL = X; }
    void onAttackerDrawn(int16_t X, int16_t Y) override;
    void playHitSound() override;
    void playPushSound() override;
    void afterGameOverHit() override;
    // The clock stands still while the enemies move.
    void beforeEnemiesPhase() override { Timer1.setEnabled(false); }
    void afterEnemiesPhase() override { Timer1.setEnabled(true); }
    void afterTimeCheck() override { MUCHIUCHI(); }

private:
    // Gives every enemy of column c the code of its level.
    void recodeColumn(int16_t c);
};

using Form2 = Stage3Window;

}  // namespace quobel
