// Stage 4 on the virtual clock: the set-up and the start, the tiles under a move and a pass,
// the stand-still rule, falls by level, traps, promotion on the upper floors, stray presses
// during a turn, and the sky scene that ends the stage.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "stages/Stage4Window.h"
#include "stages/Stage5Window.h"
#include "support/StageFixture.h"

namespace quobel::test {
namespace {

using Strings = std::vector<std::string>;
using Rows = std::array<std::string, kTowerSide>;

struct TowerProbe : StageProbe<Stage4Window> {
    using Stage4Window::showFloor;
    using Stage4Window::showTries;

    // What the caller of TURNEND finds when it returns, kept outside a window that may be gone.
    struct AfterTurn {
        bool closed, still;
        int16_t BUSY;
    };
    std::vector<AfterTurn>* afterTurns = nullptr;
    int* drawsWhenClosed = nullptr;
    void TURNEND() override {
        const uint32_t a = attempt();
        Stage4Window::TURNEND();
        if (afterTurns) afterTurns->push_back({closed(), still(a), BUSY});
    }
    void CHARSET(int16_t ZIDX, int16_t ZCHR) override {
        if (closed() && drawsWhenClosed) ++*drawsWhenClosed;
        StageProbe::CHARSET(ZIDX, ZCHR);
    }
};

// A floor of solid tiles with its fragile centre and `tile` at (row, column).
Rows floorWith(char tile, int row = 1, int column = 2) {
    Rows rows;
    rows.fill("#####");
    rows[2][2] = '.';
    rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = tile;
    return rows;
}

// The draw that puts a trap on cell k.
double drawOn(int k) { return (k + 0.5) / kTowerCells; }

class Stage4Test : public StageTest<TowerProbe> {
protected:
    // The player at (row, column) of floor `floor` built from `rows`, drawn and shown as on
    // arrival; every floor's count is 1 but this one's.
    void onFloor(int16_t floor, const Rows& rows, int row = 2, int column = 2, int16_t tries = 1) {
        w->tower.TRYCNT.fill(1);
        w->tower.TRYCNT[static_cast<size_t>(floor)] = tries;
        w->tower.FLOOR = floor;
        w->tower.load(floor, {rows[0], rows[1], rows[2], rows[3], rows[4]});
        w->KAISET();
        w->showFloor();
        w->showTries();
        std::vector<std::string> board(kTowerSide, std::string(kTowerSide, '.'));
        board[static_cast<size_t>(row)][static_cast<size_t>(column)] = 'P';
        setBoard(board);
    }
    // Takes emblem `slot` for this turn, spent or not.
    void take(int slot) {
        w->KOMATBL[static_cast<size_t>(slot)].USABLE = 1;
        emblem(slot);
    }
    // Moves the clock to a quarter past a whole second, so that a turn of n one-second pauses
    // takes n - 0.25 seconds; clears the records.
    double alignClock() {
        vp.runUntil(std::floor(vp.now()) + 1.25);
        vp.clearRecords();
        w->drawn.clear();
        return vp.now();
    }
    static int pausesIn(double seconds) { return static_cast<int>(std::lround(seconds + 0.25)); }

    int16_t& stateAt(int floor, int row, int column) { return w->tower.cell(floor, column, row, kai::YSTATE); }
    int16_t typeAt(int floor, int row, int column) const { return w->tower.cell(floor, column, row, kai::YTYPE); }
    std::string tileShown(int row, int column) const {
        return w->at(w->control("YUKA", cell(row, column))).picture.name;
    }
    const Control& readout(std::string_view name) const { return w->at(w->control(name)); }
    // The cells drawn and their codes, in order.
    std::vector<std::pair<int, int>> draws() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& d : w->drawn) out.push_back({d.cell, d.code});
        return out;
    }
};

