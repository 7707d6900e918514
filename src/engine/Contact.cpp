// An enemy stepping onto the player: the push-back one row down, the game over past the
// bottom row, and the phoenix burning its attacker.
#include "engine/StageWindow.h"
#include "state/Sound.h"

namespace quobel {

// Settles what happens when an enemy's step lands on the player's cell. The marching code passes
// the target row as Z by reference and reads it again afterwards: unchanged, the enemy moves
// there; set to kEnemyDestroyed, it is gone. This version attacks and pushes straight down, so all
// three columns are X.
void StageWindow::IDORETREAT(int16_t X, int16_t Y, int16_t& Z, int16_t /*IDO*/) { pushOrBurn(X, Y, X, Z, X); }

void StageWindow::playHitSound() { SNDPLAY("\\HITUJI.WAV", MODE_ONCE); }
void StageWindow::playPushSound() { WAVEPLAY("\\RETREAT.WAV", MODE_ONCE); }

void StageWindow::pushOrBurn(int16_t X, int16_t Y, int16_t ZX, int16_t& Z, int16_t NX) {
    if (!meetsPlayer(ZX, Z)) return;
    onContact(X);
    const auto N = static_cast<int16_t>(Z + 1);
    if (NIDX != PHNX) {
        if (N > bottomRow()) {
            GAMEOVER();
            return;
        }
        draw(X, Y, attackCode());
        if (!strike(X, Y)) return;
        // Only copied, not cleared: the caller then writes the attacker's layers over the player's
        // old cell.
        copyLayers(ZX, Z, NX, N);
        JBNX = NX;
        JBNY = N;
        draw(ZX, Z, chr::BLANK);
        draw(NX, N, pushedCode());
        afterPush();
        return;
    }
    draw(X, Y, attackCode());
    // If a pause was cut short, Z stays as it was, and the caller stops on its own still() check.
    // marchEnemy recognises a burnt enemy by Z not being below the row count.
    if (burnAttacker(X, Y, ZX, Z, NX, N)) Z = kEnemyDestroyed;
}

bool StageWindow::strike(int16_t X, int16_t Y) {
    onAttackerDrawn(X, Y);
    playHitSound();
    return pauseStill(1);
}

void StageWindow::afterPush() {
    YURASU();
    playPushSound();
    INTERVAL(1);
}

bool StageWindow::burnAttacker(int16_t X, int16_t Y, int16_t ZX, int16_t Z, int16_t NX, int16_t N) {
    const int16_t phoenix = kindCode();
    if (!pauseStill(1)) return false;
    // On the bottom row there is no cell to flinch into, so the fire is drawn on the player's own
    // cell. The flinch moves pictures only; JBNX, JBNY and the board layers stay put.
    if (Z != bottomRow()) {
        flinch(ZX, Z, NX, N);
        WAVEPLAY("\\2216S094.WAV", MODE_ONCE);
        YURASU();
        if (!pauseStill(1)) return false;
        SNDPLAY("\\2216S083.WAV", MODE_ONCE);
        draw(NX, N, chr::FIRE);
        if (!pauseStill(1)) return false;
        returnFromFlinch(ZX, Z, NX, N, phoenix);
        if (!pauseStill(1)) return false;
    } else {
        SNDPLAY("\\2216S083.WAV", MODE_ONCE);
        draw(ZX, Z, chr::FIRE);
        if (!pauseStill(1)) return false;
        draw(ZX, Z, phoenix);
        if (!pauseStill(1)) return false;
    }
    SNDPLAY("\\2216S083.WAV", MODE_ONCE);
    draw(X, Y, chr::FIRE);
    INTERVAL(1);
    return true;
}

void StageWindow::flinch(int16_t ZX, int16_t Z, int16_t NX, int16_t N) {
    draw(ZX, Z, chr::BLANK);
    draw(NX, N, chr::JBN_HIT);
}

void StageWindow::returnFromFlinch(int16_t ZX, int16_t Z, int16_t NX, int16_t N, int16_t code) {
    // The cell behind may hold an enemy woken in this phase: show what it holds.
    redraw(NX, N);
    draw(ZX, Z, code);
}

}  // namespace quobel
