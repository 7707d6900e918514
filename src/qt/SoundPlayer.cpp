// SDL2_mixer on two channels; without a sound card the silent driver keeps timings real.
#include "qt/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace quobel {

namespace {
constexpr int kChannels = 2;
constexpr int kChunkBytes = 1024;

// Sends what the sound libraries print while they look for a device to /dev/null: without
// a card ALSA writes a page of errors before the silent driver takes over. Only the probe
// is covered; stderr is back before anything else runs.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) quiet_ = ::dup2(null, STDERR_FILENO) >= 0;
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (quiet_) ::dup2(saved_, STDERR_FILENO);
        if (saved_ >= 0) ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
    bool quiet_ = false;
};

bool openDevice(const MixerFormat& want) {
    // SDL would otherwise catch SIGINT and SIGTERM for an event loop we never run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(want.rate, AUDIO_S16SYS, want.channels, kChunkBytes) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

SoundPlayer::SoundPlayer() {
    {
        QuietStderr quiet;
        open_ = openDevice(format_);
        if (!open_) {
            // Over SDL_AUDIODRIVER too: a driver named there that does not open would leave
            // the game without sound timings.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            open_ = openDevice(format_);
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the driver is chosen; leave no trace behind
        }
    }
    if (!open_) return;
    Mix_AllocateChannels(kChannels);
    // The device may have been granted another rate or channel count; chunks are decoded to it.
    int rate = 0, channels = 0;
    Uint16 sampleFormat = 0;
    if (Mix_QuerySpec(&rate, &sampleFormat, &channels) != 0) {
        format_.rate = rate;
        format_.channels = channels;
        format_.sampleBytes = SDL_AUDIO_BITSIZE(sampleFormat) / 8;
    }
}

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    // Halt before freeing: the mixer thread may still be reading a chunk.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundPlayer::chunkFor(const std::filesystem::path& file) {
    auto [it, fresh] = chunks_.try_emplace(file, nullptr);
    if (!fresh) return it->second;
    // Only a file that passed the check reaches the decoder, and from memory, so what was
    // checked is what is decoded.
    if (auto bytes = readCheckedWave(file, format_)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (rw) it->second = Mix_LoadWAV_RW(rw, 1);
    }
    return it->second;
}

bool SoundPlayer::play(int channel, const std::filesystem::path& file, bool loop) {
    stop(channel);
    if (!open_) return false;
    Mix_Chunk* chunk = chunkFor(file);
    return chunk && Mix_PlayChannel(channel, chunk, loop ? -1 : 0) >= 0;
}

void SoundPlayer::stop(int channel) {
    if (open_) Mix_HaltChannel(channel);
}

bool SoundPlayer::playing(int channel) const { return open_ && Mix_Playing(channel) != 0; }

}  // namespace quobel