TEST_F(Stage4Test, OpeningSetsUpFloorOneAndTheFirstTickDrawsItAndStartsPlay) {
    open();
    EXPECT_EQ(w->TURN, 0);
    EXPECT_EQ(w->BUSY, 1);
    EXPECT_EQ(w->tower.FLOOR, 1);
    for (const char* name : {"LTRY", "LFLOOR"}) {
        EXPECT_EQ(readout(name).caption, "") << name;
        EXPECT_EQ(readout(name).foreColor, colors::kBlack) << name;
        EXPECT_EQ(readout(name).backColor, colors::kWhite) << name;
    }
    EXPECT_EQ(w->tower.problem(), "");
    for (int16_t t : w->tower.TRYCNT) EXPECT_EQ(t, 1);
    std::vector<std::pair<int, int>> want;
    for (int i = 0; i < kTowerCells; ++i) want.push_back({i, chr::BLANK});
    want.push_back({kTowerCentre, chr::JBN});
    EXPECT_EQ(draws(), want);
    for (int i = 0; i < kTowerCells; ++i) {
        EXPECT_EQ(tileShown(i / kTowerSide, i % kTowerSide), "") << "tile " << i << " drawn before the first tick";
        EXPECT_FALSE(w->at(w->cellControl(i)).enabled) << i;
    }
    EXPECT_EQ(picture(2, 2), "JBN100");
    EXPECT_EQ(w->BAN(2, 2, ZKOMA), KOMA_JBN);
    EXPECT_EQ(w->MOTOX, 0);
    EXPECT_EQ(w->MOTOY, 0);

    // The whole start runs in the first tick: the floor is drawn before its first pause.
    std::string duringStart;
    vp.after(0.3, [&] {
        int untouched = 0;
        for (int i = 0; i < kTowerCells; ++i) untouched += tileShown(i / kTowerSide, i % kTowerSide) == "YUKA1";
        duringStart = std::to_string(untouched) + " " + picture(2, 2) + " '" + readout("LFLOOR").caption + "'";
    });
    runIntro();
    EXPECT_EQ(duringStart, "25 JBN101 ''");
    EXPECT_EQ(vp.soundNames(), Strings{"sound10.WAV"});
    EXPECT_EQ(w->TURN, 1);
    EXPECT_EQ(w->BUSY, 0);
    EXPECT_EQ(readout("LTIME").caption, "03:00");
    EXPECT_EQ(readout("LFLOOR").caption, "1");
    EXPECT_EQ(readout("LTRY").caption, "1");
    EXPECT_EQ(readout("LTRY").backColor, colors::kWhite);
    EXPECT_EQ(picture(2, 2), "JBN100");
    EXPECT_TRUE(w->at(w->cellControl(0)).enabled);
    EXPECT_EQ(w->restingProblem(), "");
}

TEST_F(Stage4Test, ARetryBuildsANewTowerButShowsTheLastFloorUntilTheFirstTick) {
    play();
    onFloor(3, floorWith('#'));
    take(KING);
    left(1, 2);
    ASSERT_EQ(tileShown(1, 2), "YUKA2");
    w->tower.TRYCNT[5] = 4;
    w->ELAPSED = static_cast<int16_t>(60 * GAMEDATA.TLIMIT);
    vp.clearRecords();
    vp.queueAnswers({true});
    right(1, 2);  // a pass: the second step on the solid tile, then time is up
    ASSERT_EQ(vp.questions.size(), 1u);
    EXPECT_EQ(vp.questions[0].title, "GAMEOVER");
    EXPECT_EQ(GAMEDATA.kaisu(4), 2);
    EXPECT_EQ(w->TURN, 0);
    EXPECT_EQ(w->BUSY, 1);
    EXPECT_EQ(w->tower.FLOOR, 1);
    for (int16_t t : w->tower.TRYCNT) EXPECT_EQ(t, 1);
    EXPECT_EQ(stateAt(3, 1, 2), STEP_NONE);
    EXPECT_EQ(w->tower.problem(), "");
    EXPECT_EQ(readout("LFLOOR").caption, "");
    EXPECT_EQ(readout("LTRY").caption, "");
    EXPECT_EQ(tileShown(1, 2), "YUKA4") << "the last floor stays shown";
    EXPECT_EQ(w->MOTOX, 2) << "the place recorded last outlives the retry";
    EXPECT_EQ(w->MOTOY, 1);
    EXPECT_EQ(picture(2, 2), "JBN100");

    runIntro();
    EXPECT_EQ(tileShown(1, 2), "YUKA1");
    EXPECT_EQ(readout("LFLOOR").caption, "1");
    EXPECT_EQ(w->restingProblem(), "");
}

