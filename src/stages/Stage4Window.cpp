// Stage 4's rules: the set-up with a new tower, the start at the first tick, the judgement of
// the tile under the player, the climb and the fall, and the sky scene on floor 10.
#include "stages/Stage4Window.h"

#include "state/GameData.h"
#include "state/Runtime.h"
#include "state/Sound.h"

namespace quobel {

namespace {
// From this floor up a move may promote.
constexpr int16_t kPromotionFloor = 5;
// The stage's enemy, the rose, and its flash as a trap springs.
constexpr int16_t kRose = chr::UO;
constexpr int16_t kRoseFlash = chr::UO_SLEEP;
// Cells of the sky scene: the top row's middle, where the staircase comes down, and its sides.
constexpr int16_t kSkyTop = 2, kSkyLeft = 1, kSkyRight = 3;
constexpr int kStaircaseBoxes = 5;

TowerDraw towerDraw() {
    return [] { return Runtime::get().random(); };
}
}  // namespace

void Stage4Window::INITGAME() {
    newAttempt();
    clearReadout(ctl("LTIME"));
    resetCounters();
    tower.FLOOR = 1;
    clearReadout(ctl("LTRY"));
    clearReadout(ctl("LFLOOR"));
    centre();
    INITKAI();
    clearBoard();
    CHARLOAD();
    resetEmblems();
    placePlayerAtStart();
    redraw(JBNX, JBNY);
    // No tile is drawn here: the first tick draws the floor, so a retry shows the last one till then.
    show();
}

void Stage4Window::INITKAI() {
    Runtime::get().reseedFromClock();
    tower.INITKAI(towerDraw());
}

void Stage4Window::YUKAHYOJI(int16_t X, int16_t Y, int16_t I) {
    if (const auto name = tower.YUKAHYOJI(X, Y)) tile(I).picture = Picture{std::string(*name), stage_};
}

void Stage4Window::KAISET() {
    for (const TowerCell& t : kKaisetOrder) YUKAHYOJI(t.x, t.y, tower.cell(tower.FLOOR, t.x, t.y, kai::ZIDX));
}

void Stage4Window::showFloor() { ctl("LFLOOR").caption = std::to_string(tower.FLOOR); }

void Stage4Window::showTries() {
    Control& ltry = ctl("LTRY");
    const int16_t tries = tower.TRYCNT.at(static_cast<size_t>(tower.FLOOR));
    ltry.caption = std::to_string(tries);
    // A floor left before: on floors 2 to 9 a trap waits on it.
    ltry.foreColor = tries > 1 ? colors::kYellow : colors::kBlack;
    ltry.backColor = tries > 1 ? colors::kRed : colors::kWhite;
}

void Stage4Window::introTick() {
    if (TURN == 0) TURN = 1;
    KAISET();
    if (!startPlay()) return;
    showTries();
    showFloor();
}

void Stage4Window::Image1_MouseDown(int16_t Index, int Button, int Shift) {
    // Only a press that is taken records the place: a stray one during a turn's pauses must
    // neither count as standing still nor move the trap scene's picture.
    if (BUSY == 1) return;
    MOTOX = JBNX;
    MOTOY = JBNY;
    StageWindow::Image1_MouseDown(Index, Button, Shift);
}

void Stage4Window::placePlayer(int16_t c, int16_t r, int16_t Index) {
    if (tower.YTYPE(c, r) != TILE_TRAP) {
        StageWindow::placePlayer(c, r, Index);
        return;
    }
    vacatePlayerCell();
    occupy(c, r, kindCode());
}

bool Stage4Window::inPromotionZone(int16_t /*Index*/) const { return tower.FLOOR >= kPromotionFloor && !onTrap(); }

void Stage4Window::TURNEND() {
    const uint32_t a = attempt();
    YUKAHANTEI();
    if (!still(a)) return;
    if (tower.FLOOR == kTopFloor) {
        // Floor 10 clears however little time is left; input stays locked for good.
        KAI10();
        return;
    }
    if (!pauseStill(1)) return;
    if (timeIsUp()) {
        GAMEOVER();
        return;
    }
    settleTurn();
    showTries();
    BUSY = 0;
}

bool Stage4Window::showFor(int16_t cell, int16_t code) {
    CHARSET(cell, code);
    return pauseStill(1);
}

void Stage4Window::YUKAHANTEI() {
    // The clock stands still while the tile has its say.
    const TimerOff clockStands(Timer1);
    const int16_t cell = playerCell();
    CHARSET(cell, chr::EMPTY);
    switch (tower.YTYPE(JBNX, JBNY)) {
        case TILE_FRAGILE:
        case TILE_SOLID:
            if (!wear(cell)) return;
            if (JBNX == MOTOX && JBNY == MOTOY && tower.YTYPE(JBNX, JBNY) == TILE_FRAGILE) giveWay(cell);
            return;
        case TILE_STAIRS: climb(cell); return;
        case TILE_HOLE: dropThroughHole(cell); return;
        case TILE_TRAP: springTrap(cell); return;
        default: return;
    }
}

bool Stage4Window::wear(int16_t cell) {
    int16_t& state = tower.YSTATE(JBNX, JBNY);
    if (state == STEP_TWICE) return true;
    const bool second = state == STEP_ONCE;
    state = second ? STEP_TWICE : STEP_ONCE;
    YUKAHYOJI(JBNX, JBNY, cell);
    return !second || pauseStill(1);
}

bool Stage4Window::giveWay(int16_t cell) {
    tile(cell).picture = Picture{"ANA1", stage_};  // shown only: the tile stays what it is
    if (!pauseStill(1)) return false;
    WAVEPLAY("\\OUMN1.WAV", MODE_ONCE);
    if (!showFor(cell, chr::JBN_HIT)) return false;
    CHARSET(cell, chr::EMPTY);
    return fall();
}

bool Stage4Window::reveal(int16_t cell) {
    int16_t& state = tower.YSTATE(JBNX, JBNY);
    if (state != STEP_NONE) return true;  // found before
    state = STEP_ONCE;
    YUKAHYOJI(JBNX, JBNY, cell);
    return pauseStill(1);
}

bool Stage4Window::climb(int16_t cell) {
    if (!reveal(cell)) return false;
    WAVEPLAY("\\TADA.WAV", MODE_ONCE);
    if (!showFor(cell, chr::JBN_WIN)) return false;
    CHARSET(cell, chr::EMPTY);
    tower.climb(towerDraw());
    showFloor();
    KAISET();
    // The turn end draws the piece after its pause.
    standOnCentre();
    return true;
}

bool Stage4Window::dropThroughHole(int16_t cell) {
    if (!reveal(cell)) return false;
    WAVEPLAY("\\OUMN1.WAV", MODE_ONCE);
    if (!showFor(cell, chr::JBN_HIT)) return false;
    CHARSET(cell, chr::EMPTY);
    return fall();
}

bool Stage4Window::springTrap(int16_t cell) {
    tile(cell).picture = Picture{"YUKA1", stage_};  // shown only: the trap stays a trap until left
    if (!showFor(cell, kRoseFlash)) return false;
    WAVEPLAY("\\CAT.WAV", MODE_ONCE);
    if (!showFor(cell, kRose)) return false;
    const int16_t cellLeft = BAN(MOTOX, MOTOY, ZIDX);
    if (!showFor(cellLeft, chr::JBN_HIT)) return false;
    YURASU();
    CHARSET(cell, chr::EMPTY);
    CHARSET(cellLeft, chr::EMPTY);
    return fall();
}

bool Stage4Window::fall() {
    tower.fall(towerDraw(), levelSetting(GAMEDATA.GLEVEL).fallCap);
    showFloor();
    KAISET();
    standOnCentre();
    WAVEPLAY("\\RETREAT.WAV", MODE_ONCE);
    return showFor(playerCell(), chr::JBN_HIT);
}

void Stage4Window::standOnCentre() {
    BAN(JBNX, JBNY, ZKOMA) = KOMA_NONE;
    BAN(JBNX, JBNY, ZCHR) = chr::EMPTY;
    occupy(kTowerCentreX, kTowerCentreY, kindCode());
}

void Stage4Window::KAI10() {
    Timer1.setEnabled(false);  // for good: the clock's last tick is the stage's time
    showSky();
    if (skyScene() && askToGoOn()) leaveTower();
}

void Stage4Window::showSky() {
    // The sky takes the tower's place; without its file the window shows its plain colour.
    backgroundArt = {};
    showBackground("\\SORA.BMP");
}

bool Stage4Window::skyScene() {
    if (!showFor(kTowerCentre, chr::JBN)) return false;
    CHARSET(kSkyTop, chr::BSS);
    if (!showFor(kSkyLeft, kRose)) return false;
    CHARSET(kSkyTop, chr::EMPTY);
    if (!showFor(kSkyRight, chr::BSS)) return false;  // the boss steps aside
    for (int i = 0; i < kStaircaseBoxes; ++i) {
        ctl("KAIDAN", i).visible = true;
        if (!pauseStill(1)) return false;
    }
    CHARSET(kTowerCentre, chr::EMPTY);
    return showFor(kSkyTop, chr::JBN);
}

void Stage4Window::leaveTower() {
    showBackground("");
    CHARSET(kSkyLeft, chr::EMPTY);
    if (!showFor(kSkyRight, chr::EMPTY)) return;
    CHARSET(kSkyTop, chr::EMPTY);
    SNDPLAY("\\2216S080.WAV", MODE_ONCE);
    // The flash goes into the cell itself: the flash image would lie beneath the tile box.
    at(cellControl(kSkyTop)).picture = ctl("HIKARI1").picture;
    if (!pauseStill(1)) return;
    recordClear();
    handOver();
}

std::string Stage4Window::restingProblem() const {
    std::string out = boardProblem() + emblemProblem() + tower.problem();
    for (int y = 0; y < BAN.rows(); ++y)
        for (int x = 0; x < BAN.columns(); ++x)
            if (BAN(x, y, ZKOMA) == KOMA_BSS || BAN(x, y, ZKOMA) == KOMA_UO)
                out += "someone besides the player in the tower at (" + std::to_string(y) + ", " + std::to_string(x) +
                       ")\n";
    const bool inTower = tower.FLOOR >= 1 && tower.FLOOR <= kTopFloor && JBNX >= 0 && JBNX < kTowerSide && JBNY >= 0 &&
                         JBNY < kTowerSide;
    if (inTower && BUSY == 0 && TMODE == TMODE_CLOCK) {
        const int16_t under = tower.YTYPE(JBNX, JBNY);
        if (under != TILE_FRAGILE && under != TILE_SOLID) out += "the player rests on stairs, a hole or a trap\n";
        if (at(control("LFLOOR")).caption != std::to_string(tower.FLOOR)) out += "LFLOOR does not show the floor\n";
        if (at(control("LTRY")).caption != std::to_string(tower.TRYCNT[static_cast<size_t>(tower.FLOOR)]))
            out += "LTRY does not show the floor's tries\n";
        if (!Timer1.enabled()) out += "the clock left stopped\n";
    }
    return out;
}

}  // namespace quobel
