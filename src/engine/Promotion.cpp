// Promotion in the zone: the question, the transformation with the clock standing still,
// and the king's release once the six others are promoted.
#include <algorithm>
#include <iterator>
#include <string>

#include "engine/StageWindow.h"
#include "state/Runtime.h"
#include "state/Sound.h"

namespace quobel {

namespace {
constexpr const char* kPromoteText = "クラスチェンジしますか？";
constexpr const char* kPromoteTitle = "QUOBEL-ZONE";
// The frames of the transformation, in the order shown.
constexpr const char* kTransformFrames[] = {"HEN4", "HEN3", "HEN2", "HEN1"};
static_assert(std::size(kTransformFrames) == 4);
}  // namespace

void StageWindow::NARU(int16_t Index) {
    const uint32_t a = attempt();
    const bool yes = Runtime::get().ask(kPromoteText, kPromoteTitle);
    if (!still(a)) return;
    if (yes) {
        promote();
        WAVEPLAY("\\sound14.WAV", MODE_ONCE);
        const TimerOff clockStands(Timer1);
        for (const char* frame : kTransformFrames) {
            at(cellControl(Index)).picture = Picture{frame, stage_};
            if (!pauseStill(1)) return;
        }
        showPromoted(Index);
        if (!pauseStill(1)) return;
    } else {
        KOMATBL[static_cast<size_t>(KOMAIDX)].NARUST = NARU_DECLINED;
    }
    releaseKing();
}

void StageWindow::promote() {
    KOMATBL[static_cast<size_t>(KOMAIDX)].NARUST = NARU_DONE;
    NIDXSET();
}

void StageWindow::showPromoted(int16_t Index) {
    showKindInUse(Index);
    at(emblemImage(KOMAIDX)).picture = Picture{"NKOMA" + std::to_string(KOMAIDX), stage_};
}

void StageWindow::releaseKing() {
    const bool allSix = std::all_of(std::begin(kKingPromotionNeeds), std::end(kKingPromotionNeeds),
                                    [this](Kind k) { return KOMATBL[k].NARUST == NARU_DONE; });
    if (allSix) KOMATBL[KING].NARUOK = 1;
}

}  // namespace quobel
