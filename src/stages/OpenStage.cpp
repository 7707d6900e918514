// The one place that knows which window plays which stage.
#include "stages/OpenStage.h"

#include "engine/StageWindow.h"
#include "stages/Stage2Window.h"
#include "stages/Stage3Window.h"
#include "state/Runtime.h"

namespace quobel {

WindowHandle<StageWindow> openStage(int stage) {
    switch (stage) {
        case 2: return Runtime::get().open<Stage2Window>();
        case 3: return Runtime::get().open<Stage3Window>();
        default: return Runtime::get().open<StageWindow>(stage);
    }
}

}  // namespace quobel
