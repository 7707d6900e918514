// The two sound channels over the platform's player.
#include "state/Sound.h"

#include "state/Media.h"
#include "state/Runtime.h"

namespace quobel {

namespace {
// Each start stops its channel before looking the file up, so a file that is not found leaves
// silence. The platform loops the System channel itself, while an effect loops inside its own
// call, which polls and handles events. A one-shot effect started by such an event clears this
// flag, and the outer loop then returns.
int16_t MCILOOP = 0;

// How often a looping effect checks whether it has stopped.
constexpr double kLoopPoll = 0.05;

bool start(SoundChannel channel, const MediaFile& file, bool loop) {
    Platform& p = Runtime::get().platform();
    p.stopSound(channel);
    const auto* found = findMedia(file.folder, file.literal);
    return found && p.playSound(channel, *found, loop);
}

void effect(const MediaFile& SNDFILE, int16_t SNDMODE) {
    Runtime& rt = Runtime::get();
    if (rt.ending()) return;
    Platform& p = rt.platform();
    if (SNDFILE.empty()) {
        p.stopSound(SoundChannel::Wave);
        return;
    }
    const bool opened = start(SoundChannel::Wave, SNDFILE, false);
    if (SNDMODE != MODE_LOOP) {
        MCILOOP = 0;
        return;
    }
    MCILOOP = 1;
    while (!rt.ending()) {
        p.processPendingEvents();
        // Tested after the events and before the restart, so a loop that a handler has just ended
        // does not start its file again.
        if (MCILOOP != 1 || !opened) return;
        if (!p.soundPlaying(SoundChannel::Wave)) start(SoundChannel::Wave, SNDFILE, false);
        p.waitUntil(p.now() + kLoopPoll, true);
    }
}
}  // namespace

void SNDPLAY(const MediaFile& SNDFILE, int16_t SNDMODE) {
    Runtime& rt = Runtime::get();
    if (rt.ending()) return;
    const bool opened = start(SoundChannel::System, SNDFILE, SNDMODE == MODE_LOOP);
    // A file that did not open skips the wait.
    if (SNDMODE < 0 && opened) {
        Platform& p = rt.platform();
        while (!rt.ending() && p.soundPlaying(SoundChannel::System)) p.waitUntil(p.now() + kLoopPoll, false);
    }
}

void WAVEPLAY(const MediaFile& SNDFILE, int16_t SNDMODE) { effect(SNDFILE, SNDMODE); }
void MIDIPLAY(const MediaFile& SNDFILE, int16_t SNDMODE) { effect(SNDFILE, SNDMODE); }

int16_t mciLoop() { return MCILOOP; }

}  // namespace quobel
