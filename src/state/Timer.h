// A window's timer: interval and enabled settable at any time; a tick never runs while the
// previous tick's handler of the same timer is still running.
#pragma once
#include <cstdint>
#include <functional>

namespace quobel {

class Window;

class Timer {
public:
    Timer(Window& owner, std::function<void()> onTick, int intervalMs = 0, bool enabled = false);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setInterval(int ms);
    void setEnabled(bool on);
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    // True when the platform should deliver ticks at all.
    bool active() const { return enabled_ && interval_ > 0; }

    // Called by the platform when a tick falls due. Dropped while the previous tick's handler
    // runs, while a question is open, once the owner is unloaded and once the program ends.
    void tick();
    bool running() const { return running_; }
    Window& owner() { return owner_; }

private:
    Window& owner_;
    std::function<void()> onTick_;
    int interval_;
    bool enabled_;
    bool running_ = false;
};

// Switches a timer off for a scope and on again at its end, however the scope is left,
// unless the timer's window has been unloaded meanwhile.
class TimerOff {
public:
    explicit TimerOff(Timer& timer);
    ~TimerOff();
    TimerOff(const TimerOff&) = delete;
    TimerOff& operator=(const TimerOff&) = delete;

private:
    Timer& timer_;
};

}  // namespace quobel
