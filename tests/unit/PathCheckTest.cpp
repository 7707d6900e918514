// The sliders' path checks: which targets a piece between blocks.
#include <gtest/gtest.h>

#include "engine/StageWindow.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

// A check sets IDONG to 1 when an enemy stands strictly between piece and target on the slider's
// own line. An enemy on the target itself, beyond it or off the line leaves the flag at 0, and so
// does a one-step move.
TEST(PathChecks, BlockedOnlyByAPieceStrictlyBetween) {
    test::VirtualPlatform vp;
    enum Check { ARRW_, CRSS_, XNGT_ };
    struct Case {
        Check check;
        int pieceRow, pieceColumn;
        int enemyRow, enemyColumn;
        int targetRow, targetColumn;
        bool blocked;
    };
    // The numbers read piece, enemy, target, with the row first. For CRSS_ from (13, 6) with an
    // enemy at (11, 6), target (10, 6) is blocked because row 11 lies between, while (12, 6) is
    // reached before the enemy.
    const Case cases[] = {
        {CRSS_, 13, 6, 12, 6, 11, 6, true}, {CRSS_, 13, 6, 12, 6, 10, 6, true},
        {CRSS_, 13, 6, 11, 6, 10, 6, true}, {CRSS_, 13, 6, 11, 6, 12, 6, false},
        {CRSS_, 13, 6, 13, 8, 13, 9, true}, {CRSS_, 13, 6, 13, 4, 13, 3, true},
        {CRSS_, 5, 6, 7, 6, 8, 6, true},    {CRSS_, 5, 6, 7, 6, 6, 6, false},
        {CRSS_, 5, 6, 4, 5, 4, 5, false},  // the dragon's diagonal step
        {ARRW_, 10, 4, 8, 4, 9, 4, false},  {ARRW_, 10, 4, 8, 4, 7, 4, true},
        {ARRW_, 10, 4, 9, 4, 8, 4, true},   {ARRW_, 10, 4, 0, 0, 7, 4, false},
        {XNGT_, 10, 5, 8, 3, 9, 4, false},  {XNGT_, 10, 5, 8, 3, 7, 2, true},
        {XNGT_, 10, 5, 8, 3, 7, 8, false},  {XNGT_, 10, 5, 8, 3, 13, 2, false},
        {XNGT_, 10, 5, 11, 6, 12, 7, true}, {XNGT_, 10, 5, 9, 6, 8, 7, true},
        {XNGT_, 10, 5, 9, 5, 9, 5, false},  // the pegasus's orthogonal step
    };
    for (const auto& c : cases) {
        StageWindow w(1);
        // BAN takes the column before the row, the reverse of the order in Case.
        w.BAN(c.enemyColumn, c.enemyRow, ZKOMA) = KOMA_UO;
        w.IDONG = 0;
        const auto X = static_cast<int16_t>(c.targetColumn), Y = static_cast<int16_t>(c.targetRow);
        const auto JX = static_cast<int16_t>(c.pieceColumn), JY = static_cast<int16_t>(c.pieceRow);
        if (c.check == ARRW_) w.IDOARRW(X, Y, JX, JY);
        if (c.check == CRSS_) w.IDOCRSS(X, Y, JX, JY);
        if (c.check == XNGT_) w.IDOXNGT(X, Y, JX, JY);
        EXPECT_EQ(w.IDONG, c.blocked ? 1 : 0)
            << "check " << c.check << " piece (" << c.pieceRow << ", " << c.pieceColumn << ") target (" << c.targetRow
            << ", " << c.targetColumn << ")";
    }
}

// The targets are one step away, so nothing can block them. A check that wrote 0 for a free path
// would wipe out an earlier result, so clearing IDONG is left to the caller.
TEST(PathChecks, NeverClearTheFlag) {
    test::VirtualPlatform vp;
    StageWindow w(1);
    w.IDONG = 1;
    w.IDOCRSS(6, 12, 6, 13);
    w.IDOXNGT(5, 12, 6, 13);
    w.IDOARRW(6, 12, 6, 13);
    EXPECT_EQ(w.IDONG, 1);
}

}  // namespace
}  // namespace quobel
