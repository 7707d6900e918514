// Stage 5, the throne room: the ring of eight slots around the throne, taken against the
// boss's techniques in real time.
#pragma once

#include "engine/StageWindow.h"

namespace quobel {

class Stage5Window : public StageWindow {
public:
    Stage5Window() : StageWindow(5) {}

protected:
    // Row 0 is the boss's: the throne room is won at its centre, not at the top.
    bool targetAllowed(int16_t /*c*/, int16_t r) const override { return r != kBossRow; }
    bool goalReached() const override { return false; }
};

using Form5 = Stage5Window;

}  // namespace quobel
