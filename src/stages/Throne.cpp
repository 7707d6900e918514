// The boss's technique engine: which phase rests, continues a technique or chooses one.
#include "stages/Throne.h"

#include <cmath>

namespace quobel {

void BossTechniques::reset() {
    WAZAWAIT = kWazaWaitAtReset;
    WAZANO = WAZA_NONE;
    WAZASTEP = 0;
}

int16_t BossTechniques::chooseWaza(double draw) {
    const double n = std::floor(kWazaCount * draw + 1);
    // A draw of 1 or outside [0, 1) (or NaN) must still name a technique.
    if (!(n >= 1)) return WAZA_RAIN;
    if (n > kWazaCount) return WAZA_GALAXY;
    return static_cast<int16_t>(n);
}

WazaPlan BossTechniques::phase(int16_t gap, const std::function<double()>& draw) {
    WAZAGAP = gap;
    WazaPlan plan;
    const bool continues = (WAZANO == WAZA_KAOS && WAZASTEP > 0) || (WAZANO == WAZA_GALAXY && WAZASTEP == 1) ||
                           (WAZANO == WAZA_GALAXY && WAZASTEP == 2);
    if (!continues) {
        if (WAZAWAIT < WAZAGAP) {
            ++WAZAWAIT;
            if (WAZANO >= WAZA_RAIN && WAZANO <= WAZA_GALAXY) {
                plan.waza = static_cast<Waza>(WAZANO);
                plan.caption = kWazas[WAZANO - 1].caption;
            }
            return plan;
        }
        WAZAWAIT = 0;
        WAZANO = chooseWaza(draw());
        WAZASTEP = 0;
    }
    const WazaRec& w = kWazas[WAZANO - 1];
    // KAOS WAVE's second wave is due at any later step.
    const int16_t step = WAZANO == WAZA_KAOS && WAZASTEP > 0 ? int16_t{1} : WAZASTEP;
    plan.idle = false;
    plan.waza = w.waza;
    plan.step = step;
    plan.enemy = wazaEnemy(WAZANO);
    plan.columns = w.steps[static_cast<size_t>(step)];
    plan.caption = w.caption;
    plan.back = w.back;
    plan.fore = w.fore;
    plan.boss = chr::BSS_CAST;
    WAZASTEP = step + 1 < w.phases ? static_cast<int16_t>(step + 1) : int16_t{0};
    return plan;
}

}  // namespace quobel
