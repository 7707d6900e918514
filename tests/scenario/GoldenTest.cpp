// Whole runs of stages 1 to 3 on the virtual clock with every draw, press and answer
// scripted: the sounds, the questions with the board each found, and the records are the
// run's signature, compared with goldens taken from the game as it plays today. A change
// of behaviour prints a diff and the new record as a literal, to paste once it is meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/StageWindow.h"
#include "support/OpenStage.h"
#include "stages/Stage2Window.h"
#include "stages/Stage3Window.h"
#include "state/GameData.h"
#include "support/Golden.h"
#include "support/VirtualPlatform.h"

namespace quobel::test {
namespace {

constexpr double kSpawn = 0.0;      // a = 1: a new enemy at any bias
constexpr double kNoSpawn = 0.995;  // a = 100: none at any bias
constexpr double kRight = 0.2, kLeft = 0.7;  // a draw of the sea current

// A scripted run: presses go in only through the controls, time only through the clock.
class ScriptedRun {
public:
    explicit ScriptedRun(int stage) : stage_(stage) {
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = mediaFolder();
        start_ = vp.now();
        vp.answerer = [this](const std::string& text, const std::string& title) { return answer(text, title); };
    }

    void open() { window_ = openStage(stage_); }
    StageWindow& w() { return *window_; }
    // Until the clock runs, or the program ends.
    void intro() {
        for (int i = 0; i < 1000 && window_ && w().TMODE != TMODE_CLOCK && !Runtime::get().ending(); ++i)
            vp.runFor(0.1);
        drawsUsed();
    }

    // The draws of one enemies' phase's spawner, with a new enemy in the listed columns only.
    // Stage 3 draws for every column first and uses the draw only in whipped columns, then
    // draws again for each calm column.
    void spawns(const std::vector<int>& columns) {
        auto listed = [&](int x) { return std::find(columns.begin(), columns.end(), x) != columns.end(); };
        const auto* desert = dynamic_cast<const Stage3Window*>(&w());
        auto whipped = [&](int x) { return desert && desert->MUCHILVL[static_cast<size_t>(x)] != 0; };
        for (int x = 0; x < kBoardColumns; ++x) vp.queueDraw(listed(x) && (!desert || whipped(x)) ? kSpawn : kNoSpawn);
        if (!desert) return;
        for (int x = 0; x < kBoardColumns; ++x)
            if (!whipped(x)) vp.queueDraw(listed(x) ? kSpawn : kNoSpawn);
    }
    // The intro's eleven phases, with the spawns of some and the current drawn before some.
    void intro(const std::map<int, std::vector<int>>& spawnsByPhase, const std::map<int, double>& currents = {}) {
        for (int phase = 1; phase <= kIntroPhases; ++phase) {
            if (auto c = currents.find(phase); c != currents.end()) vp.queueDraw(c->second);
            auto sp = spawnsByPhase.find(phase);
            spawns(sp != spawnsByPhase.end() ? sp->second : std::vector<int>{});
        }
        intro();
    }
    void currentDraw(double d) { vp.queueDraw(d); }
    void answers(std::initializer_list<bool> a) { answers_.insert(answers_.end(), a); }

    // Each press uses up the draws queued for it and no more: a miscounted script shows
    // here, not as a quietly different run. (Only the intro's roulette draws unscripted.)
    void cell(int row, int column, int button = kLeftButton) {
        const int before = vp.unscriptedDraws;
        vp.press(w(), "Image1", row * kBoardColumns + column, button);
        drawsUsed(before);
    }
    void emblem(int slot) {
        const int before = vp.unscriptedDraws;
        vp.press(w(), "Image2", slot, kLeftButton);
        drawsUsed(before);
    }
    void pass() { cell(w().JBNY, w().JBNX, kRightButton); }
    void badge() { vp.press(w(), "NLVL"); }
    void drawsUsed(int unscriptedBefore = -1) {
        EXPECT_EQ(vp.queuedDraws(), 0u) << "scripted draws left at " << vp.now() - start_;
        if (unscriptedBefore >= 0) {
            EXPECT_EQ(vp.unscriptedDraws, unscriptedBefore) << "draws beyond the script at " << vp.now() - start_;
        }
    }

