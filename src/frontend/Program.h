// The start of the game: the title window is the program's first window.
#pragma once

namespace quobel {

// Opens the title window, which sets the defaults and the media folder and plays the title music.
void startProgram();

}  // namespace quobel
