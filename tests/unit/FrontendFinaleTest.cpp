// The finale: its board and panel, the records, the award rules and sequence, and the end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Pictures.h"
#include "frontend/Finale.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

using test::VirtualPlatform;

// Checks the award and time-text functions on their own, then drives the finale window on a
// virtual clock. The window tests fill the global GAMEDATA first and open the window afterwards,
// since the panel and the award are taken from those records. Clicks are sent at once or scheduled
// for a virtual time, and scheduled ones also run while the window is inside one of its pauses.
// The outcome is mostly read from cell 97, the middle of the board, where the award appears.
void clearAll() {
    for (int n = 1; n <= 5; ++n) GAMEDATA.clear(n) = 1;
}

// A place in the window's own units, 480 to a board cell, so (240, 240) is the middle of cell (0,
// 0).
struct Point {
    int x, y;
};
// The 13 board columns end at 13 * 480 = 6240, so x = 6370 is already past the board.
constexpr Point kPanelFreePlace{6370, 2985};  // the panel's own area, left of the time-limit box
constexpr Point kUnderTheBand{240, 240};      // cell (0, 0), beneath Shape2

// Press and release go in as two separate events. If the click starts the award sequence, this
// returns only after the sequence's pauses; the test that measures them reads the clock right
// after the call.
void click(Window& w, Point p) {
    Runtime::get().dispatch([&] { w.pressAt(p.x, p.y, 1, 0); });
    Runtime::get().dispatch([&] { w.releaseAt(p.x, p.y); });
}

class FrontendFinale : public ::testing::Test {
protected:
    void SetUp() override {
        // GAMEDATA is global and outlives a test, so cleared flags, times and attempts of an
        // earlier test would otherwise count towards this one's award.
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = test::mediaFolder();
    }
    // The cell must have a control. cellControl gives -1 for the gaps in the board, so loops over
    // the whole board test for that first.
    std::string cellPicture(Finale& f, int index) { return f.at(f.cellControl(index)).picture.name; }
    VirtualPlatform vp;
};