    // Sounds and questions in the order they came, then how the run ended and the records.
    std::string record() const {
        std::string out;
        size_t q = 0;
        for (size_t i = 0; i <= vp.sounds.size(); ++i) {
            for (; q < asked_.size() && asked_[q].afterSounds == i; ++q) out += asked_[q].text;
            if (i == vp.sounds.size()) break;
            const PlayedSound& s = vp.sounds[i];
            out += line("%7.2f %-6s %s%s", s.at - start_, s.channel == SoundChannel::System ? "system" : "wave",
                        s.file.c_str(), s.loop ? " loop" : "");
        }
        if (Runtime::get().ending()) out += "the program ended\n";
        else if (const StageWindow* s = Runtime::get().find<StageWindow>()) out += "open:\n" + state(*s);
        out += "records:\n";
        for (int n = 1; n <= 5; ++n)
            out += line("  stage %d: CLEAR %d STIME %d KAISU %d", n, GAMEDATA.clear(n), GAMEDATA.stime(n),
                        GAMEDATA.kaisu(n));
        return out;
    }

    VirtualPlatform vp;

private:
    template <class... A>
    static std::string line(const char* format, A... args) {
        char text[160];
        std::snprintf(text, sizeof text, format, args...);
        return std::string(text) + "\n";
    }

    bool answer(const std::string& text, const std::string& title) {
        const bool yes = !answers_.empty() && answers_.front();
        if (answers_.empty()) ADD_FAILURE() << "unscripted question: " << text << " / " << title;
        else answers_.pop_front();
        std::string entry = line("%7.2f %s %s -> %s", vp.now() - start_, title.c_str(), text.c_str(), yes ? "yes" : "no");
        if (const StageWindow* s = Runtime::get().find<StageWindow>()) entry += state(*s);
        asked_.push_back({vp.sounds.size(), entry});
        return yes;
    }

    static std::string state(const StageWindow& s) {
        std::string out = line("  stage %d TURN %d ELAPSED %d SLEEPUSE %d SLEEPMAX %d", s.stage(), s.TURN, s.ELAPSED,
                               s.SLEEPUSE, s.SLEEPMAX);
        if (auto* sea = dynamic_cast<const Stage2Window*>(&s)) out += line("  HOUKOU %d", sea->HOUKOU);
        if (auto* desert = dynamic_cast<const Stage3Window*>(&s)) {
            out += "  MUCHILVL";
            for (int16_t level : desert->MUCHILVL) out += " " + std::to_string(level);
            out += "\n";
        }
        return out + s.BAN.dump();
    }

