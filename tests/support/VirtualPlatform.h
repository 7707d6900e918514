// The test twin of the platform: a virtual clock that moves only when a pause waits,
// delivering due timer ticks and scripted input on the way, with scripted random draws and
// answers, and a record of every sound and question.
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "state/Platform.h"
#include "state/Runtime.h"
#include "state/Timer.h"
#include "state/Window.h"

namespace quobel::test {

struct PlayedSound {
    SoundChannel channel;
    std::string file;  // file name as found in the media folder
    bool loop;
    double at;
};

struct AskedQuestion {
    std::string text;
    std::string title;
    double at;
};

class VirtualPlatform : public Platform {
public:
    // Installs itself into the runtime; the destructor uninstalls and destroys every window.
    explicit VirtualPlatform(double startClock = 1000.0);
    ~VirtualPlatform() override;

    // --- scripting ---------------------------------------------------------------------
    // Runs `event` (inside a dispatch) when the clock reaches `t`, at a point where events
    // are processed.
    void at(double t, std::function<void()> event);
    void after(double dt, std::function<void()> event) { at(clock_ + dt, std::move(event)); }
    // Runs the main loop until the clock reads `t` (or the program ends).
    void runUntil(double t);
    void runFor(double seconds) { runUntil(clock_ + seconds); }
    // The next draws of the random generator; afterwards a generator of a fixed seed, or of
    // the seed given to seedDraws.
    void queueDraws(std::initializer_list<double> draws);
    void queueDraw(double d) { draws_.push_back(d); }
    size_t queuedDraws() const { return draws_.size(); }
    void seedDraws(uint32_t seed) { fallback_.seed(seed); }
    // The next answers to questions (true = yes); without one, `answerer` decides, and
    // without an answerer the question fails the test and is answered no.
    void queueAnswers(std::initializer_list<bool> answers);
    std::function<bool(const std::string& text, const std::string& title)> answerer;
    // How long a once-sound plays.
    double soundLength = 0.5;

    // Presses a control (button 1 left, 2 right, 4 middle) as the view would: mouse down on
    // whatever lies at the control's centre, then the release. Runs at once, inside a
    // dispatch, unless called from within a handler.
    void press(Window& w, std::string_view name, int index = -1, int button = 1, int shift = 0);
    // The same, when the clock reaches `t`.
    void pressAt(double t, Window& w, std::string name, int index = -1, int button = 1);
    // Types a text into a text box, as the view would.
    void type(Window& w, std::string_view name, const std::string& text);
    void closeBox(Window& w);

    // --- records ----------------------------------------------------------------------
    std::vector<PlayedSound> sounds;
    std::vector<AskedQuestion> questions;
    int repaints = 0;
    int unscriptedDraws = 0;  // draws that found the queue empty
    bool quitCalled = false;
    std::vector<std::string> soundNames(SoundChannel channel) const;
    std::vector<std::string> soundNames() const;  // both channels, in order
    void clearRecords() {
        sounds.clear();
        questions.clear();
    }

    // --- settings ---------------------------------------------------------------------
    std::string cwd = "/nonexistent";
    int screenWidth = 19200, screenHeight = 15360;  // 1280 x 1024 pixels

    // --- Platform ---------------------------------------------------------------------
    double now() override { return clock_; }
    void processPendingEvents() override;
    void waitUntil(double deadline, bool processEvents) override;
    void timerChanged(Timer& timer) override;
    void timerGone(Timer& timer) override;
    void windowShown(Window&) override {}
    void windowHidden(Window&) override {}
    void windowGone(Window&) override {}
    void windowMoved(Window& w) override { moves.push_back({w.left, w.top}); }
    void repaintNow() override { ++repaints; }
    bool askYesNo(const std::string& text, const std::string& title) override;
    double randomDraw() override;
    std::string workingDirectory() override { return cwd; }
    int screenWidthTwips() override { return screenWidth; }
    int screenHeightTwips() override { return screenHeight; }
    bool playSound(SoundChannel channel, const std::filesystem::path& file, bool loop) override;
    void stopSound(SoundChannel channel) override;
    bool soundPlaying(SoundChannel channel) override;
    void quit() override { quitCalled = true; }

    struct Move {
        int left, top;
    };
    std::vector<Move> moves;

private:
    struct Scripted {
        double time;
        uint64_t seq;
        std::function<void()> event;
    };
    struct TimerState {
        double due;
        uint64_t seq;
    };
    // The earliest due event not later than `limit`: true when one was delivered.
    bool deliverNext(double limit);

    double clock_;
    uint64_t seq_ = 0;
    std::vector<Scripted> scripted_;
    std::map<Timer*, TimerState> timers_;
    std::deque<double> draws_;
    std::deque<bool> answers_;
    std::mt19937 fallback_{12345};
    struct Channel {
        bool playing = false;
        bool loop = false;
        double ends = 0;
    };
    Channel channels_[2];
};

// A folder holding an (empty) file for every media name the game plays, so sounds are
// found and recorded; removed at exit.
const std::string& mediaFolder();

}  // namespace quobel::test
