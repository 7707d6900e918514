// The tower of stage 4: ten floors of hidden tiles, built at random, with the traps and the
// arithmetic of a climb and a fall. No window: the stage-4 window owns one and draws from it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace quobel {

inline constexpr int kTowerSide = 5;
inline constexpr int kTowerCells = kTowerSide * kTowerSide;
inline constexpr int kTopFloor = 10;
inline constexpr int kTowerFloors = kTopFloor + 1;  // floor 0 is never climbed: a floor's number is its index
inline constexpr int16_t kTowerCentre = 12;         // column 2, row 2: where the player arrives
inline constexpr int16_t kTowerCentreX = kTowerCentre % kTowerSide;
inline constexpr int16_t kTowerCentreY = kTowerCentre / kTowerSide;

// Layers of a floor cell: KAI(floor, column, row, layer). Layers 2 and 4..10 are spare: every
// build clears them and no rule reads them.
namespace kai {
enum Layer : uint8_t { ZIDX = 0, YTYPE = 1, YSTATE = 3, kLayerCount = 11 };
}

// Tile types (layer YTYPE). A trap looks like found stairs and drops the player.
inline constexpr int16_t TILE_FRAGILE = 0;
inline constexpr int16_t TILE_SOLID = 1;
inline constexpr int16_t TILE_STAIRS = 2;
inline constexpr int16_t TILE_HOLE = 3;
inline constexpr int16_t TILE_TRAP = 4;
inline constexpr int kTileTypeCount = 5;

// Tile states (layer YSTATE). Stairs and holes are found at STEP_ONCE and go no further.
inline constexpr int16_t STEP_NONE = 0;
inline constexpr int16_t STEP_ONCE = 1;
inline constexpr int16_t STEP_TWICE = 2;
inline constexpr int kStepStateCount = 3;

// The picture of a tile by type and state; "" leaves the tile box as it is.
inline constexpr std::string_view kTilePictures[kTileTypeCount][kStepStateCount] = {
    /* TILE_FRAGILE */ {"YUKA1", "YUKA2", "YUKA3"},
    /* TILE_SOLID   */ {"YUKA1", "YUKA2", "YUKA4"},
    /* TILE_STAIRS  */ {"YUKA1", "KAIDAN1", ""},
    /* TILE_HOLE    */ {"YUKA1", "ANA1", ""},
    /* TILE_TRAP    */ {"KAIDAN1", "KAIDAN1", "KAIDAN1"},
};
static_assert(std::size(kTilePictures) == kTileTypeCount);

// Draws of each floor of 2..9 in the build, in this order; floor 1 gets only the stairs draws.
inline constexpr int kStairsDraws = 5;
inline constexpr int kHoleDraws = 5;
inline constexpr int kSolidDraws = 5;

// A fall deeper than the cap is cut to it; kNoFallCap lets a fall go as deep as the floor's count.
inline constexpr int16_t kNoFallCap = 0;

// The order KAISET redraws a floor in: column outer, row inner.
struct TowerCell {
    int16_t x, y;
};
inline constexpr std::array<TowerCell, kTowerCells> kKaisetOrder = [] {
    std::array<TowerCell, kTowerCells> order{};
    int i = 0;
    for (int16_t x = 0; x < kTowerSide; ++x)
        for (int16_t y = 0; y < kTowerSide; ++y) order[static_cast<size_t>(i++)] = {x, y};
    return order;
}();
static_assert(kKaisetOrder[1].x == 0 && kKaisetOrder[1].y == 1 && kKaisetOrder[24].x == 4);

// A uniform draw in [0, 1) from the window's generator.
using TowerDraw = std::function<double()>;

class Tower {
public:
    using Cell = std::array<int16_t, kai::kLayerCount>;
    using Floor = std::array<std::array<Cell, kTowerSide>, kTowerSide>;  // [column][row]

    std::array<Floor, kTowerFloors> KAI{};
    // TRYCNT: for each floor, 1 + the times the player has left it, up the stairs or by a fall.
    std::array<int16_t, kTowerFloors> TRYCNT{};
    // The current floor, 1..10. INITKAI leaves it alone: the window's INITGAME sets it to 1.
    int16_t FLOOR = 1;

    // KAI(floor, column, row, layer); throws std::out_of_range outside the tower.
    int16_t& cell(int floor, int x, int y, int layer);
    int16_t cell(int floor, int x, int y, int layer) const;
    // Layers of cell (x, y) of floor FLOOR.
    int16_t& YTYPE(int x, int y) { return cell(FLOOR, x, y, kai::YTYPE); }
    int16_t YTYPE(int x, int y) const { return cell(FLOOR, x, y, kai::YTYPE); }
    int16_t& YSTATE(int x, int y) { return cell(FLOOR, x, y, kai::YSTATE); }
    int16_t YSTATE(int x, int y) const { return cell(FLOOR, x, y, kai::YSTATE); }

    // Builds every floor anew and sets every TRYCNT to 1.
    void INITKAI(const TowerDraw& draw);
    // Column and row of cell index K.
    static void ZAHYO1(int16_t& X, int16_t& Y, int16_t K);

    // What YUKAHYOJI shows for cell (X, Y) of floor FLOOR; nothing when the tile box keeps its picture.
    std::optional<std::string_view> YUKAHYOJI(int16_t X, int16_t Y) const;
    static std::optional<std::string_view> tilePicture(int16_t type, int16_t state);

    // Lays one trap on a fragile tile of floor FLOOR, not on floor 1 nor the centre.
    void ROZEMUSET(const TowerDraw& draw);
    // Every trap of floor FLOOR becomes a fragile tile again, its state kept.
    void ROZEMUCLEAR();

    // Up the stairs: the floor left counts a departure, loses its trap, and the floor reached
    // gets one when it was left before. Does nothing on the top floor.
    void climb(const TowerDraw& draw);
    // Down TRYCNT(FLOOR) floors, at most fallCap (kNoFallCap: no limit), landing on floor 1 at
    // the lowest; the depth is read before the floor left counts its departure.
    void fall(const TowerDraw& draw, int16_t fallCap);
    static int16_t fallDepth(int16_t tries, int16_t fallCap);

    // How many tiles of `type` floor `floor` holds.
    int count(int floor, int16_t type) const;
    // One line per row, one character per tile: '.' fragile, '#' solid, 'S' stairs, 'O' hole,
    // 'T' trap, '?' anything else.
    std::string dump(int floor) const;
    // Sets the types of floor `floor` from such a picture (states to STEP_NONE, index layer
    // written); throws std::invalid_argument on a malformed picture.
    void load(int floor, const std::array<std::string_view, kTowerSide>& rows);

    // Empty when the tower is consistent, else one line per fault found.
    std::string problem() const;

private:
    void clearFloor(int floor);
    // A cell index 0..24 other than the centre.
    static int16_t drawCell(const TowerDraw& draw);
    // A non-centre fragile tile of `floor`, or nothing when there is none.
    std::optional<int16_t> drawFragile(int floor, const TowerDraw& draw) const;
};

}  // namespace quobel