// The tile at (1, 2) of floor 3 under a move from the centre, or the tile under a pass; a
// turn takes one pause of its own, each step of the judgement adds its pauses.
TEST_F(Stage4Test, EachTileUnderAMoveAndUnderAPass) {
    struct Case {
        const char* what;
        char tile;
        int16_t state;
        bool pass;
        int16_t floorAfter, stateAfter;
        const char* shown;  // the tile's picture when the player stays on the floor
        Strings sounds;
        int pauses;
    };
    const Strings fallen = {"OUMN1.WAV", "RETREAT.WAV"};
    const Case cases[] = {
        {"fragile, first step", '.', STEP_NONE, false, 3, STEP_ONCE, "YUKA2", {}, 1},
        {"fragile, second step", '.', STEP_ONCE, false, 3, STEP_TWICE, "YUKA3", {}, 2},
        {"fragile, worn", '.', STEP_TWICE, false, 3, STEP_TWICE, "YUKA3", {}, 1},
        {"solid, first step", '#', STEP_NONE, false, 3, STEP_ONCE, "YUKA2", {}, 1},
        {"solid, second step", '#', STEP_ONCE, false, 3, STEP_TWICE, "YUKA4", {}, 2},
        {"stairs, hidden", 'S', STEP_NONE, false, 4, STEP_ONCE, "", {"TADA.WAV"}, 3},
        {"stairs, found", 'S', STEP_ONCE, false, 4, STEP_ONCE, "", {"TADA.WAV"}, 2},
        {"hole, hidden", 'O', STEP_NONE, false, 2, STEP_ONCE, "", fallen, 4},
        {"hole, found", 'O', STEP_ONCE, false, 2, STEP_ONCE, "", fallen, 3},
        {"trap", 'T', STEP_ONCE, false, 2, STEP_ONCE, "", {"CAT.WAV", "RETREAT.WAV"}, 5},
        {"pass on the fragile centre", '.', STEP_NONE, true, 2, STEP_ONCE, "", fallen, 4},
        {"pass on the worn-once fragile centre", '.', STEP_ONCE, true, 2, STEP_TWICE, "", fallen, 5},
        {"pass on a solid tile", '#', STEP_NONE, true, 3, STEP_ONCE, "YUKA2", {}, 1},
        {"pass on a worn solid tile", '#', STEP_TWICE, true, 3, STEP_TWICE, "YUKA4", {}, 1},
    };
    play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int row = c.pass && c.tile == '.' ? 2 : 1;  // a pass stands on the tile tested
        onFloor(3, floorWith(c.tile, row), c.pass ? row : 2, 2);
        stateAt(3, row, 2) = c.state;
        w->KAISET();
        if (!c.pass) take(KING);
        const int16_t turn = w->TURN;
        const double t0 = alignClock();
        // The clock stands in the judgement's first pause and runs in the turn end's.
        bool clockInFirst = false, clockInLast = false;
        vp.at(t0 + 0.5, [&] { clockInFirst = w->Timer1.enabled(); });
        vp.at(t0 + c.pauses - 0.75, [&] { clockInLast = w->Timer1.enabled(); });
        if (c.pass)
            right(row, 2);
        else
            left(1, 2);
        EXPECT_EQ(pausesIn(vp.now() - t0), c.pauses);
        EXPECT_EQ(clockInFirst, c.pauses == 1);
        EXPECT_TRUE(clockInLast);
        EXPECT_EQ(w->tower.FLOOR, c.floorAfter);
        EXPECT_EQ(readout("LFLOOR").caption, std::to_string(c.floorAfter));
        EXPECT_EQ(stateAt(3, row, 2), c.stateAfter);
        EXPECT_EQ(w->tower.count(3, TILE_TRAP), 0);
        const bool stays = c.floorAfter == 3;
        EXPECT_EQ(w->JBNY, stays ? 1 : 2);
        EXPECT_EQ(w->JBNX, 2);
        if (stays) {
            EXPECT_EQ(tileShown(row, 2), c.shown);
        }
        EXPECT_EQ(picture(w->JBNY, w->JBNX), "JBN100");
        EXPECT_EQ(vp.soundNames(), c.sounds);
        EXPECT_EQ(w->TURN, turn + 1);
        EXPECT_EQ(w->BUSY, 0);
        EXPECT_TRUE(w->Timer1.enabled());
        EXPECT_EQ(w->restingProblem(), "");
    }
}

