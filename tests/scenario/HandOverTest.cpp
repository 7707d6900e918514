// The hand-over between windows: which window follows which, the refusal of stages that do
// not exist, and the tower and throne room, which are never cleared by the top row.
#include <gtest/gtest.h>

#include "frontend/Finale.h"
#include "stages/Stage4Window.h"
#include "stages/Stage5Window.h"
#include "state/WindowRegistry.h"
#include "support/OpenStage.h"
#include "support/StageFixture.h"

namespace quobel::test {
namespace {

// The numbers 0, 6 and -1 lie outside the range on both sides. Both ways in must answer false and
// leave no window behind, and the constructor refuses 6 by itself with an exception.
TEST(HandOver, OnlyStagesOneToFiveOpenAndTheFinaleFollowsTheLast) {
    VirtualPlatform vp;
    GAMEDATA.setDefaults();
    GAMEDATA.MEDIADIR = mediaFolder();
    for (int stage : {0, 6, -1}) {
        EXPECT_FALSE(windowRegistry().openStage(stage)) << stage;
        EXPECT_FALSE(windowRegistry().openAfter(stage)) << stage;
    }
    EXPECT_TRUE(Runtime::get().windows().empty());
    EXPECT_THROW(StageWindow{6}, std::out_of_range);

    EXPECT_TRUE(windowRegistry().openAfter(kLastStage));
    EXPECT_TRUE(Runtime::get().findHandle<Finale>());
    for (int stage = kFirstStage; stage <= kLastStage; ++stage) {
        auto w = openStage(stage);
        ASSERT_TRUE(w) << stage;
        EXPECT_EQ(w->stage(), stage);
    }
}

using TowerFrame = StageTest<StageProbe<Stage4Window>>;

// The king steps from row 2 to row 1 and the turn count goes to 2. The board has five rows of five
// cells, so the pictures here are smaller than those of stage 1.
TEST_F(TowerFrame, AMoveIntoTheTopRowOnlyEndsTheTurn) {
    open();
    runIntro();
    setBoard({".....", ".....", "..P..", ".....", "....."});
    w->tower.load(1, {"#####", "#####", "#####", "#####", "#####"});  // no stairs to climb
    emblem(1);                                                        // the king
    vp.clearRecords();
    w->drawn.clear();
    left(1, 2);
    // Three virtual seconds give a delayed question time to appear before the list is checked.
    vp.runFor(3);
    EXPECT_TRUE(vp.questions.empty()) << "a clear question in the tower";
    EXPECT_EQ(w->JBNY, 1);
    EXPECT_EQ(w->TURN, 2);
    EXPECT_EQ(w->BUSY, 0);
    // Looks through the recorded drawings, because a picture shown for a moment and then replaced
    // would not be seen on the final board.
    for (const auto& d : w->drawn) EXPECT_NE(d.code, chr::BSS_DEFEATED) << "cell " << d.cell;
    EXPECT_EQ(w->restingProblem(), "");
}

using ThroneRoom = StageTest<StageProbe<Stage5Window>>;

TEST_F(ThroneRoom, RowZeroCannotBeEntered) {
    open();
    runIntro();
    auto rows = boardWith({{1, "...P........."}});
    setBoard(rows);
    emblem(1);  // the king reaches (0, 2), (0, 3) and (0, 4)
    vp.clearRecords();
    // Read after the intro and the setup, so that the check compares with the count just before
    // the refused click.
    const int16_t turn = w->TURN;
    left(0, 3);
    EXPECT_TRUE(vp.questions.empty());
    EXPECT_EQ(w->JBNY, 1);
    EXPECT_EQ(w->TURN, turn) << "a refused move ended the turn";
    EXPECT_EQ(w->BUSY, 0);
    EXPECT_EQ(Runtime::get().windows().size(), 1u);
}

}  // namespace
}  // namespace quobel::test
