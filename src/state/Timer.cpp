// Window timers with their re-entry guard.
#include "state/Timer.h"

#include "state/Runtime.h"
#include "state/Window.h"

namespace quobel {

// Reports a timer's creation, changes and end to the platform, and runs its handler when a tick
// falls due. The handler goes through Runtime::dispatch, so windows it unloads are destroyed only
// after the outermost handler returns.
Timer::Timer(Window& owner, std::function<void()> onTick, int intervalMs, bool enabled)
    : owner_(owner), onTick_(std::move(onTick)), interval_(intervalMs), enabled_(enabled) {
    if (Runtime::get().hasPlatform()) Runtime::get().platform().timerChanged(*this);
}

Timer::~Timer() {
    enabled_ = false;
    if (Runtime::get().hasPlatform()) Runtime::get().platform().timerGone(*this);
}

void Timer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Runtime::get().platform().timerChanged(*this);
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    Runtime::get().platform().timerChanged(*this);
}

void Timer::tick() {
    Runtime& rt = Runtime::get();
    if (running_ || !active() || owner_.closed() || rt.ending() || rt.questionOpen()) return;
    // The guard is set and cleared inside the dispatch: once it returns, the owner and this
    // timer may have been destroyed, so nothing after it may touch them.
    rt.dispatch([this] {
        running_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{running_};
        onTick_();
    });
}

TimerOff::TimerOff(Timer& timer) : timer_(timer) { timer_.setEnabled(false); }

TimerOff::~TimerOff() {
    if (!timer_.owner().closed()) timer_.setEnabled(true);
}

}  // namespace quobel
