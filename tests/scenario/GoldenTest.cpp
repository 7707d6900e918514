// Whole runs of the five stages on the virtual clock with every draw, press and answer
// scripted: the sounds, the questions and chosen moments with the board each found, and the
// records are the run's signature, compared with goldens taken from the game as it plays
// today. A change of behaviour prints a diff and the new record as a literal, to paste once
// it is meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/StageWindow.h"
#include "frontend/Finale.h"
#include "stages/Stage2Window.h"
#include "stages/Stage3Window.h"
#include "stages/Stage4Window.h"
#include "stages/Stage5Window.h"
#include "state/GameData.h"
#include "support/Golden.h"
#include "support/OpenStage.h"
#include "support/VirtualPlatform.h"

namespace quobel::test {
namespace {

constexpr double kSpawn = 0.0;               // a = 1: a new enemy at any bias
constexpr double kNoSpawn = 0.995;           // a = 100: none at any bias
constexpr double kRight = 0.2, kLeft = 0.7;  // a draw of the sea current
// Draws of the boss's next technique: Int(4 d + 1) chooses it.
constexpr double kRain = 0.0, kDeadLine = 0.25, kKaos = 0.5, kGalaxy = 0.75;
constexpr double kNoTechnique = -1;           // a phase that continues a technique or rests: no draw
constexpr int kFinaleAwardCell = 7 * 13 + 6;  // the finale's centre, where the award shows
// The draw that lays a trap on tower cell k.
constexpr double drawOn(int k) { return (k + 0.5) / kTowerCells; }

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
    // One second of the throne room: its tick, with the draw of a new technique (or none)
    // and, for the techniques that rain, the columns that get a new enemy.
    void technique(double choice = kNoTechnique) {
        if (choice != kNoTechnique) vp.queueDraw(choice);
        second();
    }
    void technique(double choice, const std::vector<int>& rain) {
        vp.queueDraw(choice);
        spawns(rain);
        second();
    }
    // A technique's later phase that rains.
    void raining(const std::vector<int>& rain) {
        spawns(rain);
        second();
    }
    void second() {
        const int before = vp.unscriptedDraws;
        wait(1);
        drawsUsed(before);
    }
    void answers(std::initializer_list<bool> a) { answers_.insert(answers_.end(), a); }

    // Each press uses up the draws queued for it and no more: a miscounted script shows
    // here, not as a quietly different run. (Only the intro's roulette draws unscripted.)
    void cell(int row, int column, int button = kLeftButton) {
        const int before = vp.unscriptedDraws;
        vp.press(w(), "Image1", row * w().BAN.columns() + column, button);
        drawsUsed(before);
    }
    void emblem(int slot) {
        const int before = vp.unscriptedDraws;
        vp.press(w(), "Image2", slot, kLeftButton);
        drawsUsed(before);
    }
    void pass() { cell(w().JBNY, w().JBNX, kRightButton); }
    void badge() { vp.press(w(), "NLVL"); }
    // Runs the clock on, with the presses and ticks that fall due.
    void wait(double seconds) { vp.runFor(seconds); }
    // The state of the open stage window at this point of the run, under a heading.
    void note(const std::string& heading) {
        std::string entry = line("%7.2f %s", vp.now() - start_, heading.c_str());
        if (const StageWindow* s = Runtime::get().find<StageWindow>())
            entry += state(*s);
        else if (Finale* f = Runtime::get().find<Finale>())
            entry += finaleState(*f);
        asked_.push_back({vp.sounds.size(), entry});
    }
    // A click on a control of the finale.
    void finale(const char* name, int index = -1) {
        Finale* f = Runtime::get().find<Finale>();
        ASSERT_NE(f, nullptr);
        vp.press(*f, name, index);
    }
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
        if (Runtime::get().ending())
            out += "the program ended\n";
        else if (const StageWindow* s = Runtime::get().find<StageWindow>())
            out += "open:\n" + state(*s);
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
        if (answers_.empty())
            ADD_FAILURE() << "unscripted question: " << text << " / " << title;
        else
            answers_.pop_front();
        std::string entry =
            line("%7.2f %s %s -> %s", vp.now() - start_, title.c_str(), text.c_str(), yes ? "yes" : "no");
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
        if (auto* tower = dynamic_cast<const Stage4Window*>(&s)) return out + towerState(*tower);
        if (auto* throne = dynamic_cast<const Stage5Window*>(&s)) return out + throneState(*throne);
        return out + s.BAN.dump();
    }

