// The virtual platform for tests.
#include "support/VirtualPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <unistd.h>

namespace quobel::test {

VirtualPlatform::VirtualPlatform(double startClock) : clock_(startClock) { Runtime::get().install(this); }

// The body runs before the members are destroyed, so calls that reach the platform while it is
// being uninstalled still find its timers and queues alive.
VirtualPlatform::~VirtualPlatform() { Runtime::get().install(nullptr); }

// The sequence number keeps events scripted for the same time in the order they were added.
void VirtualPlatform::at(double t, std::function<void()> event) { scripted_.push_back({t, seq_++, std::move(event)}); }

void VirtualPlatform::runUntil(double t) {
    Runtime& rt = Runtime::get();
    while (!rt.ending() && clock_ < t) waitUntil(t, true);
    // Matters when the program was already ending on entry: nothing is delivered, yet the clock
    // still reads t afterwards.
    if (clock_ < t) clock_ = t;
}

void VirtualPlatform::queueDraws(std::initializer_list<double> draws) {
    for (double d : draws) draws_.push_back(d);
}

void VirtualPlatform::queueAnswers(std::initializer_list<bool> answers) {
    for (bool a : answers) answers_.push_back(a);
}

namespace {
void centreOf(const Window& w, int control, int& x, int& y) {
    w.clientPlace(control, x, y);
    x += w.at(control).width / 2;
    y += w.at(control).height / 2;
}
}  // namespace

void VirtualPlatform::press(Window& w, std::string_view name, int index, int button, int shift) {
    const int control = w.find(name, index);
    if (control < 0) {
        ADD_FAILURE() << "no control " << name << "(" << index << ")";
        return;
    }
    int x, y;
    centreOf(w, control, x, y);
    // One dispatch for both, so a press that unloads the window cannot leave `w` dangling.
    Runtime::get().dispatch([&] {
        w.pressAt(x, y, button, shift);
        // The press handler may have closed the window, and then no release is sent.
        if (!w.closed()) w.releaseAt(x, y);
    });
}

void VirtualPlatform::pressAt(double t, Window& w, std::string name, int index, int button) {
    // The window is captured by reference and must still exist at t; the name is copied, so the
    // caller's string need not last.
    at(t, [this, &w, name, index, button] { press(w, name, index, button); });
}

void VirtualPlatform::type(Window& w, std::string_view name, const std::string& text) {
    const int control = w.find(name);
    if (control < 0) {
        ADD_FAILURE() << "no control " << name;
        return;
    }
    Runtime::get().dispatch([&] { w.textEdited(control, text); });
}

void VirtualPlatform::closeBox(Window& w) {
    Runtime::get().dispatch([&] { w.closeBox(); });
}

std::vector<std::string> VirtualPlatform::soundNames(SoundChannel channel) const {
    std::vector<std::string> out;
    for (const auto& s : sounds)
        if (s.channel == channel) out.push_back(s.file);
    return out;
}

std::vector<std::string> VirtualPlatform::soundNames() const {
    std::vector<std::string> out;
    for (const auto& s : sounds) out.push_back(s.file);
    return out;
}

// Delivers one event per call, so that the callers' loops can check for the program's end between
// two events.
bool VirtualPlatform::deliverNext(double limit) {
    // Earliest of the scripted events and the timers; scripted input first on a tie.
    auto s = std::min_element(scripted_.begin(), scripted_.end(), [](const Scripted& a, const Scripted& b) {
        return a.time != b.time ? a.time < b.time : a.seq < b.seq;
    });
    Timer* timer = nullptr;
    double timerDue = 0;
    for (auto& [t, st] : timers_) {
        if (!timer || st.due < timerDue) {
            timer = t;
            timerDue = st.due;
        }
    }
    // The limit is inclusive: an event due exactly at it is delivered.
    const bool haveScripted = s != scripted_.end() && s->time <= limit;
    const bool haveTimer = timer && timerDue <= limit;
    if (!haveScripted && !haveTimer) return false;
    if (haveScripted && (!haveTimer || s->time <= timerDue)) {
        // An event whose time has already passed runs late, at the present clock; time never turns
        // back.
        clock_ = std::max(clock_, s->time);
        // Moved out and erased before it runs, because the event may itself call at(), which can
        // reallocate the list and invalidate the iterator.
        auto event = std::move(s->event);
        scripted_.erase(s);
        Runtime::get().dispatch(event);
        return true;
    }
    clock_ = std::max(clock_, timerDue);
    // Rearm before the tick: its handler may wait, and ticks that fall due meanwhile are
    // dropped by the timer's guard; missed ticks are not queued up.
    const double interval = timer->interval() / 1000.0;
    double next = timerDue + interval;
    // With an interval of 0.1, a tick due at 1000.1 but delivered at 1000.5 would next be due at
    // 1000.2, already past. It is set to 1000.6 instead, and the ticks between are skipped.
    if (next <= clock_) next = clock_ + interval;
    // Stored before the handler runs, so that a handler which stops, changes or destroys its timer
    // has the last word; storing it afterwards could bring a removed timer back.
    timers_[timer] = {next, seq_++};
    timer->tick();
    return true;
}

void VirtualPlatform::processPendingEvents() {
    // Taken once on entry: a handler may wait and move the clock on, and this call must not chase
    // the events that fall due after its start.
    const double limit = clock_;
    while (!Runtime::get().ending() && deliverNext(limit)) {}
}

void VirtualPlatform::waitUntil(double deadline, bool processEvents) {
    if (processEvents) {
        while (!Runtime::get().ending() && deliverNext(deadline)) {}
    }
    // A handler's own wait may have carried the clock past the deadline, hence the maximum.
    // Without event processing the clock just jumps, and events passed over stay queued until
    // events are next processed.
    clock_ = std::max(clock_, deadline);
}

void VirtualPlatform::timerChanged(Timer& timer) {
    // A change to an active timer starts a full interval from now: 250 ms set at 1000.0 is due at
    // 1000.25, whatever was due before.
    if (timer.active())
        timers_[&timer] = {clock_ + timer.interval() / 1000.0, seq_++};
    else
        timers_.erase(&timer);
}

void VirtualPlatform::timerGone(Timer& timer) { timers_.erase(&timer); }

bool VirtualPlatform::askYesNo(const std::string& text, const std::string& title) {
    // Recorded before an answer is sought, so an unexpected question is listed too.
    questions.push_back({text, title, clock_});
    if (!answers_.empty()) {
        bool a = answers_.front();
        answers_.pop_front();
        return a;
    }
    if (answerer) return answerer(text, title);
    ADD_FAILURE() << "unexpected question: " << text << " / " << title;
    return false;
}

double VirtualPlatform::randomDraw() {
    // Queued draws are returned as given, in order, and do not advance the fallback generator.
    if (!draws_.empty()) {
        double d = draws_.front();
        draws_.pop_front();
        return d;
    }
    ++unscriptedDraws;
    return std::uniform_real_distribution<double>(0.0, 1.0)(fallback_);
}

bool VirtualPlatform::playSound(SoundChannel channel, const std::filesystem::path& file, bool loop) {
    sounds.push_back({channel, file.filename().string(), loop, clock_});
    // One state per channel: a new sound replaces the one before it, while the record above keeps
    // both.
    Channel& c = channels_[static_cast<int>(channel)];
    c.playing = true;
    c.loop = loop;
    c.ends = clock_ + soundLength;
    return true;
}

void VirtualPlatform::stopSound(SoundChannel channel) { channels_[static_cast<int>(channel)].playing = false; }

bool VirtualPlatform::soundPlaying(SoundChannel channel) {
    Channel& c = channels_[static_cast<int>(channel)];
    // No event marks the end of a sound; the flag is dropped when someone asks. A once-sound of
    // 0.5 seconds started at 1000.0 counts as ended from 1000.5 on, a loop only after stopSound.
    if (c.playing && !c.loop && clock_ >= c.ends) c.playing = false;
    return c.playing;
}

namespace {
constexpr const char* kMediaNames[] = {
    "LB03MH22.WAV", "LB03MH48.WAV", "2216S080.WAV", "sound10.WAV", "chimes.WAV",   "CHORD.WAV",
    "UMI2.WAV",     "OUMN2.WAV",    "oumn8.WAV",    "HIKARU2.WAV", "2216S066.WAV", "sound14.WAV",
    "HITUJI.WAV",   "SAME1.WAV",    "oumn10.WAV",   "RETREAT.WAV", "OUMN1.WAV",    "2216S094.WAV",
    "2216S083.WAV", "sound04.WAV",  "TADA.WAV",     "CAT.WAV",     "THUNDER.WAV",  "SOUND08.WAV",
    "LB03EH10.WAV", "RECOVE1.WAV",  "RECOVER.WAV",  "SORA.BMP",    "FORM5.BMP",
};

struct MediaFolder {
    std::string path;
    // The process id in the folder name keeps test programs running side by side from deleting
    // each other's files.
    MediaFolder() {
        // A backslash in the name, as a player's folder may have: the literal must not be cut there.
        auto dir = std::filesystem::temp_directory_path() / ("quobel-media\\" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (const char* name : kMediaNames) std::ofstream(dir / name).put('\0');
        path = dir.string();
    }
    ~MediaFolder() {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

const std::string& mediaFolder() {
    // Created on the first call and shared by all later ones; the returned reference holds until
    // the static is destroyed at exit.
    static MediaFolder folder;
    return folder.path;
}

}  // namespace quobel::test
