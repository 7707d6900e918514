// The running program: windows, dispatch depth, questions, the end.
#include "state/Runtime.h"

#include <algorithm>

#include "state/Window.h"

namespace quobel {

Runtime& Runtime::get() {
    static Runtime runtime;
    return runtime;
}

void Runtime::install(Platform* platform) {
    // Destroy old windows while the old platform is still reachable.
    std::vector<std::shared_ptr<Window>> old;
    old.swap(windows_);
    for (auto& w : old) {
        if (platform_) platform_->windowGone(*w);
    }
    old.clear();
    platform_ = platform;
    depth_ = 0;
    questionDepth_ = 0;
    ending_ = false;
}

bool Runtime::isClosed(const Window& w) { return w.closed(); }

bool Runtime::anyVisibleWindow() const {
    return std::any_of(windows_.begin(), windows_.end(), [](const auto& w) { return !w->closed() && w->visible(); });
}

void Runtime::reap() {
    // Windows may unload others while being destroyed: loop until nothing is left to reap.
    for (;;) {
        auto it = std::find_if(windows_.begin(), windows_.end(), [](const auto& w) { return w->closed(); });
        if (it == windows_.end()) return;
        std::shared_ptr<Window> gone = std::move(*it);
        windows_.erase(it);
        platform_->windowGone(*gone);
        ++depth_;  // a destructor that touches timers must not reap recursively
        gone.reset();
        --depth_;
    }
}

void Runtime::endProgram() {
    if (ending_) return;
    ending_ = true;
    platform_->stopSound(SoundChannel::System);
    platform_->stopSound(SoundChannel::Wave);
    for (auto& w : windows_) w->unload();
    platform_->quit();
    if (depth_ == 0) reap();
}

bool Runtime::ask(const std::string& text, const std::string& title) {
    ++questionDepth_;
    bool yes = platform_->askYesNo(text, title);
    --questionDepth_;
    return yes && !ending_;
}

double Runtime::random() { return platform_->randomDraw(); }

}  // namespace quobel