// A pass on an emblem box records no place: the stand-still test compares with the place
// of the last board press that was taken.
TEST_F(Stage4Test, AnEmblemBoxPassStandsStillOnlyWhereTheLastBoardPressWasMade) {
    play();
    // Before any board press the recorded place is the corner.
    onFloor(3, floorWith('.', 0, 0), 0, 0);
    emblem(3, kRightButton);
    EXPECT_EQ(w->tower.FLOOR, 2) << "the corner did not count as standing still";

    // After an ordinary move the place differs: the tile is only worn.
    onFloor(3, floorWith('.'));
    take(KING);
    left(1, 2);
    emblem(3, kRightButton);
    EXPECT_EQ(w->tower.FLOOR, 3);
    EXPECT_EQ(stateAt(3, 1, 2), STEP_TWICE);

    // After a climb from the centre the player stands on the centre again.
    onFloor(3, floorWith('S'));
    take(KING);
    left(1, 2);
    ASSERT_EQ(w->tower.FLOOR, 4);
    vp.clearRecords();
    emblem(3, kRightButton);
    EXPECT_EQ(w->tower.FLOOR, 3) << "the centre just reached did not count as standing still";
    EXPECT_EQ(vp.soundNames(), (Strings{"OUMN1.WAV", "RETREAT.WAV"}));
    EXPECT_EQ(w->restingProblem(), "");
}

TEST_F(Stage4Test, FallDepthByLevelWithFloorOneTheLowest) {
    struct Case {
        int16_t level, from, tries, landing, landingTries;
    };
    const Case cases[] = {
        {1, 6, 5, 5, 1}, {2, 6, 5, 3, 1}, {3, 6, 5, 1, 1}, {3, 8, 5, 3, 1}, {1, 4, 1, 3, 1},
        {3, 4, 1, 3, 1}, {2, 2, 2, 1, 2}, {3, 3, 5, 1, 1}, {1, 7, 4, 6, 3}, {2, 9, 3, 6, 2},
    };
    play();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " from " << c.from << " count " << c.tries);
        GAMEDATA.GLEVEL = c.level;
        onFloor(c.from, floorWith('O'), 2, 2, c.tries);
        w->tower.TRYCNT[static_cast<size_t>(c.landing)] = c.landingTries;
        if (c.landing != 1) w->tower.load(c.landing, {".....", ".....", ".....", ".....", "....."});
        take(KING);
        left(1, 2);
        EXPECT_EQ(w->tower.FLOOR, c.landing);
        EXPECT_EQ(readout("LFLOOR").caption, std::to_string(c.landing));
        EXPECT_EQ(w->tower.TRYCNT[static_cast<size_t>(c.from)], c.tries + 1);
        EXPECT_EQ(readout("LTRY").caption, std::to_string(c.landingTries));
        // A floor left before is marked, floor 1 included; a trap waits there but on floor 1.
        const bool before = c.landingTries > 1;
        EXPECT_EQ(readout("LTRY").foreColor, before ? colors::kYellow : colors::kBlack);
        EXPECT_EQ(readout("LTRY").backColor, before ? colors::kRed : colors::kWhite);
        EXPECT_EQ(w->tower.count(c.landing, TILE_TRAP), before && c.landing != 1 ? 1 : 0);
        EXPECT_EQ(w->JBNX * 10 + w->JBNY, 22);
        EXPECT_EQ(w->restingProblem(), "");
    }
}