// The awards when all five stages were cleared, for T = 1 to 10.
TEST(FrontendAward, EveryLevelHandicapRetryAndTimeLimit) {
    struct Row {
        int16_t handicap, level;
        bool retried;
        int16_t awards[10];
    };
    // The entry for T is at index T - 1. With the handicap the time limit has no effect and the
    // code is 140 - 10 * level, or 40 - 10 * level after a retry. Without it a longer limit never
    // lowers the code, and a retry leaves just 60 and 80.
    const Row rows[] = {
        {0, 1, false, {40, 50, 60, 70, 70, 80, 80, 80, 80, 80}},
        {0, 1, true, {60, 60, 60, 80, 80, 80, 80, 80, 80, 80}},
        {0, 2, false, {40, 40, 50, 60, 60, 70, 70, 70, 70, 80}},
        {0, 2, true, {60, 60, 60, 60, 60, 80, 80, 80, 80, 80}},
        {0, 3, false, {40, 40, 40, 50, 50, 60, 60, 60, 60, 80}},
        {0, 3, true, {60, 60, 60, 60, 60, 60, 60, 60, 60, 80}},
        {1, 1, false, {130, 130, 130, 130, 130, 130, 130, 130, 130, 130}},
        {1, 2, false, {120, 120, 120, 120, 120, 120, 120, 120, 120, 120}},
        {1, 3, false, {110, 110, 110, 110, 110, 110, 110, 110, 110, 110}},
        {1, 1, true, {30, 30, 30, 30, 30, 30, 30, 30, 30, 30}},
        {1, 2, true, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
        {1, 3, true, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    };
    // Five attempts are one for each stage, hence no retry. 6 and 9 are one retry and several,
    // which must earn the same award.
    for (const Row& r : rows)
        for (int16_t T = 1; T <= 10; ++T)
            for (int attempts : r.retried ? std::vector<int>{6, 9} : std::vector<int>{5}) {
                SCOPED_TRACE("O " + std::to_string(r.handicap) + " L " + std::to_string(r.level) + " T " +
                             std::to_string(T) + " E " + std::to_string(attempts));
                EXPECT_EQ(awardCode(true, attempts, r.level, T, r.handicap), r.awards[T - 1]);
                // With a stage left uncleared the other arguments do not matter.
                EXPECT_EQ(awardCode(false, attempts, r.level, T, r.handicap), chr::JBN_WIN);
            }
}

TEST(FrontendAward, StageTimesAsTotalMinutesAndSeconds) {
    // Minutes are not carried into hours and may take three digits: 3725 = 62 * 60 + 5 and 32767 =
    // 546 * 60 + 7.
    const std::pair<int16_t, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {600, "10:00"}, {3599, "59:59"}, {3725, "62:05"}, {32767, "546:07"},
    };
    for (const auto& [s, text] : cases) EXPECT_EQ(stageTimeText(s), text) << s;
}

TEST_F(FrontendFinale, BoardAndPanelAtCreation) {
    Finale f;
    int cells = 0;
    // 14 rows of 13 columns give 182 indexes, and four of them have no control.
    for (int i = 0; i < 182; ++i) cells += f.cellControl(i) >= 0;
    EXPECT_EQ(cells, 178);
    for (int missing : {68, 74, 94, 100}) EXPECT_EQ(f.cellControl(missing), -1) << missing;
    struct Place {
        int index, row, column;
    };
    // An index is normally row * 13 + column, as 97 = 7 * 13 + 6. The cells next to the gaps
    // differ: 69 would be column 4 of row 5 but stands in column 3, the place of the missing 68.
    for (const Place p : {Place{69, 5, 3}, {73, 5, 9}, {95, 7, 3}, {99, 7, 9}, {97, 7, 6}, {181, 13, 12}}) {
        const Control& c = f.at(f.cellControl(p.index));
        EXPECT_EQ(c.left, 480 * p.column) << p.index;
        EXPECT_EQ(c.top, 480 * p.row) << p.index;
    }
    EXPECT_EQ(cellPicture(f, 18), "KING10");
    EXPECT_EQ(cellPicture(f, 20), "FINALE20");
    EXPECT_EQ(cellPicture(f, 97), "START");
    const char* column[] = {"CRSS20", "XNGT30", "GOLD40", "SLVR50", "HRSE60", "ARRW70",
                            "POHN80", "ARRW70", "HRSE60", "SLVR50", "GOLD40"};
    for (int r = 2; r <= 12; ++r)
        for (int c : {3, 9}) {
            // Rows 5 and 7 have their gaps in these two columns, so the neighbouring index that
            // took the place is used.
            const int index = r == 5 ? (c == 3 ? 69 : 73) : r == 7 ? (c == 3 ? 95 : 99) : r * 13 + c;
            EXPECT_EQ(cellPicture(f, index), column[r - 2]) << r << "," << c;
        }
    int pictured = 0;
    for (int i = 0; i < 182; ++i) pictured += f.cellControl(i) >= 0 && !cellPicture(f, i).empty();
    // Cells 18 and 20, two columns of 11 rows, and START in the middle; the other cells must have
    // no picture.
    EXPECT_EQ(pictured, 2 + 22 + 1);
    EXPECT_FALSE(f.ctl("Label15").visible);
    EXPECT_FALSE(f.ctl("Label15").enabled);
    EXPECT_TRUE(f.closeBoxShown);
    EXPECT_EQ(f.ctl("Image2").picture.name, "TIMELIMIT");
    EXPECT_EQ(f.at(f.ctl("LSTIME", 5).container).name, "Picture2");
    EXPECT_EQ(f.ctl("Label11", 4).caption, "X");
}

TEST_F(FrontendFinale, ItsOwnCharset) {
    Finale f;
    // CHARSET has three outcomes: a code draws its picture, leaves the cell as it was, or empties
    // it.
    const int16_t draws[] = {10, 20, 30, 40, 50, 60, 70, 80, 100, 101, 105, 110, 120, 130};
    const int16_t keeps[] = {109, 200, 201, 209, 300, 301, 309, 401, 500, 900};
    const int16_t empties[] = {0, 999, 203, 205, 302, 303, 304, 305, 308, 1, 90};
    for (int16_t code : draws) {
        f.CHARSET(97, code);
        EXPECT_EQ(cellPicture(f, 97), pictureSource(1, code)) << code;
    }
    for (int16_t code : keeps) {
        // Gold goes in first so that keeping and emptying can be told apart; on an empty cell both
        // would give the same result.
        f.CHARSET(97, chr::GOLD);
        f.CHARSET(97, code);
        EXPECT_EQ(cellPicture(f, 97), "GOLD40") << code;
    }
    for (int16_t code : empties) {
        f.CHARSET(97, chr::GOLD);
        f.CHARSET(97, code);
        EXPECT_EQ(cellPicture(f, 97), "") << code;
    }
    f.CHARSET(68, chr::KING);  // no such cell: nothing happens
}

TEST_F(FrontendFinale, ShowsTheConfigurationAndTheRecordsOfClearedStages) {
    GAMEDATA.TLIMIT = 10;
    GAMEDATA.GLEVEL = 3;
    GAMEDATA.OTOSI = 1;
    // The game began at stage 3.
    GAMEDATA.CLEAR3 = 1, GAMEDATA.STIME3 = 59, GAMEDATA.KAISU3 = 1;
    GAMEDATA.CLEAR4 = 1, GAMEDATA.STIME4 = 600, GAMEDATA.KAISU4 = 3;
    GAMEDATA.CLEAR5 = 1, GAMEDATA.STIME5 = 3725, GAMEDATA.KAISU5 = 2;
    GAMEDATA.STIME2 = 40, GAMEDATA.KAISU2 = 2;  // not cleared: shown nowhere
    const double start = vp.now();
    Finale& f = *openFinale();
    // openFinale returns after its opening pause, so the captions checked below are already in
    // place.
    EXPECT_DOUBLE_EQ(vp.now(), start + 2);  // INTERVAL2(2)
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.left, (vp.screenWidth - 9600) / 2);
    EXPECT_EQ(f.ctl("Label3").caption, "10");
    EXPECT_EQ(f.ctl("Label4").caption, "3");
    EXPECT_EQ(f.ctl("Label5").caption, "×");
    // Entry n - 1 belongs to stage n. Stage 2 has a time and attempts but no cleared flag, so its
    // entries stay empty.
    const char* times[] = {"", "", "00:59", "10:00", "62:05"};
    const char* attempts[] = {"", "", "1", "3", "2"};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(f.ctl("LSTIME", n).caption, times[n - 1]) << n;
        EXPECT_EQ(f.ctl("LKAISU", n).caption, attempts[n - 1]) << n;
    }
    ASSERT_EQ(vp.sounds.size(), 1u);
    EXPECT_EQ(vp.sounds[0].file, "LB03MH22.WAV");
    EXPECT_FALSE(vp.sounds[0].loop);
    EXPECT_EQ(f.ENDFLG, 0);
}

