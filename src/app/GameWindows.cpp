// The one place that knows which window plays which stage.
#include "app/GameWindows.h"

#include "engine/StageWindow.h"
#include "frontend/Finale.h"
#include "stages/Stage2Window.h"
#include "stages/Stage3Window.h"
#include "stages/Stage4Window.h"
#include "stages/Stage5Window.h"
#include "state/Runtime.h"
#include "state/WindowRegistry.h"

namespace quobel {

// Gives the window registry an opener for each stage from 1 to 5 and one for the finale. A window
// is created when its lambda is called, through Runtime; stage 1 uses the plain StageWindow and
// passes its number.
void registerGameWindows() {
    WindowRegistry& r = windowRegistry();
    r.setStage(1, [] { Runtime::get().open<StageWindow>(1); });
    r.setStage(2, [] { Runtime::get().open<Stage2Window>(); });
    r.setStage(3, [] { Runtime::get().open<Stage3Window>(); });
    r.setStage(4, [] { Runtime::get().open<Stage4Window>(); });
    r.setStage(5, [] { Runtime::get().open<Stage5Window>(); });
    r.setFinale([] { Runtime::get().open<Finale>(); });
}

}  // namespace quobel
