// The stage window when it opens: set-up, pictures per window, the shake and centring.
#include <gtest/gtest.h>

#include "engine/StageWindow.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

using test::VirtualPlatform;

// GAMEDATA is global and outlives a test, so the defaults and the media folder are set again
// before each one.
class StageSetup : public ::testing::Test {
protected:
    void SetUp() override {
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = test::mediaFolder();
    }
    VirtualPlatform vp;
};

TEST_F(StageSetup, OpeningShowsOnlyPlayerAndBossAndTakesNoInput) {
    auto& w = *Runtime::get().open<StageWindow>(1);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.JBNX, 6);
    EXPECT_EQ(w.JBNY, 13);
    // The dump has one character per column and one line per row: the boss in row 0 and the player
    // in row 13, both in column 6, with twelve empty rows between.
    std::string expected = "......B......\n";
    for (int r = 1; r <= 12; ++r) expected += ".............\n";
    expected += "......P......\n";
    EXPECT_EQ(w.BAN.dump(), expected);
    // Cells are numbered row * 13 + column over 14 rows, which gives 182. The boss is at 0 * 13 +
    // 6 = 6 and the player at 13 * 13 + 6 = 175.
    for (int i = 0; i < 182; ++i) {
        EXPECT_FALSE(w.at(w.cellControl(i)).enabled);
        const auto& pic = w.at(w.cellControl(i)).picture;
        if (i == 6)
            EXPECT_EQ(pic.name, "BSS200");
        else if (i == 175)
            EXPECT_EQ(pic.name, "JBN100");
        else
            EXPECT_TRUE(pic.empty()) << i;
    }
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(w.at(w.emblemBox(s)).backColor, colors::kGrey);
        EXPECT_FALSE(w.at(w.emblemImage(s)).enabled);
        EXPECT_EQ(w.at(w.emblemImage(s)).picture.name, "KOMA" + std::to_string(s));
    }
    EXPECT_EQ(w.ctl("NLVL").picture.name, "QUBL2");
    EXPECT_EQ(w.TMODE, TMODE_INTRO);
    EXPECT_EQ(w.BUSY, 1);
    EXPECT_EQ(w.SLEEPMAX, 1);
    EXPECT_EQ(w.Timer1.interval(), 100);
    EXPECT_EQ(w.boardProblem(), "");
    EXPECT_EQ(w.ctl("Label1").caption, "Quobel Stage1");
}

TEST_F(StageSetup, LoadPausesTwoSecondsWithoutEvents) {
    const double start = vp.now();  // 1000.0: mark 1000, ends at 1002
    Runtime::get().open<StageWindow>(1);
    EXPECT_DOUBLE_EQ(vp.now(), start + 2);
    // The window is painted at least once even though the pause holds events back.
    EXPECT_GE(vp.repaints, 1);
}

TEST_F(StageSetup, HandicapRemovesTheSlidersAtEveryReset) {
    // The handicap must be set before the window opens, because opening already runs the set-up
    // that reads it.
    GAMEDATA.OTOSI = 1;
    auto& w = *Runtime::get().open<StageWindow>(1);
    EXPECT_EQ(w.KOMATBL[CRSS].REMOVED, 1);
    EXPECT_EQ(w.KOMATBL[XNGT].REMOVED, 1);
    EXPECT_EQ(w.KOMATBL[GOLD].REMOVED, 0);
    // Marking SLVR as done gives INITGAME something to undo. The reset takes it back to
    // NARU_NOTYET, yet the sliders stay removed because the handicap is applied again.
    w.KOMATBL[SLVR].NARUST = NARU_DONE;
    w.INITGAME();
    EXPECT_EQ(w.KOMATBL[SLVR].NARUST, NARU_NOTYET);
    EXPECT_EQ(w.KOMATBL[CRSS].REMOVED, 1);
}

TEST_F(StageSetup, PicturesEachWindowKnows) {
    struct Case {
        int16_t code;
        const char* pictures[5];  // stages 1..5, "" = drawn empty
    };
    // The picture depends on both code and stage, and its name need not repeat the code: 302 draws
    // UO309 in stage 3, UO302 in stage 5 and nothing elsewhere.
    const Case cases[] = {
        {302, {"", "", "UO309", "", "UO302"}}, {305, {"", "UO305", "", "", ""}},
        {308, {"", "UO308", "", "", ""}},      {203, {"", "", "BSS203", "", ""}},
        {205, {"", "", "BSS205", "", ""}},     {303, {"", "", "", "", "UO303"}},
        {304, {"", "", "", "", "UO304"}},      {0, {"", "", "", "", ""}},
        {999, {"", "", "", "", ""}},           {300, {"UO300", "UO300", "UO300", "UO300", "UO300"}},
    };
    for (int stage = 1; stage <= 3; ++stage) {
        StageWindow w(stage);
        for (const auto& c : cases) {
            // All codes go to the same cell, so a code without a picture must also clear the one
            // before. In stage 2, 308 draws UO308 and the 203 that follows has to leave the cell
            // empty.
            w.CHARSET(40, c.code);
            EXPECT_EQ(w.at(w.cellControl(40)).picture.name, c.pictures[stage - 1])
                << "stage " << stage << " code " << c.code;
            if (!w.at(w.cellControl(40)).picture.empty()) {
                // The stage is part of the picture because names repeat: UO300 appears in all five
                // stages.
                EXPECT_EQ(w.at(w.cellControl(40)).picture.stage, stage);
            }
        }
    }
    // Stages 4 and 5 are checked through the lookup function alone, without building a window.
    for (int stage = 4; stage <= 5; ++stage)
        for (const auto& c : cases) EXPECT_EQ(pictureSource(stage, c.code), c.pictures[stage - 1]) << c.code;
}