TEST_F(FrontendFinale, NoHandicapShowsACircle) {
    Finale& f = *openFinale();
    EXPECT_EQ(f.ctl("Label5").caption, "○");
    EXPECT_EQ(f.ctl("Label3").caption, "3");
    EXPECT_EQ(f.ctl("Label4").caption, "2");
}

TEST_F(FrontendFinale, QuickClicksStartTheAwardSequenceOnce) {
    clearAll();  // level 2, limit 3, no retry, no handicap: the silver
    Finale& f = *openFinale();
    // Drops the sound played on opening, so the first recorded sound is the sequence's own.
    vp.clearRecords();
    const double t0 = vp.now();
    std::string duringPause;
    // This first click starts the sequence, whose first pause lasts three seconds. The later ones
    // up to t0 + 2.5 fall inside it and must neither start it again nor end the game.
    vp.pressAt(t0 + 0.1, f, "Image1", 40);
    vp.at(t0 + 0.2, [&] { click(f, kPanelFreePlace); });
    vp.pressAt(t0 + 0.3, f, "Image1", 97);
    vp.at(t0 + 0.4, [&] {
        // Read from inside the pause, when the cell already shows the picture that precedes the
        // award.
        duringPause = cellPicture(f, 97);
        click(f, kUnderTheBand);
    });
    vp.pressAt(t0 + 2.5, f, "Label15");  // not shown yet: a click there does not end the game
    vp.runFor(10);
    EXPECT_FALSE(vp.quitCalled);
    EXPECT_EQ(duringPause, "JBN101");
    EXPECT_EQ(f.ENDFLG, 1);
    // A single sound proves that the sequence ran once, and its time that the first click started
    // it.
    EXPECT_EQ(vp.soundNames(), std::vector<std::string>{"sound10.WAV"});
    EXPECT_DOUBLE_EQ(vp.sounds[0].at, t0 + 0.1);
    EXPECT_EQ(cellPicture(f, 97), "SLVR50");
    EXPECT_TRUE(f.ctl("Label15").visible);
    EXPECT_TRUE(f.ctl("Label15").enabled);
    vp.press(f, "Label15");
    EXPECT_TRUE(vp.quitCalled);
    EXPECT_TRUE(Runtime::get().windows().empty());
}

