// Stage 4's rules: the turn end without an enemies' phase.
#include "stages/Stage4Window.h"

namespace quobel {

void Stage4Window::TURNEND() {
    const uint32_t a = attempt();
    if (!pauseStill(1)) return;
    if (timeIsUp()) {
        GAMEOVER();
        return;
    }
    returnToBaseForm();
    spendEmblem();
    KOMAIDX = 0;
    NIDX = 0;
    countTurn();
    if (!still(a)) return;
    BUSY = 0;
}

void Stage4Window::introTick() {
    if (TURN == 0) TURN = 1;
    startPlay();
}

std::string Stage4Window::restingProblem() const { return boardProblem() + emblemProblem(); }

}  // namespace quobel
