// The whole game on the virtual clock, from the title to the finale: a scripted player clears
// the five stages one after the other, each board put in place just before its winning move,
// and the finale shows the five records.
#include <gtest/gtest.h>

#include "engine/StageWindow.h"
#include "frontend/Finale.h"
#include "frontend/Program.h"
#include "frontend/TitleWindow.h"
#include "stages/Stage4Window.h"
#include "stages/Stage5Window.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel::test {
namespace {

class WholeGame : public ::testing::Test {
protected:
    void SetUp() override {
        vp.cwd = mediaFolder();
        vp.answerer = [this](const std::string&, const std::string& title) {
            asked.push_back(title);
            return title == "ＧＡＭＥクリア！";
        };
    }

    // The stage window now open, once its intro has ended.
    StageWindow& playing(int stage) {
        StageWindow* w = Runtime::get().find<StageWindow>();
        for (int i = 0; i < 200 && (!w || w->TMODE != TMODE_CLOCK); ++i) {
            vp.runFor(0.1);
            w = Runtime::get().find<StageWindow>();
        }
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_EQ(w->stage(), stage);
        }
        return *w;
    }
    // Only the player and the boss at home, the player at (row, column).
    static void clearBoard(StageWindow& w, int16_t row, int16_t column) {
        for (int y = 0; y < w.BAN.rows(); ++y)
            for (int x = 0; x < w.BAN.columns(); ++x)
                for (Layer l : {ZKOMA, ZIDO, ZCHR, ZGEN}) w.BAN(x, y, l) = 0;
        if (w.BAN.inside(kBossColumn, kBossRow)) {
            w.BAN(kBossColumn, kBossRow, ZKOMA) = KOMA_BSS;
            w.BAN(kBossColumn, kBossRow, ZCHR) = chr::BSS;
        }
        w.JBNX = column;
        w.JBNY = row;
        w.BAN(column, row, ZKOMA) = KOMA_JBN;
        w.BAN(column, row, ZCHR) = chr::JBN;
    }
    void press(Window& w, const char* name, int index, int button = kLeftButton) { vp.press(w, name, index, button); }

    VirtualPlatform vp;
    std::vector<std::string> asked;
};

TEST_F(WholeGame, FromTheTitleToTheFinaleWithTheFiveRecords) {
    startProgram();
    vp.runFor(1.5);
    auto* title = Runtime::get().find<TitleWindow>();
    ASSERT_NE(title, nullptr);
    press(*title, "Image1", -1, kRightButton);  // straight into stage 1

    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        StageWindow& w = playing(stage);
        vp.runFor(stage);  // a few seconds on the clock
        clearBoard(w, 1, 3);
        press(w, "Image2", KING);
        press(w, "Image1", 0 * 13 + 3);  // the top row
        ASSERT_EQ(GAMEDATA.clear(stage), 1);
        // The clock ran on through the clear's two seconds before the question.
        EXPECT_EQ(GAMEDATA.stime(stage), stage + 2);
    }

    {
        auto& tower = dynamic_cast<Stage4Window&>(playing(4));
        vp.runFor(4);
        // The ninth floor with stairs just above the centre.
        tower.tower.FLOOR = 9;
        tower.tower.load(9, {".....", "..S..", ".....", ".....", "....."});
        press(tower, "Image2", KING);
        press(tower, "Image1", 1 * 5 + 2);
        ASSERT_EQ(GAMEDATA.CLEAR4, 1);
        EXPECT_EQ(GAMEDATA.STIME4, 4);
    }

    {
        auto& throne = dynamic_cast<Stage5Window&>(playing(5));
        vp.runFor(5);
        clearBoard(throne, 6, 6);
        for (int i = 1; i <= 8; ++i) throne.TKOMAPOS[static_cast<size_t>(i)].TGET = 1;
        throne.TKOMAALL = 1;
        press(throne, "Image2", KING);
        press(throne, "Image1", 7 * 13 + 6);  // the lit centre
        ASSERT_EQ(GAMEDATA.CLEAR5, 1);
        EXPECT_EQ(GAMEDATA.STIME5, 5);
        vp.runFor(3.2);  // thirty ticks of the ending, then the hand-over
    }

    Finale* finale = Runtime::get().find<Finale>();
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(Runtime::get().find<StageWindow>(), nullptr);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(finale->ctl("LSTIME", n).caption, "00:0" + std::to_string(GAMEDATA.stime(n)));
        EXPECT_EQ(finale->ctl("LKAISU", n).caption, "1");
    }
    EXPECT_EQ(asked, std::vector<std::string>(4, "ＧＡＭＥクリア！")) << "stage 5 asks nothing";
}

}  // namespace
}  // namespace quobel::test