TEST_F(Stage4Test, ATrapWaitsOnAFloorLeftBeforeAndDropsThePlayer) {
    GAMEDATA.GLEVEL = 1;  // falls of one floor
    play();
    onFloor(2, {"..#..", "##S##", "##.##", "#####", "#####"});
    w->tower.load(3, {"#####", "##.##", "##.##", "#####", "#####"});
    w->tower.TRYCNT[3] = 2;
    vp.queueDraw(drawOn(7));
    take(KING);
    left(1, 2);
    ASSERT_EQ(w->tower.FLOOR, 3);
    EXPECT_EQ(typeAt(3, 1, 2), TILE_TRAP);
    EXPECT_EQ(tileShown(1, 2), "KAIDAN1") << "a trap looks like found stairs";
    EXPECT_EQ(readout("LTRY").caption, "2");
    EXPECT_EQ(readout("LTRY").foreColor, colors::kYellow);
    EXPECT_EQ(readout("LTRY").backColor, colors::kRed);
    EXPECT_EQ(w->restingProblem(), "");

    take(KING);
    vp.clearRecords();
    vp.moves.clear();
    w->drawn.clear();
    const int left0 = w->left, top0 = w->top;
    std::string during;
    vp.after(0.3, [&] { during = tileShown(1, 2) + " " + picture(1, 2); });
    left(1, 2);
    EXPECT_EQ(during, "YUKA1 UO301");
    // The piece is never drawn on the trap; the rose appears there, the hit where the player stood.
    const std::vector<std::pair<int, int>> want = {{12, chr::EMPTY}, {7, chr::EMPTY},    {7, chr::UO_SLEEP},
                                                   {7, chr::UO},     {12, chr::JBN_HIT}, {7, chr::EMPTY},
                                                   {12, chr::EMPTY}, {12, chr::JBN_HIT}, {12, chr::JBN}};
    EXPECT_EQ(draws(), want);
    EXPECT_EQ(vp.moves.size(), 8u) << "the window shakes";
    EXPECT_EQ(w->left, left0);
    EXPECT_EQ(w->top, top0);
    EXPECT_EQ(vp.soundNames(), (Strings{"CAT.WAV", "RETREAT.WAV"}));
    EXPECT_EQ(w->tower.FLOOR, 2);
    EXPECT_EQ(typeAt(3, 1, 2), TILE_FRAGILE) << "the trap is gone with the player";
    EXPECT_EQ(w->tower.count(3, TILE_TRAP), 0);
    EXPECT_EQ(w->tower.count(2, TILE_TRAP), 1) << "floor 2 was left before too";
    EXPECT_EQ(readout("LTRY").caption, "2");
    EXPECT_EQ(w->restingProblem(), "");
}

TEST_F(Stage4Test, PromotionIsOfferedOnFloorsFiveToNineAndNeverOnATrap) {
    struct Case {
        int16_t floor;
        char tile;
        bool asked;
    };
    const Case cases[] = {{1, '#', false}, {4, '.', false}, {5, '.', true},
                          {9, '#', true},  {5, 'T', false}, {8, 'T', false}};
    play();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor << " tile " << c.tile);
        Rows rows = floorWith(c.tile);
        if (c.floor == 1) rows[2][2] = '#';
        onFloor(c.floor, rows);
        w->KOMATBL[SLVR].NARUST = NARU_NOTYET;
        take(SLVR);
        vp.clearRecords();
        w->drawn.clear();
        if (c.asked) vp.queueAnswers({false});
        left(1, 2);
        EXPECT_EQ(vp.questions.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(w->everDrawn(1, 2, chr::SLVR), c.tile != 'T');
        EXPECT_EQ(w->restingProblem(), "");
    }
}

