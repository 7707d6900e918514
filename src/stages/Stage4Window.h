// Stage 4, the tower: a 5 x 5 board with no boss, no enemies and no whistle, climbed floor
// by floor. Each turn ends with the judgement of the tile under the player; floor 10 ends
// the stage with the sky scene.
#pragma once
#include <cstdint>
#include <string>

#include "engine/StageWindow.h"
#include "stages/Tower.h"

namespace quobel {

class Stage4Window : public StageWindow {
public:
    Stage4Window() : StageWindow(4) {}

    Tower tower;
    // Where the player stood at the last board press that was taken: the place left this
    // turn, for the stand-still test and the trap scene. Kept across retries.
    int16_t MOTOX = 0, MOTOY = 0;

    void INITGAME() override;
    void Image1_MouseDown(int16_t Index, int Button, int Shift) override;
    void TURNEND() override;
    void SLEEP(int16_t, int16_t, int16_t) override {}  // no whistle in the tower

    // The tower on the window: builds it, redraws one tile box or the whole floor.
    void INITKAI();
    void YUKAHYOJI(int16_t X, int16_t Y, int16_t I);
    void KAISET();
    // The tile under the player at the end of a turn: wear, climb or fall.
    void YUKAHANTEI();
    // The clear on floor 10; returns only once this window is gone.
    void KAI10();

    std::string restingProblem() const override;

protected:
    void placeBoss() override {}
    // Play starts at the first tick: the tower has no enemies to bring in.
    void introTick() override;
    // The tower is left from its top floor, never by a row of the board.
    bool goalReached() const override { return false; }
    // A piece on a trap is not drawn: the trap scene shows what happens to it.
    void placePlayer(int16_t c, int16_t r, int16_t Index) override;
    // Promotion comes with the upper floors, wherever the piece lands, but never on a trap.
    bool inPromotionZone(int16_t Index) const override;

    void showFloor();
    void showTries();

private:
    Control& tile(int16_t cell) { return ctl("YUKA", cell); }
    int16_t playerCell() const { return BAN(JBNX, JBNY, ZIDX); }
    bool onTrap() const { return tower.YTYPE(JBNX, JBNY) == TILE_TRAP; }
    // Draws a code into a cell and waits a second; false when the attempt did not survive.
    bool showFor(int16_t cell, int16_t code);

    // The branches of the judgement, each false when the attempt did not survive it.
    bool wear(int16_t cell);
    bool giveWay(int16_t cell);
    bool reveal(int16_t cell);
    bool climb(int16_t cell);
    bool dropThroughHole(int16_t cell);
    bool springTrap(int16_t cell);
    bool fall();
    // The player leaves its cell for the centre of the floor just reached, undrawn.
    void standOnCentre();

    // The steps of the clear scene.
    void showSky();
    bool skyScene();
    void leaveTower();
};

using Form4 = Stage4Window;

}  // namespace quobel
