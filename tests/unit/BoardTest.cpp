// The board's cells: a cell or layer off the board is refused on reads and writes alike.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Board.h"

namespace quobel {
namespace {

TEST(Board, EveryEdgeAndLayerOffTheBoardThrowsWhileTheCornersAreReached) {
    Board b(13, 14);
    const Board& cb = b;
    struct Cell {
        int x, y, layer;
    };
    // Just past each edge, far off it, and layers past either end.
    const Cell off[] = {{-1, 0, ZKOMA},    {13, 0, ZKOMA},   {0, -1, ZKOMA}, {0, 14, ZKOMA},
                        {12, 14, ZKOMA},   {13, 13, ZKOMA},  {0, 0, -1},     {0, 0, kLayerCount},
                        {-20000, 5, ZIDX}, {5, 20000, ZIDX}, {6, 6, 200},    {1, -13, ZKOMA}};
    for (const Cell& c : off) {
        EXPECT_THROW(b(c.x, c.y, c.layer) = 1, std::out_of_range) << c.x << " " << c.y << " " << c.layer;
        EXPECT_THROW(static_cast<void>(cb(c.x, c.y, c.layer)), std::out_of_range) << c.x << " " << c.y;
    }
    b(0, 0, ZIDX) = 7;
    b(12, 13, kLayerCount - 1) = 9;
    EXPECT_EQ(cb(0, 0, ZIDX), 7);
    EXPECT_EQ(cb(12, 13, kLayerCount - 1), 9);
    EXPECT_EQ(b.dump().find_first_not_of(".\n"), std::string::npos);  // no refused write landed in a neighbouring cell
}

}  // namespace
}  // namespace quobel
