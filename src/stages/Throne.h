// Stage 5, the throne room, without its window: the ring of throne slots around the centre,
// and the ending's colours and drift.
#pragma once
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "engine/StageLayout.h"
#include "state/Window.h"

namespace quobel {

// ---------------------------------------------------------------------------------------------
// The throne slots.

struct TKOMAREC {
    int16_t TX = 0;    // column
    int16_t TY = 0;    // row
    int16_t TGET = 0;  // 1 = taken
};

inline constexpr int kThroneSlotCount = 9;  // slot 0 the centre, 1..8 the ring
inline constexpr int16_t kThroneCentre = 0;
inline constexpr int16_t kFirstRingSlot = 1, kLastRingSlot = 8;
inline constexpr int16_t kNoRingSlot = 0;

using ThroneSlots = std::array<TKOMAREC, kThroneSlotCount>;

// Where INITKOMA puts the slots, the ring clockwise from the top; none taken. Ring slot i is
// taken with emblem i.
inline constexpr ThroneSlots kThroneSlots = {{
    {6, 7, 0},
    {6, 2, 0}, {10, 4, 0}, {11, 7, 0}, {10, 10, 0}, {6, 12, 0}, {2, 10, 0}, {1, 7, 0}, {2, 4, 0},
}};

constexpr int16_t throneCell(const TKOMAREC& s) { return static_cast<int16_t>(s.TY * kBoardColumns + s.TX); }
static_assert(throneCell(kThroneSlots[0]) == 97);
static_assert(throneCell(kThroneSlots[1]) == 32 && throneCell(kThroneSlots[2]) == 62 &&
              throneCell(kThroneSlots[3]) == 102 && throneCell(kThroneSlots[4]) == 140 &&
              throneCell(kThroneSlots[5]) == 162 && throneCell(kThroneSlots[6]) == 132 &&
              throneCell(kThroneSlots[7]) == 92 && throneCell(kThroneSlots[8]) == 54);

// With the handicap the slots of the two removed emblems count as taken from the start.
inline constexpr int16_t kHandicapTakenSlots[] = {2, 3};

// The slots as a reset leaves them.
constexpr ThroneSlots initialThroneSlots(bool handicap) {
    ThroneSlots s = kThroneSlots;
    if (handicap)
        for (int16_t i : kHandicapTakenSlots) s[static_cast<size_t>(i)].TGET = 1;
    return s;
}

// GETKOMA's lookup: the ring slot 1..8 at (column, row), or kNoRingSlot. The centre is never
// a ring slot.
constexpr int16_t ringSlotAt(int16_t column, int16_t row, const ThroneSlots& TKOMAPOS = kThroneSlots) {
    for (int16_t i = kFirstRingSlot; i <= kLastRingSlot; ++i)
        if (TKOMAPOS[static_cast<size_t>(i)].TX == column && TKOMAPOS[static_cast<size_t>(i)].TY == row) return i;
    return kNoRingSlot;
}

constexpr bool onThroneCentre(int16_t column, int16_t row, const ThroneSlots& TKOMAPOS = kThroneSlots) {
    return TKOMAPOS[kThroneCentre].TX == column && TKOMAPOS[kThroneCentre].TY == row;
}

// All eight ring slots taken: the centre lights up.
constexpr bool ringComplete(const ThroneSlots& TKOMAPOS) {
    for (int16_t i = kFirstRingSlot; i <= kLastRingSlot; ++i)
        if (TKOMAPOS[static_cast<size_t>(i)].TGET != 1) return false;
    return true;
}

// The back colour of a throne box.
inline constexpr Color kSlotBoxReset = colors::kBlack;
inline constexpr Color kSlotBoxOpen = colors::kGrey;
inline constexpr Color kSlotBoxTaken = colors::kYellow;
inline constexpr Color kRingBoxComplete = colors::kWhite;
inline constexpr Color kCentreBoxLit = colors::kYellow;

// ---------------------------------------------------------------------------------------------
// The ending: the ring boxes drift outward while the window runs through the palette.

inline constexpr int kEndingTicks = 30;
inline constexpr int kEndingTickMs = 100;
inline constexpr int16_t kDriftTwips = 60;

// The standard 16-colour palette.
inline constexpr Color kEndingPalette[] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
inline constexpr int16_t kEndingColorCount = 16;
static_assert(std::size(kEndingPalette) == kEndingColorCount);

// ENDCOLOR after one more tick.
constexpr int16_t nextEndColor(int16_t ENDCOLOR) {
    const int16_t next = static_cast<int16_t>(ENDCOLOR + 1);
    return next >= kEndingColorCount || next < 0 ? 0 : next;
}
static_assert(nextEndColor(0) == 1 && nextEndColor(15) == 0);

// A ring box's step outward, per ending tick, in twips.
struct RingDrift {
    int16_t slot;
    int16_t left;
    int16_t top;
};
inline constexpr RingDrift kRingDrift[] = {
    {1, 0, -kDriftTwips},           {2, +kDriftTwips, -kDriftTwips}, {3, +kDriftTwips, 0},
    {4, +kDriftTwips, +kDriftTwips}, {5, 0, +kDriftTwips},           {6, -kDriftTwips, +kDriftTwips},
    {7, -kDriftTwips, 0},           {8, -kDriftTwips, -kDriftTwips},
};
static_assert(std::size(kRingDrift) == kLastRingSlot);

}  // namespace quobel
