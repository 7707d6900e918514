// The two sound channels, the loop mode and the lookup of media files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "state/GameData.h"
#include "state/Media.h"
#include "state/Sound.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

using test::VirtualPlatform;

// SetUp sets MEDIADIR before each test because GAMEDATA is global and one test below points it at
// folders that it deletes.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { GAMEDATA.MEDIADIR = test::mediaFolder(); }
    VirtualPlatform vp;
};

// SNDPLAY uses the System channel and WAVEPLAY the Wave channel. vp.sounds records the started
// sounds in order, so index 2 is the click that took over from the looping music.
TEST_F(SoundTest, ChannelsAreIndependentAndANewSoundReplacesTheOld) {
    SNDPLAY(mediaPath("\\LB03MH48.WAV"), MODE_LOOP);
    WAVEPLAY(mediaPath("\\chimes.WAV"), MODE_ONCE);
    EXPECT_TRUE(vp.soundPlaying(SoundChannel::System));
    EXPECT_TRUE(vp.soundPlaying(SoundChannel::Wave));
    SNDPLAY(mediaPath("\\2216S080.WAV"), MODE_ONCE);  // the click ends the music
    ASSERT_EQ(vp.sounds.size(), 3u);
    EXPECT_TRUE(vp.sounds[0].loop);
    EXPECT_EQ(vp.sounds[2].file, "2216S080.WAV");
    EXPECT_FALSE(vp.sounds[2].loop);
    vp.runFor(1);
    EXPECT_FALSE(vp.soundPlaying(SoundChannel::System));  // once, not looping any more
}

// No time passes between the two calls, so the chimes can't have run out by themselves: the failed
// lookup stops them. It adds no record either, which keeps the count at 1.
TEST_F(SoundTest, MissingFilePlaysNothingAndStopsTheChannel) {
    WAVEPLAY(mediaPath("\\chimes.WAV"), MODE_ONCE);
    WAVEPLAY(mediaPath("\\NOSUCH.WAV"), MODE_ONCE);
    EXPECT_EQ(vp.sounds.size(), 1u);
    EXPECT_FALSE(vp.soundPlaying(SoundChannel::Wave));
}

TEST_F(SoundTest, LoopingWaveplayReturnsOnlyAfterALaterOnceSound) {
    vp.soundLength = 0.3;
    // The callback has to be scheduled before the dispatch, because the looping WAVEPLAY returns
    // only when something ends the loop. The once sound does that by setting the loop mode back to
    // 0. With sounds of 0.3 seconds, CHORD.WAV has time for several restarts in the two seconds
    // before.
    vp.at(vp.now() + 2, [] { WAVEPLAY(mediaPath("\\TADA.WAV"), MODE_ONCE); });
    const double start = vp.now();
    Runtime::get().dispatch([] { WAVEPLAY(mediaPath("\\CHORD.WAV"), MODE_LOOP); });
    EXPECT_GE(vp.now(), start + 2);
    EXPECT_EQ(mciLoop(), 0);
    auto names = vp.soundNames(SoundChannel::Wave);
    EXPECT_EQ(names.back(), "TADA.WAV");
    EXPECT_GT(std::count(names.begin(), names.end(), "CHORD.WAV"), 2);  // restarted while looping
}

// Nothing is scheduled here to end a loop, so the call must return without waiting when there is
// no sound to repeat.
TEST_F(SoundTest, LoopingWaveplayOnAMissingFileReturnsAtOnce) {
    const double start = vp.now();
    Runtime::get().dispatch([] { WAVEPLAY(mediaPath("\\NOSUCH.WAV"), MODE_LOOP); });
    EXPECT_DOUBLE_EQ(vp.now(), start);
}

