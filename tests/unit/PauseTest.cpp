// Pauses on the virtual clock: their end instants, event policy and nesting.
#include <gtest/gtest.h>

#include "state/Pause.h"
#include "state/Timer.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

// Timer needs a window to belong to; this one adds no behaviour of its own.
struct NullWindow : Window {
    NullWindow() : Window("w", 100, 100, 100, 100) {}
};

// The clock reading is rounded first and the pause added afterwards. A half goes to the even
// second: 100.5 becomes 100 and ends at 101, but 101.5 becomes 102 and ends at 103. With a pause
// of 0 the end can lie before the reading, as 100.2 gives 100.
TEST(PauseEnd, RoundsToNearestSecondHalfToEven) {
    struct Case {
        double reading;
        int16_t pause;
        double end;
    };
    const Case cases[] = {
        {100.4, 1, 101.0}, {100.6, 1, 102.0}, {100.5, 1, 101.0}, {101.5, 1, 103.0},
        {100.2, 0, 100.0}, {100.7, 0, 101.0}, {100.0, 2, 102.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(pauseEnd(c.reading, c.pause), c.end) << c.reading;
}

// The real length of INTERVAL(1) therefore varies: 0.6 seconds from 100.4, but 1.4 seconds from
// 100.6.
TEST(Interval, LastsUntilTheWholeSecondAfterItsMark) {
    for (auto [start, expected] : {std::pair{100.4, 101.0}, {100.6, 102.0}}) {
        test::VirtualPlatform vp(start);
        Runtime::get().dispatch([] { INTERVAL(1); });
        EXPECT_DOUBLE_EQ(vp.now(), expected) << start;
    }
}

TEST(Interval, ZeroReturnsAtOnceWhenRoundedDownElseWaitsForTheSecond) {
    test::VirtualPlatform down(100.3);
    Runtime::get().dispatch([] { INTERVAL(0); });
    EXPECT_DOUBLE_EQ(down.now(), 100.3);
    // From here the pause runs on this platform's clock, although the first one still exists.
    test::VirtualPlatform up(100.7);
    Runtime::get().dispatch([] { INTERVAL(0); });
    EXPECT_DOUBLE_EQ(up.now(), 101.0);
}

TEST(Interval, HandlesTicksDuringThePauseButInterval2HoldsThemBack) {
    test::VirtualPlatform vp(100.0);
    NullWindow w;
    std::vector<double> ticks;
    Timer t(
        w, [&] { ticks.push_back(vp.now()); }, 300, true);
    Runtime::get().dispatch([] { INTERVAL(2); });
    EXPECT_EQ(ticks.size(), 6u);  // 100.3 ... 101.8

    // The second pause runs from 102 to 104. Several 300 ms ticks fall due in it, yet they are not
    // made up one by one.
    ticks.clear();
    Runtime::get().dispatch([] { INTERVAL2(2); });
    EXPECT_TRUE(ticks.empty());
    EXPECT_DOUBLE_EQ(vp.now(), 104.0);
    vp.runFor(0.01);
    ASSERT_EQ(ticks.size(), 1u);  // the tick that fell due runs once afterwards
}

TEST(Interval, NestedPauseHoldsTheOuterOneUntilItReturns) {
    test::VirtualPlatform vp(100.2);
    std::vector<double> returns;
    // This callback fires while the outer pause is handling events, so the inner INTERVAL runs on
    // top of it. The outer pause can't look at the clock again before the callback returns, and by
    // then its own end, 101, has passed.
    vp.at(100.7, [&] {
        INTERVAL(1);  // mark 101: ends at 102
        returns.push_back(vp.now());
    });
    Runtime::get().dispatch([&] {
        INTERVAL(1);  // mark 100: would end at 101
        returns.push_back(vp.now());
    });
    ASSERT_EQ(returns.size(), 2u);
    EXPECT_DOUBLE_EQ(returns[0], 102.0);
    EXPECT_DOUBLE_EQ(returns[1], 102.0);
}

TEST(Timer, TickIsDroppedWhileItsHandlerRuns) {
    test::VirtualPlatform vp(100.0);
    NullWindow w;
    int depth = 0, maxDepth = 0, ticks = 0;
    // The handler pauses for up to a second and handles events meanwhile, so a 100 ms timer would
    // enter it again if ticks were not dropped.
    Timer t(
        w,
        [&] {
            ++ticks;
            maxDepth = std::max(maxDepth, ++depth);
            INTERVAL(1);
            --depth;
        },
        100, true);
    vp.runFor(5);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GT(ticks, 2);
}

TEST(Timer, NoTickWhileAQuestionIsOpen) {
    test::VirtualPlatform vp(100.0);
    NullWindow w;
    int ticks = 0;
    Timer t(
        w, [&] { ++ticks; }, 100, true);
    // The answer takes one second, long enough for about ten ticks of the 100 ms timer, so a count
    // of 0 shows that the question holds them back.
    vp.answerer = [&](const std::string&, const std::string&) {
        vp.waitUntil(vp.now() + 1, true);  // the player takes a second to answer
        return true;
    };
    Runtime::get().dispatch([] { Runtime::get().ask("q", "t"); });
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace quobel
