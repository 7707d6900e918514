// The player's presses on the board and on the emblems, and the colouring of the emblem boxes.
#include <algorithm>

#include "engine/StageWindow.h"
#include "state/Sound.h"

namespace quobel {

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
    GUIDEOFF();
    BUSY = 1;
    TURNEND();
    // A retry keeps its own BUSY until its intro has ended.
    if (still(a)) BUSY = 0;
}

void StageWindow::cycleEmblem(int16_t Index) {
    const int16_t m = KOMAIDX;
    // One round of the eight slots at most: with none usable nothing changes.
    int16_t slot = KOMAIDX;
    bool found = false;
    for (int i = 0; i < kEmblemCount && !found; ++i) {
        slot = static_cast<int16_t>(slot % kEmblemCount + 1);
        found = KOMATBL[static_cast<size_t>(slot)].USABLE == 1;
    }
    if (!found) return;
    KOMAIDX = slot;
    NIDXSET();
    const int16_t code = KOMATBL[static_cast<size_t>(NIDX)].KCHR;
    CHARSET(Index, code);
    BAN(JBNX, JBNY, ZCHR) = code;
    CURRENTKOMA(m);
    WAVEPLAY("\\chimes.WAV", MODE_ONCE);
}

void StageWindow::pathCheck(int16_t X, int16_t Y) {
    switch (NIDX) {
        case CRSS: case DRGN: IDOCRSS(X, Y, JBNX, JBNY); break;
        case XNGT: case PGSS: IDOXNGT(X, Y, JBNX, JBNY); break;
        case ARRW: IDOARRW(X, Y, JBNX, JBNY); break;
        default: break;
    }
}

bool StageWindow::plateAllows(int dc, int dr) const {
    if (dc < -kPlateReach || dc > kPlateReach || dr < -kPlateReach || dr > kPlateReach) return false;
    return PLATE[static_cast<size_t>(NIDX)][static_cast<size_t>(dc + kPlateReach)][static_cast<size_t>(dr + kPlateReach)] != 0;
}

void StageWindow::tryMove(int16_t c, int16_t r, int16_t Index) {
    IDONG = 0;
    const int dc = c - JBNX, dr = r - JBNY;
    if (!plateAllows(dc, dr)) return;  // out of reach, or not a move of this kind
    pathCheck(c, r);
    if (IDONG == 1) return;

    const uint32_t a = attempt();
    GUIDEOFF();
    BUSY = 1;
    CHARSET(BAN(JBNX, JBNY, ZIDX), chr::EMPTY);
    BAN(JBNX, JBNY, ZKOMA) = KOMA_NONE;
    BAN(JBNX, JBNY, ZIDO) = 0;
    BAN(JBNX, JBNY, ZCHR) = chr::EMPTY;
    BAN(JBNX, JBNY, ZGEN) = 0;
    JBNX = c;
    JBNY = r;
    const int16_t code = KOMATBL[static_cast<size_t>(NIDX)].KCHR;
    BAN(c, r, ZKOMA) = KOMA_JBN;
    BAN(c, r, ZCHR) = code;
    CHARSET(Index, code);
    if (JBNY == 0) {
        GAMECLEAR();
        if (still(a)) BUSY = 0;
        return;
    }
    const KOMAREC& used = KOMATBL[static_cast<size_t>(KOMAIDX)];
    if (used.NARUOK != 0 && used.NARUST != NARU_DONE && used.NARUST != NARU_DECLINED && inPromotionZone(Index)) {
        NARU(Index);
        if (!still(a)) return;
    }
    TURNEND();
    if (still(a)) BUSY = 0;
}

void StageWindow::Image2_MouseDown(int16_t Index, int Button, int /*Shift*/) {
    if (BUSY == 1) return;
    if (Index < 1 || Index > kEmblemCount) return;
    if (KOMATBL[static_cast<size_t>(Index)].USABLE == 0) return;
    if (Button == kRightButton) {
        passTurn();
        return;
    }
    chooseEmblem(Index);
}

void StageWindow::chooseEmblem(int16_t slot) {
    const int16_t m = KOMAIDX;
    KOMAIDX = slot;
    NIDXSET();
    const int16_t code = KOMATBL[static_cast<size_t>(NIDX)].KCHR;
    CHARSET(BAN(JBNX, JBNY, ZIDX), code);
    BAN(JBNX, JBNY, ZCHR) = code;
    CURRENTKOMA(m);
    WAVEPLAY("\\chimes.WAV", MODE_ONCE);
}

void StageWindow::CURRENTKOMA(int16_t MOTOIDX) {
    if (MOTOIDX > 0 && MOTOIDX <= kEmblemCount) at(emblemBox(MOTOIDX)).backColor = kEmblemAvailable;
    const auto row = std::find_if(std::begin(KOMACOLOR), std::end(KOMACOLOR),
                                  [this](const KindColor& k) { return k.kind == NIDX; });
    if (row != std::end(KOMACOLOR) && KOMAIDX > 0 && KOMAIDX <= kEmblemCount)
        at(emblemBox(KOMAIDX)).backColor = row->color;
    GUIDEOFF();
    GUIDE();
}

}  // namespace quobel
