// Text form of the board for fixtures and readable failures.
#include "engine/Board.h"
#include "engine/Pictures.h"

#include <stdexcept>

namespace quobel {

// Converts a board to and from a picture with one character per cell, and raises the error for a
// cell outside the board. parse accepts the characters that dump writes for known occupants, so a
// parsed picture dumps back to the same rows, each ended by a newline. The picture holds only the
// occupant and whether an enemy is awake, so ZGEN and special picture codes do not survive it. The
// error text names the row before the column.
void Board::offBoard(int x, int y, int layer) {
    throw std::out_of_range("cell (" + std::to_string(y) + ", " + std::to_string(x) + ") layer " +
                            std::to_string(layer) + " is off the board");
}

std::string Board::dump() const {
    std::string out;
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < columns_; ++x) {
            switch ((*this)(x, y, ZKOMA)) {
                case KOMA_JBN: out += 'P'; break;
                case KOMA_BSS: out += 'B'; break;
                // A nonzero ZIDO counts as awake, so a step of 2 would also print as 'e'.
                case KOMA_UO: out += (*this)(x, y, ZIDO) ? 'e' : 'z'; break;
                case KOMA_NONE: out += '.'; break;
                default: out += '?'; break;
            }
        }
        out += '\n';
    }
    return out;
}

Board Board::parse(const std::vector<std::string>& rows) {
    if (rows.empty()) throw std::invalid_argument("empty board picture");
    Board b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.rows_; ++y) {
        if (static_cast<int>(rows[static_cast<size_t>(y)].size()) != b.columns_)
            throw std::invalid_argument("ragged board picture");
        for (int x = 0; x < b.columns_; ++x) {
            // With 3 columns, the cell at x 1, y 1 gets index 1 * 3 + 1 = 4.
            b(x, y, ZIDX) = static_cast<int16_t>(b.index(x, y));
            switch (rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
                case 'P':
                    b(x, y, ZKOMA) = KOMA_JBN;
                    b(x, y, ZCHR) = chr::JBN;
                    break;
                case 'B':
                    b(x, y, ZKOMA) = KOMA_BSS;
                    b(x, y, ZCHR) = chr::BSS;
                    break;
                case 'e':
                    b(x, y, ZKOMA) = KOMA_UO;
                    b(x, y, ZCHR) = chr::UO;
                    b(x, y, ZIDO) = 1;
                    break;
                case 'z':
                    b(x, y, ZKOMA) = KOMA_UO;
                    b(x, y, ZCHR) = chr::UO;
                    b(x, y, ZIDO) = 0;
                    break;
                // The cells start with every layer at zero, which is KOMA_NONE, so an empty cell
                // needs no further writes.
                case '.': break;
                default: throw std::invalid_argument("unknown board character");
            }
        }
    }
    return b;
}

}  // namespace quobel
