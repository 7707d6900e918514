// Piece kinds, their move plates and their emblem colours.
#pragma once
#include <array>
#include <cstdint>
#include <iterator>

#include "engine/Pictures.h"
#include "state/Window.h"

namespace quobel {

// Kind indices: 0 the base form, 1..8 the emblems, 11..13 the promoted sliders and king.
// clang-format off
enum Kind : int16_t {
    JBN = 0, KING = 1, CRSS = 2, XNGT = 3, GOLD = 4, SLVR = 5, HRSE = 6, ARRW = 7, POHN = 8,
    PHNX = 11, DRGN = 12, PGSS = 13, kKindCount = 14,
};
// clang-format on
inline constexpr int kEmblemCount = 8;

// Promotion state (NARUST).
inline constexpr int16_t NARU_NOTYET = 0;
inline constexpr int16_t NARU_DONE = 1;
inline constexpr int16_t NARU_DECLINED = 2;

struct KOMAREC {
    char name[10] = {};  // room for a kind's name; the game shows kinds by picture only
    int16_t KCHR = 0;
    int16_t NARUOK = 0;
    int16_t NARUST = 0;
    int16_t NARIKOMA = 0;
    int16_t spare = 0;  // cleared at every reset; no rule reads it
    int16_t USABLE = 0;
    int16_t REMOVED = 0;
};

struct KindDefaults {
    Kind kind;
    int16_t KCHR;
    int16_t NARUOK;
    int16_t NARIKOMA;
};
// In the order INITKOMA writes them; the king may promote only once six kinds have.
inline constexpr KindDefaults kKindDefaults[] = {
    {JBN, chr::JBN, 0, 0},      {KING, chr::KING, 0, PHNX}, {CRSS, chr::CRSS, 1, DRGN}, {XNGT, chr::XNGT, 1, PGSS},
    {GOLD, chr::GOLD, 0, 0},    {SLVR, chr::SLVR, 1, GOLD}, {HRSE, chr::HRSE, 1, GOLD}, {ARRW, chr::ARRW, 1, GOLD},
    {POHN, chr::POHN, 1, GOLD}, {PHNX, chr::PHNX, 0, 0},    {DRGN, chr::DRGN, 0, 0},    {PGSS, chr::PGSS, 0, 0},
};
static_assert(std::size(kKindDefaults) == 12);

// The kinds that must all be promoted before the king may become the phoenix.
inline constexpr Kind kKingPromotionNeeds[] = {CRSS, XNGT, SLVR, HRSE, ARRW, POHN};

// A move: offsets from the piece, rows negative toward row 0.
struct Offset {
    int8_t dr;
    int8_t dc;
};
struct PlateCells {
    Kind kind;
    std::array<Offset, 16> cells;
    int count;
};
// Written in this order by INITPLATE.
// clang-format off
inline constexpr PlateCells kPlates[] = {
    {KING, {{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}}, 8},
    {CRSS, {{{-3, 0}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {3, 0}, {0, -3}, {0, -2}, {0, -1}, {0, 1}, {0, 2}, {0, 3}}}, 12},
    {XNGT, {{{-1, -1}, {-2, -2}, {-3, -3}, {-1, 1}, {-2, 2}, {-3, 3}, {1, -1}, {2, -2}, {3, -3}, {1, 1}, {2, 2}, {3, 3}}}, 12},
    {GOLD, {{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}}}, 6},
    {SLVR, {{{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 1}}}, 5},
    {HRSE, {{{-2, -1}, {-2, 1}}}, 2},
    {ARRW, {{{-1, 0}, {-2, 0}, {-3, 0}}}, 3},
    {POHN, {{{-1, 0}}}, 1},
    {PHNX, {{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}, {-2, -2}, {-2, 2}, {2, -2}, {2, 2}}}, 12},
    {DRGN, {{{-3, 0}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {3, 0}, {0, -3}, {0, -2}, {0, -1}, {0, 1}, {0, 2}, {0, 3},
            {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}}, 16},
    {PGSS, {{{-1, -1}, {-2, -2}, {-3, -3}, {-1, 1}, {-2, 2}, {-3, 3}, {1, -1}, {2, -2}, {3, -3}, {1, 1}, {2, 2}, {3, 3},
            {-1, 0}, {0, -1}, {0, 1}, {1, 0}}}, 16},
};
// clang-format on
static_assert(std::size(kPlates) == 11);

// The emblem box colour of the kind in use.
struct KindColor {
    Kind kind;
    Color color;
};
inline constexpr KindColor KOMACOLOR[] = {
    {KING, 0x0000FF}, {CRSS, 0xFFFFFF}, {XNGT, 0x000000}, {GOLD, 0x0080FF}, {SLVR, 0xE0E0E0}, {HRSE, 0xFF0000},
    {ARRW, 0x008000}, {POHN, 0xFF00FF}, {PHNX, 0xFFFFFF}, {DRGN, 0x0000FF}, {PGSS, 0xFFFFFF},
};
static_assert(std::size(KOMACOLOR) == 11);

inline constexpr Color kEmblemAvailable = colors::kYellow;
inline constexpr Color kEmblemSpent = colors::kGrey;

// PLATE(kind)[dc + kPlateReach][dr + kPlateReach]: no kind moves more than three rows or columns.
inline constexpr int kPlateReach = 3;
using Plate = std::array<std::array<int16_t, 2 * kPlateReach + 1>, 2 * kPlateReach + 1>;

}  // namespace quobel
