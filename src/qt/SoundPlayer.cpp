// SDL2_mixer on two channels; without a sound card the silent driver keeps timings real.
#include "qt/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace quobel {

namespace {
constexpr int kRate = 22050;
constexpr int kChunkBytes = 1024;

bool openDevice() {
    // SDL would otherwise catch SIGINT and SIGTERM for an event loop we never run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkBytes) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

SoundPlayer::SoundPlayer() {
    open_ = openDevice();
    if (!open_) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = openDevice();
    }
    if (open_) Mix_AllocateChannels(2);
}

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    for (int c = 0; c < 2; ++c) stop(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::play(int channel, const std::filesystem::path& file, bool loop) {
    stop(channel);
    if (!open_) return false;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return false;
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Mix_FreeChunk(chunk);
        return false;
    }
    chunks_[channel] = chunk;
    return true;
}

void SoundPlayer::stop(int channel) {
    if (!open_) return;
    // Halt before freeing: the mixer thread may still be reading the chunk.
    Mix_HaltChannel(channel);
    if (chunks_[channel]) {
        Mix_FreeChunk(chunks_[channel]);
        chunks_[channel] = nullptr;
    }
}

bool SoundPlayer::playing(int channel) const { return open_ && Mix_Playing(channel) != 0; }

}  // namespace quobel
