// Stage 5, the throne room, without its window: the ring of throne slots around the centre,
// the ending's colours and drift, and the boss's choice of techniques once a second.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>

#include "engine/Pictures.h"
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

inline constexpr int kThroneSlotCount = static_cast<int>(kThroneCells.size());  // 0 the centre, 1..8 the ring
inline constexpr int16_t kThroneCentre = 0;
inline constexpr int16_t kFirstRingSlot = 1, kLastRingSlot = 8;
inline constexpr int16_t kNoRingSlot = 0;

using ThroneSlots = std::array<TKOMAREC, kThroneSlotCount>;

// Where INITKOMA puts the slots: on the throne's cells, none taken. Ring slot i is taken with
// emblem i.
inline constexpr ThroneSlots kThroneSlots = [] {
    ThroneSlots s{};
    for (size_t i = 0; i < s.size(); ++i) s[i] = {kThroneCells[i].column, kThroneCells[i].row, 0};
    return s;
}();

constexpr int16_t throneCell(const TKOMAREC& s) { return static_cast<int16_t>(throneCellIndex({s.TX, s.TY})); }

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
    {1, 0, -kDriftTwips}, {2, +kDriftTwips, -kDriftTwips}, {3, +kDriftTwips, 0}, {4, +kDriftTwips, +kDriftTwips},
    {5, 0, +kDriftTwips}, {6, -kDriftTwips, +kDriftTwips}, {7, -kDriftTwips, 0}, {8, -kDriftTwips, -kDriftTwips},
};
static_assert(std::size(kRingDrift) == kLastRingSlot);

// ---------------------------------------------------------------------------------------------
// The boss's techniques.

enum Waza : int16_t { WAZA_NONE = 0, WAZA_RAIN = 1, WAZA_DEADLINE = 2, WAZA_KAOS = 3, WAZA_GALAXY = 4 };
inline constexpr int16_t kWazaCount = 4;
// A reset leaves the boss ready to cast at the first phase: no level waits longer.
inline constexpr int16_t kWazaWaitAtReset = 3;
inline constexpr int16_t kMaxWazaPhases = 3;

// Which columns of row 0 a technique step fills.
enum class WazaColumns : uint8_t {
    None,
    Random,  // each column drawn with the running spawn bias
    All,
    Even,  // 0, 2, .., 12
    Odd,   // 1, 3, .., 11
};

struct WazaRec {
    Waza waza;
    std::string_view caption;  // LWAZA
    Color back;
    Color fore;
    int16_t phases;
    std::array<WazaColumns, kMaxWazaPhases> steps;
};
inline constexpr WazaRec kWazas[] = {
    {WAZA_RAIN, "RAIN", colors::kBlue, colors::kWhite, 1, {WazaColumns::Random}},
    {WAZA_DEADLINE, "DEAD LINE", colors::kRed, colors::kBlack, 1, {WazaColumns::All}},
    {WAZA_KAOS, "KAOS WAVE", colors::kYellow, colors::kBlack, 2, {WazaColumns::Random, WazaColumns::Random}},
    {WAZA_GALAXY, "GALAXY", colors::kWhite, colors::kBlue, 3, {WazaColumns::Even, WazaColumns::Odd, WazaColumns::Even}},
};
static_assert(std::size(kWazas) == kWazaCount);
static_assert(kWazas[WAZA_RAIN - 1].waza == WAZA_RAIN && kWazas[WAZA_DEADLINE - 1].waza == WAZA_DEADLINE &&
              kWazas[WAZA_KAOS - 1].waza == WAZA_KAOS && kWazas[WAZA_GALAXY - 1].waza == WAZA_GALAXY);

// LWAZA while the boss rests; the caption keeps the last technique's name.
inline constexpr Color kIdleBack = 0xE0E0E0;
inline constexpr Color kIdleFore = colors::kBlack;

// A technique's enemies carry its number after the plain enemy's code.
constexpr int16_t wazaEnemy(int16_t WAZANO) { return static_cast<int16_t>(chr::UO + WAZANO); }
static_assert(wazaEnemy(WAZA_RAIN) == chr::UO_SLEEP && wazaEnemy(WAZA_GALAXY) == chr::UO_304);

// Whether a fixed column set holds `column`.
constexpr bool fixedColumn(WazaColumns set, int16_t column) {
    switch (set) {
        case WazaColumns::All: return true;
        case WazaColumns::Even: return column % 2 == 0;
        case WazaColumns::Odd: return column % 2 == 1;
        case WazaColumns::None:
        case WazaColumns::Random: return false;
    }
    return false;
}

// What one enemies' phase of the boss does, for its window to carry out.
struct WazaPlan {
    bool idle = true;
    Waza waza = WAZA_NONE;  // the technique of the step; when idle, the last one
    int16_t step = 0;       // 0-based phase of the technique
    int16_t enemy = 0;      // ZCHR of the new enemies; 0 when idle
    WazaColumns columns = WazaColumns::None;
    // LWAZA; when idle the caption is the one already shown (empty before the first technique).
    std::string_view caption;
    Color back = kIdleBack;
    Color fore = kIdleFore;
    int16_t boss = chr::BSS;  // drawn in the boss's cell during the phase
};

// The technique engine's state, kept by the stage-5 window.
class BossTechniques {
public:
    int16_t WAZAWAIT = kWazaWaitAtReset;  // idle phases since the last choice
    int16_t WAZAGAP = 0;                  // idle phases between techniques, set by every phase
    int16_t WAZANO = WAZA_NONE;           // the technique chosen last
    int16_t WAZASTEP = 0;                 // the next phase of a technique of several; 0 none due

    // INITGAME's part; WAZAGAP survives it.
    void reset();

    // One phase: continues a technique of several phases, rests, or chooses a new one with
    // `draw` (uniform in [0, 1), called only then).
    WazaPlan phase(int16_t gap, const std::function<double()>& draw);

    // What the second pass stores in the boss's home: casting from a choice until the first
    // idle phase after it.
    int16_t bossHomeCode() const { return WAZAWAIT == 0 ? chr::BSS_CAST : chr::BSS; }

    // WAZANO from a draw in [0, 1): 1 to 4 with equal odds, kept in range whatever the draw.
    static int16_t chooseWaza(double draw);
};

}  // namespace quobel
