// The clock's text and colours, and the spawner's odds with its running bias.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "support/StageFixture.h"

namespace quobel {
namespace {

// Checks the stage clock's helpers over a table of limits and elapsed times, then how an open
// stage window decides on new enemies. The spawn tests write EBIASNOW and an empty cell into the
// window, queue the random draw on the virtual platform and call spawnColumn, which leaves a new
// bias behind. Because that bias carries over, the tests set it again before each call.
TEST(Clock, TextAndColoursOfTheTimeLeft) {
    struct Case {
        int16_t TLIMIT, ELAPSED;
        const char* text;
        ClockLook look;
    };
    // TLIMIT is in minutes and ELAPSED in seconds: 10 and 31 leave 600 - 31 = 569 s, shown as
    // 09:29.
    const Case cases[] = {
        {3, 0, "03:00", kClockPlain},     {10, 0, "10:00", kClockPlain},  {3, 1, "02:59", kClockPlain},
        {3, 150, "00:30", kClockPlain},   {3, 151, "00:29", kClockFlash}, {3, 152, "00:28", kClockPlain},
        {3, 179, "00:01", kClockFlash},   {3, 180, "00:00", kClockPlain}, {3, 181, "00:00", kClockFlash},
        {3, 182, "00:00", kClockPlain},   {1, 59, "00:01", kClockFlash},  {10, 31, "09:29", kClockPlain},
        {3, 32767, "00:00", kClockFlash},
    };
    for (const auto& c : cases) {
        const int left = timeLeft(c.TLIMIT, c.ELAPSED);
        EXPECT_EQ(clockText(left), c.text) << c.TLIMIT << " " << c.ELAPSED;
        // The colours need ELAPSED as well: near the end odd seconds flash, and this goes on once
        // the text stands at 00:00 (180 plain, 181 flash, 182 plain).
        const ClockLook look = clockLook(left, c.ELAPSED);
        EXPECT_EQ(look.fore, c.look.fore) << c.ELAPSED;
        EXPECT_EQ(look.back, c.look.back) << c.ELAPSED;
    }
}

class SpawnOdds : public test::Stage1Test {};

TEST_F(SpawnOdds, EnemiesOutOfAHundredDrawsByBias) {
    open();
    struct Case {
        int16_t EBIASNOW;
        int spawns;
    };
    // Each column spawns when a <= 49 - EBIASNOW.
    const Case cases[] = {{0, 49}, {-10, 59}, {-30, 79}, {-40, 89}, {5, 44}, {-7, 56}, {-37, 86}, {-49, 98}};
    for (const auto& c : cases) {
        int spawns = 0;
        for (int a = 1; a <= 100; ++a) {
            w->EBIASNOW = c.EBIASNOW;
            w->BAN(2, 0, ZKOMA) = KOMA_NONE;
            // The draw lies in the middle of its hundredth, 0.005 for a = 1 and 0.995 for a = 100,
            // so rounding cannot push it into a neighbour. With a bias of -10, a = 1 to 59 spawn.
            vp.queueDraw((a - 1) / 100.0 + 0.005);
            w->spawnColumn(2);
            spawns += w->BAN(2, 0, ZKOMA) == KOMA_UO;
        }
        EXPECT_EQ(spawns, c.spawns) << "bias " << c.EBIASNOW;
    }
}

TEST_F(SpawnOdds, TheBiasEachColumnLeavesForTheNext) {
    open();
    struct Case {
        int16_t EBIAS, TURN, JBNY, column;
        bool spawn;
        int16_t before, after;
    };
    // A miss at rows 0 to 6 expects EBIAS - (10 - TURN), with nothing taken off from turn 10 on:
    // -30 at turn 3 gives -37.
    const Case cases[] = {
        {-40, 1, 13, 0, true, 0, -7},    {-30, 1, 13, 0, true, 0, 5},   {-10, 1, 13, 0, true, 0, 5},
        {-30, 1, 13, 6, true, -12, -12},  // the boss column keeps the bias
        {-30, 3, 5, 0, false, 0, -37},   {-30, 3, 7, 0, false, 0, -30}, {-30, 10, 5, 0, false, 0, -30},
        {-10, 1, 6, 0, false, 0, -19},   {-40, 9, 0, 0, false, 0, -41}, {-40, 11, 0, 0, false, 0, -40},
    };
    for (const auto& c : cases) {
        GAMEDATA.EBIAS = c.EBIAS;
        w->TURN = c.TURN;
        w->JBNY = c.JBNY;
        w->EBIASNOW = c.before;
        w->BAN(c.column, 0, ZKOMA) = KOMA_NONE;
        vp.queueDraw(c.spawn ? 0.0 : test::kNoSpawnDraw);
        w->drawn.clear();
        w->spawnColumn(c.column);
        EXPECT_EQ(w->BAN(c.column, 0, ZKOMA) == KOMA_UO, c.spawn);
        EXPECT_EQ(w->EBIASNOW, c.after) << c.EBIAS << " turn " << c.TURN << " row " << c.JBNY;
        if (c.spawn) {
            EXPECT_EQ(w->BAN(c.column, 0, ZCHR), chr::UO);
            EXPECT_EQ(w->BAN(c.column, 0, ZIDO), 1);
            EXPECT_EQ(w->BAN(c.column, 0, ZGEN), 1);
            EXPECT_EQ(w->drawn.size(), c.column == kBossColumn ? 0u : 1u);
        }
    }
}

TEST_F(SpawnOdds, TheBiasSurvivesARetry) {
    open();
    // -17 is neither 0 nor a level's bias, so a reset to either would show.
    w->EBIASNOW = -17;
    w->INITGAME();
    EXPECT_EQ(w->EBIASNOW, -17);
}

}  // namespace
}  // namespace quobel
