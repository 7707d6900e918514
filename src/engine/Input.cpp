// The player's presses on the board and on the emblems, the move as a sequence of steps, and
// the colouring of the emblem boxes.
#include <algorithm>

#include "engine/StageWindow.h"
#include "state/Sound.h"

namespace quobel {

// Turns presses on the board and emblem boxes into emblem changes, moves and passed turns. BUSY
// blocks both handlers while a turn runs: beginTurn sets it, and releaseInput clears it only if
// the same attempt is still on. A move is first tested against the plate, the target and the path,
// then placed, checked for the goal, offered promotion and closed by TURNEND. The guide reuses the
// same plate and path tests.
void StageWindow::Image1_MouseDown(int16_t Index, int Button, int /*Shift*/) {
    if (BUSY == 1) return;
    if (Index < 0 || Index >= BAN.cellCount()) return;
    if (Button == kRightButton) {
        passTurn();
        return;
    }
    const auto c = static_cast<int16_t>(Index % BAN.columns());
    const auto r = static_cast<int16_t>(Index / BAN.columns());
    switch (BAN(c, r, ZKOMA)) {
        case KOMA_JBN: cycleEmblem(Index); break;
        case KOMA_BSS: bossPressed(Index, Button); break;
        case KOMA_UO: SLEEP(c, r, Index); break;
        case KOMA_NONE: tryMove(c, r, Index); break;
        default: break;
    }
}

void StageWindow::passTurn() {
    const uint32_t a = attempt();
    beginTurn();
    TURNEND();
    releaseInput(a);
}

void StageWindow::beginTurn() {
    GUIDEOFF();
    BUSY = 1;
}

void StageWindow::releaseInput(uint32_t a) {
    // A retry keeps its own BUSY until its intro has ended; the ending takes no more input.
    if (still(a) && TMODE != TMODE_ENDING) BUSY = 0;
}

int16_t StageWindow::nextUsableSlot() const {
    // One round of the eight slots at most: with none usable there is none.
    int16_t slot = KOMAIDX;
    for (int i = 0; i < kEmblemCount; ++i) {
        // Slot 8 wraps to 1, and 0, meaning no emblem, also leads to 1. The eighth step returns to
        // the current slot, so a sole usable emblem is found again.
        slot = static_cast<int16_t>(slot % kEmblemCount + 1);
        if (KOMATBL[static_cast<size_t>(slot)].USABLE == 1) return slot;
    }
    return 0;
}

void StageWindow::cycleEmblem(int16_t Index) {
    const int16_t slot = nextUsableSlot();
    if (slot != 0) changeEmblem(slot, Index);
}

void StageWindow::changeEmblem(int16_t slot, int16_t Index) {
    const uint32_t a = attempt();
    // The previous slot is kept because CURRENTKOMA needs it to give that box back its available
    // colour.
    const int16_t m = KOMAIDX;
    KOMAIDX = slot;
    NIDXSET();
    showKindInUse(Index);
    afterEmblemChanged();
    if (!still(a)) return;
    CURRENTKOMA(m);
    WAVEPLAY("\\chimes.WAV", MODE_ONCE);
}

// Sets IDONG through the path tests for kinds that slide. Other kinds are not tested, so HRSE's
// jump and PHNX's two-cell diagonals ignore what stands between.
void StageWindow::pathCheck(int16_t X, int16_t Y) {
    switch (NIDX) {
        case CRSS:
        case DRGN: IDOCRSS(X, Y, JBNX, JBNY); break;
        case XNGT:
        case PGSS: IDOXNGT(X, Y, JBNX, JBNY); break;
        case ARRW: IDOARRW(X, Y, JBNX, JBNY); break;
        default: break;
    }
}

bool StageWindow::plateAllows(int dc, int dr) const {
    if (dc < -kPlateReach || dc > kPlateReach || dr < -kPlateReach || dr > kPlateReach) return false;
    // The column offset comes first, the reverse of Offset's order: HRSE moving two rows up and
    // one column right reads [HRSE][4][1]. The range test above keeps both indices within 0 to 6.
    return PLATE[static_cast<size_t>(NIDX)][static_cast<size_t>(dc + kPlateReach)]
                [static_cast<size_t>(dr + kPlateReach)] != 0;
}

void StageWindow::tryMove(int16_t c, int16_t r, int16_t Index) {
    IDONG = 0;
    if (!plateAllows(c - JBNX, r - JBNY)) return;  // out of reach, or not a move of this kind
    if (!targetAllowed(c, r)) return;
    pathCheck(c, r);
    if (IDONG == 1) return;

    const uint32_t a = attempt();
    // All refusals come before this line, so a rejected press costs no turn and leaves the guide
    // showing.
    beginTurn();
    placePlayer(c, r, Index);
    afterPlayerDrawn(Index);
    if (!still(a)) return;
    // Reaching the goal ends the stage before any promotion offer or enemies' phase, so the
    // enemies get no answer to a winning move.
    if (goalReached()) {
        GAMECLEAR();
        releaseInput(a);
        return;
    }
    offerPromotion(Index);
    if (!still(a)) return;
    TURNEND();
    releaseInput(a);
}

void StageWindow::vacatePlayerCell() {
    CHARSET(BAN(JBNX, JBNY, ZIDX), chr::EMPTY);
    for (Layer l : {ZKOMA, ZIDO, ZCHR, ZGEN}) BAN(JBNX, JBNY, l) = 0;
}

void StageWindow::standAt(int16_t c, int16_t r) {
    JBNX = c;
    JBNY = r;
    BAN(c, r, ZKOMA) = KOMA_JBN;
}

void StageWindow::occupy(int16_t c, int16_t r, int16_t code) {
    standAt(c, r);
    BAN(c, r, ZCHR) = code;
}

void StageWindow::showKindInUse(int16_t Index) {
    const int16_t code = kindCode();
    CHARSET(Index, code);
    BAN(JBNX, JBNY, ZCHR) = code;
}

void StageWindow::placePlayer(int16_t c, int16_t r, int16_t Index) {
    const int16_t code = kindCode();
    // Must come before occupy, which overwrites JBNX and JBNY; afterwards the old cell could no
    // longer be found.
    vacatePlayerCell();
    occupy(c, r, code);
    CHARSET(Index, code);
}

void StageWindow::offerPromotion(int16_t Index) {
    // With no emblem chosen, KOMAIDX is 0 and this is the base form's record, whose default NARUOK
    // of 0 rules out promotion.
    const KOMAREC& used = KOMATBL[static_cast<size_t>(KOMAIDX)];
    if (used.NARUOK != 0 && used.NARUST != NARU_DONE && used.NARUST != NARU_DECLINED && inPromotionZone(Index))
        NARU(Index);
}

void StageWindow::Image2_MouseDown(int16_t Index, int Button, int /*Shift*/) {
    if (BUSY == 1) return;
    if (Index < 1 || Index > kEmblemCount) return;
    // Tested before the button, so even a right press on a spent emblem does nothing, while one on
    // a usable emblem passes the turn.
    if (KOMATBL[static_cast<size_t>(Index)].USABLE == 0) return;
    if (Button == kRightButton) {
        passTurn();
        return;
    }
    changeEmblem(Index, BAN(JBNX, JBNY, ZIDX));
}

void StageWindow::CURRENTKOMA(int16_t MOTOIDX) {
    colourEmblemBoxes(MOTOIDX, kEmblemAvailable);
    // Clears the previous kind's frames first, since GUIDE only adds frames.
    GUIDEOFF();
    GUIDE();
}

void StageWindow::colourEmblemBoxes(int16_t MOTOIDX, Color given) {
    // The old box is coloured before the new one, so when both are the same slot the kind's colour
    // wins. That colour follows NIDX, so a promoted emblem shows its promoted kind.
    if (MOTOIDX > 0 && MOTOIDX <= kEmblemCount) at(emblemBox(MOTOIDX)).backColor = given;
    const auto row =
        std::find_if(std::begin(KOMACOLOR), std::end(KOMACOLOR), [this](const KindColor& k) { return k.kind == NIDX; });
    if (row != std::end(KOMACOLOR) && KOMAIDX > 0 && KOMAIDX <= kEmblemCount)
        at(emblemBox(KOMAIDX)).backColor = row->color;
}

}  // namespace quobel