    int stage_;
    double start_;
    WindowHandle<StageWindow> window_;
    std::deque<bool> answers_;
    struct Asked {
        size_t afterSounds;
        std::string text;
    };
    std::vector<Asked> asked_;
};

// Stage 1: the own cell cycles the emblems, moves of every kind, a whistle, passes, a push,
// promotions taken and declined, the refill, and a clear answered yes; the close box of
// stage 2 ends the program.
constexpr std::string_view kStageOne = R"golden(
   2.00 wave   CHORD.WAV
   3.00 wave   CHORD.WAV
   4.00 wave   CHORD.WAV
   5.00 wave   CHORD.WAV
   6.00 wave   CHORD.WAV
   7.00 wave   CHORD.WAV
   8.00 wave   CHORD.WAV
   9.00 wave   CHORD.WAV
  10.00 wave   CHORD.WAV
  11.00 wave   CHORD.WAV
  12.00 wave   CHORD.WAV
  13.00 wave   sound10.WAV
  16.00 wave   chimes.WAV
  16.00 wave   chimes.WAV
  16.00 wave   chimes.WAV
  17.00 wave   CHORD.WAV
  18.00 wave   HIKARU2.WAV
  20.00 wave   CHORD.WAV
  22.00 wave   CHORD.WAV
  24.00 wave   CHORD.WAV
  26.00 wave   CHORD.WAV
  28.00 system HITUJI.WAV
  29.00 wave   RETREAT.WAV
  30.00 wave   CHORD.WAV
  31.00 wave   chimes.WAV
  32.00 wave   CHORD.WAV
  33.00 wave   chimes.WAV
  34.00 wave   CHORD.WAV
  35.00 wave   chimes.WAV
  35.00 QUOBEL-ZONE クラスチェンジしますか？ -> yes
  stage 1 TURN 9 ELAPSED 19 SLEEPUSE 1 SLEEPMAX 1
......B......
.............
...e.........
.............
.............
......P......
.............
.............
.e...........
.............
..........e..
.............
..e..........
.............
  35.00 wave   sound14.WAV
  41.00 wave   CHORD.WAV
  42.00 wave   chimes.WAV
  43.00 wave   CHORD.WAV
  44.00 wave   chimes.WAV
  45.00 wave   CHORD.WAV
  46.00 wave   chimes.WAV
  46.00 QUOBEL-ZONE クラスチェンジしますか？ -> no
  stage 1 TURN 12 ELAPSED 25 SLEEPUSE 1 SLEEPMAX 1
......B......
.............
......P......
.............
.............
...e.........
.............
.............
.............
.............
.............
.e...........
.............
..........e..
  47.00 wave   CHORD.WAV
  48.00 wave   chimes.WAV
  48.00 QUOBEL-ZONE クラスチェンジしますか？ -> yes
  stage 1 TURN 13 ELAPSED 27 SLEEPUSE 1 SLEEPMAX 1
......B......
.............
.............
.......P.....
.............
.............
...e.........
.............
.............
.............
.............
.............
.e...........
.............
  48.00 wave   sound14.WAV
  54.00 wave   CHORD.WAV
  55.00 wave   2216S066.WAV
  55.00 wave   chimes.WAV
  55.00 wave   TADA.WAV
  57.00 ＧＡＭＥクリア！ 次に進みますか？ -> yes
  stage 1 TURN 14 ELAPSED 31 SLEEPUSE 1 SLEEPMAX 2
......BP.....
.............
.............
.............
.............
.............
.............
...e.........
.............
.............
.............
.............
.............
.e...........
the program ended
records:
  stage 1: CLEAR 1 STIME 31 KAISU 1
  stage 2: CLEAR 0 STIME 0 KAISU 1
  stage 3: CLEAR 0 STIME 0 KAISU 1
  stage 4: CLEAR 0 STIME 0 KAISU 1
  stage 5: CLEAR 0 STIME 0 KAISU 1
)golden";

TEST(Golden, StageOneFromIntroToClear) {
    ScriptedRun r(1);
    r.open();
    // An enemy born in phase k of eleven stands on row 12 - k when play starts.
    r.intro({{1, {4}}, {2, {8}}, {5, {5}}, {8, {2}}, {10, {10}}});
    r.cell(13, 6);
    r.cell(13, 6);
    r.emblem(5);
    r.spawns({1});
    r.cell(12, 5);
    r.cell(8, 5);  // the whistle
    for (int i = 0; i < 5; ++i) {
        r.spawns({});
        r.pass();  // the enemy of column 5 comes down and pushes in the last
    }
    r.emblem(6);
    r.spawns({3});
    r.cell(11, 6);
    r.emblem(7);
    r.spawns({});
    r.cell(8, 6);
    r.emblem(2);
    r.spawns({});
    r.answers({true});
    r.cell(5, 6);
    r.emblem(4);
    r.spawns({});
    r.cell(4, 6);
    r.emblem(1);
    r.spawns({});
    r.cell(3, 6);
    r.emblem(8);
    r.spawns({});
    r.answers({false});
    r.cell(2, 6);
    r.emblem(3);  // the last emblem: the refill
    r.spawns({});
    r.answers({true});
    r.cell(3, 7);
    r.emblem(2);  // the dragon
    r.answers({true});
    r.cell(0, 7);
    r.vp.closeBox(*Runtime::get().find<StageWindow>());
    expectGolden("kStageOne", r.record(), kStageOne);
}

// Stage 2: the current turned in the intro and at a turn end by draws, a whistle, two
// diagonal pushes, the push off the board answered yes, then a change bought from the
// boss and the quit question.
constexpr std::string_view kStageTwo = R"golden(
   2.00 wave   UMI2.WAV
   3.00 wave   UMI2.WAV
   4.00 wave   UMI2.WAV
   5.00 wave   UMI2.WAV
   6.00 wave   UMI2.WAV
   7.00 wave   UMI2.WAV
   8.00 wave   UMI2.WAV
   9.00 wave   UMI2.WAV
  10.00 wave   UMI2.WAV
  11.00 wave   UMI2.WAV
  12.00 wave   UMI2.WAV
  13.00 wave   sound10.WAV
  16.00 wave   chimes.WAV
  17.00 wave   UMI2.WAV
  18.00 wave   HIKARU2.WAV
  19.00 wave   chimes.WAV
  20.00 wave   UMI2.WAV
  21.00 wave   chimes.WAV
  22.00 wave   SAME1.WAV
  23.00 wave   RETREAT.WAV
  24.00 wave   UMI2.WAV
  26.00 wave   SAME1.WAV
  27.00 wave   RETREAT.WAV
  28.00 wave   UMI2.WAV
  30.00 wave   sound04.WAV
  30.00 GAMEOVER もう一度やりますか？ -> yes
  stage 2 TURN 5 ELAPSED 14 SLEEPUSE 1 SLEEPMAX 1
  HOUKOU 2
......B......
.............
.............
......e......
.............
.............
.............
.e...........
.............
.............
.......e.....
.............
..e..........
.P...........
  30.10 wave   UMI2.WAV
  31.10 wave   UMI2.WAV
  32.10 wave   UMI2.WAV
  33.10 wave   UMI2.WAV
  34.10 wave   UMI2.WAV
  35.10 wave   UMI2.WAV
  36.10 wave   UMI2.WAV
  37.10 wave   UMI2.WAV
  38.10 wave   UMI2.WAV
  39.10 wave   UMI2.WAV
  40.10 wave   UMI2.WAV
  41.00 wave   sound10.WAV
  44.00 wave   HIKARU2.WAV
  45.00 wave   chimes.WAV
  46.00 wave   UMI2.WAV
  47.00 GAME終了 ゲームを終了しますか？ -> yes
  stage 2 TURN 2 ELAPSED 3 SLEEPUSE 1 SLEEPMAX 1
  HOUKOU 1
......B......
.............
.............
.............
.............
.............
.e...........
.............
.............
.............
.............
.e.....e.....
.......P.....
.............
the program ended
records:
  stage 1: CLEAR 0 STIME 0 KAISU 1
  stage 2: CLEAR 0 STIME 0 KAISU 2
  stage 3: CLEAR 0 STIME 0 KAISU 1
  stage 4: CLEAR 0 STIME 0 KAISU 1
  stage 5: CLEAR 0 STIME 0 KAISU 1
)golden";

