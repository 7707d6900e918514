// The tower's build, tile pictures, traps, climb and fall, and its consistency check.
#include "stages/Tower.h"

#include <cstdint>
#include <stdexcept>

#include "engine/Counts.h"

namespace quobel {

namespace {

// Past this many draws a redraw loop takes the first eligible cell, so a generator stuck on
// one value cannot hang the game. A sound generator reaches it with odds below 1e-17.
constexpr int kMaxDraws = 1000;

// Indexed by tile type, so the order must follow the TILE_ constants: type 2, TILE_STAIRS, is 'S'.
// dump writes these letters and load looks them up again.
constexpr char kTileLetters[kTileTypeCount] = {'.', '#', 'S', 'O', 'T'};

bool validFloor(int floor) { return floor >= 1 && floor <= kTopFloor; }

// Scales a draw to a cell index: 0.5 gives 12.5 and so cell 12, the centre. Draws of 1 or more end
// at cell 24, because converting an out-of-range or NaN double to an integer would be undefined.
int16_t cellOf(double d) {
    const double v = kTowerCells * d;
    if (!(v >= 0)) return 0;  // also NaN
    if (v >= kTowerCells) return kTowerCells - 1;
    return static_cast<int16_t>(v);
}

}  // namespace

// A negative argument turns into a huge size_t, so at() throws for it just as for one that is too
// large.
int16_t& Tower::cell(int floor, int x, int y, int layer) {
    return KAI.at(static_cast<size_t>(floor))
        .at(static_cast<size_t>(x))
        .at(static_cast<size_t>(y))
        .at(static_cast<size_t>(layer));
}

int16_t Tower::cell(int floor, int x, int y, int layer) const {
    return KAI.at(static_cast<size_t>(floor))
        .at(static_cast<size_t>(x))
        .at(static_cast<size_t>(y))
        .at(static_cast<size_t>(layer));
}

// Cells are numbered row by row: K = 7 gives X = 2, Y = 1. K is not range-checked.
void Tower::ZAHYO1(int16_t& X, int16_t& Y, int16_t K) {
    X = static_cast<int16_t>(K % kTowerSide);
    Y = static_cast<int16_t>(K / kTowerSide);
}

// Redraws whenever the centre comes up, so the number of draws used varies. The fallback, cell 0,
// is a corner and so keeps the promise of never returning the centre.
int16_t Tower::drawCell(const TowerDraw& draw) {
    for (int n = 0; n < kMaxDraws; ++n) {
        const int16_t k = cellOf(draw());
        if (k != kTowerCentre) return k;
    }
    return 0;
}

std::optional<int16_t> Tower::drawFragile(int floor, const TowerDraw& draw) const {
    auto fragile = [&](int16_t k) {
        int16_t x, y;
        ZAHYO1(x, y, k);
        return k != kTowerCentre && cell(floor, x, y, kai::YTYPE) == TILE_FRAGILE;
    };
    std::optional<int16_t> first;
    // This scan settles whether an eligible tile exists before any draw is spent, and its result
    // doubles as the fallback when the redraws run out.
    for (int16_t k = 0; k < kTowerCells && !first; ++k)
        if (fragile(k)) first = k;
    // With no such tile the redraw would never end; the step is skipped instead.
    if (!first) return std::nullopt;
    for (int n = 0; n < kMaxDraws; ++n) {
        const int16_t k = cellOf(draw());
        if (fragile(k)) return k;
    }
    return first;
}

// Zero is both TILE_FRAGILE and STEP_NONE, so a cleared floor is entirely fragile and untrodden.
// The floor index is unchecked here and must lie in 0..10.
void Tower::clearFloor(int floor) {
    for (int16_t k = 0; k < kTowerCells; ++k) {
        int16_t x, y;
        ZAHYO1(x, y, k);
        Cell& c = KAI[static_cast<size_t>(floor)][static_cast<size_t>(x)][static_cast<size_t>(y)];
        c.fill(0);
        c[kai::ZIDX] = k;
    }
}

void Tower::INITKAI(const TowerDraw& draw) {
    // Clearing has to come first: drawFragile below finds its tiles by the type that clearing
    // leaves behind.
    for (int f = 1; f <= kTopFloor; ++f) clearFloor(f);
    TRYCNT.fill(1);

    auto setType = [&](int f, int16_t k, int16_t type) {
        int16_t x, y;
        ZAHYO1(x, y, k);
        cell(f, x, y, kai::YTYPE) = type;
    };
    auto fillFloor = [&](int f, int16_t type) {
        for (int16_t k = 0; k < kTowerCells; ++k) setType(f, k, type);
    };
    // Stairs may fall on stairs, so a floor has 1 to 5 of them.
    auto stairs = [&](int f) {
        for (int i = 0; i < kStairsDraws; ++i) setType(f, drawCell(draw), TILE_STAIRS);
    };
    // Each placed tile stops being fragile, so holes and solids never land on stairs or on each
    // other. At most 5 stairs leave 19 of the 24 non-centre tiles, enough for 5 holes and 5 solids
    // with 9 to spare.
    auto onFragile = [&](int f, int draws, int16_t type) {
        for (int i = 0; i < draws; ++i)
            if (const auto k = drawFragile(f, draw)) setType(f, *k, type);
    };

    for (int f = 1; f <= kTopFloor; ++f) {
        if (f == 1) {
            fillFloor(f, TILE_SOLID);
            stairs(f);
        } else if (f == kTopFloor) {
            fillFloor(f, TILE_SOLID);
        } else {
            // Stairs go first because drawCell ignores what a tile already is; drawn later they
            // could overwrite holes or solids.
            stairs(f);
            onFragile(f, kHoleDraws, TILE_HOLE);
            onFragile(f, kSolidDraws, TILE_SOLID);
        }
    }
}

// An empty name in the table, such as stairs at STEP_TWICE, gives the same result as a type or
// state out of range: no picture.
std::optional<std::string_view> Tower::tilePicture(int16_t type, int16_t state) {
    if (type < 0 || type >= kTileTypeCount || state < 0 || state >= kStepStateCount) return std::nullopt;
    const std::string_view name = kTilePictures[type][state];
    if (name.empty()) return std::nullopt;
    return name;
}

std::optional<std::string_view> Tower::YUKAHYOJI(int16_t X, int16_t Y) const {
    return tilePicture(YTYPE(X, Y), YSTATE(X, Y));
}

// Changes the type only, so a tile already stepped on keeps its state under the trap. The top
// floor has no fragile tiles after a build, so drawFragile finds nothing there.
void Tower::ROZEMUSET(const TowerDraw& draw) {
    if (FLOOR == 1) return;
    const auto k = drawFragile(FLOOR, draw);
    if (!k) return;
    int16_t x, y;
    ZAHYO1(x, y, *k);
    YTYPE(x, y) = TILE_TRAP;
}

// Works on the floor FLOOR names now, so climb and fall must call it before they change FLOOR.
void Tower::ROZEMUCLEAR() {
    for (int16_t k = 0; k < kTowerCells; ++k) {
        int16_t x, y;
        ZAHYO1(x, y, k);
        if (YTYPE(x, y) == TILE_TRAP) YTYPE(x, y) = TILE_FRAGILE;
    }
}

void Tower::climb(const TowerDraw& draw) {
    if (FLOOR >= kTopFloor) return;
    // The reference stays bound to the floor being left, even after FLOOR moves on.
    int16_t& tries = TRYCNT.at(static_cast<size_t>(FLOOR));
    tries = saturatingIncrement(tries);
    ROZEMUCLEAR();
    FLOOR = static_cast<int16_t>(FLOOR + 1);
    // Counts start at 1, so 2 or more means this floor was left before; a first arrival meets no
    // trap.
    if (TRYCNT[static_cast<size_t>(FLOOR)] >= 2) ROZEMUSET(draw);
}

// With tries 5, a cap of 3 gives depth 3 and a cap of 0 gives 5. Tries below 1 still drop one
// floor.
int16_t Tower::fallDepth(int16_t tries, int16_t fallCap) {
    int16_t depth = tries < 1 ? int16_t{1} : tries;
    if (fallCap > 0 && depth > fallCap) depth = fallCap;
    return depth;
}

void Tower::fall(const TowerDraw& draw, int16_t fallCap) {
    ROZEMUCLEAR();
    const int16_t old = FLOOR;
    int16_t& tries = TRYCNT.at(static_cast<size_t>(old));
    // From floor 5 with a count of 2 the player lands on 3; from floor 3 with a count of 7 the
    // result is -4, which becomes floor 1.
    const int landing = old - fallDepth(tries, fallCap);
    FLOOR = static_cast<int16_t>(landing < 1 ? 1 : landing);
    if (TRYCNT[static_cast<size_t>(FLOOR)] >= 2) ROZEMUSET(draw);
    // Counted only after the depth was taken from it, so the next uncapped fall from this floor
    // goes deeper.
    tries = saturatingIncrement(tries);
}

int Tower::count(int floor, int16_t type) const {
    int n = 0;
    for (int x = 0; x < kTowerSide; ++x)
        for (int y = 0; y < kTowerSide; ++y) n += cell(floor, x, y, kai::YTYPE) == type;
    return n;
}

// Rows form the outer loop although the storage is column first, so the text reads as the floor
// looks from above. Every row ends in a newline, the last included.
std::string Tower::dump(int floor) const {
    std::string out;
    for (int y = 0; y < kTowerSide; ++y) {
        for (int x = 0; x < kTowerSide; ++x) {
            const int16_t t = cell(floor, x, y, kai::YTYPE);
            out += t >= 0 && t < kTileTypeCount ? kTileLetters[t] : '?';
        }
        out += '\n';
    }
    return out;
}

void Tower::load(int floor, const std::array<std::string_view, kTowerSide>& rows) {
    if (floor < 0 || floor > kTopFloor) throw std::invalid_argument("no such floor");
    // The picture is built in a local copy, so a throw halfway leaves the tower's floor as it was.
    // FLOOR and TRYCNT are not touched.
    Floor loaded{};
    for (int y = 0; y < kTowerSide; ++y) {
        const std::string_view row = rows[static_cast<size_t>(y)];
        if (row.size() != kTowerSide) throw std::invalid_argument("a tower row is five tiles");
        for (int x = 0; x < kTowerSide; ++x) {
            int16_t type = -1;
            for (int16_t t = 0; t < kTileTypeCount; ++t)
                if (kTileLetters[t] == row[static_cast<size_t>(x)]) type = t;
            if (type < 0) throw std::invalid_argument("unknown tile letter");
            Cell& c = loaded[static_cast<size_t>(x)][static_cast<size_t>(y)];
            c[kai::ZIDX] = static_cast<int16_t>(y * kTowerSide + x);
            c[kai::YTYPE] = type;
        }
    }
    KAI[static_cast<size_t>(floor)] = loaded;
}

// Collects all faults instead of stopping at the first, and skips floor 0. A tower that never went
// through INITKAI is reported too, since its counts and index layers are still zero.
std::string Tower::problem() const {
    std::string out;
    if (!validFloor(FLOOR)) out += "FLOOR " + std::to_string(FLOOR) + " outside 1..10\n";
    int traps = 0;
    for (int f = 1; f <= kTopFloor; ++f) {
        const std::string at = "floor " + std::to_string(f);
        if (TRYCNT[static_cast<size_t>(f)] < 1) out += at + ": TRYCNT below 1\n";
        for (int16_t k = 0; k < kTowerCells; ++k) {
            int16_t x, y;
            ZAHYO1(x, y, k);
            const Cell& c = KAI[static_cast<size_t>(f)][static_cast<size_t>(x)][static_cast<size_t>(y)];
            const std::string tile = at + " tile " + std::to_string(k);
            const int16_t type = c[kai::YTYPE], state = c[kai::YSTATE];
            if (c[kai::ZIDX] != k) out += tile + ": index layer " + std::to_string(c[kai::ZIDX]) + "\n";
            for (int layer = 0; layer < kai::kLayerCount; ++layer)
                if (layer != kai::ZIDX && layer != kai::YTYPE && layer != kai::YSTATE && c[layer] != 0)
                    out += tile + ": spare layer " + std::to_string(layer) + " written\n";
            if (type < 0 || type >= kTileTypeCount) out += tile + ": type " + std::to_string(type) + "\n";
            if (state < 0 || state >= kStepStateCount) out += tile + ": state " + std::to_string(state) + "\n";
            if ((type == TILE_STAIRS || type == TILE_HOLE) && state == STEP_TWICE)
                out += tile + ": stairs or hole stepped on twice\n";
            if (type == TILE_TRAP) {
                ++traps;
                if (f != FLOOR) out += tile + ": a trap off the current floor\n";
            }
            if ((f == 1 || f == kTopFloor) && (type == TILE_FRAGILE || type == TILE_HOLE || type == TILE_TRAP))
                out += tile + ": fragile, hole or trap on floor 1 or 10\n";
            // Holds after a build because both drawCell and drawFragile refuse the centre.
            if (f > 1 && f < kTopFloor && k == kTowerCentre && type != TILE_FRAGILE)
                out += tile + ": the centre is not fragile\n";
        }
    }
    // Counted over all floors: climb and fall clear the old floor's trap before laying one on the
    // new floor.
    if (traps > 1) out += std::to_string(traps) + " traps in the tower\n";
    return out;
}

}  // namespace quobel