// The table each window draws from holds the bindings for any code a cell may hold, also
// codes below zero or past the last picture.
TEST(StagePictures, TheTableAgreesWithTheBindingsForEveryCode) {
    for (int stage = 1; stage <= 5; ++stage) {
        const PictureTable& table = stagePictures(stage);
        // The counter is an int on purpose. An int16_t could never exceed INT16_MAX, so the loop
        // would not end.
        for (int code = INT16_MIN; code <= INT16_MAX; ++code) {
            const std::string_view source = pictureSource(stage, static_cast<int16_t>(code));
            const Picture expected = source.empty() ? Picture{} : Picture{std::string(source), stage};
            if (table[static_cast<int16_t>(code)] != expected) {
                ADD_FAILURE() << "stage " << stage << " code " << code;
                // One failure per stage is enough; without the break a wrong table could report
                // thousands of codes.
                break;
            }
        }
    }
}

TEST_F(StageSetup, ShakeReturnsTheWindowToItsPlace) {
    auto& w = *Runtime::get().open<StageWindow>(1);
    const int L = w.left, T = w.top;
    // Moves made while the window opened are dropped, so that the eight counted below belong to
    // the shake alone. The first goes 100 to the right and the second 100 down, and the last must
    // bring the window back to where it began.
    vp.moves.clear();
    w.YURASU();
    EXPECT_EQ(w.left, L);
    EXPECT_EQ(w.top, T);
    ASSERT_EQ(vp.moves.size(), 8u);
    EXPECT_EQ(vp.moves[0].left, L + 100);
    EXPECT_EQ(vp.moves[1].top, T + 100);
}

TEST_F(StageSetup, CentredWithItsOuterSize) {
    // The screen size must be set before opening, when the window is centred. A left of 0 on a
    // width of 9600 means an outer width of 9600, and a top of 150 on 7200 means an outer height
    // of 7200 - 2 * 150 = 6900.
    vp.screenWidth = 9600;
    vp.screenHeight = 7200;
    auto& w = *Runtime::get().open<StageWindow>(1);
    EXPECT_EQ(w.left, 0);
    EXPECT_EQ(w.top, 150);
}

TEST_F(StageSetup, LayoutPlacesOfCellsAndLine) {
    StageWindow w(1);
    struct Case {
        int cell, left, top;
    };
    // Cells are 480 apart both ways. Cell 175 is row 13, column 6, so its left is 6 * 480 = 2880
    // and its top 13 * 480 = 6240. Line1 at 3360 = 7 * 480 lies on the upper edge of row 7.
    for (auto c : {Case{6, 2880, 0}, Case{175, 2880, 6240}, Case{181, 5760, 6240}}) {
        EXPECT_EQ(w.at(w.cellControl(c.cell)).left, c.left);
        EXPECT_EQ(w.at(w.cellControl(c.cell)).top, c.top);
    }
    EXPECT_EQ(w.ctl("Line1").top, 3360);
    StageWindow two(2);
    EXPECT_EQ(two.ctl("Label2").foreColor, 0x800000u);
    EXPECT_EQ(two.ctl("Label4").foreColor, 0x800000u);
    EXPECT_EQ(w.ctl("Label2").foreColor, colors::kWhite);
}

TEST(Plates, MatchTheKindsMoves) {
    StageWindow w(1);
    w.INITPLATE();
    // Adds up the marks of one kind's plate. The index order is kind, column, row, with the piece
    // itself at [3][3].
    auto count = [&](int kind) {
        int n = 0;
        for (auto& col : w.PLATE[static_cast<size_t>(kind)])
            for (auto v : col) n += v;
        return n;
    };
    const std::pair<int, int> counts[] = {{0, 0}, {1, 8}, {2, 12}, {3, 12}, {4, 6},   {5, 5},   {6, 2},
                                          {7, 3}, {8, 1}, {9, 0},  {10, 0}, {11, 12}, {12, 16}, {13, 16}};
    for (auto [kind, n] : counts) EXPECT_EQ(count(kind), n) << kind;
    // A kind never marks the cell it stands on.
    for (int k = 0; k < kKindCount; ++k) EXPECT_EQ(w.PLATE[static_cast<size_t>(k)][3][3], 0);
    EXPECT_EQ(w.PLATE[HRSE][3 - 1][3 - 2], 1);  // two rows up, one column left
    EXPECT_EQ(w.PLATE[HRSE][3][3 + 2], 0);      // never backward
    EXPECT_EQ(w.PLATE[PHNX][3 + 2][3 + 2], 1);
    EXPECT_EQ(w.PLATE[KING][3 + 2][3 + 2], 0);
    // The plates must be written, not added to, or a repeated set-up would change the sums.
    w.INITPLATE();  // a second run changes nothing
    EXPECT_EQ(count(DRGN), 16);
}

}  // namespace
}  // namespace quobel