TEST(Golden, StageTwoWithTheCurrentTurnedByDrawAndBought) {
    ScriptedRun r(2);
    r.open();
    // The first two phases only count; a repeat keeps every later phase drawing.
    r.intro({{1, {4}}, {3, {9}}, {6, {1}}, {9, {11}}},
            {{3, kLeft}, {4, kRight}, {7, kRight}, {8, kRight}, {9, kRight}, {10, kRight}, {11, kRight}});
    r.emblem(4);
    r.spawns({});
    r.currentDraw(kRight);
    r.cell(12, 6);
    r.cell(10, 4);  // the whistle
    r.emblem(1);
    r.spawns({7});
    r.currentDraw(kLeft);
    r.cell(11, 5);
    r.emblem(2);
    r.spawns({});
    r.cell(11, 3);  // where the next shark lands
    r.spawns({});
    r.pass();
    r.answers({true});
    r.pass();  // pushed off the bottom row before the spawner runs
    std::map<int, double> left;
    for (int phase = 3; phase <= kIntroPhases; ++phase) left[phase] = kLeft;
    r.intro({{2, {3, 10}}, {7, {5}}}, left);
    r.cell(0, 6);  // the boss
    r.emblem(5);
    r.spawns({});
    r.cell(12, 7);
    r.answers({true});
    r.badge();
    expectGolden("kStageTwo", r.record(), kStageTwo);
}

