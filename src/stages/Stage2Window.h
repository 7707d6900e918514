// Stage 2, the sea: sharks drift diagonally with a current that changes at random or when
// the player buys a change from the boss with a whistle charge.
#pragma once
#include <cstdint>
#include <iterator>

#include "engine/StageWindow.h"

namespace quobel {

// The direction of the current (HOUKOU).
inline constexpr int16_t HOUKOU_RIGHT = 1;
inline constexpr int16_t HOUKOU_LEFT = 2;

// What the current decides: an enemy's sideways step and the pictures that face it.
struct Current {
    int16_t HOUKOU;
    int16_t step;    // columns per step, wrapping at the side edges
    int16_t enemy;   // ZCHR of every enemy
    int16_t boss;    // the boss at (0, 6)
    int16_t attack;  // an enemy that hits the player
};
inline constexpr Current kCurrents[] = {
    {HOUKOU_RIGHT, +1, chr::UO_SHARK_RIGHT, chr::BSS_RIGHT, chr::UO_SHARK_ATTACK_R},
    {HOUKOU_LEFT, -1, chr::UO_SHARK_LEFT, chr::BSS_LEFT, chr::UO_SHARK_ATTACK_L},
};
static_assert(std::size(kCurrents) == 2);

// HOKORND draws again only from this many calls after the last change.
inline constexpr int16_t kCurrentRest = 3;

class Stage2Window : public StageWindow {
public:
    Stage2Window() : StageWindow(2) {}

    int16_t HOUKOU = HOUKOU_LEFT;
    int16_t HOUKOUCNT = 0;

    void HOKORND();
    void HOUKOUCZ();
    // The contact of an enemy at (Y, X) stepping onto (Z, ZX); the engine's form, without
    // the column, steps along the current.
    void IDORETREAT(int16_t X, int16_t Y, int16_t& Z, int16_t IDO) override;
    void IDORETREAT(int16_t X, int16_t Y, int16_t ZX, int16_t& Z, int16_t IDO);
    std::string restingProblem() const override;

    const Current& current() const;
    // Where an enemy in column c lands, and where an enemy landing in column c comes from.
    int16_t stepColumn(int16_t c) const;
    int16_t upstreamColumn(int16_t c) const;

protected:
    void resetStageState() override;
    void bossPressed(int16_t Index, int Button) override;
    int16_t enemyTargetColumn(int16_t x, int16_t y) const override;
    std::string_view phaseSound() const override { return "\\UMI2.WAV"; }
    int16_t bossHomeCode() const override { return current().boss; }
    int16_t newEnemyCode(int16_t x) const override;
    void bossCast() override;
    int16_t attackCode() const override { return current().attack; }
    void playHitSound() override;
    void drawGameOverAttacker() override;
    bool sleepBlockedAbove(int16_t X1, int16_t Y1) const override;
    int16_t sleepCode() const override { return chr::UO_SHARK_SLEEP; }
    void beforeIntroTick() override { HOKORND(); }
    void afterTurnCounted() override { HOKORND(); }
};

using Form3 = Stage2Window;

}  // namespace quobel
