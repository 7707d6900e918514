// Two channels of wave playback through SDL2_mixer, silent when no device opens.
#pragma once
#include <filesystem>

struct Mix_Chunk;

namespace quobel {

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool play(int channel, const std::filesystem::path& file, bool loop);
    void stop(int channel);
    bool playing(int channel) const;
    bool open() const { return open_; }

private:
    bool open_ = false;
    Mix_Chunk* chunks_[2] = {nullptr, nullptr};
};

}  // namespace quobel
