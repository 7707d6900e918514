// The one place that knows which window plays which stage.
#include "stages/OpenStage.h"

#include "engine/StageWindow.h"
#include "state/Runtime.h"

namespace quobel {

StageWindow& openStage(int stage) { return Runtime::get().open<StageWindow>(stage); }

}  // namespace quobel
