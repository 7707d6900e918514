// The mixer behind the platform: the silent fallback, decoded sounds kept for the run, and
// checked media files, on the game's own media.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <QImage>
#include <cstdlib>
#include <fstream>

#include "QtFixture.h"
#include "qt/ModelView.h"
#include "qt/SoundPlayer.h"
#include "state/MediaCheck.h"
#include "state/Window.h"

namespace quobel {
namespace {

namespace fs = std::filesystem;

const fs::path kMedia = QUOBEL_MEDIA_DIR;

// A scratch folder, removed at the end of the test.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("quobel-player-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
    fs::path copy(const char* from, const char* to) {
        fs::copy_file(kMedia / from, dir / to, fs::copy_options::overwrite_existing);
        return dir / to;
    }
};

// Runs `f` with stderr sent to a file and returns what was written there.
template <class F>
std::string stderrOf(F f) {
    const fs::path log = fs::temp_directory_path() / ("quobel-stderr-" + std::to_string(::getpid()));
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    f();
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(log);
    return text;
}

TEST(SoundPlayer, OpensSilentlyWhateverDriverIsAskedFor) {
    // A driver that does not exist, and ALSA, which on a machine without a card fails
    // after printing a page of errors.
    for (const char* driver : {"nonexistent", "alsa"}) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        const std::string printed = stderrOf([&] {
            SoundPlayer player;
            EXPECT_TRUE(player.open()) << driver;
            EXPECT_TRUE(player.play(0, kMedia / "chimes.WAV", false)) << driver;
            EXPECT_TRUE(player.playing(0)) << driver;
        });
        EXPECT_EQ(printed, "") << driver;
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SoundPlayer, EveryOwnSoundPlays) {
    SoundPlayer player;
    ASSERT_TRUE(player.open());
    int waves = 0;
    for (const auto& entry : fs::directory_iterator(kMedia)) {
        std::string ext = entry.path().extension().string();
        for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ext != ".WAV") continue;
        ++waves;
        EXPECT_TRUE(player.play(1, entry.path(), false)) << entry.path();
    }
    EXPECT_EQ(waves, 27);  // "\oumn2.wav" and "\OUMN2.WAV" name one file
}

TEST(SoundPlayer, ASoundIsDecodedOnceAndARefusedOneStaysSilent) {
    Scratch s;
    SoundPlayer player;
    ASSERT_TRUE(player.open());
    const fs::path kept = s.copy("chimes.WAV", "KEPT.WAV");
    ASSERT_TRUE(player.play(0, kept, true));
    ASSERT_TRUE(player.play(1, kept, false));  // one chunk on both channels
    fs::remove(kept);
    player.stop(0);
    EXPECT_TRUE(player.playing(1));            // stopping one channel frees nothing the other plays
    EXPECT_TRUE(player.play(0, kept, false));  // from memory: the file is gone

    // A file claiming a 1 Hz rate, which the mixer would blow up to 176 MB.
    const fs::path odd = s.copy("chimes.WAV", "ODD.WAV");
    {
        std::fstream f(odd, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(24);
        const char rate1Hz[4] = {1, 0, 0, 0};
        f.write(rate1Hz, 4);
    }
    EXPECT_FALSE(player.play(1, odd, false));
    EXPECT_FALSE(player.playing(1));
    s.copy("chimes.WAV", "ODD.WAV");
    EXPECT_FALSE(player.play(1, odd, false));  // refused once, refused for the run
}

class Backgrounds : public QtFixture {};

TEST_F(Backgrounds, ABitmapIsDrawnAndARefusedOneLeavesThePlainBackground) {
    Scratch s;
    const fs::path wide = s.copy("SORA.BMP", "WIDE.BMP");
    {
        // 5000 pixels wide: too wide to be a background.
        std::fstream f(wide, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(18);
        const char width[4] = {char(0x88), char(0x13), 0, 0};
        f.write(width, 4);
    }
    for (const char* name : {"SORA.BMP", "FORM5.BMP"}) {
        const QImage expected(QString::fromStdString((kMedia / name).string()));
        ASSERT_FALSE(expected.isNull()) << name;
        for (const fs::path& file : {kMedia / name, wide}) {
            Window w("bitmap", 9600, 6900, 9600, 6900);
            w.backColor = colors::kBlack;
            w.backgroundFile = file.string();
            ModelView view(w);
            const QImage img = view.grab().toImage();
            const QColor drawn = file == wide ? QColor(Qt::black) : QColor(expected.pixel(100, 100));
            EXPECT_EQ(QColor(img.pixel(100, 100)).name().toStdString(), drawn.name().toStdString()) << file;
        }
    }
}

}  // namespace
}  // namespace quobel
