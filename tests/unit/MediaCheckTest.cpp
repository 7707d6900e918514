// The header checks on wave and bitmap files, on small headers that claim what they like.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <fstream>

#include "state/MediaCheck.h"

namespace quobel {
namespace {

using Bytes = std::vector<unsigned char>;

// Builds wave and bitmap files in memory from plain field values and passes them to the header
// checks, and at the end through real files to the reading functions. The put and chunk helpers
// append little-endian fields to a byte vector, and Wave and Bmp assemble whole files from them.
// Both structs describe an acceptable file by default, so a case names just the fields it changes.
// Sizes a header claims are kept apart from the bytes really present, which lets a small buffer
// pose as a huge file.
void put(Bytes& b, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
// Writes exactly four characters and no terminator, so a shorter name needs its blank, as in "fmt
// ".
void put(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}

// The size field holds the body's length without the padding byte that an odd body gets. A body of
// 3 bytes claims 3 but takes 8 + 3 + 1 = 12 bytes in the file.
void chunk(Bytes& b, const char* tag, const Bytes& body) {
    put(b, tag);
    put(b, body.size(), 4);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// By default 16-bit mono PCM at 22050 Hz with 1000 bytes of sound, all present.
struct Wave {
    uint16_t tag = 1, channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: channels * bits / 8
    Bytes fmtExtra{};
    // dataClaim goes into the header and dataPresent is what follows it. The check counts the
    // larger: a short file is judged by its claim, and extra bytes beyond a small claim count too.
    uint64_t dataClaim = 1000;
    uint64_t dataPresent = 1000;

    Bytes format() const {
        Bytes f;
        // The division drops fractions: 4-bit mono would come out as 0, so the ADPCM cases give
        // their block size themselves.
        const unsigned align = blockAlign >= 0 ? unsigned(blockAlign) : channels * bits / 8u;
        put(f, tag, 2), put(f, channels, 2), put(f, rate, 4), put(f, uint64_t{rate} * align, 4);
        put(f, align, 2), put(f, bits, 2);
        f.insert(f.end(), fmtExtra.begin(), fmtExtra.end());
        return f;
    }
    Bytes bytes() const {
        Bytes b;
        // 36 is 4 bytes for WAVE, 24 for a format chunk without extension and 8 for the data
        // chunk's header. The extension is not counted in.
        put(b, "RIFF"), put(b, 36 + dataClaim, 4), put(b, "WAVE");
        chunk(b, "fmt ", format());
        put(b, "data"), put(b, dataClaim, 4);
        // The sound itself is zeros; the checks look at sizes and not at samples.
        b.resize(b.size() + dataPresent);
        return b;
    }
};

// The extension of an ADPCM format: its size, then the samples per block (and for MS ADPCM
// the standard coefficient table).
Bytes adpcmExtra(uint16_t samplesPerBlock, bool ms) {
    Bytes e;
    // The first number is the length of what follows it: 2 for the samples per block alone, or 2 +
    // 2 + 7 * 4 = 32 with the count and the seven coefficient pairs.
    put(e, ms ? 32 : 2, 2), put(e, samplesPerBlock, 2);
    if (ms) {
        const int coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
        put(e, 7, 2);
        // The cast keeps the low 16 bits of a negative coefficient: -256 becomes 0xFF00 and is
        // written as 00 FF.
        for (auto& c : coefficients) put(e, uint16_t(c[0]), 2), put(e, uint16_t(c[1]), 2);
    }
    return e;
}

// A mono block of 512 bytes has a 4-byte header holding one sample and 508 bytes of two samples
// each, so 1 + 1016 = 1017 samples. The 4096 bytes of data are eight whole blocks.
Wave ima() {
    return {.tag = 0x11,
            .bits = 4,
            .blockAlign = 512,
            .fmtExtra = adpcmExtra(1017, false),
            .dataClaim = 4096,
            .dataPresent = 4096};
}

Bytes extensible(uint16_t subformat) {
    Bytes e;
    // The 22 bytes after the size are 2 for the valid bits, 4 for the speaker mask and 16 for the
    // format identifier, which begins with the subformat.
    put(e, 22, 2), put(e, 16, 2), put(e, 4, 4), put(e, subformat, 2);
    for (int v : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
        e.push_back(uint8_t(v));
    return e;
}

constexpr uint64_t MB = 1u << 20;

TEST(MediaCheck, WaveFormatsRatesAndDecodedSizes) {
    // The limit applies to the sound after conversion to the mixer's format and not to its size in
    // the file. 2 MB of 8-bit mono at 11025 Hz doubles in rate, in sample width and in channels,
    // so it grows to 8 * 2 = 16 MB and just fits; one byte more is refused. A very low rate grows
    // most: 4000 bytes at 1 Hz are 2000 seconds of sound.
    struct Case {
        const char* what;
        Wave wave;
        bool accepted;
    };
    // clang-format off
    const Case cases[] = {
        {"PCM 16-bit mono", {}, true},
        {"PCM 8-bit stereo, truncated data counted at its claim", {.channels = 2, .rate = 44100, .bits = 8, .dataClaim = 4 * MB, .dataPresent = 100}, true},
        {"PCM 24-bit", {.bits = 24}, true},
        {"PCM 32-bit", {.bits = 32}, true},
        {"200 MB at 8 kHz: crashed the mixer", {.rate = 8000, .bits = 8, .dataClaim = 200'000'000, .dataPresent = 4000}, false},
        {"5 MB at 100 Hz: froze the game", {.rate = 100, .bits = 8, .dataClaim = 5'000'000, .dataPresent = 4000}, false},
        {"4 KB at 1 Hz: decoded to 176 MB", {.rate = 1, .dataClaim = 4000, .dataPresent = 4000}, false},
        {"decodes to the limit exactly", {.channels = 2, .dataClaim = kMaxDecodedSoundBytes, .dataPresent = 0}, true},
        {"one frame over the limit", {.channels = 2, .dataClaim = kMaxDecodedSoundBytes + 4, .dataPresent = 0}, false},
        {"8 times larger decoded at 11025 Hz 8-bit, at the limit", {.rate = 11025, .bits = 8, .dataClaim = 2 * MB, .dataPresent = 0}, true},
        {"8 times larger decoded, over", {.rate = 11025, .bits = 8, .dataClaim = 2 * MB + 1, .dataPresent = 0}, false},
        {"more data present than claimed counts", {.rate = 11025, .bits = 8, .dataClaim = 100, .dataPresent = 2 * MB + 1}, false},
        {"lowest rate", {.rate = 4000}, true},
        {"below the lowest rate", {.rate = 3999}, false},
        {"highest rate", {.rate = 192000}, true},
        {"above the highest rate", {.rate = 192001}, false},
        {"no channels", {.channels = 0}, false},
        {"three channels", {.channels = 3}, false},
        {"12-bit samples", {.bits = 12}, false},
        {"block size that does not match the samples", {.blockAlign = 3}, false},
        {"IEEE float", {.tag = 3, .bits = 32}, false},
        {"MPEG layer 3", {.tag = 0x55}, false},
        {"IMA ADPCM", ima(), true},
        {"IMA ADPCM with 8-bit samples", [] { Wave w = ima(); w.bits = 8; return w; }(), false},
        {"IMA ADPCM decoding 4 times larger, over the limit", [] { Wave w = ima(); w.dataClaim = 5 * MB; return w; }(), false},
        {"IMA ADPCM block smaller than its header", [] { Wave w = ima(); w.blockAlign = 4; return w; }(), false},
        {"MS ADPCM", {.tag = 2, .channels = 2, .bits = 4, .blockAlign = 512, .fmtExtra = adpcmExtra(500, true), .dataPresent = 4096}, true},
        {"MS ADPCM declaring huge blocks", {.tag = 2, .rate = 8000, .bits = 4, .blockAlign = 256, .fmtExtra = adpcmExtra(65535, true), .dataClaim = 8192}, false},
        {"extensible PCM", {.tag = 0xFFFE, .channels = 2, .fmtExtra = extensible(1)}, true},
        {"extensible float", {.tag = 0xFFFE, .channels = 2, .bits = 32, .fmtExtra = extensible(3)}, false},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(waveAcceptable(c.wave.bytes()), c.accepted) << c.what;

    // Chunks are decoded to the format the device was granted.
    const Wave plain{.channels = 2, .dataClaim = 10 * MB, .dataPresent = 0};
    EXPECT_TRUE(waveAcceptable(plain.bytes()));
    // At 48000 Hz the same 10 MB grow to 10 * 48000 / 22050, about 21.8 MB, which is over the
    // limit.
    EXPECT_FALSE(waveAcceptable(plain.bytes(), MixerFormat{.rate = 48000}));
}

TEST(MediaCheck, WaveChunksAreWalkedWithinTheFile) {
    const Bytes good = Wave{}.bytes();
    const Bytes fmt = Wave{}.format();
    // Takes chunk writers and runs them from left to right on one buffer, so the order of the
    // arguments is the order in the file.
    const auto riff = [](const char* type, auto... chunks) {
        Bytes b;
        // The RIFF size is written as 0 and good files still pass, so acceptance does not rest on
        // that field.
        put(b, "RIFF"), put(b, 0, 4), put(b, type);
        (chunks(b), ...);
        return b;
    };
    const auto fmtChunk = [&](Bytes& b) { chunk(b, "fmt ", fmt); };
    const auto data = [](Bytes& b) { chunk(b, "data", Bytes(100)); };
    // Its padding byte must be stepped over, or the next tag would be read one byte early.
    const auto oddList = [](Bytes& b) { chunk(b, "LIST", Bytes(3)); };
    // Claims almost 4 GB but holds 64 bytes. Added to its body's position in 32 bits the claim
    // would wrap, 20 + 0xFFFFFFF0 = 4, and lead the walk back to the start of the file.
    const auto hugeJunk = [](Bytes& b) { put(b, "junk"), put(b, 0xFFFFFFF0u, 4), b.resize(b.size() + 64); };
    // Claims 4000 bytes where the file ends after 16, although those 16 alone would be a valid
    // format.
    const auto longFmt = [&](Bytes& b) { put(b, "fmt "), put(b, 4000, 4), b.insert(b.end(), fmt.begin(), fmt.end()); };
    // Two bytes short of the 16 that a plain format needs, so the bits per sample are missing.
    const auto shortFmt = [](Bytes& b) { chunk(b, "fmt ", Bytes(14)); };
    struct Case {
        const char* what;
        Bytes file;
        bool accepted;
    };
    const Case cases[] = {
        {"fmt then data", riff("WAVE", fmtChunk, data), true},
        {"an odd-sized chunk first, padded", riff("WAVE", oddList, fmtChunk, oddList, data), true},
        {"not RIFF",
         [&] {
             Bytes b = good;
             // Changes a copy, so good stays intact for the loop below; the tag now reads RIFX.
             b[3] = 'X';
             return b;
         }(),
         false},
        {"RIFF but not WAVE", riff("AVI ", fmtChunk, data), false},
        {"empty", {}, false},
        {"data before fmt", riff("WAVE", data, fmtChunk), false},
        {"two formats", riff("WAVE", fmtChunk, fmtChunk, data), false},
        {"no data", riff("WAVE", fmtChunk, oddList), false},
        {"a chunk claiming 4 GB before the data", riff("WAVE", hugeJunk, fmtChunk, data), false},
        {"fmt claiming more than the file", riff("WAVE", longFmt), false},
        {"fmt too short", riff("WAVE", shortFmt, data), false},
    };
    for (const auto& c : cases) EXPECT_EQ(waveAcceptable(c.file), c.accepted) << c.what;

    // A header cut anywhere before its data chunk is refused (and read within bounds).
    const size_t header = good.size() - 1000;
    for (size_t n = 0; n < header; ++n) EXPECT_FALSE(waveAcceptable(std::span(good).first(n))) << n;
    // With the header complete the file passes though no sound follows it, because a truncated
    // sound is judged by its claim.
    EXPECT_TRUE(waveAcceptable(std::span(good).first(header)));
}

// By default a 24-bit picture of 5 by 3 pixels with consistent sizes. The fields set to -1 are
// worked out in bytes() unless a case gives a value that contradicts the rest.
struct Bmp {
    uint32_t infoSize = 40;
    int32_t width = 5, height = 3;
    uint16_t planes = 1, bits = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    int64_t claimedSize = -1;  // -1: the real size
    int64_t pixelsAt = -1;     // -1: right after the header, masks and palette
    int64_t pixelBytes = -1;   // -1: the rows the dimensions need
    uint32_t imageBytes = 0;

    Bytes bytes() const {
        // The 12-byte header stores width and height in 16 bits, has no compression field and uses
        // palette entries of 3 bytes instead of 4.
        const bool core = infoSize == 12;
        Bytes info;
        if (core) {
            put(info, 12, 4), put(info, uint16_t(width), 2), put(info, uint16_t(height), 2);
            put(info, planes, 2), put(info, bits, 2);
        } else {
            put(info, infoSize, 4), put(info, uint32_t(width), 4), put(info, uint32_t(height), 4);
            put(info, planes, 2), put(info, bits, 2), put(info, compression, 4), put(info, imageBytes, 4);
            put(info, 3780, 4), put(info, 3780, 4), put(info, coloursUsed, 4), put(info, 0, 4);
            // Fills the larger headers with zeros up to their stated size: 84 more bytes for a
            // header of 124.
            info.resize(infoSize);
        }
        // The masks follow the header only when it has 40 bytes; the larger headers have room for
        // them inside.
        if (compression == 3 && infoSize == 40) put(info, 0xF800, 4), put(info, 0x07E0, 4), put(info, 0x001F, 4);
        // No stated colour count means the full palette of the depth: 8 bits give 256 entries of 4
        // bytes, 1024 in all.
        if (bits <= 8) info.resize(info.size() + (coloursUsed ? coloursUsed : 1u << bits) * (core ? 3 : 4));
        // Widened before abs because the most negative 32-bit height has no positive counterpart
        // in 32 bits.
        const uint64_t rows = uint64_t(std::abs(int64_t{height}));
        // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
        // = 4 units or 16 bytes, and three rows make 48. A negative width would turn into a huge
        // unsigned number here, so that case states its pixel bytes.
        const uint64_t pixels = pixelBytes >= 0 ? uint64_t(pixelBytes) : (uint64_t(width) * bits + 31) / 32 * 4 * rows;
        const uint64_t offset = pixelsAt >= 0 ? uint64_t(pixelsAt) : 14 + info.size();
        // The whole header stays in the file even when the pixels are said to start inside it, as
        // with pixelsAt = 20. An offset beyond the header leaves a gap, which the resize below
        // fills with zeros.
        const uint64_t total = std::max<uint64_t>(offset, 14 + info.size()) + pixels;
        Bytes b;
        b.push_back('B'), b.push_back('M');
        put(b, claimedSize >= 0 ? uint64_t(claimedSize) : total, 4), put(b, 0, 4), put(b, offset, 4);
        b.insert(b.end(), info.begin(), info.end());
        b.resize(total);
        return b;
    }
};

TEST(MediaCheck, BitmapHeadersDimensionsAndBounds) {
    struct Case {
        const char* what;
        Bmp bmp;
        bool accepted;
    };
    // Width goes from 1 to 4096 and may not be negative, while a negative height of up to 4096
    // rows means top-down order. Run-length data needs 8-bit pixels in bottom-up order. Its length
    // cannot be worked out from the dimensions, so imageBytes states it and must fit in the file:
    // 40 of 40 passes, 41 does not. The default picture needs 48 bytes of pixels, so 47 is one too
    // few.
    const Case cases[] = {
        {"24-bit", {}, true},
        {"top-down rows", {.height = -3}, true},
        {"8-bit with a full palette", {.bits = 8}, true},
        {"4-bit with 3 colours", {.bits = 4, .coloursUsed = 3}, true},
        {"1-bit", {.bits = 1}, true},
        {"16-bit", {.bits = 16}, true},
        {"32-bit with bit fields after a small header", {.bits = 32, .compression = 3}, true},
        {"32-bit with a large header", {.infoSize = 124, .bits = 32}, true},
        {"the old small header", {.infoSize = 12, .bits = 8}, true},
        {"RLE8", {.bits = 8, .compression = 1, .pixelBytes = 40, .imageBytes = 40}, true},
        {"widest", {.width = 4096, .height = 1}, true},
        {"no width", {.width = 0}, false},
        {"too wide", {.width = 4097, .height = 1}, false},
        {"negative width", {.width = -5, .pixelBytes = 0}, false},
        {"too tall", {.width = 1, .height = 4097}, false},
        {"too tall, top-down", {.width = 1, .height = -4097}, false},
        {"the most negative height", {.width = 1, .height = INT_MIN, .pixelBytes = 4}, false},
        {"two planes", {.planes = 2}, false},
        {"2-bit", {.bits = 2}, false},
        {"32-bit in the old small header", {.infoSize = 12, .bits = 32}, false},
        {"JPEG inside", {.compression = 4}, false},
        {"RLE8 with 24-bit pixels", {.compression = 1, .imageBytes = 10}, false},
        {"RLE8 top-down", {.height = -3, .bits = 8, .compression = 1, .pixelBytes = 40, .imageBytes = 40}, false},
        {"RLE data running past the end", {.bits = 8, .compression = 1, .pixelBytes = 40, .imageBytes = 41}, false},
        {"more colours than the depth allows", {.bits = 8, .coloursUsed = 257}, false},
        {"pixel rows one byte short", {.pixelBytes = 47}, false},
        {"file size claiming more than the file", {.claimedSize = 1'000'000}, false},
        {"pixels starting inside the header", {.pixelsAt = 20}, false},
        {"pixels starting at the end of the file", {.pixelsAt = 100'000, .pixelBytes = 0}, false},
        {"an unknown header size", {.infoSize = 64}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(bitmapAcceptable(c.bmp.bytes()), c.accepted) << c.what;

    // Bit-field masks that the end of the file cuts off.
    Bytes noMasks = Bmp{.width = 1, .height = 1, .bits = 32, .compression = 3, .claimedSize = 0}.bytes();
    // Removes the three 4-byte masks, which start right after the 14 + 40 bytes of headers.
    noMasks.erase(noMasks.begin() + 54, noMasks.begin() + 66);
    // Byte 10 is the low byte of the pixel offset, which was 66. Now the pixels seem to follow the
    // header directly, and the 4 bytes left are too few for the masks.
    noMasks[10] = 54;
    EXPECT_FALSE(bitmapAcceptable(noMasks));
    Bytes notBmp = Bmp{}.bytes();
    notBmp[1] = 'A';
    EXPECT_FALSE(bitmapAcceptable(notBmp));
    // Without a file size to give it away, a file cut anywhere is still refused.
    const Bytes good = Bmp{.claimedSize = 0}.bytes();
    // Stops here if the whole file is refused, since the loop over shorter ones would then prove
    // nothing. It also shows that a stated size of 0 is accepted.
    ASSERT_TRUE(bitmapAcceptable(good));
    for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(bitmapAcceptable(std::span(good).first(n))) << n;
}

TEST(MediaCheck, ALargeFileIsRefusedUnreadAndAGoodOneIsReadWhole) {
    namespace fs = std::filesystem;
    // The process number keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("quobel-media-check-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto write = [&](const char* name, const Bytes& b) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return dir / name;
    };
    // The measured crash: 200 MB of 8-bit sound at 8 kHz, here sparse on the disk.
    const auto big =
        write("CHORD.WAV", Wave{.rate = 8000, .bits = 8, .dataClaim = 200'000'000, .dataPresent = 0}.bytes());
    // 44 bytes of header plus the claimed 200,000,000, so claim and file size agree and the
    // refusal comes from the size alone.
    fs::resize_file(big, 200'000'044);
    EXPECT_FALSE(readCheckedWave(big));
    const Bytes wave = Wave{}.bytes();
    // Compared with the bytes written, so a reader that drops or changes a byte would fail as
    // well.
    EXPECT_EQ(readCheckedWave(write("GOOD.WAV", wave)), wave);
    EXPECT_FALSE(readCheckedWave(write("BAD.WAV", Wave{.rate = 1}.bytes())));
    const Bytes bitmap = Bmp{}.bytes();
    EXPECT_EQ(readCheckedBitmap(write("GOOD.BMP", bitmap)), bitmap);
    EXPECT_FALSE(readCheckedBitmap(write("BAD.BMP", Bmp{.width = 5000, .height = 1}.bytes())));
    EXPECT_FALSE(readCheckedWave(dir / "MISSING.WAV"));
    // A folder exists but has no contents to read as a file; it must be refused like the missing
    // file and not throw.
    EXPECT_FALSE(readCheckedBitmap(dir));
    // Reached even after a failed EXPECT, which records the failure without leaving the test.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quobel
