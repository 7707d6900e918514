// The enemies' phase: every awake enemy one row down from the bottom row up, sleepers wake,
// new enemies spawn in row 0 while the boss casts, and step down into row 1.
#include <cmath>
#include <iterator>

#include "engine/StageWindow.h"
#include "state/GameData.h"
#include "state/Runtime.h"
#include "state/Sound.h"

namespace quobel {

namespace {
// Until this turn a player in the upper half draws more enemies.
constexpr int16_t kEagerTurns = 11;
constexpr int16_t kEagerRows = 7;
// With TURN 3 the bias drops by 10 - 3 = 7, with TURN 10 by nothing.
constexpr int16_t kEagerBase = 10;

}  // namespace

void StageWindow::copyLayers(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY) {
    // ZIDX is left out because it belongs to the cell, not to its occupant; copying it would make
    // later drawing hit the wrong control.
    for (Layer l : {ZKOMA, ZIDO, ZCHR, ZGEN}) BAN(toX, toY, l) = BAN(fromX, fromY, l);
}

void StageWindow::moveLayers(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY) {
    copyLayers(fromX, fromY, toX, toY);
    clearLayers(fromX, fromY);
}

void StageWindow::clearLayers(int16_t x, int16_t y) {
    for (Layer l : {ZKOMA, ZIDO, ZCHR, ZGEN}) BAN(x, y, l) = 0;
}

// Enemies already on the board move first, then new ones appear in the boss's row, and only then
// do those step down, so a new enemy takes just one step in its first phase.
void StageWindow::Command1_Click() {
    const uint32_t a = attempt();
    if (!firstPass(a)) return;
    WAVEPLAY(phaseSound(), MODE_ONCE);
    EGENERATE();
    if (!still(a)) return;
    dropNewEnemies(a);
}

bool StageWindow::firstPass(uint32_t a) {
    // Going from the bottom up, an enemy that moves lands in a row already visited and is not
    // moved twice. Row 0 is left to dropNewEnemies.
    for (int16_t y = static_cast<int16_t>(BAN.rows() - 1); y >= 1; --y)
        for (int16_t x = 0; x < BAN.columns(); ++x) {
            if (BAN(x, y, ZKOMA) != KOMA_UO) continue;
            if (enemySleeps(x, y))
                WAKEUP(x, y);
            else if (!marchEnemy(x, y, a))
                return false;
        }
    return true;
}

bool StageWindow::marchEnemy(int16_t x, int16_t y, uint32_t a) {
    const int16_t tx = enemyTargetColumn(x, y);
    int16_t Z = static_cast<int16_t>(y + 1);
    IDORETREAT(x, y, Z, BAN(x, y, ZIDO));
    if (!still(a) || TURN == 0) return false;
    // From the bottom row, Z equals the row count, so the enemy walks off the board and only its
    // old cell is cleared. A burnt enemy takes the same branch.
    if (Z < BAN.rows()) {
        moveLayers(x, y, tx, Z);
        redraw(x, y);
        redraw(tx, Z);
    } else {
        clearLayers(x, y);
        redraw(x, y);
    }
    return true;
}

void StageWindow::dropNewEnemies(uint32_t a) {
    for (int16_t x = 0; x < BAN.columns(); ++x) {
        bool moved = false;
        int16_t tx = x, Z = 0;
        if (BAN(x, kBossRow, ZKOMA) == KOMA_UO) {
            tx = enemyTargetColumn(x, kBossRow);
            Z = static_cast<int16_t>(kBossRow + BAN(x, kBossRow, ZIDO));
            IDORETREAT(x, kBossRow, Z, BAN(x, kBossRow, ZIDO));
            if (!still(a)) return;
            if (Z != kEnemyDestroyed) {
                copyLayers(x, kBossRow, tx, Z);
                moved = true;
            }
        }
        // A spawn in the boss's cell overwrote the boss there, so its occupant and picture codes
        // are put back once the enemy has been copied out.
        if (x == kBossColumn) {
            BAN(x, kBossRow, ZKOMA) = KOMA_BSS;
            BAN(x, kBossRow, ZCHR) = bossHomeCode();
        } else {
            clearLayers(x, kBossRow);
        }
        redraw(x, kBossRow);
        if (moved) redraw(tx, Z);
    }
}

void StageWindow::EGENERATE() {
    Runtime::get().reseedFromClock();
    spawnColumns();
    bossCast();
}

void StageWindow::spawnColumns() {
    for (int16_t x = 0; x < BAN.columns(); ++x) spawnColumn(x);
}

// Gives 1 to 100 for a random() from 0 up to but not including 1; 0.5 gives 51.
int16_t StageWindow::spawnDraw() { return static_cast<int16_t>(std::floor(100 * Runtime::get().random() + 1)); }

void StageWindow::spawnEnemy(int16_t x, int16_t code) {
    BAN(x, kBossRow, ZKOMA) = KOMA_UO;
    BAN(x, kBossRow, ZCHR) = code;
    BAN(x, kBossRow, ZIDO) = 1;
    BAN(x, kBossRow, ZGEN) = 1;
    // In the boss's cell the boss stays in the picture.
    if (x != kBossColumn) draw(x, kBossRow, chr::TEAR);
}

void StageWindow::spawnColumn(int16_t x) {
    // The lowered bias applies to the next draw, not to the column that just missed: spawnByBias
    // has already reset EBIASNOW, and this overrides it.
    if (!spawnByBias(x, newEnemyCode(x)) && TURN < kEagerTurns && JBNY < kEagerRows)
        EBIASNOW = static_cast<int16_t>(GAMEDATA.EBIAS - (kEagerBase - TURN));
}

bool StageWindow::spawnByBias(int16_t x, int16_t code) {
    const int16_t a = spawnDraw();
    // A smaller EBIASNOW means more enemies. With a margin of 30, a bias of 10 spawns on draws 1
    // to 19, a bias of 3 on draws 1 to 26.
    if (a - spawnMargin() + EBIASNOW < 0) {
        spawnEnemy(x, code);
        if (x != kBossColumn) EBIASNOW = biasAfterSpawn(GAMEDATA.EBIAS);
        return true;
    }
    EBIASNOW = GAMEDATA.EBIAS;
    return false;
}

void StageWindow::bossCast() {
    draw(kBossColumn, kBossRow, chr::BSS_CAST);
    if (!pauseStill(1)) return;
    draw(kBossColumn, kBossRow, chr::BSS);
}

}  // namespace quobel
