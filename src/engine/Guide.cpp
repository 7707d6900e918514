// The move guide: a frame on every cell the piece could move to with the emblem just chosen.
#include <algorithm>

#include "engine/StageWindow.h"
#include "state/GameData.h"

namespace quobel {

// Frames the empty cells within reach of the piece and takes the frames away again. Both methods
// scan the same square around JBNX and JBNY, cut at the board's edges, so GUIDEOFF has to run
// before the piece moves or old frames would be left behind.
void StageWindow::GUIDEOFF() {
    if (GAMEDATA.GUIDEFLG == 0 || !frame_.guide) return;
    for (int x = std::max(JBNX - kPlateReach, 0); x <= std::min(JBNX + kPlateReach, BAN.columns() - 1); ++x)
        for (int y = std::max(JBNY - kPlateReach, 0); y <= std::min(JBNY + kPlateReach, BAN.rows() - 1); ++y)
            at(cellControl(BAN.index(x, y))).border = false;
}

void StageWindow::GUIDE() {
    if (GAMEDATA.GUIDEFLG == 0 || !frame_.guide) return;
    for (int x = std::max(JBNX - kPlateReach, 0); x <= std::min(JBNX + kPlateReach, BAN.columns() - 1); ++x)
        for (int y = std::max(JBNY - kPlateReach, 0); y <= std::min(JBNY + kPlateReach, BAN.rows() - 1); ++y) {
            if (BAN(x, y, ZKOMA) != KOMA_NONE) continue;
            if (!plateAllows(x - JBNX, y - JBNY)) continue;
            // Reset for each cell, as pathCheck leaves IDONG alone for kinds without a path test,
            // and one blocked cell would otherwise rule out the rest.
            IDONG = 0;
            pathCheck(static_cast<int16_t>(x), static_cast<int16_t>(y));
            if (IDONG == 1) continue;
            at(cellControl(BAN.index(x, y))).border = true;
        }
}

}  // namespace quobel
