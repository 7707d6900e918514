// Pauses on the platform's monotonic clock.
#include "state/Pause.h"

#include <cmath>

#include "state/Runtime.h"

namespace quobel {

double pauseEnd(double reading, int16_t Pausetime) {
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    return std::nearbyint(reading) + Pausetime;
}

namespace {
void pause(int16_t Pausetime, bool events) {
    Runtime& rt = Runtime::get();
    if (rt.ending()) return;
    Platform& p = rt.platform();
    const double end = pauseEnd(p.now(), Pausetime);
    if (!events) p.repaintNow();
    while (!rt.ending() && p.now() < end) p.waitUntil(end, events);
}
}  // namespace

void INTERVAL(int16_t Pausetime) { pause(Pausetime, true); }
void INTERVAL2(int16_t Pausetime) { pause(Pausetime, false); }

void holdUntil(double deadline) {
    Runtime& rt = Runtime::get();
    if (rt.ending()) return;
    rt.platform().repaintNow();
    while (!rt.ending() && rt.platform().now() < deadline) rt.platform().waitUntil(deadline, false);
}

}  // namespace quobel
