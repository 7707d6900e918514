// What the game takes from the desktop: clock, event processing, timers, questions,
// random draws, screen, sound and the end of the program. Qt implements it for play,
// a virtual clock implements it for tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace quobel {

class Timer;
class Window;

// SNDPLAY's channel (music and a few effects) and WAVEPLAY's (nearly every stage effect).
enum class SoundChannel : uint8_t { System = 0, Wave = 1 };

class Platform {
public:
    virtual ~Platform() = default;

    // Monotonic seconds with a fractional part; never moved by the time of day.
    virtual double now() = 0;
    // Lets every pending click and tick run once; they have returned when this returns.
    virtual void processPendingEvents() = 0;
    // Returns once now() >= deadline. With processEvents, handlers run nested meanwhile;
    // without, nothing runs and due input waits until afterwards. Returns early only
    // when the program is ending.
    virtual void waitUntil(double deadline, bool processEvents) = 0;

    // A timer's interval or enabled state changed; gone is called from its destructor.
    virtual void timerChanged(Timer& timer) = 0;
    virtual void timerGone(Timer& timer) = 0;

    // A window became visible for the first time or changed visibility; gone is called
    // once, just before the window object is destroyed.
    virtual void windowShown(Window& window) = 0;
    virtual void windowHidden(Window& window) = 0;
    virtual void windowGone(Window& window) = 0;
    // The window's left or top edge changed: move it now (a shake is eight quick moves).
    virtual void windowMoved(Window& window) = 0;
    // Draw a window's model now, without processing input (used by pauses without events).
    virtual void repaintNow() = 0;
    // Game code may have written window models (a handler has returned): have their changes
    // drawn in the next frame. A platform also does this itself before each of its waits.
    virtual void modelsMayHaveChanged() {}

    // Modal yes/no box, Yes the default, no icon. True for yes.
    virtual bool askYesNo(const std::string& text, const std::string& title) = 0;

    // A draw uniform in [0, 1).
    virtual double randomDraw() = 0;

    virtual std::string workingDirectory() = 0;
    virtual int screenWidthTwips() = 0;
    virtual int screenHeightTwips() = 0;

    // Plays a file on a channel, replacing what the channel played. False when it cannot be
    // opened (then the channel is silent).
    virtual bool playSound(SoundChannel channel, const std::filesystem::path& file, bool loop) = 0;
    virtual void stopSound(SoundChannel channel) = 0;
    virtual bool soundPlaying(SoundChannel channel) = 0;

    // Leave every event loop; called once by Runtime::endProgram.
    virtual void quit() = 0;
};

}  // namespace quobel