TEST_F(FrontendFinale, TheAwardSequenceTakesItsPausesAndReadsTheRecords) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* award;
        Point click;  // the click that starts the sequence
    };
    // The awards follow from the table above: level 3 with limit 10 gives 80, the handicap at
    // level 3 gives 110, and two attempts at stage 4 make six in all, a retry, which gives 10. Two
    // uncleared stages give the code for an incomplete game.
    const Case cases[] = {
        {"level 3, limit 10",
         [] {
             clearAll();
             GAMEDATA.GLEVEL = 3;
             GAMEDATA.TLIMIT = 10;
         },
         "POHN80", kPanelFreePlace},
        {"handicap, level 3",
         [] {
             clearAll();
             GAMEDATA.GLEVEL = 3;
             GAMEDATA.OTOSI = 1;
         },
         "PHNX110", kUnderTheBand},
        {"handicap, level 3, one retry",
         [] {
             clearAll();
             GAMEDATA.GLEVEL = 3;
             GAMEDATA.OTOSI = 1;
             GAMEDATA.KAISU4 = 2;
         },
         "KING10", kPanelFreePlace},
        {"stages 1 and 2 not played", [] { GAMEDATA.CLEAR3 = GAMEDATA.CLEAR4 = GAMEDATA.CLEAR5 = 1; }, "JBN105",
         kUnderTheBand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualPlatform local(1000.0);
        // SetUp runs once for the whole test, so each case resets the records itself, before
        // c.set() puts its own values in.
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = test::mediaFolder();
        c.set();
        Finale& f = *openFinale();  // ready at 1002
        double shownAt = 0;
        local.at(1002.0, [&] {
            // The band over columns 0 and 1 takes no click: the cell beneath does.
            click(f, c.click);
            shownAt = local.now();
        });
        local.runFor(10);
        // INTERVAL(3) from 1002 to 1005, INTERVAL(2) to 1007.
        EXPECT_DOUBLE_EQ(shownAt, 1007.0);
        EXPECT_EQ(cellPicture(f, 97), c.award);
    }
}

// The close box needs no award sequence, unlike Label15, which has to appear first.
TEST_F(FrontendFinale, TheCloseBoxEndsTheProgram) {
    Finale& f = *openFinale();
    vp.closeBox(f);
    EXPECT_TRUE(vp.quitCalled);
    EXPECT_TRUE(Runtime::get().windows().empty());
}

}  // namespace
}  // namespace quobel
