// Opens the window of a stage (1 to 5); the stages follow one another in this order.
#pragma once
#include "state/Runtime.h"

namespace quobel {

class StageWindow;
WindowHandle<StageWindow> openStage(int stage);

}  // namespace quobel
