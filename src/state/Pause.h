// The two pauses of whole seconds: INTERVAL processes events while it waits, INTERVAL2 does not.
#pragma once
#include <cstdint>

namespace quobel {

// The instant at which a pause begun at `reading` ends: the whole second nearest the reading
// (a half to the even one) plus the pause.
double pauseEnd(double reading, int16_t Pausetime);

void INTERVAL(int16_t Pausetime);
void INTERVAL2(int16_t Pausetime);

// Waits until `deadline` without processing events, keeping the windows drawn (for loops
// that animate while holding input back).
void holdUntil(double deadline);

}  // namespace quobel
