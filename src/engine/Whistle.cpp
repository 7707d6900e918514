// The whistle: one enemy sleeps through the next enemies' phase, for one charge.
#include <algorithm>

#include "engine/StageWindow.h"
#include "state/Sound.h"

namespace quobel {

void StageWindow::SLEEP(int16_t X1, int16_t Y1, int16_t Index) {
    // Row 1 receives the new enemies, and an enemy above would march onto the sleeper.
    if (Y1 - 1 <= 0) return;
    if (sleepBlockedAbove(X1, Y1)) return;
    if (SLEEPUSE >= SLEEPMAX) return;
    BAN(X1, Y1, ZIDO) = 0;
    CHARSET(Index, sleepCode());
    SLEEPUSE = saturatingIncrement(SLEEPUSE);
    if (flashWhistle(Index)) SLEEPHS();
}

bool StageWindow::flashWhistle(int16_t Index) {
    Control& flash = ctl("HIKARI1");
    const Control& cell = at(cellControl(Index));
    flash.left = cell.left;
    flash.top = cell.top;
    flash.visible = true;
    WAVEPLAY("\\HIKARU2.WAV", MODE_ONCE);
    // A press during the pause may have ended the turn, restarted or closed the stage.
    if (!pauseStill(1)) return false;
    ctl("HIKARI1").visible = false;
    return true;
}

void StageWindow::WAKEUP(int16_t X, int16_t Y) {
    BAN(X, Y, ZIDO) = 1;
    redraw(X, Y);
}

void StageWindow::SLEEPHS() {
    for (int i = 1; i <= kWhistleIcons; ++i) at(whistleIcon(i)).picture = {};
    const int n = std::min<int>(SLEEPMAX - SLEEPUSE, kWhistleIcons);
    for (int i = 1; i <= n; ++i) at(whistleIcon(i)).picture = pictureFor(chr::HUE);
}

}  // namespace quobel
