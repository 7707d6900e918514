// Header checks for the media files, made before a decoder sees them: a wave file the mixer
// would choke on (odd format, absurd rate, or so long that conversion blows up) and a bitmap
// with absurd dimensions are refused, and then play or show nothing, like a missing file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace quobel {

// The format the mixer converts every sound to.
struct MixerFormat {
    int rate = 22050;
    int channels = 2;
    int sampleBytes = 2;
};

// Limits. A decoded sound lives in memory for the whole run; 16 MB is over three minutes
// of stereo at 22050 Hz. A file may be larger than its decoded form (higher rate, wider
// samples), but not by much more than CD-quality music.
inline constexpr std::uint64_t kMaxDecodedSoundBytes = 16u << 20;
inline constexpr std::uint64_t kMaxSoundFileBytes = 32u << 20;
inline constexpr int kMinSoundRate = 4000;
inline constexpr int kMaxSoundRate = 192000;
inline constexpr int kMaxSoundChannels = 2;
inline constexpr int kMaxBitmapSide = 4096;
inline constexpr std::uint64_t kMaxBitmapFileBytes = 4096ull * 4096 * 4 + (64u << 10);

// True for a RIFF/WAVE file in PCM (8, 16, 24 or 32 bits), MS ADPCM or IMA ADPCM whose
// decoded size, converted to `out`, stays within kMaxDecodedSoundBytes. `file` is the whole
// file; a data chunk that claims more than the file holds is counted at its claim.
bool waveAcceptable(std::span<const unsigned char> file, const MixerFormat& out = {});

// True for an uncompressed, RLE or bit-field BMP of sane dimensions whose header, palette
// and pixel rows lie inside `file`.
bool bitmapAcceptable(std::span<const unsigned char> file);

// The whole file, when it is a regular file no larger than the limit and passes the check;
// a larger file is refused without being read.
std::optional<std::vector<unsigned char>> readCheckedWave(const std::filesystem::path& path,
                                                          const MixerFormat& out = {});
std::optional<std::vector<unsigned char>> readCheckedBitmap(const std::filesystem::path& path);

}  // namespace quobel