    // The finale's records and its award cell.
    static std::string finaleState(Finale& f) {
        std::string out = "  finale";
        for (int n = 1; n <= 5; ++n) out += " " + f.ctl("LSTIME", n).caption + "/" + f.ctl("LKAISU", n).caption;
        const Picture& award = f.at(f.cellControl(kFinaleAwardCell)).picture;
        return out + line("\n  award %s, The End %s", award.empty() ? "-" : award.name.c_str(),
                          f.ctl("Label15").visible ? "shown" : "hidden");
    }

    // The floor, the tries of every floor, and row by row the board, the floor's tile types
    // and the pictures its tile boxes show.
    static std::string towerState(const Stage4Window& s) {
        std::string out = line("  FLOOR %d KOMAIDX %d NIDX %d LTRY %s", s.tower.FLOOR, s.KOMAIDX, s.NIDX,
                               s.at(s.control("LTRY")).caption.c_str());
        out += "  TRYCNT";
        for (int f = 1; f <= kTopFloor; ++f) out += " " + std::to_string(s.tower.TRYCNT[static_cast<size_t>(f)]);
        out += "\n";
        const std::string boardText = s.BAN.dump(), typesText = s.tower.dump(s.tower.FLOOR);
        const auto board = goldenLines(boardText);
        const auto types = goldenLines(typesText);
        for (int y = 0; y < kTowerSide; ++y) {
            std::string tiles, cells;
            for (int x = 0; x < kTowerSide; ++x) {
                const int k = y * kTowerSide + x;
                tiles += tileLetter(s.at(s.control("YUKA", k)).picture);
                const Picture& p = s.at(s.cellControl(k)).picture;
                cells += " " + (p.empty() ? std::string("-") : p.name);
            }
            out += std::string(board[static_cast<size_t>(y)]) + " " + std::string(types[static_cast<size_t>(y)]) + " " +
                   tiles + cells + "\n";
        }
        int stairs = 0;
        for (int i = 0; i < 5; ++i) stairs += s.at(s.control("KAIDAN", i)).visible;
        return out + line("  KAIDAN shown %d, background '%s'", stairs,
                          std::filesystem::path(s.backgroundFile).filename().string().c_str());
    }
    static char tileLetter(const Picture& p) {
        static const std::map<std::string, char> letters = {{"YUKA1", '1'}, {"YUKA2", '2'},   {"YUKA3", '3'},
                                                            {"YUKA4", '4'}, {"KAIDAN1", 'S'}, {"ANA1", 'O'}};
        auto it = letters.find(p.name);
        return p.empty() ? '-' : it == letters.end() ? '?' : it->second;
    }

