// The move guide: a frame on every cell the piece could move to with the emblem just chosen.
#include <algorithm>

#include "engine/StageWindow.h"
#include "state/GameData.h"

namespace quobel {

namespace {
constexpr int kGuideReach = 3;
// The tower and the throne room have no guide, whatever the setting.
constexpr int kLastGuidedStage = 3;
}  // namespace

void StageWindow::GUIDEOFF() {
    if (GAMEDATA.GUIDEFLG == 0 || stage_ > kLastGuidedStage) return;
    for (int x = std::max(JBNX - kGuideReach, 0); x <= std::min(JBNX + kGuideReach, BAN.columns() - 1); ++x)
        for (int y = std::max(JBNY - kGuideReach, 0); y <= std::min(JBNY + kGuideReach, BAN.rows() - 1); ++y)
            at(cellControl(BAN.index(x, y))).border = false;
}

void StageWindow::GUIDE() {
    if (GAMEDATA.GUIDEFLG == 0 || stage_ > kLastGuidedStage) return;
    for (int x = std::max(JBNX - kGuideReach, 0); x <= std::min(JBNX + kGuideReach, BAN.columns() - 1); ++x)
        for (int y = std::max(JBNY - kGuideReach, 0); y <= std::min(JBNY + kGuideReach, BAN.rows() - 1); ++y) {
            if (BAN(x, y, ZKOMA) != KOMA_NONE) continue;
            const int dc = x - JBNX, dr = y - JBNY;
            if (PLATE[static_cast<size_t>(NIDX)][static_cast<size_t>(dc + 3)][static_cast<size_t>(dr + 3)] == 0)
                continue;
            IDONG = 0;
            pathCheck(static_cast<int16_t>(x), static_cast<int16_t>(y));
            if (IDONG == 1) continue;
            at(cellControl(BAN.index(x, y))).border = true;
        }
}

}  // namespace quobel
