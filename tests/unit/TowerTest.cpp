// The stage-4 tower: its build, tile pictures, traps, and the climb and fall.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "stages/Tower.h"

namespace quobel {
namespace {

// The draw that lands on cell k.
double at(int k) { return (k + 0.5) / kTowerCells; }

// Draws from a script, failing the test once if the script runs out.
class Script {
public:
    // An index is queued as at(k), the middle of its share of [0, 1). With 25 cells, 12 becomes
    // 12.5 / 25 = 0.5, so a small rounding error cannot push the draw onto a neighbouring cell.
    void cells(std::initializer_list<int> ks) {
        for (int k : ks) draws_.push_back(at(k));
    }
    // A vector does not convert to an initializer_list, so lists put together at run time need
    // this overload; it queues them the same way.
    void cells(const std::vector<int>& ks) {
        for (int k : ks) draws_.push_back(at(k));
    }
    TowerDraw fn() {
        // The returned function points back at this Script, so the Script must outlive it and stay
        // where it is. All copies of the function eat from the same queue.
        return [this] {
            if (draws_.empty()) {
                if (!ranOut_) ADD_FAILURE() << "more draws than scripted";
                ranOut_ = true;
                // An exhausted script keeps answering cell 0, a legal draw, so the code under test
                // can go on after the failure has been recorded.
                return at(0);
            }
            const double d = draws_.front();
            draws_.pop_front();
            return d;
        };
    }
    // Checked against 0 at the end of a test. Together with the failure on running out, this pins
    // the exact number of draws the code makes.
    size_t left() const { return draws_.size(); }

private:
    std::deque<double> draws_;
    bool ranOut_ = false;
};

// A generator with a fresh seed on every run; trace() names it in a failure.
class Fresh {
public:
    // Members are initialised in the order they are declared, so seed_ has its value before rng_
    // reads it. Swapping the two declarations would seed the generator from an unset number.
    Fresh() : seed_(std::random_device{}()), rng_(seed_) {}
    TowerDraw fn() {
        // The function holds a pointer to this object and shares rng_ with below(), so both
        // consume one sequence. In INITKAI(Fresh().fn()) the temporary lives until the end of the
        // full expression; a function kept longer would dangle.
        return [this] { return std::uniform_real_distribution<double>(0, 1)(rng_); };
    }
    // Gives 0 to n - 1, and n must be above 0. The slight unevenness of the remainder does not
    // matter for picking wear or moves.
    int below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    std::string trace() const { return "seed " + std::to_string(seed_); }

private:
    uint32_t seed_;
    std::mt19937 rng_;
};

TowerDraw noDraw() {
    return [] {
        // ADD_FAILURE does not stop the test, so a number still has to be returned and the checks
        // after the call still run.
        ADD_FAILURE() << "drew where nothing may be drawn";
        return 0.0;
    };
}

TowerCell xy(int k) {
    int16_t x, y;
    // Goes through the tower's own conversion, so these helpers depend on it being right;
    // TowerCells checks it against fixed numbers.
    Tower::ZAHYO1(x, y, static_cast<int16_t>(k));
    return {x, y};
}
int16_t typeAt(const Tower& t, int floor, int k) { return t.cell(floor, xy(k).x, xy(k).y, kai::YTYPE); }
// Returns a reference, unlike typeAt, so a test can assign a state through it.
int16_t& stateAt(Tower& t, int floor, int k) { return t.cell(floor, xy(k).x, xy(k).y, kai::YSTATE); }

// The 24 cells come out in ascending order without repeats, which lets the scripted build pick
// distinct cells by position.
std::vector<int> nonCentreCells() {
    std::vector<int> out;
    for (int k = 0; k < kTowerCells; ++k)
        if (k != kTowerCentre) out.push_back(k);
    return out;
}

// Wears the tiles of a floor at random, as play would: stairs and holes only get found.
void wear(Tower& t, int floor, Fresh& rnd) {
    for (int k = 0; k < kTowerCells; ++k) {
        const int16_t type = typeAt(t, floor, k);
        // A hole in state STEP_TWICE is something problem() complains about, as TowerProblem
        // shows, so the wear on stairs and holes stops at STEP_ONCE.
        const int most = type == TILE_STAIRS || type == TILE_HOLE ? STEP_ONCE : STEP_TWICE;
        // The + 1 makes the upper state reachable: below(3) gives 0, 1 or 2 for a tile that can be
        // stepped on twice. A trap keeps the state it has.
        if (type != TILE_TRAP) stateAt(t, floor, k) = static_cast<int16_t>(rnd.below(most + 1));
    }
}

TEST(TowerBuild, EveryFloorHoldsItsTilesOverFreshSeeds) {
    struct Range {
        int lo, hi;
    };
    struct FloorCounts {
        Range stairs, holes, solid, fragile;
        int16_t centre;
    };
    // Used for floor 1. Its five stair draws may coincide, as the scripted test below forces them
    // to, so there are 1 to 5 stairs and the other 20 to 24 tiles are solid.
    const FloorCounts kEnds = {{1, 5}, {0, 0}, {20, 24}, {0, 0}, TILE_SOLID};
    // Holes and solid tiles number exactly five each. With 1 to 5 stairs that leaves 25 - 5 - 5 -
    // 5 = 10 to 25 - 5 - 5 - 1 = 14 fragile tiles, the centre among them.
    const FloorCounts kMiddle = {{1, 5}, {5, 5}, {5, 5}, {10, 14}, TILE_FRAGILE};
    const FloorCounts kTop = {{0, 0}, {0, 0}, {25, 25}, {0, 0}, TILE_SOLID};
    for (int run = 0; run < 40; ++run) {
        Fresh rnd;
        SCOPED_TRACE(rnd.trace());
        Tower t;
        // The tower is dirtied first, so the checks below show that INITKAI resets the counts and
        // spare layers itself and does not lean on a newly made object.
        t.TRYCNT.fill(7);
        t.cell(4, 1, 1, 5) = 9;  // a spare layer left over from somewhere
        t.INITKAI(rnd.fn());
        EXPECT_EQ(t.problem(), "");
        for (int f = 1; f <= kTopFloor; ++f) {
            SCOPED_TRACE("floor " + std::to_string(f) + "\n" + t.dump(f));
            const FloorCounts& want = f == 1 ? kEnds : f == kTopFloor ? kTop : kMiddle;
            auto within = [&](int16_t type, Range r) {
                const int n = t.count(f, type);
                EXPECT_TRUE(n >= r.lo && n <= r.hi) << "type " << type << ": " << n;
            };
            within(TILE_STAIRS, want.stairs);
            within(TILE_HOLE, want.holes);
            within(TILE_SOLID, want.solid);
            within(TILE_FRAGILE, want.fragile);
            EXPECT_EQ(t.count(f, TILE_TRAP), 0);
            EXPECT_EQ(typeAt(t, f, kTowerCentre), want.centre);
            for (int k = 0; k < kTowerCells; ++k) {
                EXPECT_EQ(stateAt(t, f, k), STEP_NONE);
                // The index layer must agree with the conversion from index to column and row, or
                // code reading the stored index would mean another cell.
                EXPECT_EQ(t.cell(f, xy(k).x, xy(k).y, kai::ZIDX), k);
            }
        }
        // The loop starts at 0, although floors are numbered from 1, because slot 0 of the counts
        // is set to 1 as well.
        for (int f = 0; f <= kTopFloor; ++f) EXPECT_EQ(t.TRYCNT[static_cast<size_t>(f)], 1);
    }
}

// Floors 2, 5, 8 put stairs on cell k, floors 3, 6, 9 a hole, floors 4, 7 a solid tile; each
// floor also redraws once for the centre and once for a tile that is no longer fragile.
TEST(TowerBuild, ScriptedDrawsPlaceEveryTypeOnEveryNonCentreCell) {
    for (const int k : nonCentreCells()) {
        SCOPED_TRACE("cell " + std::to_string(k));
        std::vector<int> o;
        for (int c : nonCentreCells())
            if (c != k) o.push_back(c);
        Script s;
        // Floor 1 refuses the centre and draws again. The five draws that follow all hit k, so one
        // staircase results.
        s.cells({kTowerCentre, k, k, k, k, k});
        for (int f = 2; f < kTopFloor; ++f) {
            // Floors 2, 3 and 4 give roles 0, 1 and 2, then floor 5 starts again at 0. The checks
            // below index roles[] with the same formula.
            const int role = (f - 2) % 3;
            const int stairs = role == 0 ? k : o[0];
            s.cells({kTowerCentre, stairs, stairs, stairs, stairs, stairs});
            // The five entries are distinct and avoid the stairs, so each is accepted at its first
            // draw and no further redraw needs scripting.
            const std::vector<int> holes =
                role == 1 ? std::vector{k, o[1], o[2], o[3], o[4]} : std::vector{o[1], o[2], o[3], o[4], o[5]};
            // The first hole draw is refused twice, once on the stairs and once on the centre,
            // before the accepted ones follow.
            s.cells({stairs, kTowerCentre});
            s.cells(holes);
            const std::vector<int> solids =
                role == 2 ? std::vector{k, o[6], o[7], o[8], o[9]} : std::vector{o[6], o[7], o[8], o[9], o[10]};
            // A cell that has just become a hole is refused when the solid tiles are drawn.
            s.cells({holes[0]});
            s.cells(solids);
        }
        Tower t;
        t.INITKAI(s.fn());
        // Floor 1 takes 6 draws and each of the floors 2 to 9 takes 6 + 2 + 5 + 1 + 5 = 19, so 6 +
        // 8 * 19 = 158 must be used up. The top floor draws nothing.
        EXPECT_EQ(s.left(), 0u);
        EXPECT_EQ(t.problem(), "");
        EXPECT_EQ(t.count(1, TILE_STAIRS), 1);
        EXPECT_EQ(typeAt(t, 1, k), TILE_STAIRS);
        const int16_t roles[] = {TILE_STAIRS, TILE_HOLE, TILE_SOLID};
        for (int f = 2; f < kTopFloor; ++f) {
            SCOPED_TRACE("floor " + std::to_string(f) + "\n" + t.dump(f));
            EXPECT_EQ(typeAt(t, f, k), roles[(f - 2) % 3]);
            EXPECT_EQ(t.count(f, TILE_STAIRS), 1);
            EXPECT_EQ(t.count(f, TILE_HOLE), 5);
            EXPECT_EQ(t.count(f, TILE_SOLID), 5);
        }
    }
}

// A generator stuck on one value, or giving values outside [0, 1), must not hang the build
// or the trap, nor reach outside the floor.
TEST(TowerBuild, ABrokenGeneratorNeitherHangsNorCorrupts) {
    // The first value keeps naming the refused centre and the second keeps naming one corner. 1.0
    // would scale to 25, one past the last cell, and a NaN has no defined conversion to an
    // integer.
    const double stuck[] = {at(kTowerCentre), at(24), 1.0, -0.25, 7.5, std::numeric_limits<double>::quiet_NaN()};
    for (const double d : stuck) {
        SCOPED_TRACE(d);
        Tower t;
        t.INITKAI([d] { return d; });
        EXPECT_EQ(t.problem(), "");
        // A constant generator names at most one cell, so five holes and five solid tiles can come
        // about only if the build finds the other cells without its help.
        for (int f = 2; f < kTopFloor; ++f) {
            EXPECT_EQ(t.count(f, TILE_HOLE), 5) << t.dump(f);
            EXPECT_EQ(t.count(f, TILE_SOLID), 5) << t.dump(f);
        }
        // ROZEMUSET works on the floor in FLOOR, so this must be set before the call.
        t.FLOOR = 5;
        t.ROZEMUSET([d] { return d; });
        EXPECT_EQ(t.count(5, TILE_TRAP), 1);
        EXPECT_EQ(t.problem(), "");
    }
}

TEST(TowerCells, IndexToColumnAndRowAndTheRedrawOrder) {
    struct Case {
        int16_t K, X, Y;
    };
    // The column runs fastest, so K = 5 * Y + X. Index 5 begins the second row at (0, 1), and 19 =
    // 5 * 3 + 4 is (4, 3).
    const Case cases[] = {{0, 0, 0}, {12, 2, 2}, {4, 4, 0}, {24, 4, 4}, {5, 0, 1}, {19, 4, 3}};
    for (const auto& c : cases) {
        // Starting from -1, which is no valid coordinate, makes a call that writes nothing fail
        // the check.
        int16_t X = -1, Y = -1;
        Tower::ZAHYO1(X, Y, c.K);
        EXPECT_EQ(X, c.X) << c.K;
        EXPECT_EQ(Y, c.Y) << c.K;
    }
    EXPECT_EQ(kTowerCentreX, 2);
    EXPECT_EQ(kTowerCentreY, 2);
    // Column outer, row inner: all 25 cells, each once.
    for (int i = 0; i < kTowerCells; ++i) {
        // This order is the transpose of the index order: position 7 is column 1, row 2 here,
        // while ZAHYO1 turns index 7 into column 2, row 1.
        EXPECT_EQ(kKaisetOrder[static_cast<size_t>(i)].x, i / kTowerSide) << i;
        EXPECT_EQ(kKaisetOrder[static_cast<size_t>(i)].y, i % kTowerSide) << i;
    }
}

TEST(TowerPictures, EveryTypeAndStateIncludingStrayValues) {
    // "" = the tile box keeps its picture.
    const char* kWant[7][5] = {
        // state:   -1   NONE       ONCE       TWICE      3
        /* -1 */ {"", "", "", "", ""},
        /* FRAGILE */ {"", "YUKA1", "YUKA2", "YUKA3", ""},
        /* SOLID */ {"", "YUKA1", "YUKA2", "YUKA4", ""},
        /* STAIRS */ {"", "YUKA1", "KAIDAN1", "", ""},
        /* HOLE */ {"", "YUKA1", "ANA1", "", ""},
        /* TRAP */ {"", "KAIDAN1", "KAIDAN1", "KAIDAN1", ""},
        /* 5 */ {"", "", "", "", ""},
    };
    // Types and states both start one below their valid range, hence the + 1 on each index. A hole
    // stepped on once is type 3, state 1 and reads kWant[4][2], which is ANA1.
    for (int type = -1; type <= 5; ++type)
        for (int state = -1; state <= 3; ++state) {
            const auto got = Tower::tilePicture(static_cast<int16_t>(type), static_cast<int16_t>(state));
            const std::string want = kWant[type + 1][state + 1];
            EXPECT_EQ(got.has_value(), !want.empty()) << type << " " << state;
            if (got) {
                EXPECT_EQ(*got, want) << type << " " << state;
            }
        }

    // YUKAHYOJI reads the current floor.
    Tower t;
    t.INITKAI(Fresh().fn());
    // The same cell gets a different tile on floors 3 and 4, so a lookup on the wrong floor would
    // return the wrong picture.
    t.cell(3, 1, 4, kai::YTYPE) = TILE_HOLE;
    t.cell(3, 1, 4, kai::YSTATE) = STEP_ONCE;
    t.cell(4, 1, 4, kai::YTYPE) = TILE_SOLID;
    t.cell(4, 1, 4, kai::YSTATE) = STEP_TWICE;
    t.FLOOR = 3;
    EXPECT_EQ(t.YUKAHYOJI(1, 4), "ANA1");
    t.FLOOR = 4;
    EXPECT_EQ(t.YUKAHYOJI(1, 4), "YUKA4");
}

TEST(TowerTrap, NoneOnFloorOneAndAlwaysOneOnFloorsTwoToNine) {
    for (int run = 0; run < 20; ++run) {
        Fresh rnd;
        SCOPED_TRACE(rnd.trace());
        Tower t;
        t.INITKAI(rnd.fn());
        wear(t, 1, rnd);
        const Tower before = t;
        t.FLOOR = 1;
        t.ROZEMUSET(noDraw());
        EXPECT_EQ(t.KAI, before.KAI);

        for (int f = 2; f < kTopFloor; ++f) {
            wear(t, f, rnd);
            t.FLOOR = static_cast<int16_t>(f);
            // Counted before the trap is laid. A built floor has at least 10 fragile tiles, so
            // there is room for a trap besides the centre.
            const int fragile = t.count(f, TILE_FRAGILE);
            t.ROZEMUSET(rnd.fn());
            EXPECT_EQ(t.count(f, TILE_TRAP), 1) << t.dump(f);
            EXPECT_EQ(t.count(f, TILE_FRAGILE), fragile - 1);
            EXPECT_EQ(t.problem(), "");
            // The trap must go before the loop moves on, because problem() rejects a trap on a
            // floor other than the current one.
            t.ROZEMUCLEAR();
            EXPECT_EQ(t.count(f, TILE_FRAGILE), fragile);
        }
    }
}

TEST(TowerTrap, ScriptedDrawPutsATrapOnEveryNonCentreCellAndKeepsItsState) {
    for (const int k : nonCentreCells()) {
        SCOPED_TRACE("cell " + std::to_string(k));
        Tower t;
        t.INITKAI(Fresh().fn());
        t.load(6, {".....", ".....", ".....", ".....", "....."});
        // The solid tile sits in cell 0, except when k itself is 0 and it moves to cell 1. It
        // gives the script a cell that the trap must refuse.
        const int solid = k == 0 ? 1 : 0;
        t.cell(6, xy(solid).x, xy(solid).y, kai::YTYPE) = TILE_SOLID;
        stateAt(t, 6, k) = STEP_TWICE;
        t.FLOOR = 6;
        Script s;
        // The centre is refused, then the solid tile, and the third draw is accepted.
        s.cells({kTowerCentre, solid, k});
        t.ROZEMUSET(s.fn());
        EXPECT_EQ(s.left(), 0u);
        EXPECT_EQ(typeAt(t, 6, k), TILE_TRAP) << t.dump(6);
        EXPECT_EQ(stateAt(t, 6, k), STEP_TWICE);
        EXPECT_EQ(t.count(6, TILE_TRAP), 1);
        // A fragile tile stepped on twice would show YUKA3; as a trap it shows KAIDAN1 although
        // its state has not changed.
        EXPECT_EQ(t.YUKAHYOJI(xy(k).x, xy(k).y), "KAIDAN1");
    }
}

// With no fragile tile but the centre the redraw could never end: nothing is laid, nothing drawn.
// Floor 1 never gets a trap, whatever it holds.
TEST(TowerTrap, NoneWhereNoFragileTileIsLeftNorOnFloorOne) {
    struct Case {
        int16_t floor;
        std::array<std::string_view, kTowerSide> rows;
    };
    // In the rows '.' is fragile, '#' solid, 'S' stairs and 'O' a hole. The floor 1 case has
    // plenty of fragile tiles, so there it is the floor number alone that must prevent a trap.
    const Case cases[] = {
        {2, {"#####", "#####", "##.##", "#####", "#####"}}, {7, {"S#O#S", "OOOOO", "##.##", "SSSSS", "#O#O#"}},
        {9, {"#####", "#####", "#####", "#####", "#####"}}, {kTopFloor, {"#####", "#####", "#####", "#####", "#####"}},
        {1, {".....", "S....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("floor " + std::to_string(c.floor));
        Tower t;
        t.INITKAI(Fresh().fn());
        // The top floor needs no loading, since the build already makes its 25 tiles solid.
        if (c.floor != kTopFloor) t.load(c.floor, c.rows);
        t.FLOOR = c.floor;
        const Tower before = t;
        t.ROZEMUSET(noDraw());
        EXPECT_EQ(t.KAI, before.KAI);
    }
}

TEST(TowerTrap, ClearingTurnsTheTrapBackIntoTheTileItWas) {
    Tower t;
    t.INITKAI(Fresh().fn());
    t.load(5, {"..#..", ".....", "..S..", "OTT..", "T...."});  // a fixture's stray traps
    // The rows above are read as y and the characters as x, so the traps stand at 3 * 5 + 1 = 16,
    // at 17 and at 4 * 5 + 0 = 20. Two of them get a state, and the one at 17 keeps none.
    stateAt(t, 5, 16) = STEP_ONCE;
    stateAt(t, 5, 20) = STEP_TWICE;
    t.cell(4, 0, 0, kai::YTYPE) = TILE_TRAP;  // another floor's trap is not this floor's business
    t.FLOOR = 5;
    EXPECT_EQ(t.YUKAHYOJI(1, 3), "KAIDAN1");
    t.ROZEMUCLEAR();
    EXPECT_EQ(t.dump(5), "..#..\n.....\n..S..\nO....\n.....\n");
    EXPECT_EQ(stateAt(t, 5, 16), STEP_ONCE);
    EXPECT_EQ(stateAt(t, 5, 20), STEP_TWICE);
    EXPECT_EQ(t.YUKAHYOJI(1, 3), "YUKA2");
    EXPECT_EQ(t.YUKAHYOJI(2, 3), "YUKA1");
    EXPECT_EQ(t.YUKAHYOJI(0, 4), "YUKA3");
    EXPECT_EQ(typeAt(t, 4, 0), TILE_TRAP);
}

TEST(TowerMoves, FallDepthByCapAndCount) {
    struct Case {
        int16_t from, tries, cap, landingTries;
        int16_t landing;
    };
    // The landing floor is from - min(tries, cap), but not below 1. From 8 with count 5 and cap 3
    // the fall ends on 5, without a cap on 3; from 3 with count 5 it ends on 1. The count is taken
    // before this fall raises it, so from 8 with count 1 the fall is one floor deep.
    const Case cases[] = {
        {8, 5, 1, 1, 7},          {8, 5, 3, 2, 5},          {8, 5, kNoFallCap, 1, 3}, {8, 1, kNoFallCap, 3, 7},
        {8, 1, 3, 1, 7},          {2, 2, kNoFallCap, 2, 1}, {2, 5, 3, 4, 1},          {3, 5, kNoFallCap, 2, 1},
        {9, 9, kNoFallCap, 1, 1}, {9, 8, kNoFallCap, 1, 1}, {6, 2, 3, 2, 4},          {5, 4, 1, 6, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " count " << c.tries << " cap " << c.cap);
        Fresh rnd;
        SCOPED_TRACE(rnd.trace());
        Tower t;
        t.INITKAI(rnd.fn());
        t.FLOOR = c.from;
        t.TRYCNT[static_cast<size_t>(c.from)] = c.tries;
        t.TRYCNT[static_cast<size_t>(c.landing)] = c.landingTries;
        // Lays a trap on the floor about to be left, so the later check for zero traps there
        // proves that the fall removed it.
        t.ROZEMUSET(rnd.fn());
        t.fall(rnd.fn(), c.cap);
        EXPECT_EQ(t.FLOOR, c.landing);
        EXPECT_EQ(t.TRYCNT[static_cast<size_t>(c.from)], c.tries + 1);
        EXPECT_EQ(t.count(c.from, TILE_TRAP), 0);
        // Landing on a floor does not raise its count. A count of 2 or more means the floor was
        // left before, which brings a trap, except on floor 1.
        const bool trap = c.landingTries >= 2 && c.landing != 1;
        EXPECT_EQ(t.count(c.landing, TILE_TRAP), trap ? 1 : 0);
        EXPECT_EQ(t.problem(), "");
    }
}

TEST(TowerMoves, ClimbCountsTheFloorLeftAndTrapsAFloorLeftBefore) {
    struct Case {
        int16_t from, nextTries;
        int trapsAbove;
    };
    // The last case climbs to floor 10, which gets no trap although its count says it was left
    // before.
    const Case cases[] = {{1, 1, 0}, {1, 2, 1}, {4, 1, 0}, {4, 3, 1}, {9, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " next count " << c.nextTries);
        Fresh rnd;
        SCOPED_TRACE(rnd.trace());
        Tower t;
        t.INITKAI(rnd.fn());
        t.FLOOR = c.from;
        t.TRYCNT[static_cast<size_t>(c.from)] = 2;
        t.TRYCNT[static_cast<size_t>(c.from + 1)] = c.nextTries;
        t.ROZEMUSET(rnd.fn());
        t.climb(rnd.fn());
        EXPECT_EQ(t.FLOOR, c.from + 1);
        EXPECT_EQ(t.TRYCNT[static_cast<size_t>(c.from)], 3);
        // Arriving leaves the count alone; leaving a floor is what raises it.
        EXPECT_EQ(t.TRYCNT[static_cast<size_t>(c.from + 1)], c.nextTries);
        EXPECT_EQ(t.count(c.from, TILE_TRAP), 0);
        EXPECT_EQ(t.count(c.from + 1, TILE_TRAP), c.trapsAbove);
        EXPECT_EQ(t.problem(), "");
    }
    Tower top;
    top.INITKAI(Fresh().fn());
    top.FLOOR = kTopFloor;
    const Tower before = top;
    // On the top floor a climb must return before it draws, counts or moves.
    top.climb(noDraw());
    EXPECT_EQ(top.FLOOR, kTopFloor);
    EXPECT_EQ(top.TRYCNT, before.TRYCNT);
}

// A random walk up and down: every count ends as 1 + departures, the tower stays consistent
// after every step, and a trap waits exactly on a floor of 2..9 that was left before.
TEST(TowerMoves, CountsAreOnePlusDeparturesOnARandomWalk) {
    Fresh rnd;
    SCOPED_TRACE(rnd.trace());
    const int16_t caps[] = {1, 3, kNoFallCap};
    Tower t;
    std::array<int, kTowerFloors> departures{};
    // INITKAI sets the counts back to 1, so the departures have to be cleared with them for the 1
    // + departures rule to hold.
    auto rebuild = [&] {
        t.INITKAI(rnd.fn());
        t.FLOOR = 1;
        departures.fill(0);
    };
    rebuild();
    int climbs = 0, falls = 0;
    for (int step = 0; step < 3000; ++step) {
        wear(t, t.FLOOR, rnd);
        // Must be read before the move, which changes FLOOR.
        const int16_t from = t.FLOOR;
        if (rnd.below(100) < 55) {
            t.climb(rnd.fn());
            ++climbs;
        } else {
            t.fall(rnd.fn(), caps[rnd.below(3)]);
            ++falls;
        }
        ++departures[static_cast<size_t>(from)];
        // ASSERT ends the walk at the first bad step, as all later steps would start from a broken
        // tower.
        ASSERT_EQ(t.problem(), "") << "step " << step;
        for (int f = 1; f <= kTopFloor; ++f)
            ASSERT_EQ(t.TRYCNT[static_cast<size_t>(f)], 1 + departures[static_cast<size_t>(f)]) << "floor " << f;
        const bool trapped = t.TRYCNT[static_cast<size_t>(t.FLOOR)] >= 2 && t.FLOOR > 1 && t.FLOOR < kTopFloor;
        ASSERT_EQ(t.count(t.FLOOR, TILE_TRAP), trapped ? 1 : 0) << "step " << step << " floor " << t.FLOOR;
        // A climb from the top does nothing, yet the loop would count it as a departure.
        // Rebuilding on arrival keeps the walk from starting a step there.
        if (t.FLOOR == kTopFloor) rebuild();
    }
    EXPECT_GT(climbs, 0);
    EXPECT_GT(falls, 0);
}

TEST(TowerText, LoadAndDumpAgreeAndBadPicturesAreRefused) {
    Tower t;
    t.load(3, {"S.#O.", ".....", "..T..", "#####", "OOOOS"});
    EXPECT_EQ(t.dump(3), "S.#O.\n.....\n..T..\n#####\nOOOOS\n");
    // No INITKAI ran on this tower, yet the last cell holds its index 4 * 5 + 4 = 24.
    EXPECT_EQ(t.cell(3, 4, 4, kai::ZIDX), 24);
    t.cell(3, 0, 0, kai::YTYPE) = 9;
    EXPECT_EQ(t.dump(3).front(), '?');
    // A row must have exactly five characters, so both four and five plus one are refused.
    EXPECT_THROW(t.load(3, {"S.#O", ".....", ".....", ".....", "....."}), std::invalid_argument);
    EXPECT_THROW(t.load(3, {"S.#Ox", ".....", ".....", ".....", "....."}), std::invalid_argument);
    EXPECT_THROW(t.load(11, {".....", ".....", ".....", ".....", "....."}), std::invalid_argument);
}

TEST(TowerProblem, NamesEachBrokenRule) {
    struct Case {
        // Has to occur somewhere in the text that problem() returns, not equal it.
        const char* what;
        std::function<void(Tower&)> brk;
    };
    const Case cases[] = {
        {"FLOOR", [](Tower& t) { t.FLOOR = 11; }},
        {"trap off the current floor", [](Tower& t) { t.cell(6, 0, 0, kai::YTYPE) = TILE_TRAP; }},
        {"traps in the tower",
         [](Tower& t) {
             // Both traps stand on floor 5, the current one, so the rule about traps on other
             // floors cannot be the one that answers.
             t.cell(5, 0, 0, kai::YTYPE) = TILE_TRAP;
             t.cell(5, 4, 4, kai::YTYPE) = TILE_TRAP;
         }},
        {"centre is not fragile", [](Tower& t) { t.cell(3, 2, 2, kai::YTYPE) = TILE_SOLID; }},
        {"on floor 1 or 10", [](Tower& t) { t.cell(10, 3, 1, kai::YTYPE) = TILE_HOLE; }},
        {"on floor 1 or 10", [](Tower& t) { t.cell(1, 0, 4, kai::YTYPE) = TILE_FRAGILE; }},
        {"type", [](Tower& t) { t.cell(4, 1, 1, kai::YTYPE) = 5; }},
        {"state", [](Tower& t) { t.cell(4, 1, 1, kai::YSTATE) = -1; }},
        {"stepped on twice",
         [](Tower& t) {
             t.cell(4, 1, 1, kai::YTYPE) = TILE_HOLE;
             t.cell(4, 1, 1, kai::YSTATE) = STEP_TWICE;
         }},
        {"index layer", [](Tower& t) { t.cell(2, 3, 0, kai::ZIDX) = 15; }},
        {"spare layer", [](Tower& t) { t.cell(2, 3, 0, 4) = 1; }},
        {"TRYCNT", [](Tower& t) { t.TRYCNT[7] = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tower t;
        t.INITKAI(Fresh().fn());
        t.FLOOR = 5;
        // The tower must be consistent before it is broken, so that the message found afterwards
        // comes from this one change.
        ASSERT_EQ(t.problem(), "");
        c.brk(t);
        EXPECT_NE(t.problem().find(c.what), std::string::npos) << t.problem();
    }
}

}  // namespace
}  // namespace quobel