// A press during a turn's pauses is not taken, so it records no place: it neither makes a
// player who moved stand still nor moves the hit picture of the trap scene.
TEST_F(Stage4Test, AStrayPressDuringTheTurnChangesNothing) {
    struct Case {
        const char* what;
        int16_t floor;
        char tile;
        int16_t state;
        int slot;
    };
    const Case cases[] = {
        {"the pause of the second step", 3, '.', STEP_ONCE, KING},
        {"the promotion's frames", 5, '.', STEP_NONE, SLVR},
        {"the trap scene", 3, 'T', STEP_NONE, KING},
    };
    play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onFloor(c.floor, floorWith(c.tile));
        stateAt(c.floor, 1, 2) = c.state;
        w->KOMATBL[static_cast<size_t>(c.slot)].NARUST = NARU_NOTYET;
        take(c.slot);
        if (c.slot == SLVR) vp.queueAnswers({true});
        w->drawn.clear();
        vp.clearRecords();
        // On the cell the piece has just reached, with the button that would pass.
        vp.pressAt(vp.now() + 0.3, *w, "Image1", cell(1, 2), kRightButton);
        left(1, 2);
        EXPECT_EQ(w->MOTOX * 10 + w->MOTOY, 22) << "the place left this turn";
        if (c.tile == 'T') {
            EXPECT_TRUE(w->everDrawn(2, 2, chr::JBN_HIT));
            EXPECT_FALSE(w->everDrawn(1, 2, chr::JBN_HIT));
        } else {
            EXPECT_EQ(w->tower.FLOOR, c.floor) << "the player fell";
            EXPECT_EQ(w->JBNY, 1);
            EXPECT_EQ(vp.soundNames().size(), c.slot == SLVR ? 1u : 0u);  // the promotion's own
        }
        EXPECT_EQ(w->restingProblem(), "");
    }
}

// The scene as it looks midway through each of its pauses, from the climb to the hand-over.
std::string sceneLook(const WindowHandle<TowerProbe>& h) {
    const TowerProbe* t = h.get();
    if (!t) return "gone";
    std::string s;
    for (int i : {1, 2, 3, int{kTowerCentre}})
        s += t->at(t->cellControl(i)).picture.name + (i == kTowerCentre ? "" : "|");
    int stairs = 0;
    for (int i = 0; i < 5; ++i) stairs += t->at(t->control("KAIDAN", i)).visible;
    const std::string bg = !t->backgroundFile.empty()  ? std::filesystem::path(t->backgroundFile).filename().string()
                           : !t->backgroundArt.empty() ? "tower"
                                                       : "plain";
    return s + " K" + std::to_string(stairs) + " " + bg;
}

TEST_F(Stage4Test, TheClimbFromFloorNinePlaysTheSkySceneAndOpensStageFive) {
    play();
    onFloor(9, floorWith('S'));
    take(KING);
    const double t0 = alignClock();
    const int16_t timeUp = static_cast<int16_t>(60 * GAMEDATA.TLIMIT + 7);
    w->ELAPSED = timeUp;  // no time check once floor 10 is reached
    const auto tower = Runtime::get().findHandle<TowerProbe>();
    Strings looks;
    for (int k = 1; k <= 13; ++k) vp.at(t0 + k + 0.25, [&] { looks.push_back(sceneLook(tower)); });
    // Presses during the scene are not taken.
    vp.pressAt(t0 + 5.5, *w, "Image1", cell(0, 0), kRightButton);
    vp.pressAt(t0 + 6.5, *w, "Image2", 2, kRightButton);
    std::string atQuestion;
    vp.answerer = [&](const std::string& text, const std::string& title) {
        EXPECT_EQ(text, "次に進みますか？");
        EXPECT_EQ(title, "ＧＡＭＥクリア！");
        atQuestion = sceneLook(tower);
        EXPECT_FALSE(tower->Timer1.enabled());
        EXPECT_EQ(tower->ELAPSED, timeUp);
        EXPECT_EQ(tower->BUSY, 1);
        EXPECT_EQ(tower->MOTOX * 10 + tower->MOTOY, 22);
        return true;
    };
    left(1, 2);

    EXPECT_FALSE(tower) << "the tower's window outlived the press that cleared it";
    EXPECT_TRUE(Runtime::get().findHandle<Stage5Window>());
    EXPECT_EQ(GAMEDATA.clear(4), 1);
    EXPECT_EQ(GAMEDATA.stime(4), timeUp);
    EXPECT_EQ(GAMEDATA.kaisu(4), 1);
    ASSERT_EQ(vp.questions.size(), 1u);
    EXPECT_NEAR(vp.questions[0].at - t0, 10.75, 1e-9);
    ASSERT_EQ(vp.sounds.size(), 2u);
    EXPECT_EQ(vp.sounds[0].file, "TADA.WAV");
    EXPECT_NEAR(vp.sounds[0].at - t0, 0.75, 1e-9);
    EXPECT_EQ(vp.sounds[1].file, "2216S080.WAV");
    EXPECT_EQ(vp.sounds[1].channel, SoundChannel::System);
    EXPECT_NEAR(vp.sounds[1].at - t0, 11.75, 1e-9);

    vp.runFor(2);
    const std::string sky = " SORA.BMP";
    const Strings want = {
        "||| K0 tower",                   // the stairs found, the player triumphant
        "|||JBN100 K0" + sky,             // floor 10 under the sky
        "UO300|BSS200||JBN100 K0" + sky,  // the boss and the rose
        "UO300||BSS200|JBN100 K0" + sky,  // the boss steps aside
        "UO300||BSS200|JBN100 K1" + sky,  // the staircase grows
        "UO300||BSS200|JBN100 K2" + sky,
        "UO300||BSS200|JBN100 K3" + sky,
        "UO300||BSS200|JBN100 K4" + sky,
        "UO300||BSS200|JBN100 K5" + sky,
        "UO300|JBN100|BSS200| K5" + sky,  // the player at the foot of the stairs
        "|JBN100|| K5 plain",             // after the answer
        "|HIKARI1|| K5 plain",            // the flash
        "gone",
    };
    EXPECT_EQ(looks, want);
    EXPECT_EQ(atQuestion, want[9]);
}