// The sounds remember where a name was found: never for another folder, and never that a
// file was missing.
TEST_F(SoundTest, AFileFoundInOneFolderIsNeverPlayedForAnotherAndAMissingOneIsLookedForAgain) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("quobel-media-kept-" + std::to_string(::getpid()));
    for (const char* dir : {"a", "b", "c"}) fs::create_directories(root / dir);
    // The same name is spelled differently in each folder. Since lookup ignores case and the
    // record keeps the spelling on disk, the name heard tells which folder the file came from.
    std::ofstream(root / "a" / "chimes.WAV").put('x');
    std::ofstream(root / "b" / "CHIMES.wav").put('x');
    auto heard = [&](const char* dir) {
        GAMEDATA.MEDIADIR = (root / dir).string();
        // Old records are dropped first, so an empty list means that this very call played
        // nothing.
        vp.clearRecords();
        WAVEPLAY(mediaPath("\\chimes.WAV"), MODE_ONCE);
        return vp.sounds.empty() ? std::string("silence") : vp.sounds.back().file;
    };
    EXPECT_EQ(heard("a"), "chimes.WAV");
    EXPECT_EQ(heard("b"), "CHIMES.wav");
    EXPECT_EQ(heard("c"), "silence");
    EXPECT_EQ(heard("a"), "chimes.WAV");
    // The lookup in "c" has already failed once; the file created now must still be found.
    std::ofstream(root / "c" / "Chimes.wav").put('x');
    EXPECT_EQ(heard("c"), "Chimes.wav");
    fs::remove_all(root);
}

TEST(Media, FoundWithoutRegardToCaseInsideItsFolderWhateverTheFolderIsCalled) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("quobel-media-names-" + std::to_string(::getpid()));
    struct Case {
        std::string literal;
        bool found;
    };
    // A literal must begin with a backslash, and backslashes separate its parts. Empty parts,
    // "..", a forward slash, a trailing separator and a bare folder find nothing, and "*" is no
    // wildcard. The last case passes its length, 12, so that the string keeps the zero byte and
    // the "x" after it; without the length it would end at the zero byte and be a valid name.
    const Case cases[] = {
        {"\\OUMN2.WAV", true},
        {"\\oumn2.wav", true},
        {"\\Oumn2.Wav", true},
        {"\\sub\\INNER.WAV", true},
        {"\\..\\etc", false},
        {"\\sub", false},
        {"\\missing.wav", false},
        {"\\*.WAV", false},
        {"\\OUMN2.WAV\\", false},
        {"\\a/../OUMN2.WAV", false},
        {"\\sub\\\\INNER.WAV", false},
        {"OUMN2.WAV", false},
        {"\\", false},
        {"", false},
        {std::string("\\OUMN2.WAV\0x", 12), false},
    };
    // The folder is a path as it stands: a backslash in its name is no separator.
    for (const std::string name : {"plain", "a\\b", "ends\\", "\\starts", "空 白*?[x]'\""}) {
        const fs::path dir = root / name;
        fs::create_directories(dir / "sub");
        std::ofstream(dir / "OUMN2.WAV").put('x');
        std::ofstream(dir / "sub" / "inner.wav").put('x');
        const std::string folder = dir.string();
        for (const auto& c : cases)
            EXPECT_EQ(resolveMedia(folder, c.literal).has_value(), c.found) << folder << " " << c.literal;
        // The result carries the spelling found on disk, not the one asked for.
        EXPECT_EQ(resolveMedia(folder, "\\oumn2.wav"), dir / "OUMN2.WAV") << folder;
    }
    EXPECT_FALSE(resolveMedia("", "\\OUMN2.WAV"));
    fs::remove_all(root);
}

// Values set beforehand must be overwritten, so TLIMIT goes from 9 back to 3 and KAISU3 from 4
// back to 1. The accessors take stage numbers 1 to 5, and stime(n) returns a reference: writing
// through stime(2) changes STIME2 itself.
TEST(GameDataTest, DefaultsAndStageRecordsByNumber) {
    GameData g;
    g.TLIMIT = 9;
    g.KAISU3 = 4;
    g.setDefaults();
    EXPECT_EQ(g.TLIMIT, 3);
    EXPECT_EQ(g.EBIAS, -30);
    EXPECT_EQ(g.GLEVEL, 2);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(g.clear(n), 0);
        EXPECT_EQ(g.kaisu(n), 1);
        EXPECT_EQ(g.stime(n), 0);
    }
    g.stime(2) = 77;
    EXPECT_EQ(g.STIME2, 77);
}

}  // namespace
}  // namespace quobel
