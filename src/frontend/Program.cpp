// The start of the game.
#include "frontend/Program.h"

#include "frontend/TitleWindow.h"
#include "state/Runtime.h"

namespace quobel {

void startProgram() { Runtime::get().open<TitleWindow>(); }

}  // namespace quobel
