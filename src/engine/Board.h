// The board BAN: columns x rows cells of eleven integer layers.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quobel {

// Layers of a cell.
enum Layer : uint8_t { ZIDX = 0, ZKOMA = 1, ZCHR = 2, ZGEN = 3, ZIDO = 4, kLayerCount = 11 };

// Who stands on a cell (layer ZKOMA).
inline constexpr int16_t KOMA_NONE = 0;
inline constexpr int16_t KOMA_JBN = 1;
inline constexpr int16_t KOMA_BSS = 2;
inline constexpr int16_t KOMA_UO = 3;

class Board {
public:
    Board(int columns, int rows) : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns * rows)) {}
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cellCount() const { return columns_ * rows_; }
    bool inside(int x, int y) const { return x >= 0 && x < columns_ && y >= 0 && y < rows_; }
    int index(int x, int y) const { return y * columns_ + x; }

    // BAN(column, row, layer). A cell off the board is a fault of the caller: it throws
    // rather than reaching into a neighbouring row.
    int16_t& operator()(int x, int y, int layer) { return cells_[checked(x, y, layer)][static_cast<size_t>(layer)]; }
    int16_t operator()(int x, int y, int layer) const {
        return cells_[checked(x, y, layer)][static_cast<size_t>(layer)];
    }

    // Text picture: one line per row, one character per cell:
    // '.' empty, 'P' player, 'B' boss, 'e' awake enemy, 'z' sleeping enemy.
    std::string dump() const;
    // Builds a board from such a picture (rows of equal length); enemies get the enemy code, awake or
    // asleep (a sleeper keeps its own code and only shows the sleeping picture).
    static Board parse(const std::vector<std::string>& rows);

private:
    // Inline, as every cell read and write passes here; the throw stays out of line.
    size_t checked(int x, int y, int layer) const {
        if (!inside(x, y) || layer < 0 || layer >= kLayerCount) offBoard(x, y, layer);
        return static_cast<size_t>(index(x, y));
    }
    [[noreturn]] static void offBoard(int x, int y, int layer);

    int columns_, rows_;
    std::vector<std::array<int16_t, kLayerCount>> cells_;
};

}  // namespace quobel
