// The end of a stage: the clear, the game over with its retry, and the quit question.
#include "engine/Clock.h"
#include "engine/StageWindow.h"
#include "state/GameData.h"
#include "state/Runtime.h"
#include "state/Sound.h"
#include "state/WindowRegistry.h"

namespace quobel {

namespace {
// Ends a stage by clear, by game over or by quitting, each settled with a yes or no question. A
// confirmed clear stores its result, unloads the window and has the registry open what follows; a
// confirmed retry counts the try and runs INITGAME in the same window. Callers must check still()
// after GAMEOVER, since the attempt they began in may be over.
constexpr const char* kClearText = "次に進みますか？";
constexpr const char* kClearTitle = "ＧＡＭＥクリア！";
constexpr const char* kOverText = "もう一度やりますか？";
constexpr const char* kOverTitle = "GAMEOVER";
constexpr const char* kQuitText = "ゲームを終了しますか？";
constexpr const char* kQuitTitle = "GAME終了";
}  // namespace

void StageWindow::GAMECLEAR() {
    WAVEPLAY("\\TADA.WAV", MODE_ONCE);
    draw(JBNX, JBNY, chr::JBN_WIN);
    draw(kBossColumn, kBossRow, chr::BSS_DEFEATED);
    if (!pauseStill(2)) return;
    if (!askToGoOn()) return;
    recordClear();
    handOver();
}

bool StageWindow::askToGoOn() {
    const uint32_t a = attempt();
    const bool yes = Runtime::get().ask(kClearText, kClearTitle);
    // If the attempt ended while the question was open, the answer is dropped, even a no.
    if (!still(a)) return false;
    if (!yes) Runtime::get().endProgram();
    return yes;
}

void StageWindow::recordClear() {
    GAMEDATA.clear(stage_) = 1;
    GAMEDATA.stime(stage_) = ELAPSED;
}

void StageWindow::handOver() {
    unload();
    windowRegistry().openAfter(stage_);
}

void StageWindow::drawGameOverAttacker() {
    // In row 0 there is no cell above the player to draw the attacker in.
    if (JBNY >= 1) draw(JBNX, static_cast<int16_t>(JBNY - 1), chr::UO_ATTACK);
    YURASU();
}

void StageWindow::GAMEOVER() {
    const uint32_t a = attempt();
    beforeGameOver();
    WAVEPLAY("\\sound04.WAV", MODE_ONCE);
    // The cause is read from the clock: with TLIMIT 5, ELAPSED 299 shows the attacker and 300 the
    // time-up colours.
    if (!timeIsUp()) {
        drawGameOverAttacker();
    } else {
        Control& ltime = ctl("LTIME");
        ltime.foreColor = kClockTimeUp.fore;
        ltime.backColor = kClockTimeUp.back;
    }
    draw(JBNX, JBNY, chr::JBN_HIT);
    afterGameOverHit();
    const bool yes = Runtime::get().ask(kOverText, kOverTitle);
    if (!still(a)) return;
    if (!yes) {
        Runtime::get().endProgram();
        return;
    }
    GAMEDATA.kaisu(stage_) = saturatingIncrement(GAMEDATA.kaisu(stage_));
    INITGAME();
}

void StageWindow::NLVL_Click() {
    if (closed()) return;
    if (Runtime::get().ask(kQuitText, kQuitTitle)) Runtime::get().endProgram();
}

}  // namespace quobel