    // The emblem in use, the technique engine, LWAZA, and each throne box: taken or not, its
    // picture and its colour.
    static std::string throneState(const Stage5Window& s) {
        const Control& lwaza = s.at(s.control("LWAZA"));
        std::string out =
            line("  KOMAIDX %d NIDX %d TKOMAALL %d WAZANO %d WAZASTEP %d WAZAWAIT %d LWAZA '%s'", s.KOMAIDX, s.NIDX,
                 s.TKOMAALL, s.waza.WAZANO, s.waza.WAZASTEP, s.waza.WAZAWAIT, lwaza.caption.c_str());
        // Slot: taken or not, the box's picture (Kn: KOMAn) and its colour.
        out += "  slots";
        for (int i = 0; i < kThroneSlotCount; ++i) {
            const Control& box = s.at(s.control("TKOMA", i));
            const std::string picture = box.picture.empty()                      ? "-"
                                        : box.picture.name.rfind("KOMA", 0) == 0 ? "K" + box.picture.name.substr(4)
                                                                                 : box.picture.name;
            out += " " + std::to_string(i) + ":" + std::to_string(s.TKOMAPOS[static_cast<size_t>(i)].TGET) + "," +
                   picture + "," + colourName(box.backColor);
        }
        out += "\n" + line("  back %s, background '%s'", colourName(s.backColor).c_str(),
                           std::filesystem::path(s.backgroundFile).filename().string().c_str());
        if (s.TMODE == TMODE_ENDING || s.TMODE == TMODE_CLEAR) {
            out += "  box places";
            for (int i = 0; i < kThroneSlotCount; ++i) {
                const Control& box = s.at(s.control("TKOMA", i));
                out += " " + std::to_string(box.left) + "," + std::to_string(box.top);
            }
            out += "\n";
        }
        // The board by the cells' codes: a technique's enemies by its number, the boss resting
        // (B) or casting (C), the player by its kind.
        for (int y = 0; y < s.BAN.rows(); ++y) {
            std::string codes;
            for (int x = 0; x < s.BAN.columns(); ++x) codes += codeLetter(s.BAN(x, y, ZKOMA), s.BAN(x, y, ZCHR));
            out += codes + "\n";
        }
        return out;
    }
    static std::string colourName(Color c) {
        switch (c) {
            case colors::kBlack: return "black";
            case colors::kGrey: return "grey";
            case colors::kYellow: return "yellow";
            case colors::kWhite: return "white";
            default: return line("%06X", c).substr(0, 6);
        }
    }
    static char codeLetter(int16_t who, int16_t code) {
        if (who == KOMA_UO)
            return code >= chr::UO && code <= chr::UO_304 ? static_cast<char>('0' + code - chr::UO) : '?';
        if (who == KOMA_BSS) return code == chr::BSS ? 'B' : code == chr::BSS_CAST ? 'C' : '?';
        if (who != KOMA_JBN) return '.';
        if (code >= chr::KING && code <= chr::POHN) return static_cast<char>('0' + code / 10);
        switch (code) {
            case chr::EMPTY: return '_';  // stepped onto, its code not stored yet
            case chr::JBN: return 'P';
            case chr::PHNX: return 'F';
            case chr::DRGN: return 'D';
            case chr::PGSS: return 'G';
            default: return '?';
        }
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

// Stage 4: a tower of known floors. A solid tile worn, the stairs, a hole and its fall onto a
// floor left before, which lays a trap; the trap and its fall to floor 1; the climb back past
// both, the refill, promotions taken and declined on the upper floors, the sky scene and the
// hand-over; the close box of stage 5 ends the program.
constexpr std::string_view kStageFour = R"golden(
   2.00 wave   sound10.WAV
   5.00 floor 1
  stage 4 TURN 1 ELAPSED 0 SLEEPUSE 0 SLEEPMAX 1
  FLOOR 1 KOMAIDX 0 NIDX 0 LTRY 1
  TRYCNT 1 1 1 1 1 1 1 1 1 1
..... #S### 11111 - - - - -
..... ##### 11111 - - - - -
..P.. ##### 11111 - - JBN100 - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
   5.00 wave   chimes.WAV
   6.00 worn
  stage 4 TURN 2 ELAPSED 1 SLEEPUSE 0 SLEEPMAX 1
  FLOOR 1 KOMAIDX 0 NIDX 0 LTRY 1
  TRYCNT 1 1 1 1 1 1 1 1 1 1
..... #S### 11111 - - - - -
.P... ##### 12111 - JBN100 - - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
   6.00 wave   chimes.WAV
   7.00 wave   TADA.WAV
   9.00 wave   chimes.WAV
  10.00 wave   TADA.WAV
  12.00 wave   chimes.WAV
  13.00 wave   OUMN1.WAV
  14.00 wave   RETREAT.WAV
  16.00 fallen through the hole
  stage 4 TURN 5 ELAPSED 4 SLEEPUSE 0 SLEEPMAX 1
  FLOOR 2 KOMAIDX 0 NIDX 0 LTRY 2
  TRYCNT 2 2 2 1 1 1 1 1 1 1
..... ##### 11111 - - - - -
..... #TS## 1SS11 - - - - -
..P.. ##.## 11111 - - JBN100 - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
  16.00 wave   chimes.WAV
  17.00 wave   CAT.WAV
  19.00 wave   RETREAT.WAV
  21.00 caught by the trap
  stage 4 TURN 6 ELAPSED 5 SLEEPUSE 0 SLEEPMAX 1
  FLOOR 1 KOMAIDX 0 NIDX 0 LTRY 2
  TRYCNT 2 3 2 1 1 1 1 1 1 1
..... #S### 1S111 - - - - -
..... ##### 12111 - - - - -
..P.. ##### 11111 - - JBN100 - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
  21.00 wave   chimes.WAV
  21.00 wave   TADA.WAV
  23.00 wave   chimes.WAV
  23.00 wave   TADA.WAV
  25.00 floor 3 again, with its trap
  stage 4 TURN 8 ELAPSED 7 SLEEPUSE 0 SLEEPMAX 1
  FLOOR 3 KOMAIDX 0 NIDX 0 LTRY 2
  TRYCNT 3 4 2 1 1 1 1 1 1 1
..... ##### 11111 - - - - -
..... #TOS# 1SO11 - - - - -
..P.. ##.## 11111 - - JBN100 - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
  25.00 wave   chimes.WAV
  26.00 wave   TADA.WAV
  28.00 wave   2216S066.WAV
  28.00 wave   chimes.WAV
  29.00 wave   TADA.WAV
  31.00 wave   chimes.WAV
  31.00 QUOBEL-ZONE クラスチェンジしますか？ -> yes
  stage 4 TURN 10 ELAPSED 9 SLEEPUSE 0 SLEEPMAX 2
  FLOOR 5 KOMAIDX 2 NIDX 2 LTRY 1
  TRYCNT 3 4 3 2 1 1 1 1 1 1
..... ##S## 11111 - - - - -
..P.. ##.## 11111 - - CRSS20 - -
..... ##.## 11111 - - - - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
  31.00 wave   sound14.WAV
  37.00 the dragon
  stage 4 TURN 11 ELAPSED 10 SLEEPUSE 0 SLEEPMAX 2
  FLOOR 5 KOMAIDX 0 NIDX 0 LTRY 1
  TRYCNT 3 4 3 2 1 1 1 1 1 1
..... ##S## 11111 - - - - -
..P.. ##.## 11211 - - JBN100 - -
..... ##.## 11111 - - - - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
  37.00 wave   chimes.WAV
  37.00 QUOBEL-ZONE クラスチェンジしますか？ -> no
  stage 4 TURN 11 ELAPSED 10 SLEEPUSE 0 SLEEPMAX 2
  FLOOR 5 KOMAIDX 8 NIDX 8 LTRY 1
  TRYCNT 3 4 3 2 1 1 1 1 1 1
..P.. ##S## 11111 - - POHN80 - -
..... ##.## 11211 - - - - -
..... ##.## 11111 - - - - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
  38.00 wave   TADA.WAV
  40.00 wave   chimes.WAV
  41.00 wave   TADA.WAV
  43.00 wave   chimes.WAV
  43.00 QUOBEL-ZONE クラスチェンジしますか？ -> no
  stage 4 TURN 13 ELAPSED 12 SLEEPUSE 0 SLEEPMAX 2
  FLOOR 7 KOMAIDX 5 NIDX 5 LTRY 1
  TRYCNT 3 4 3 2 2 2 1 1 1 1
..... ##### 11111 - - - - -
..P.. ##S## 11111 - - SLVR50 - -
..... ##.## 11111 - - - - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
  44.00 wave   TADA.WAV
  46.00 wave   chimes.WAV
  46.00 QUOBEL-ZONE クラスチェンジしますか？ -> no
  stage 4 TURN 14 ELAPSED 13 SLEEPUSE 0 SLEEPMAX 2
  FLOOR 8 KOMAIDX 6 NIDX 6 LTRY 1
  TRYCNT 3 4 3 2 2 2 2 1 1 1
.P... #S### 11111 - HRSE60 - - -
..... ##### 11111 - - - - -
..... ##.## 11111 - - - - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
  47.00 wave   TADA.WAV
  49.00 wave   chimes.WAV
  49.00 QUOBEL-ZONE クラスチェンジしますか？ -> no
  stage 4 TURN 15 ELAPSED 14 SLEEPUSE 0 SLEEPMAX 2
  FLOOR 9 KOMAIDX 7 NIDX 7 LTRY 1
  TRYCNT 3 4 3 2 2 2 2 2 1 1
..... ##### 11111 - - - - -
..P.. ##S## 11111 - - ARRW70 - -
..... ##.## 11111 - - - - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 0, background ''
  50.00 wave   TADA.WAV
  60.00 ＧＡＭＥクリア！ 次に進みますか？ -> yes
  stage 4 TURN 15 ELAPSED 14 SLEEPUSE 0 SLEEPMAX 2
  FLOOR 10 KOMAIDX 7 NIDX 7 LTRY 1
  TRYCNT 3 4 3 2 2 2 2 2 2 1
..... ##### 11111 - UO300 JBN100 BSS200 -
..... ##### 11111 - - - - -
..P.. ##### 11111 - - - - -
..... ##### 11111 - - - - -
..... ##### 11111 - - - - -
  KAIDAN shown 5, background 'SORA.BMP'
  61.00 system 2216S080.WAV
the program ended
records:
  stage 1: CLEAR 0 STIME 0 KAISU 1
  stage 2: CLEAR 0 STIME 0 KAISU 1
  stage 3: CLEAR 0 STIME 0 KAISU 1
  stage 4: CLEAR 1 STIME 14 KAISU 1
  stage 5: CLEAR 0 STIME 0 KAISU 1
)golden";

TEST(Golden, StageFourFromTheFirstFloorToTheSky) {
    ScriptedRun r(4);
    r.open();
    auto& tower = dynamic_cast<Stage4Window&>(r.w()).tower;
    using Rows = std::array<std::string_view, kTowerSide>;
    const Rows stairsAbove = {"#####", "##S##", "##.##", "#####", "#####"};
    const std::array<Rows, kTopFloor + 1> floors = {{
        {},
        {"#S###", "#####", "#####", "#####", "#####"},
        {"#####", "#.S##", "##.##", "#####", "#####"},
        {"#####", "#.OS#", "##.##", "#####", "#####"},
        stairsAbove,
        {"##S##", "##.##", "##.##", "#####", "#####"},
        stairsAbove,
        stairsAbove,
        {"#S###", "#####", "##.##", "#####", "#####"},
        stairsAbove,
        {"#####", "#####", "#####", "#####", "#####"},
    }};
    for (int f = 1; f <= kTopFloor; ++f) tower.load(f, floors[static_cast<size_t>(f)]);
    r.intro();
    r.note("floor 1");
    r.emblem(KING);
    r.cell(1, 1);  // a solid tile, worn
    r.note("worn");
    r.emblem(POHN);
    r.cell(0, 1);  // the stairs
    r.emblem(CRSS);
    r.cell(1, 2);  // the stairs of floor 2
    r.emblem(GOLD);
    r.vp.queueDraw(drawOn(6));  // floor 2, left before, hides a trap on (1, 1)
    r.cell(1, 2);               // the hole of floor 3
    r.note("fallen through the hole");
    r.emblem(SLVR);
    r.cell(1, 1);  // the trap: down two floors, to the first
    r.note("caught by the trap");
    r.emblem(HRSE);
    r.vp.queueDraw(drawOn(6));
    r.cell(0, 1);  // the stairs found before
    r.emblem(ARRW);
    r.vp.queueDraw(drawOn(6));
    r.cell(1, 2);
    r.note("floor 3 again, with its trap");
    r.emblem(XNGT);
    r.cell(1, 3);  // the last emblem: the refill
    r.emblem(KING);
    r.cell(1, 2);
    r.emblem(CRSS);
    r.answers({true});
    r.cell(1, 2);  // floor 5 promotes
    r.note("the dragon");
    r.emblem(POHN);
    r.answers({false});
    r.cell(0, 2);
    r.emblem(GOLD);
    r.cell(1, 2);
    r.emblem(SLVR);
    r.answers({false});
    r.cell(1, 2);
    r.emblem(HRSE);
    r.answers({false});
    r.cell(0, 1);
    r.emblem(ARRW);
    r.answers({false, true});  // the last promotion, then the clear
    r.cell(1, 2);              // floor 10: the sky, the clear and stage 5
    r.vp.closeBox(*Runtime::get().find<StageWindow>());
    expectGolden("kStageFour", r.record(), kStageFour);
}

// Stage 5: the start sequence; slot 1 taken with the king from the own cell makes the phoenix,
// which stands while the boss casts each technique and burns what comes down its column; a
// raindrop pushes the bishop; the ring taken by moves, from the own cell and at the turn end's
// advance, through two refills; the ring complete, the lit centre, the ending's thirty ticks,
// the finale with its award, and "The End".
constexpr std::string_view kStageFive = R"golden(
   2.00 system 2216S080.WAV
   3.00 wave   sound10.WAV
   6.00 wave   THUNDER.WAV
   7.08 wave   THUNDER.WAV
   9.00 wave   SOUND08.WAV
  11.00 play starts
  stage 5 TURN 1 ELAPSED 0 SLEEPUSE 0 SLEEPMAX 1
  KOMAIDX 0 NIDX 0 TKOMAALL 0 WAZANO 0 WAZASTEP 0 WAZAWAIT 3 LWAZA ''
  slots 0:0,K0,grey 1:0,K1,grey 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:0,K6,grey 7:0,K7,grey 8:0,K8,grey
  back black, background 'FORM5.BMP'
......B......
.............
.............
.............
.............
.............
.............
.............
......P......
.............
.............
.............
.............
.............
  11.00 wave   chimes.WAV
  11.00 wave   chimes.WAV
  11.00 wave   chimes.WAV
  11.00 wave   HIKARU2.WAV
  13.00 wave   chimes.WAV
  13.00 the phoenix on slot 1
  stage 5 TURN 4 ELAPSED 0 SLEEPUSE 0 SLEEPMAX 1
  KOMAIDX 1 NIDX 11 TKOMAALL 0 WAZANO 0 WAZASTEP 0 WAZAWAIT 3 LWAZA ''
  slots 0:0,K0,grey 1:1,K1,yellow 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:0,K6,grey 7:0,K7,grey 8:0,K8,grey
  back black, background 'FORM5.BMP'
......B......
.............
......F......
.............
.............
.............
.............
.............
.............
.............
.............
.............
.............
.............
  14.00 wave   LB03EH10.WAV
  15.00 the raindrop burnt
  stage 5 TURN 4 ELAPSED 2 SLEEPUSE 0 SLEEPMAX 1
  KOMAIDX 1 NIDX 11 TKOMAALL 0 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,grey 1:1,K1,yellow 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:0,K6,grey 7:0,K7,grey 8:0,K8,grey
  back black, background 'FORM5.BMP'
......B......
.............
......F......
.............
.............
.............
.............
.............
.............
.............
.............
.............
.............
.............
  17.00 wave   LB03EH10.WAV
  18.00 the dead line's column burnt
  stage 5 TURN 4 ELAPSED 5 SLEEPUSE 0 SLEEPMAX 1
  KOMAIDX 1 NIDX 11 TKOMAALL 0 WAZANO 2 WAZASTEP 0 WAZAWAIT 1 LWAZA 'DEAD LINE'
  slots 0:0,K0,grey 1:1,K1,yellow 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:0,K6,grey 7:0,K7,grey 8:0,K8,grey
  back black, background 'FORM5.BMP'
......B......
.............
222222F222222
.............
.............
.............
.............
.............
.............
.............
.............
.............
.............
.............
  20.00 wave   LB03EH10.WAV
  21.00 wave   LB03EH10.WAV
  21.00 kaos wave
  stage 5 TURN 4 ELAPSED 8 SLEEPUSE 0 SLEEPMAX 1
  KOMAIDX 1 NIDX 11 TKOMAALL 0 WAZANO 3 WAZASTEP 0 WAZAWAIT 0 LWAZA 'KAOS WAVE'
  slots 0:0,K0,grey 1:1,K1,yellow 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:0,K6,grey 7:0,K7,grey 8:0,K8,grey
  back black, background 'FORM5.BMP'
......C......
.......3....3
3....3F......
.............
.............
222222.222222
.............
.............
.............
.............
.............
.............
.............
.............
  24.00 wave   LB03EH10.WAV
  25.00 wave   LB03EH10.WAV
  26.00 wave   LB03EH10.WAV
  26.00 galaxy
  stage 5 TURN 4 ELAPSED 13 SLEEPUSE 0 SLEEPMAX 1
  KOMAIDX 1 NIDX 11 TKOMAALL 0 WAZANO 4 WAZASTEP 0 WAZAWAIT 0 LWAZA 'GALAXY'
  slots 0:0,K0,grey 1:1,K1,yellow 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:0,K6,grey 7:0,K7,grey 8:0,K8,grey
  back black, background 'FORM5.BMP'
......C......
4.4.4.4.4.4.4
.4.4.4F4.4.4.
4.4.4...4.4.4
.............
.............
.......3....3
3....3.......
.............
.............
222222.222222
.............
.............
.............
  29.00 wave   LB03EH10.WAV
  32.00 wave   LB03EH10.WAV
  35.00 wave   LB03EH10.WAV
  38.00 wave   LB03EH10.WAV
  38.00 the room clears
  stage 5 TURN 4 ELAPSED 25 SLEEPUSE 0 SLEEPMAX 1
  KOMAIDX 1 NIDX 11 TKOMAALL 0 WAZANO 1 WAZASTEP 0 WAZAWAIT 0 LWAZA 'RAIN'
  slots 0:0,K0,grey 1:1,K1,yellow 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:0,K6,grey 7:0,K7,grey 8:0,K8,grey
  back black, background 'FORM5.BMP'
......C......
.............
......F......
.............
.............
.............
.............
.............
.............
.............
.............
.............
.............
4.4.4...4.4.4
  38.00 wave   chimes.WAV
  41.00 wave   LB03EH10.WAV
  42.00 pushed
  stage 5 TURN 4 ELAPSED 29 SLEEPUSE 0 SLEEPMAX 1
  KOMAIDX 3 NIDX 3 TKOMAALL 0 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,grey 1:1,K1,yellow 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:0,K6,grey 7:0,K7,grey 8:0,K8,grey
  back black, background 'FORM5.BMP'
......B......
.............
......1......
......3......
.............
.............
.............
.............
.............
.............
.............
.............
.............
.............
  42.00 wave   chimes.WAV
  42.00 wave   HIKARU2.WAV
  44.00 slot 6
  stage 5 TURN 8 ELAPSED 29 SLEEPUSE 0 SLEEPMAX 1
  KOMAIDX 6 NIDX 4 TKOMAALL 0 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,grey 1:1,K1,yellow 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:1,K6,yellow 7:0,K7,grey 8:0,K8,grey
  back black, background 'FORM5.BMP'
......B......
.............
......1......
.............
.............
.............
.............
.............
.............
.............
..4..........
.............
.............
.............
  44.00 wave   2216S066.WAV
  44.00 wave   chimes.WAV
  44.00 wave   HIKARU2.WAV
  46.00 slot 7
  stage 5 TURN 10 ELAPSED 29 SLEEPUSE 0 SLEEPMAX 2
  KOMAIDX 8 NIDX 8 TKOMAALL 0 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,grey 1:1,K1,yellow 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:1,K6,yellow 7:1,K7,yellow 8:0,K8,grey
  back black, background 'FORM5.BMP'
......B......
.............
......1......
.............
.............
.............
.............
.8...........
.............
.............
.............
.............
.............
.............
  46.00 wave   chimes.WAV
  46.00 wave   HIKARU2.WAV
  48.00 wave   chimes.WAV
  48.00 slot 8
  stage 5 TURN 12 ELAPSED 29 SLEEPUSE 0 SLEEPMAX 2
  KOMAIDX 8 NIDX 4 TKOMAALL 0 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,grey 1:1,K1,yellow 2:0,K2,grey 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:1,K6,yellow 7:1,K7,yellow 8:1,K8,yellow
  back black, background 'FORM5.BMP'
......B......
.............
......1......
.............
..4..........
.............
.............
.............
.............
.............
.............
.............
.............
.............
  48.00 wave   2216S066.WAV
  48.00 wave   HIKARU2.WAV
  50.00 slot 2
  stage 5 TURN 18 ELAPSED 29 SLEEPUSE 0 SLEEPMAX 3
  KOMAIDX 2 NIDX 12 TKOMAALL 0 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,grey 1:1,K1,yellow 2:1,K2,yellow 3:0,K3,grey 4:0,K4,grey 5:0,K5,grey 6:1,K6,yellow 7:1,K7,yellow 8:1,K8,yellow
  back black, background 'FORM5.BMP'
......B......
.............
......1......
.............
..........D..
.............
.............
.............
.............
.............
.............
.............
.............
.............
  50.00 wave   HIKARU2.WAV
  52.00 slot 3
  stage 5 TURN 20 ELAPSED 29 SLEEPUSE 0 SLEEPMAX 3
  KOMAIDX 4 NIDX 4 TKOMAALL 0 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,grey 1:1,K1,yellow 2:1,K2,yellow 3:1,K3,yellow 4:0,K4,grey 5:0,K5,grey 6:1,K6,yellow 7:1,K7,yellow 8:1,K8,yellow
  back black, background 'FORM5.BMP'
......B......
.............
......1......
.............
.............
.............
.............
...........4.
.............
.............
.............
.............
.............
.............
  52.00 wave   chimes.WAV
  52.00 wave   chimes.WAV
  52.00 wave   HIKARU2.WAV
  53.00 slot 4
  stage 5 TURN 23 ELAPSED 29 SLEEPUSE 0 SLEEPMAX 3
  KOMAIDX 4 NIDX 4 TKOMAALL 0 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,grey 1:1,K1,yellow 2:1,K2,yellow 3:1,K3,yellow 4:1,K4,yellow 5:0,K5,grey 6:1,K6,yellow 7:1,K7,yellow 8:1,K8,yellow
  back black, background 'FORM5.BMP'
......B......
.............
......1......
.............
.............
.............
.............
.............
.............
.............
..........4..
.............
.............
.............
  53.00 wave   2216S066.WAV
  53.00 wave   HIKARU2.WAV
  55.00 wave   RECOVE1.WAV
  56.00 wave   RECOVE1.WAV
  57.00 wave   RECOVE1.WAV
  58.00 wave   RECOVE1.WAV
  59.00 wave   RECOVER.WAV
  61.00 wave   chimes.WAV
  61.00 slot 5: the ring complete
  stage 5 TURN 26 ELAPSED 29 SLEEPUSE 0 SLEEPMAX 4
  KOMAIDX 5 NIDX 4 TKOMAALL 1 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,yellow 1:1,K1,white 2:1,K2,white 3:1,K3,white 4:1,K4,white 5:1,K5,white 6:1,K6,white 7:1,K7,white 8:1,K8,white
  back black, background 'FORM5.BMP'
......B......
.............
......1......
.............
.............
.............
.............
.............
.............
.............
.............
.............
......4......
.............
  61.00 wave   chimes.WAV
  61.00 the ending begins
  stage 5 TURN 28 ELAPSED 29 SLEEPUSE 0 SLEEPMAX 4
  KOMAIDX 4 NIDX 4 TKOMAALL 1 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,yellow 1:1,K1,white 2:1,K2,white 3:1,K3,white 4:1,K4,white 5:1,K5,white 6:1,K6,white 7:1,K7,white 8:1,K8,white
  back black, background ''
  box places 2880,3360 2880,960 4800,1920 5280,3360 4800,4800 2880,5760 960,4800 480,3360 960,1920
......B......
.............
......1......
.............
.............
.............
.............
......_......
.............
.............
.............
.............
.............
.............
  62.55 the ending halfway
  stage 5 TURN 28 ELAPSED 29 SLEEPUSE 0 SLEEPMAX 4
  KOMAIDX 4 NIDX 4 TKOMAALL 1 WAZANO 1 WAZASTEP 0 WAZAWAIT 1 LWAZA 'RAIN'
  slots 0:0,K0,yellow 1:1,K1,white 2:1,K2,white 3:1,K3,white 4:1,K4,white 5:1,K5,white 6:1,K6,white 7:1,K7,white 8:1,K8,white
  back white, background ''
  box places 2880,3360 2880,60 5700,1020 6180,3360 5700,5700 2880,6660 60,5700 -420,3360 60,1020
......B......
.............
......1......
.............
.............
.............
.............
......_......
.............
.............
.............
.............
.............
.............
  64.10 system LB03MH22.WAV
  66.00 the finale
  finale / / / / 00:29/1
  award START, The End hidden
  66.00 system sound10.WAV
  71.00 the award
  finale / / / / 00:29/1
  award JBN105, The End shown
the program ended
records:
  stage 1: CLEAR 0 STIME 0 KAISU 1
  stage 2: CLEAR 0 STIME 0 KAISU 1
  stage 3: CLEAR 0 STIME 0 KAISU 1
  stage 4: CLEAR 0 STIME 0 KAISU 1
  stage 5: CLEAR 1 STIME 29 KAISU 1
)golden";

