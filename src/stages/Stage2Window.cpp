// Stage 2's rules: the current, its random changes, the bought change, and the engine's
// steps turned along the current.
#include "stages/Stage2Window.h"

#include <cmath>

#include "state/Runtime.h"
#include "state/Sound.h"

namespace quobel {

const Current& Stage2Window::current() const { return HOUKOU == HOUKOU_RIGHT ? kCurrents[0] : kCurrents[1]; }

int16_t Stage2Window::stepColumn(int16_t c) const {
    const int n = BAN.columns();
    return static_cast<int16_t>(((c + current().step) % n + n) % n);
}

int16_t Stage2Window::upstreamColumn(int16_t c) const {
    const int n = BAN.columns();
    return static_cast<int16_t>(((c - current().step) % n + n) % n);
}

void Stage2Window::resetStageState() {
    HOUKOU = HOUKOU_LEFT;
    HOUKOUCNT = 0;
}

void Stage2Window::HOKORND() {
    const int16_t before = HOUKOU;
    HOUKOUCNT = saturatingIncrement(HOUKOUCNT);
    if (HOUKOUCNT < kCurrentRest) return;
    Runtime::get().reseedFromClock();
    HOUKOU = static_cast<int16_t>(1 + std::floor(2 * Runtime::get().random()));
    if (HOUKOU != HOUKOU_RIGHT) HOUKOU = HOUKOU_LEFT;
    // A repeated draw keeps the count, so the next call draws again.
    if (HOUKOU != before) {
        HOUKOUCZ();
        HOUKOUCNT = 0;
    }
}

void Stage2Window::HOUKOUCZ() {
    BAN(kBossColumn, kBossRow, ZCHR) = current().boss;
    redraw(kBossColumn, kBossRow);
    for (int16_t x = 0; x < BAN.columns(); ++x)
        for (int16_t y = 0; y < BAN.rows(); ++y)
            if (BAN(x, y, ZKOMA) == KOMA_UO) {
                BAN(x, y, ZCHR) = current().enemy;
                redraw(x, y);
            }
}

void Stage2Window::bossPressed(int16_t Index, int /*Button*/) {
    // Everything that lasts happens before the flash's pause, which takes further presses:
    // a second press then finds the charge already spent.
    if (SLEEPUSE >= SLEEPMAX) return;
    HOUKOU = HOUKOU == HOUKOU_RIGHT ? HOUKOU_LEFT : HOUKOU_RIGHT;
    HOUKOUCNT = 0;
    HOUKOUCZ();
    SLEEPUSE = saturatingIncrement(SLEEPUSE);
    SLEEPHS();
    flashWhistle(Index);
}

int16_t Stage2Window::enemyTargetColumn(int16_t x, int16_t /*y*/) const { return stepColumn(x); }

int16_t Stage2Window::newEnemyCode(int16_t /*x*/) const { return current().enemy; }

void Stage2Window::bossCast() {
    // The turtle does not cast; only the pause remains.
    INTERVAL(1);
}

void Stage2Window::IDORETREAT(int16_t X, int16_t Y, int16_t ZX, int16_t& Z, int16_t /*IDO*/) {
    pushOrBurn(X, Y, ZX, Z, stepColumn(ZX));
}

void Stage2Window::IDORETREAT(int16_t X, int16_t Y, int16_t& Z, int16_t IDO) {
    IDORETREAT(X, Y, stepColumn(X), Z, IDO);
}

void Stage2Window::playHitSound() { WAVEPLAY("\\SAME1.WAV", MODE_ONCE); }

void Stage2Window::drawGameOverAttacker() {
    if (JBNY >= 1) draw(upstreamColumn(JBNX), static_cast<int16_t>(JBNY - 1), current().attack);
    YURASU();
}

bool Stage2Window::sleepBlockedAbove(int16_t X1, int16_t Y1) const {
    return BAN(upstreamColumn(X1), Y1 - 1, ZKOMA) == KOMA_UO;
}

std::string Stage2Window::restingProblem() const {
    std::string out = StageWindow::restingProblem();
    if (HOUKOU != HOUKOU_RIGHT && HOUKOU != HOUKOU_LEFT) out += "no current\n";
    if (BAN(kBossColumn, kBossRow, ZCHR) != current().boss) out += "the boss faces against the current\n";
    for (int y = 0; y < BAN.rows(); ++y)
        for (int x = 0; x < BAN.columns(); ++x)
            if (BAN(x, y, ZKOMA) == KOMA_UO && BAN(x, y, ZCHR) != current().enemy)
                out += "a shark faces against the current\n";
    return out;
}

}  // namespace quobel
