// An enemy stepping onto the player: the push-back one row down, the game over past the
// bottom row, and the phoenix burning its attacker.
#include "engine/StageWindow.h"
#include "state/Sound.h"

namespace quobel {

void StageWindow::IDORETREAT(int16_t X, int16_t Y, int16_t& Z, int16_t /*IDO*/) { pushOrBurn(X, Y, X, Z, X); }


void StageWindow::playHitSound() { SNDPLAY("\\HITUJI.WAV", MODE_ONCE); }
void StageWindow::playPushSound() { WAVEPLAY("\\RETREAT.WAV", MODE_ONCE); }

void StageWindow::pushOrBurn(int16_t X, int16_t Y, int16_t ZX, int16_t& Z, int16_t NX) {
    const int16_t bottom = static_cast<int16_t>(BAN.rows() - 1);
    if (Z > bottom) return;
    if (BAN(ZX, Z, ZKOMA) != KOMA_JBN) return;
    onContact(X);
    const auto N = static_cast<int16_t>(Z + 1);

    if (NIDX != PHNX) {
        if (N > bottom) {
            GAMEOVER();
            return;
        }
        draw(X, Y, attackCode());
        onAttackerDrawn(X, Y);
        playHitSound();
        if (!pauseStill(1)) return;
        copyLayers(ZX, Z, NX, N);
        JBNX = NX;
        JBNY = N;
        draw(ZX, Z, chr::BLANK);
        draw(NX, N, chr::JBN_HIT);
        YURASU();
        playPushSound();
        INTERVAL(1);
        return;
    }

    const int16_t phoenix = KOMATBL[static_cast<size_t>(NIDX)].KCHR;
    draw(X, Y, attackCode());
    if (!pauseStill(1)) return;
    if (Z != bottom) {
        // The phoenix flinches one row back and returns.
        draw(ZX, Z, chr::BLANK);
        draw(NX, N, chr::JBN_HIT);
        WAVEPLAY("\\2216S094.WAV", MODE_ONCE);
        YURASU();
        if (!pauseStill(1)) return;
        SNDPLAY("\\2216S083.WAV", MODE_ONCE);
        draw(NX, N, chr::FIRE);
        if (!pauseStill(1)) return;
        // The cell behind may hold an enemy woken in this phase: show what it holds.
        redraw(NX, N);
        draw(ZX, Z, phoenix);
        if (!pauseStill(1)) return;
    } else {
        SNDPLAY("\\2216S083.WAV", MODE_ONCE);
        draw(ZX, Z, chr::FIRE);
        if (!pauseStill(1)) return;
        draw(ZX, Z, phoenix);
        if (!pauseStill(1)) return;
    }
    SNDPLAY("\\2216S083.WAV", MODE_ONCE);
    draw(X, Y, chr::FIRE);
    INTERVAL(1);
    Z = kEnemyDestroyed;
}

}  // namespace quobel