TEST_F(Stage4Test, WithoutTheSkyFileTheSceneGoesOnOnThePlainBackground) {
    GAMEDATA.MEDIADIR = (std::filesystem::path(mediaFolder()) / "no-such-folder").string();
    play();
    onFloor(9, floorWith('S'));
    take(KING);
    std::string atQuestion;
    vp.answerer = [&](const std::string&, const std::string&) {
        atQuestion = sceneLook(Runtime::get().findHandle<TowerProbe>());
        return true;
    };
    left(1, 2);
    EXPECT_EQ(atQuestion, "UO300|JBN100|BSS200| K5 plain");
    EXPECT_EQ(GAMEDATA.clear(4), 1);
    EXPECT_TRUE(Runtime::get().findHandle<Stage5Window>());
}

// However the scene ends, the turn that led to it touches nothing of its window afterwards.
struct Ending {
    const char* name;
    bool quitDuringScene;
    bool answer;
    bool handedOver;
};

class Stage4Ending : public Stage4Test, public testing::WithParamInterface<Ending> {};

TEST_P(Stage4Ending, NothingOfTheTurnRunsOnceTheSceneHasEnded) {
    const Ending& e = GetParam();
    play();
    onFloor(9, floorWith('S'));
    take(KING);
    std::vector<TowerProbe::AfterTurn> after;
    int drawsWhenClosed = 0;
    w->afterTurns = &after;
    w->drawsWhenClosed = &drawsWhenClosed;
    const int16_t elapsed = w->ELAPSED;
    const auto tower = Runtime::get().findHandle<TowerProbe>();
    vp.answerer = [&](const std::string&, const std::string& title) {
        if (title == "GAME終了") return true;
        EXPECT_FALSE(e.quitDuringScene) << "the clear question after the program ended";
        return e.answer;
    };
    if (e.quitDuringScene) vp.pressAt(vp.now() + 6.5, *w, "NLVL");
    left(1, 2);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(after[0].closed);
    EXPECT_FALSE(after[0].still);
    EXPECT_EQ(after[0].BUSY, 1);
    EXPECT_EQ(drawsWhenClosed, 0);
    EXPECT_FALSE(tower);
    EXPECT_EQ(static_cast<bool>(Runtime::get().findHandle<Stage5Window>()), e.handedOver);
    EXPECT_EQ(vp.quitCalled, !e.handedOver);
    EXPECT_EQ(GAMEDATA.clear(4), e.handedOver ? 1 : 0);
    EXPECT_EQ(GAMEDATA.stime(4), e.handedOver ? elapsed : 0);
}

INSTANTIATE_TEST_SUITE_P(Tower, Stage4Ending,
                         testing::Values(Ending{"ClearAnsweredYes", false, true, true},
                                         Ending{"ClearAnsweredNo", false, false, false},
                                         Ending{"QuitDuringTheScene", true, true, false}),
                         [](const testing::TestParamInfo<Ending>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace quobel::test
