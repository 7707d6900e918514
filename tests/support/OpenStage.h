// Opens a stage's window through the registry, as the game does, and hands back the window
// that opened (empty when none did).
#pragma once
#include "engine/StageWindow.h"
#include "state/Runtime.h"
#include "state/WindowRegistry.h"

namespace quobel::test {

inline WindowHandle<StageWindow> openStage(int stage) {
    if (!windowRegistry().openStage(stage)) return {};
    return Runtime::get().findHandle<StageWindow>();
}

}  // namespace quobel::test
