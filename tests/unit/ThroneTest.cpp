// The throne ring and the ending's palette and drift.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "stages/Throne.h"

namespace quobel {
namespace {

int sign(int v) { return (v > 0) - (v < 0); }

TEST(ThroneRing, EveryCellOfTheBoardFindsItsRingSlotOrNone) {
    // Cell index -> ring slot, clockwise from the top; the centre (97) is no ring slot.
    const std::map<int, int16_t> ring = {{32, 1}, {62, 2}, {102, 3}, {140, 4}, {162, 5}, {132, 6}, {92, 7}, {54, 8}};
    for (int16_t row = 0; row < kBoardRows; ++row)
        for (int16_t column = 0; column < kBoardColumns; ++column) {
            const int cell = row * kBoardColumns + column;
            const auto it = ring.find(cell);
            EXPECT_EQ(ringSlotAt(column, row), it == ring.end() ? kNoRingSlot : it->second) << "cell " << cell;
            EXPECT_EQ(onThroneCentre(column, row), cell == 97) << "cell " << cell;
        }
    for (const auto& [cell, slot] : ring) EXPECT_EQ(throneCell(kThroneSlots[static_cast<size_t>(slot)]), cell);
    EXPECT_EQ(throneCell(kThroneSlots[kThroneCentre]), 97);
}

TEST(ThroneRing, RingRunsClockwiseFromTheTop) {
    const TKOMAREC& c = kThroneSlots[kThroneCentre];
    double last = -1;
    for (int i = kFirstRingSlot; i <= kLastRingSlot; ++i) {
        const TKOMAREC& s = kThroneSlots[static_cast<size_t>(i)];
        // Angle from straight up, growing clockwise on screen (rows grow downward).
        double a = std::atan2(s.TX - c.TX, -(s.TY - c.TY));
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
    for (int i : {1, 4, 5, 6, 7}) handicap[static_cast<size_t>(i)].TGET = 1;
    EXPECT_FALSE(ringComplete(handicap));
    handicap[8].TGET = 1;
    EXPECT_TRUE(ringComplete(handicap));
    EXPECT_EQ(handicap[kThroneCentre].TGET, 0);
}

// The standard palette from its rule: bit 0 blue, 1 green, 2 red; 8 brightens; 7 is light grey.
Color paletteByRule(int i) {
    if (i == 7) return 0xC0C0C0;
    if (i == 8) return 0x808080;
    const Color level = i > 8 ? 0xFF : 0x80;
    return ((i & 1) ? level << 16 : 0) | ((i & 2) ? level << 8 : 0) | ((i & 4) ? level : 0);
}

TEST(ThroneEnding, ThirtyTicksRunThePaletteAndDriftTheRingOutward) {
    for (int i = 0; i < kEndingColorCount; ++i) EXPECT_EQ(kEndingPalette[i], paletteByRule(i)) << i;

    int16_t ENDCOLOR = 0;  // as the window is created
    std::vector<int> seen;
    std::vector<std::pair<int, int>> at(kLastRingSlot + 1, {0, 0});
    for (int tick = 0; tick < kEndingTicks; ++tick) {
        for (const RingDrift& d : kRingDrift) {
            at[static_cast<size_t>(d.slot)].first += d.left;
            at[static_cast<size_t>(d.slot)].second += d.top;
        }
        ENDCOLOR = nextEndColor(ENDCOLOR);
        seen.push_back(ENDCOLOR);
    }
    std::vector<int> expected;
    for (int i = 1; i <= 15; ++i) expected.push_back(i);
    for (int i = 0; i <= 14; ++i) expected.push_back(i);
    EXPECT_EQ(seen, expected);

    // Each box ends 1800 twips out along the line from the centre through its slot.
    const TKOMAREC& c = kThroneSlots[kThroneCentre];
    for (int i = kFirstRingSlot; i <= kLastRingSlot; ++i) {
        const TKOMAREC& s = kThroneSlots[static_cast<size_t>(i)];
        EXPECT_EQ(kRingDrift[i - 1].slot, i);
        EXPECT_EQ(at[static_cast<size_t>(i)].first, 1800 * sign(s.TX - c.TX)) << "slot " << i;
        EXPECT_EQ(at[static_cast<size_t>(i)].second, 1800 * sign(s.TY - c.TY)) << "slot " << i;
    }
}

}  // namespace
}  // namespace quobel
