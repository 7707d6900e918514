// Sound by file path and mode on two independent channels.
#pragma once
#include <cstdint>
#include <string>

#include "state/Media.h"

namespace quobel {

inline constexpr int16_t MODE_LOOP = 0;  // again and again until replaced
inline constexpr int16_t MODE_ONCE = 1;  // once, returning at once (any positive mode)
                                         // any negative mode: once, returning when it has ended

// The music channel: a new call replaces whatever it played, looping or not.
void SNDPLAY(const MediaFile& SNDFILE, int16_t SNDMODE);
// The effects channel. In MODE_LOOP the call keeps handling events and restarts the sound
// until a later WAVEPLAY or MIDIPLAY ends the loop or the file cannot be played.
void WAVEPLAY(const MediaFile& SNDFILE, int16_t SNDMODE);
// The same channel and rules as WAVEPLAY; the game plays no sequencer files.
void MIDIPLAY(const MediaFile& SNDFILE, int16_t SNDMODE);

// 1 while a looping WAVEPLAY/MIDIPLAY is polling its sound.
int16_t mciLoop();

}  // namespace quobel