// Stage 3: a push whips its column, the whipped column walks twice and spawns, the whistle
// calms it on row 1, and a push off the board answered no ends the program.
constexpr std::string_view kStageThree = R"golden(
   2.00 wave   OUMN2.WAV
   3.00 wave   OUMN2.WAV
   4.00 wave   OUMN2.WAV
   5.00 wave   OUMN2.WAV
   6.00 wave   OUMN2.WAV
   7.00 wave   OUMN2.WAV
   8.00 wave   OUMN2.WAV
   9.00 wave   OUMN2.WAV
  10.00 wave   OUMN2.WAV
  11.00 wave   OUMN2.WAV
  12.00 wave   OUMN2.WAV
  13.00 wave   sound10.WAV
  16.00 wave   chimes.WAV
  17.00 system oumn10.WAV
  18.00 wave   OUMN1.WAV
  19.00 wave   OUMN2.WAV
  21.00 wave   oumn8.WAV
  22.00 wave   chimes.WAV
  23.00 wave   OUMN2.WAV
  24.00 wave   OUMN2.WAV
  25.00 wave   OUMN2.WAV
  26.00 wave   HIKARU2.WAV
  27.00 wave   chimes.WAV
  28.00 wave   OUMN2.WAV
  30.00 wave   OUMN2.WAV
  32.00 wave   sound04.WAV
  32.00 GAMEOVER もう一度やりますか？ -> no
  stage 3 TURN 5 ELAPSED 8 SLEEPUSE 1 SLEEPMAX 1
  MUCHILVL 0 0 0 0 0 0 0 0 0 0 0 0 0
......B......
.............
..........e..
.............
.....e.......
.............
.............
.............
.............
.............
...e.........
.............
........e....
........P....
the program ended
records:
  stage 1: CLEAR 0 STIME 0 KAISU 1
  stage 2: CLEAR 0 STIME 0 KAISU 1
  stage 3: CLEAR 0 STIME 0 KAISU 1
  stage 4: CLEAR 0 STIME 0 KAISU 1
  stage 5: CLEAR 0 STIME 0 KAISU 1
)golden";

TEST(Golden, StageThreeWithAWhipAndTheCalmingWhistle) {
    ScriptedRun r(3);
    r.open();
    r.intro({{1, {5}}, {4, {8}}, {7, {3}}});
    r.emblem(1);
    r.spawns({});
    r.cell(12, 5);
    r.emblem(4);
    r.spawns({5});
    r.cell(13, 6);
    r.cell(1, 5);  // the whistle
    r.emblem(2);
    r.spawns({10});
    r.cell(13, 8);
    r.spawns({});
    r.pass();
    r.answers({false});
    r.pass();
    expectGolden("kStageThree", r.record(), kStageThree);
}

}  // namespace
}  // namespace quobel::test
