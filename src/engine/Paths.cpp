// Path checks of the sliders: IDONG goes to 1 when a cell strictly between piece and target
// is occupied. They never clear it; the caller does.
#include <cstdlib>

#include "engine/StageWindow.h"

namespace quobel {

namespace {
constexpr int kLongestSlide = 3;
int sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

namespace {
// The cells from the target back toward the piece, `d` - 1 of them, stepping (sx, sy).
bool clearBetween(const Board& b, int X, int Y, int sx, int sy, int d) {
    for (int k = 1; k < d; ++k)
        if (b(X + k * sx, Y + k * sy, ZKOMA) != KOMA_NONE) return false;
    return true;
}
}  // namespace

void StageWindow::IDOARRW(int16_t X, int16_t Y, int16_t /*JBNX*/, int16_t JBNY_) {
    // Straight forward: only the rows count.
    const int d = JBNY_ - Y;
    if (d < 1 || d > kLongestSlide || !clearBetween(BAN, X, Y, 0, 1, d)) IDONG = 1;
}

void StageWindow::IDOCRSS(int16_t X, int16_t Y, int16_t JBNX_, int16_t JBNY_) {
    const int dx = X - JBNX_, dy = Y - JBNY_;
    if ((dx == 0) == (dy == 0)) return;  // the diagonal steps of the dragon: nothing between
    const int d = std::abs(dx) + std::abs(dy);
    if (d > kLongestSlide || !clearBetween(BAN, X, Y, -sign(dx), -sign(dy), d)) IDONG = 1;
}

void StageWindow::IDOXNGT(int16_t X, int16_t Y, int16_t JBNX_, int16_t JBNY_) {
    const int dx = X - JBNX_, dy = Y - JBNY_;
    if (dx == 0 || dy == 0) return;  // the orthogonal steps of the pegasus: nothing between
    const int d = std::abs(dx);
    if (std::abs(dy) != d || d > kLongestSlide || !clearBetween(BAN, X, Y, -sign(dx), -sign(dy), d)) IDONG = 1;
}

}  // namespace quobel
