// The game's windows as the registry opens them: the five stages and the finale.
#pragma once

namespace quobel {

void registerGameWindows();

}  // namespace quobel
