// The hand-over between windows.
#include "state/WindowRegistry.h"

#include <stdexcept>
#include <string>

namespace quobel {

// One registry, built on the first call, keeps the openers by stage number with index 0 unused; a
// cleared stage leads to the next opener, or to the finale after stage 5.
WindowRegistry& windowRegistry() {
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::setStage(int stage, Opener open) {
    if (!validStage(stage)) throw std::out_of_range("no stage " + std::to_string(stage));
    stages_[static_cast<size_t>(stage)] = std::move(open);
}

void WindowRegistry::setFinale(Opener open) { finale_ = std::move(open); }

void WindowRegistry::clear() {
    stages_ = {};
    finale_ = {};
}

bool WindowRegistry::openStage(int stage) const {
    // Calling an empty std::function throws, so a stage without an opener is refused first.
    if (!validStage(stage) || !stages_[static_cast<size_t>(stage)]) return false;
    stages_[static_cast<size_t>(stage)]();
    return true;
}

bool WindowRegistry::openAfter(int stage) const {
    if (stage == kLastStage) {
        if (!finale_) return false;
        finale_();
        return true;
    }
    // Stage 0 is refused here, as 0 + 1 would pass openStage's own check.
    return validStage(stage) && openStage(stage + 1);
}

}  // namespace quobel
