// Two channels of wave playback through SDL2_mixer, silent when no device opens.
#pragma once
#include <filesystem>
#include <map>

#include "state/MediaCheck.h"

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
    // Decoded on first play and kept for the run, so a play never waits on the disk;
    // a file that was refused or failed to decode is kept as null.
    Mix_Chunk* chunkFor(const std::filesystem::path& file);

    bool open_ = false;
    MixerFormat format_;
    std::map<std::filesystem::path, Mix_Chunk*> chunks_;
};

}  // namespace quobel
