// The throne ring, the ending's palette and drift, and the boss's technique cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <vector>

#include "stages/Throne.h"

namespace quobel {
namespace {

// Gives -1, 0 or 1, the direction of an offset without its length.
int sign(int v) { return (v > 0) - (v < 0); }

TEST(ThroneRing, EveryCellOfTheBoardFindsItsRingSlotOrNone) {
    // Ring slot i stands on the throne's cell i; the centre, cell (7, 6), is no ring slot.
    std::map<int, int16_t> ring;
    // The map is keyed by cell, so two slots sharing a cell would overwrite each other and leave
    // fewer than eight entries.
    for (int16_t i = kFirstRingSlot; i <= kLastRingSlot; ++i)
        ring[throneCellIndex(kThroneCells[static_cast<size_t>(i)])] = i;
    ASSERT_EQ(ring.size(), 8u) << "two slots on one cell";
    const int centre = 7 * kBoardColumns + 6;
    EXPECT_EQ(throneCellIndex(kThroneCells[kThroneCentre]), centre);
    for (int16_t row = 0; row < kBoardRows; ++row)
        for (int16_t column = 0; column < kBoardColumns; ++column) {
            // All 182 cells are visited, so ringSlotAt must also answer kNoRingSlot for the centre
            // and for cells far from the throne.
            const int cell = row * kBoardColumns + column;
            const auto it = ring.find(cell);
            EXPECT_EQ(ringSlotAt(column, row), it == ring.end() ? kNoRingSlot : it->second) << "cell " << cell;
            EXPECT_EQ(onThroneCentre(column, row), cell == centre) << "cell " << cell;
        }
    // The throne's places are held in two tables, kThroneSlots and kThroneCells. They must name
    // the same cell at the same index, the centre included.
    for (int i = 0; i < kThroneSlotCount; ++i)
        EXPECT_EQ(throneCell(kThroneSlots[static_cast<size_t>(i)]),
                  throneCellIndex(kThroneCells[static_cast<size_t>(i)]));
}

TEST(ThroneRing, RingRunsClockwiseFromTheTop) {
    const TKOMAREC& c = kThroneSlots[kThroneCentre];
    // Starting below zero lets the first slot, whose angle is exactly 0, pass the strict
    // comparison.
    double last = -1;
    for (int i = kFirstRingSlot; i <= kLastRingSlot; ++i) {
        const TKOMAREC& s = kThroneSlots[static_cast<size_t>(i)];
        // Angle from straight up, growing clockwise on screen (rows grow downward).
        double a = std::atan2(s.TX - c.TX, -(s.TY - c.TY));
        // atan2 returns negative angles for the left half. Adding a full turn puts them after the
        // right half: straight left goes from -90 to 270 degrees. The angles can then only keep
        // growing if the slots make a single clockwise turn.
        if (a < 0) a += 2 * std::numbers::pi;
        if (i == kFirstRingSlot) {
            EXPECT_EQ(a, 0.0);  // straight up
        }
        EXPECT_GT(a, last) << "slot " << i;
        last = a;
        EXPECT_EQ(s.TGET, 0);
    }
}

TEST(ThroneRing, HandicapCountsSlotsTwoAndThreeAsTaken) {
    ThroneSlots plain = initialThroneSlots(false), handicap = initialThroneSlots(true);
    for (int i = 0; i < kThroneSlotCount; ++i) {
        EXPECT_EQ(plain[static_cast<size_t>(i)].TGET, 0) << i;
        EXPECT_EQ(handicap[static_cast<size_t>(i)].TGET, i == 2 || i == 3) << i;
    }
    // The other six ring slots complete the ring; the centre is not one of them.
    EXPECT_FALSE(ringComplete(handicap));
    // With slots 2 and 3 counted from the start, these five make seven, one short of the ring.
    // Only slot 8 completes it, and the centre's TGET is still 0 then, so ringComplete doesn't ask
    // for the centre.
    for (int i : {1, 4, 5, 6, 7}) handicap[static_cast<size_t>(i)].TGET = 1;
    EXPECT_FALSE(ringComplete(handicap));
    handicap[8].TGET = 1;
    EXPECT_TRUE(ringComplete(handicap));
    EXPECT_EQ(handicap[kThroneCentre].TGET, 0);
}

// The standard palette from its rule: bit 0 blue, 1 green, 2 red; 8 brightens; 7 is light grey.
Color paletteByRule(int i) {
    // Entries 7 and 8 are exceptions to the bit rule. By the bits alone, 7 would come out as
    // 0x808080 and 8, with none of the three colour bits set, as black.
    if (i == 7) return 0xC0C0C0;
    if (i == 8) return 0x808080;
    const Color level = i > 8 ? 0xFF : 0x80;
    // Blue sits in the highest of the three bytes and red in the lowest. Entry 1 gives 0x800000, a
    // dark blue, and entry 12, which is 8 + 4, gives 0x0000FF, a bright red.
    return ((i & 1) ? level << 16 : 0) | ((i & 2) ? level << 8 : 0) | ((i & 4) ? level : 0);
}

TEST(ThroneEnding, ThirtyTicksRunThePaletteAndDriftTheRingOutward) {
    for (int i = 0; i < kEndingColorCount; ++i) EXPECT_EQ(kEndingPalette[i], paletteByRule(i)) << i;

    int16_t ENDCOLOR = 0;  // as the window is created
    std::vector<int> seen;
    // Indexed by slot number, so entry 0 stays unused.
    std::vector<std::pair<int, int>> at(kLastRingSlot + 1, {0, 0});
    for (int tick = 0; tick < kEndingTicks; ++tick) {
        // The drift is the same on every tick. Over the 30 ticks a box has to cover 1800 twips
        // along an axis, which makes 60 per tick.
        for (const RingDrift& d : kRingDrift) {
            at[static_cast<size_t>(d.slot)].first += d.left;
            at[static_cast<size_t>(d.slot)].second += d.top;
        }
        ENDCOLOR = nextEndColor(ENDCOLOR);
        seen.push_back(ENDCOLOR);
    }
    // The colour is advanced before it is recorded, so the first one seen is 1, not 0. After 15 it
    // wraps to 0 and the 30 ticks end on 14.
    std::vector<int> expected;
    for (int i = 1; i <= 15; ++i) expected.push_back(i);
    for (int i = 0; i <= 14; ++i) expected.push_back(i);
    EXPECT_EQ(seen, expected);

    // Each box ends 1800 twips out along the line from the centre through its slot.
    const TKOMAREC& c = kThroneSlots[kThroneCentre];
    for (int i = kFirstRingSlot; i <= kLastRingSlot; ++i) {
        const TKOMAREC& s = kThroneSlots[static_cast<size_t>(i)];
        // The drift table begins with slot 1, so slot i is found at index i - 1.
        EXPECT_EQ(kRingDrift[i - 1].slot, i);
        // A slot straight above the centre has a sign of 0 across and -1 down, so its box ends at
        // (0, -1800). A diagonal slot moves the full 1800 on both axes.
        EXPECT_EQ(at[static_cast<size_t>(i)].first, 1800 * sign(s.TX - c.TX)) << "slot " << i;
        EXPECT_EQ(at[static_cast<size_t>(i)].second, 1800 * sign(s.TY - c.TY)) << "slot " << i;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(BossTechniques, DrawNamesATechniqueWithEqualOddsAndStaysInRange) {
    struct Case {
        double draw;
        int16_t WAZANO;
    };
    // The range from 0 to 1 is cut into quarters, and a boundary belongs to the upper one: 0.2499
    // is still rain, 0.25 is already the dead line. Draws of 1 or more end at the last technique;
    // negative draws and NaN end at the first, so the result can always be used as an index.
    const Case cases[] = {{0.0, WAZA_RAIN},      {0.2499, WAZA_RAIN},
                          {0.25, WAZA_DEADLINE}, {0.5, WAZA_KAOS},
                          {0.75, WAZA_GALAXY},   {0.9999, WAZA_GALAXY},
                          {1.0, WAZA_GALAXY},    {7.0, WAZA_GALAXY},
                          {-0.3, WAZA_RAIN},     {std::numeric_limits<double>::quiet_NaN(), WAZA_RAIN}};
    for (const auto& c : cases) EXPECT_EQ(BossTechniques::chooseWaza(c.draw), c.WAZANO) << c.draw;
    // Techniques are numbered from 1, so the array has one extra entry and index 0 is unused.
    int counts[kWazaCount + 1] = {};
    // The half step keeps the 400 draws off the quarter boundaries, so exactly 100 fall into each
    // quarter.
    for (int k = 0; k < 400; ++k) ++counts[BossTechniques::chooseWaza((k + 0.5) / 400)];
    for (int n = WAZA_RAIN; n <= WAZA_GALAXY; ++n) EXPECT_EQ(counts[n], 100) << n;
}

// Gives a draw well inside the technique's quarter. KAOS is number 3, so it gets 2 / 4 + 0.1 =
// 0.6, between 0.5 and 0.75.
double drawFor(Waza w) { return (w - 1) / 4.0 + 0.1; }

// What the phases of one technique must show. The length of steps is also the number of phases in
// which it casts.
struct Expected {
    Waza waza;
    const char* caption;
    Color back, fore;
    std::vector<WazaColumns> steps;
};
// The entries must stay in the order of the technique numbers, because the random test below looks
// them up as kExpected[w - 1].
const Expected kExpected[] = {
    {WAZA_RAIN, "RAIN", 0xFF0000, 0xFFFFFF, {WazaColumns::Random}},
    {WAZA_DEADLINE, "DEAD LINE", 0x0000FF, 0x000000, {WazaColumns::All}},
    {WAZA_KAOS, "KAOS WAVE", 0x00FFFF, 0x000000, {WazaColumns::Random, WazaColumns::Random}},
    {WAZA_GALAXY, "GALAXY", 0xFFFFFF, 0xFF0000, {WazaColumns::Even, WazaColumns::Odd, WazaColumns::Even}},
};

TEST(BossTechniques, EachTechniqueCastsItsStepsThenRestsForTheGap) {
    // Gaps of levels 1, 2 and 3.
    for (const int16_t gap : {3, 2, 1}) {
        for (const Expected& e : kExpected) {
            SCOPED_TRACE(testing::Message() << "gap " << gap << " " << e.caption);
            BossTechniques t;
            t.reset();
            // One draw for the technique under test and one for its successor. A phase that drew
            // again in the middle of a technique or during a rest would show up in the count and
            // use up the second draw too early.
            std::deque<double> draws = {drawFor(e.waza), drawFor(WAZA_DEADLINE)};
            int drawn = 0;
            auto draw = [&] {
                ++drawn;
                const double d = draws.front();
                draws.pop_front();
                return d;
            };
            // The first phase of a game casts at once, and every step keeps the name shown.
            for (size_t step = 0; step < e.steps.size(); ++step) {
                const WazaPlan p = t.phase(gap, draw);
                EXPECT_EQ(t.WAZAGAP, gap);
                EXPECT_FALSE(p.idle) << step;
                EXPECT_EQ(p.waza, e.waza);
                EXPECT_EQ(p.step, static_cast<int16_t>(step));
                // The enemy code follows from the technique's number, so RAIN, number 1, sends
                // 301.
                EXPECT_EQ(p.enemy, 300 + e.waza);
                EXPECT_EQ(p.columns, e.steps[step]) << step;
                EXPECT_EQ(p.caption, e.caption);
                EXPECT_EQ(p.back, e.back);
                EXPECT_EQ(p.fore, e.fore);
                EXPECT_EQ(p.boss, 201);
                // The boss's code for its home cell must agree with the plan: 201 while casting,
                // 200 while resting.
                EXPECT_EQ(t.bossHomeCode(), 201);
                EXPECT_EQ(drawn, 1);
            }
            // Then the boss rests, grey with the last name in black, until the gap is spent.
            for (int k = 0; k < gap; ++k) {
                const WazaPlan p = t.phase(gap, draw);
                EXPECT_TRUE(p.idle) << k;
                EXPECT_EQ(p.columns, WazaColumns::None);
                EXPECT_EQ(p.enemy, 0);
                EXPECT_EQ(p.caption, e.caption);
                EXPECT_EQ(p.back, 0xE0E0E0u);
                EXPECT_EQ(p.fore, 0x000000u);
                EXPECT_EQ(p.boss, 200);
                EXPECT_EQ(t.bossHomeCode(), 200);
            }
            EXPECT_EQ(drawn, 1);
            // For GALAXY with a gap of 2 this is the sixth phase: three casts, two rests, then the
            // next choice. Only now is the second draw taken, and casting sets the wait back to 0.
            const WazaPlan next = t.phase(gap, draw);
            EXPECT_FALSE(next.idle);
            EXPECT_EQ(next.waza, WAZA_DEADLINE);
            EXPECT_EQ(drawn, 2);
            EXPECT_EQ(t.WAZAWAIT, 0);
        }
    }
}

TEST(BossTechniques, FixedColumnSetsFillTheRowOrACheckerboard) {
    std::vector<int> all, even, odd;
    for (int16_t c = 0; c < kBoardColumns; ++c) {
        if (fixedColumn(WazaColumns::All, c)) all.push_back(c);
        if (fixedColumn(WazaColumns::Even, c)) even.push_back(c);
        if (fixedColumn(WazaColumns::Odd, c)) odd.push_back(c);
        // Random and None name no fixed columns, so a caller has to deal with these two by itself.
        EXPECT_FALSE(fixedColumn(WazaColumns::Random, c));
        EXPECT_FALSE(fixedColumn(WazaColumns::None, c));
    }
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(even, (std::vector<int>{0, 2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(odd, (std::vector<int>{1, 3, 5, 7, 9, 11}));
}

TEST(BossTechniques, ResetDropsATechniqueHalfDoneAndKeepsTheGap) {
    BossTechniques t;
    t.reset();
    auto galaxy = [] { return drawFor(WAZA_GALAXY); };
    // The first step of GALAXY covers the even columns and the second would cover the odd ones, so
    // the reset lands in the middle of a technique.
    EXPECT_EQ(t.phase(2, galaxy).columns, WazaColumns::Even);
    t.reset();
    // A wait of 3 equals the longest gap in use, so the first phase after a reset casts at once
    // for gaps of 1, 2 and 3.
    EXPECT_EQ(t.WAZAWAIT, 3);
    EXPECT_EQ(t.WAZANO, WAZA_NONE);
    EXPECT_EQ(t.WAZASTEP, 0);
    EXPECT_EQ(t.WAZAGAP, 2);
    EXPECT_EQ(t.bossHomeCode(), 200);
    // The next phase chooses afresh instead of the odd columns.
    auto rain = [] { return drawFor(WAZA_RAIN); };
    const WazaPlan p = t.phase(2, rain);
    EXPECT_EQ(p.waza, WAZA_RAIN);
    EXPECT_EQ(p.step, 0);
}

TEST(BossTechniques, BeforeTheFirstTechniqueAnIdlePhaseShowsNoName) {
    // Not reachable from a reset at any level's gap, but a longer gap must not invent a name.
    BossTechniques t;
    t.reset();
    // The wait of 3 left by the reset is below a gap of 5, so this phase rests and counts the wait
    // up to 4. No technique has been chosen yet, so there is no last name to show.
    const WazaPlan p = t.phase(5, [] { return 0.0; });
    EXPECT_TRUE(p.idle);
    EXPECT_EQ(p.waza, WAZA_NONE);
    EXPECT_EQ(p.caption, "");
    EXPECT_EQ(t.WAZAWAIT, 4);
}

// Random draws: the phases always read as whole techniques, each followed by the gap's rests.
TEST(BossTechniques, RandomCyclesAreWholeTechniquesSeparatedByTheGap) {
    const uint32_t seed = std::random_device{}();
    // The seed is printed with a failure, so the same run can be repeated by putting that number
    // in.
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const int16_t gap = static_cast<int16_t>(1 + rng() % 3);
    BossTechniques t;
    t.reset();
    std::vector<Waza> chosen;
    // Notes the technique that a draw stands for, using the same chooseWaza, so chosen lists the
    // techniques in the order in which the phases asked for them.
    auto draw = [&] {
        const double d = uniform(rng);
        chosen.push_back(static_cast<Waza>(BossTechniques::chooseWaza(d)));
        return d;
    };
    std::vector<WazaPlan> plans;
    for (int k = 0; k < 500; ++k) {
        plans.push_back(t.phase(gap, draw));
        // This has to be compared inside the loop, since bossHomeCode tells only the present state
        // and not that of earlier phases.
        ASSERT_EQ(t.bossHomeCode(), plans.back().boss) << "phase " << k;
    }
    // Build what the phases must be from the techniques drawn, and compare.
    size_t k = 0;
    for (const Waza w : chosen) {
        const Expected& e = kExpected[w - 1];
        // The 500 phases may stop in the middle of a technique or a rest, so both loops also end
        // when the plans run out. KAOS with a gap of 2, for example, takes up 2 + 2 = 4 plans.
        for (size_t step = 0; step < e.steps.size() && k < plans.size(); ++step, ++k) {
            ASSERT_FALSE(plans[k].idle) << "phase " << k;
            ASSERT_EQ(plans[k].waza, w) << "phase " << k;
            ASSERT_EQ(plans[k].columns, e.steps[step]) << "phase " << k;
        }
        for (int i = 0; i < gap && k < plans.size(); ++i, ++k) {
            ASSERT_TRUE(plans[k].idle) << "phase " << k;
            ASSERT_EQ(plans[k].caption, e.caption) << "phase " << k;
        }
    }
    // Reaching the end shows that the techniques drawn account for all the phases, with none left
    // over.
    EXPECT_EQ(k, plans.size());
}

}  // namespace
}  // namespace quobel