TEST(Golden, StageFiveFromTheStartToTheFinale) {
    ScriptedRun r(5);
    r.open();
    r.intro();
    r.note("play starts");
    r.emblem(ARRW);
    r.cell(5, 6);
    r.emblem(POHN);
    r.cell(4, 6);
    r.emblem(CRSS);
    r.cell(2, 6);    // slot 1, with the wrong emblem
    r.emblem(KING);  // the own cell: slot 1 taken, the king promoted
    r.note("the phoenix on slot 1");
    // The phoenix stands still while the boss casts every technique: what comes down its
    // column burns, the rest passes by.
    r.technique(kRain, {6});
    r.technique();
    r.note("the raindrop burnt");
    r.technique();
    r.technique(kDeadLine);
    r.technique();
    r.note("the dead line's column burnt");
    r.technique();
    r.technique(kKaos, {0, 5});
    r.raining({7, 12});
    r.note("kaos wave");
    r.technique();
    r.technique();
    r.technique(kGalaxy);
    r.technique();
    r.technique();
    r.note("galaxy");
    for (int i = 0; i < 4; ++i) {
        r.technique();
        r.technique();
        r.technique(kRain, {});
    }
    r.note("the room clears");
    r.emblem(XNGT);
    r.technique();
    r.technique();
    r.technique(kRain, {6});
    r.technique();  // the raindrop pushes the bishop
    r.note("pushed");
    // The ring on a board that stands still between the seconds: each turn ends at once.
    r.emblem(KING);
    r.cell(5, 4);
    r.cell(8, 1);
    r.cell(9, 1);
    r.cell(10, 2);  // the turn end's advance hands over the knight: slot 6
    r.note("slot 6");
    r.cell(9, 1);  // the last emblem: the refill
    r.emblem(ARRW);
    r.cell(7, 1);  // slot 7 by a move
    r.note("slot 7");
    r.emblem(KING);
    r.cell(6, 2);
    r.cell(4, 2);
    r.emblem(POHN);  // slot 8 from the own cell
    r.note("slot 8");
    r.cell(3, 2);
    r.cell(6, 5);
    r.cell(5, 6);
    r.cell(6, 7);
    r.cell(6, 8);   // the refill
    r.cell(4, 10);  // slot 2 at the advance
    r.note("slot 2");
    r.cell(6, 10);
    r.cell(7, 11);  // slot 3 by a move
    r.note("slot 3");
    r.emblem(SLVR);
    r.cell(8, 10);
    r.emblem(ARRW);
    r.cell(9, 10);
    r.cell(10, 10);  // the advance goes round to the gold: slot 4
    r.note("slot 4");
    r.cell(10, 9);
    r.cell(10, 8);  // the refill
    r.cell(12, 6);
    r.emblem(SLVR);  // slot 5 from the own cell: the ring complete
    r.note("slot 5: the ring complete");
    r.emblem(CRSS);
    r.cell(9, 6);
    r.cell(8, 5);
    r.cell(7, 6);  // the lit centre
    r.note("the ending begins");
    r.wait(1.55);
    r.note("the ending halfway");
    r.wait(1.65);  // the rest of the thirty ticks, then the finale
    r.note("the finale");
    r.finale("Image1", kFinaleAwardCell);
    r.note("the award");
    r.finale("Label15");  // "The End"
    expectGolden("kStageFive", r.record(), kStageFive);
}

}  // namespace
}  // namespace quobel::test
