// Bounded reads of RIFF/WAVE and BMP headers. Every size a file claims is checked against
// what the file holds before it is used as an offset.
#include "state/MediaCheck.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

namespace quobel {

namespace {
using Bytes = std::span<const unsigned char>;

// Callers check that the bytes are there.
uint32_t le16(Bytes b, uint64_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t le32(Bytes b, uint64_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }
bool tagAt(Bytes b, uint64_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// --- waves -----------------------------------------------------------------------------

constexpr uint32_t kPcm = 1, kMsAdpcm = 2, kImaAdpcm = 0x11, kExtensible = 0xFFFE;
// Real files have a handful of chunks before the data.
constexpr int kMaxChunks = 256;

struct WaveFormat {
    uint32_t tag, channels, rate, blockAlign, bits;
    uint32_t samplesPerBlock = 0;  // as an ADPCM header declares it, or 0
};

std::optional<WaveFormat> parseFormat(Bytes body) {
    if (body.size() < 16) return std::nullopt;
    WaveFormat f{le16(body, 0), le16(body, 2), le32(body, 4), le16(body, 12), le16(body, 14)};
    const uint32_t extra = body.size() >= 18 ? le16(body, 16) : 0;
    if (f.tag == kExtensible) {
        // Only PCM inside the extensible form: the sub-format's tag, then the fixed GUID tail.
        static constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        if (body.size() < 40 || extra < 22 || le16(body, 24) != kPcm ||
            std::memcmp(body.data() + 26, kGuidTail, sizeof kGuidTail) != 0)
            return std::nullopt;
        f.tag = kPcm;
    } else if ((f.tag == kMsAdpcm || f.tag == kImaAdpcm) && body.size() >= 20 && extra >= 2) {
        f.samplesPerBlock = le16(body, 18);
    }
    return f;
}

// How many sample frames `dataBytes` decode to, or nothing for a format we do not pass on.
std::optional<uint64_t> decodedFrames(const WaveFormat& f, uint64_t dataBytes) {
    if (f.channels < 1 || f.channels > kMaxSoundChannels) return std::nullopt;
    if (f.rate < kMinSoundRate || f.rate > kMaxSoundRate) return std::nullopt;
    if (f.tag == kPcm) {
        if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) return std::nullopt;
        if (f.blockAlign != f.channels * f.bits / 8) return std::nullopt;
        return dataBytes / f.blockAlign;
    }
    if (f.tag == kMsAdpcm || f.tag == kImaAdpcm) {
        if (f.bits != 4) return std::nullopt;
        // A block starts with a per-channel header holding the first samples (MS: 7 bytes,
        // two samples; IMA: 4 bytes, one), then two samples a byte.
        const bool ms = f.tag == kMsAdpcm;
        const uint32_t header = (ms ? 7 : 4) * f.channels;
        if (f.blockAlign <= header) return std::nullopt;
        const uint64_t perBlock =
            std::max<uint64_t>((f.blockAlign - header) * 2 / f.channels + (ms ? 2 : 1), f.samplesPerBlock);
        return (dataBytes + f.blockAlign - 1) / f.blockAlign * perBlock;
    }
    return std::nullopt;
}

bool formatFits(const WaveFormat& f, uint64_t dataBytes, const MixerFormat& out) {
    const auto frames = decodedFrames(f, dataBytes);
    if (!frames) return false;
    const uint64_t outFrames = (*frames * static_cast<uint64_t>(out.rate) + f.rate - 1) / f.rate;
    return outFrames * static_cast<uint64_t>(out.channels * out.sampleBytes) <= kMaxDecodedSoundBytes;
}

// --- bitmaps ---------------------------------------------------------------------------

constexpr uint64_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;  // the old form: 16-bit sides, no compression
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

bool knownInfoSize(uint32_t size) {
    return size == kCoreHeader || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

std::optional<std::vector<unsigned char>> readBounded(const std::filesystem::path& path, uint64_t limit) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const uint64_t size = std::filesystem::file_size(path, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}
}  // namespace

bool waveAcceptable(Bytes file, const MixerFormat& out) {
    if (file.size() > kMaxSoundFileBytes || !tagAt(file, 0, "RIFF") || !tagAt(file, 8, "WAVE")) return false;
    std::optional<WaveFormat> format;
    uint64_t at = 12;
    for (int n = 0; n < kMaxChunks && at + 8 <= file.size(); ++n) {
        const uint64_t size = le32(file, at + 4), body = at + 8;
        if (tagAt(file, at, "data")) {
            // A truncated file is decoded as far as it goes; count the larger of claim and rest.
            return format && formatFits(*format, std::max<uint64_t>(size, file.size() - body), out);
        }
        if (body + size > file.size()) return false;
        if (tagAt(file, at, "fmt ")) {
            if (format) return false;  // two formats: which one a decoder takes is anyone's guess
            format = parseFormat(file.subspan(body, size));
            if (!format) return false;
        }
        at = body + size + (size & 1);
    }
    return false;
}

bool bitmapAcceptable(Bytes file) {
    if (file.size() > kMaxBitmapFileBytes || file.size() < kFileHeader + 4 || !tagAt(file, 0, "BM")) return false;
    const uint64_t claimedSize = le32(file, 2), pixelsAt = le32(file, 10), infoSize = le32(file, 14);
    if (claimedSize > file.size() || !knownInfoSize(infoSize) || kFileHeader + infoSize > file.size()) return false;
    const bool core = infoSize == kCoreHeader;
    const int64_t width = core ? int64_t{le16(file, 18)} : int64_t{static_cast<int32_t>(le32(file, 18))};
    const int64_t height = core ? int64_t{le16(file, 20)} : int64_t{static_cast<int32_t>(le32(file, 22))};
    const uint64_t planes = le16(file, core ? 22 : 26), bits = le16(file, core ? 24 : 28);
    const uint64_t compression = core ? kRgb : le32(file, 30);
    const uint64_t imageBytes = core ? 0 : le32(file, 34), coloursUsed = core ? 0 : le32(file, 46);
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -height : height);
    if (width < 1 || width > kMaxBitmapSide || rows < 1 || rows > kMaxBitmapSide || planes != 1) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (core && (bits == 16 || bits == 32)) return false;

    // The colour masks follow a 40-byte header; the larger headers hold them.
    uint64_t tables = kFileHeader + infoSize;
    if (compression == kBitFields) {
        if (bits != 16 && bits != 32) return false;
        if (infoSize == 40) tables += 12;
    } else if (compression == kRle8 || compression == kRle4) {
        // Run-length rows are stored bottom-up only.
        if (bits != (compression == kRle8 ? 8u : 4u) || height < 0) return false;
    } else if (compression != kRgb) {
        return false;
    }
    if (bits <= 8) {
        if (coloursUsed > (1u << bits)) return false;
        tables += (coloursUsed ? coloursUsed : 1u << bits) * (core ? 3 : 4);
    }
    if (tables > file.size() || pixelsAt < kFileHeader + infoSize || pixelsAt > file.size()) return false;

    if (compression == kRle8 || compression == kRle4) return imageBytes <= file.size() - pixelsAt;
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    return rowBytes * rows <= file.size() - pixelsAt;
}

std::optional<std::vector<unsigned char>> readCheckedWave(const std::filesystem::path& path, const MixerFormat& out) {
    auto bytes = readBounded(path, kMaxSoundFileBytes);
    if (!bytes || !waveAcceptable(*bytes, out)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<unsigned char>> readCheckedBitmap(const std::filesystem::path& path) {
    auto bytes = readBounded(path, kMaxBitmapFileBytes);
    if (!bytes || !bitmapAcceptable(*bytes)) return std::nullopt;
    return bytes;
}

}  // namespace quobel
