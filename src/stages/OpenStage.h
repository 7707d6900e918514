// Opens the window of a stage (1 to 5); the stages follow one another in this order.
#pragma once

namespace quobel {

class StageWindow;
StageWindow& openStage(int stage);

}  // namespace quobel
