// Stage 4, the tower: a 5 x 5 board with no boss, no enemies and no whistle, climbed floor
// by floor.
#pragma once
#include <string>

#include "engine/StageWindow.h"

namespace quobel {

class Stage4Window : public StageWindow {
public:
    Stage4Window() : StageWindow(4) {}

    void TURNEND() override;
    std::string restingProblem() const override;

protected:
    void placeBoss() override {}
    // Play starts at the first tick: the tower has no enemies to bring in.
    void introTick() override;
    // The tower is left from its top floor, never by a row of the board.
    bool goalReached() const override { return false; }
};

using Form4 = Stage4Window;

}  // namespace quobel
