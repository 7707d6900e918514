// Random play of stages 1 to 3 on fresh seeds: presses of both buttons on cells, emblems, the
// boss, enemies and the badge, close boxes, answers, seconds passing, and games begun at the
// title and through the settings dialog; after every step the board and the rules' own
// invariants are checked at rest.
//
// Each run draws new seeds and a failure names its seed. To replay seed N of stage 2:
//   QUOBEL_SOAK_SEED=N ctest --preset default -R Stage2Soak
//   build/tests/quobel_scenario_tests --gtest_filter='Stage2Soak*' --soak-seed=N
// and to walk K seeds from N on (by hand: 300 take a while under the sanitizers), add
// QUOBEL_SOAK_SEEDS=K or --soak-seeds=K.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "engine/StageWindow.h"
#include "frontend/Finale.h"
#include "frontend/Program.h"
#include "frontend/SettingsDialog.h"
#include "frontend/TitleWindow.h"
#include "stages/Stage2Window.h"
#include "stages/Stage3Window.h"
#include "stages/Stage5Window.h"
#include "state/GameData.h"
#include "state/WindowRegistry.h"
#include "support/OpenStage.h"
#include "support/SoakSeeds.h"
#include "support/VirtualPlatform.h"

namespace quobel::test {
namespace {

constexpr int kSeedsPerRun = 4;
constexpr int kPressesPerSeed = 1500;

// --- checks at rest ------------------------------------------------------------------------

// What holds in every stage window between two handlers, besides the window's own checks.
std::string stageWindowProblems(const StageWindow& w) {
    std::string out;
    if (w.TMODE == TMODE_CLOCK) {
        if (w.BUSY != 0) out += "a turn left unfinished\n";
        if (!w.Timer1.enabled()) out += "the clock left stopped\n";
        for (int s = 1; s <= kEmblemCount; ++s) {
            const bool u = w.KOMATBL[static_cast<size_t>(s)].USABLE == 1;
            if (s != w.KOMAIDX && w.at(w.emblemBox(s)).backColor != (u ? kEmblemAvailable : kEmblemSpent))
                out += "emblem box " + std::to_string(s) + " coloured against its use\n";
        }
        int icons = 0;
        for (int i = 1; i <= kWhistleIcons; ++i) icons += !w.at(w.whistleIcon(i)).picture.empty();
        if (icons != std::clamp(w.SLEEPMAX - w.SLEEPUSE, 0, kWhistleIcons))
            out += "whistle icons against the charges\n";
        const Picture player = w.at(w.cellControl(w.BAN.index(w.JBNX, w.JBNY))).picture;
        if (player != w.pictureFor(w.BAN(w.JBNX, w.JBNY, ZCHR))) out += "the player shows " + player.name + "\n";
    }
    if (w.at(w.control("HIKARI1")).visible) out += "the whistle's flash left shown\n";
    return out;
}

std::string restingProblems(const StageWindow& w) { return stageWindowProblems(w) + w.restingProblem(); }

// The open stage window, as a handle that empties when the window goes.
WindowHandle<StageWindow> openStageWindow() {
    for (const auto& w : Runtime::get().windows())
        if (auto s = std::dynamic_pointer_cast<StageWindow>(w); s && !s->closed()) return WindowHandle<StageWindow>(s);
    return {};
}

// --- the walk --------------------------------------------------------------------------------

struct Figures {
    int presses = 0, steps = 0, games = 0, titles = 0, retries = 0, clears = 0, whistles = 0, turns = 0;
    int slots = 0;  // throne slots taken by the player
    void add(const Figures& f) {
        presses += f.presses, steps += f.steps, games += f.games, titles += f.titles;
        retries += f.retries, clears += f.clears, whistles += f.whistles, turns += f.turns, slots += f.slots;
    }
};

class Walk {
public:
    Walk(int stage, uint32_t seed) : stage_(stage), rng_(seed) {}

    // Games until the presses are spent; false once a check failed.
    bool run(int presses) {
        while (figures.presses < presses)
            if (!game(presses)) return false;
        return true;
    }
    Figures figures;

private:
    int below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    double seconds(double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng_); }
    int button() { return chance(12) ? kRightButton : chance(10) ? kMiddleButton : kLeftButton; }

    bool game(int presses);
    void start();
    void act(VirtualPlatform& vp);
    void actOnStage(VirtualPlatform& vp, StageWindow& w);
    void climb(VirtualPlatform& vp, StageWindow& w);
    void seekSlot(VirtualPlatform& vp, Stage5Window& w);
    void actOnTitle(VirtualPlatform& vp, TitleWindow& t);
    void actOnDialog(VirtualPlatform& vp, SettingsDialog& d);
    bool check(VirtualPlatform& vp);

    int stage_;
    std::mt19937 rng_;
};

bool Walk::game(int presses) {
    ++figures.games;
    VirtualPlatform vp;
    vp.seedDraws(static_cast<uint32_t>(rng_()));  // the game's own draws follow the seed too
    vp.cwd = mediaFolder();
    vp.answerer = [this](const std::string&, const std::string& title) {
        return title == "GAME終了" ? chance(8) : chance(90);
    };
    start();
    int16_t attempts = -1;
    while (figures.presses < presses && !Runtime::get().ending()) {
        const WindowHandle<StageWindow> w = openStageWindow();
        if (w && w->stage() != stage_) break;            // cleared, or another stage chosen: a new game
        if (!w && Runtime::get().find<Finale>()) break;  // the whole game won
        if (w && attempts < 0) attempts = GAMEDATA.kaisu(stage_);
        const int n = 1 + below(3);
        for (int i = 0; i < n; ++i) vp.at(vp.now() + seconds(0, 1.5), [this, &vp] { act(vp); });
        figures.presses += n;
        const int16_t turn = w ? w->TURN : 0, used = w ? w->SLEEPUSE : 0;
        auto taken = [&] {
            const auto* throne = dynamic_cast<const Stage5Window*>(w.get());
            int count = 0;
            if (throne)
                for (int i = kFirstRingSlot; i <= kLastRingSlot; ++i)
                    count += throne->TKOMAPOS[static_cast<size_t>(i)].TGET;
            return count;
        };
        const int before = taken();
        const uint32_t attempt = w ? w->attempt() : 0;
        vp.runFor(seconds(0.2, 3.0));
        ++figures.steps;
        if (!check(vp)) return false;
        if (w && w->attempt() == attempt) {
            figures.turns += w->TURN > turn ? w->TURN - turn : 0;
            figures.whistles += w->SLEEPUSE > used;
            figures.slots += std::max(0, taken() - before);
        }
    }
    if (attempts >= 0) figures.retries += GAMEDATA.kaisu(stage_) - attempts;
    figures.clears += GAMEDATA.clear(stage_);
    return true;
}

void Walk::start() {
    if (chance(30)) {
        ++figures.titles;
        startProgram();
        return;
    }
    GAMEDATA.setDefaults();
    GAMEDATA.MEDIADIR = mediaFolder();
    const LevelSetting level = kLevels[chance(50) ? 0 : below(3)];
    GAMEDATA.GLEVEL = level.level;
    GAMEDATA.EBIAS = level.bias;
    GAMEDATA.OTOSI = chance(25);
    GAMEDATA.GUIDEFLG = chance(50);
    GAMEDATA.TLIMIT = static_cast<int16_t>(1 + below(5));
    openStage(stage_);
}

// One press on whatever window is in front, when the clock says.
void Walk::act(VirtualPlatform& vp) {
    Runtime& rt = Runtime::get();
    if (StageWindow* s = rt.find<StageWindow>()) return actOnStage(vp, *s);
    if (SettingsDialog* d = rt.find<SettingsDialog>(); d && d->visible()) return actOnDialog(vp, *d);
    if (TitleWindow* t = rt.find<TitleWindow>(); t && t->visible()) return actOnTitle(vp, *t);
}

void Walk::actOnStage(VirtualPlatform& vp, StageWindow& w) {
    const Board& b = w.BAN;
    int what = below(1000);
    auto take = [&](int perMille) { return (what -= perMille) < 0; };
    if (take(4)) {
        vp.closeBox(w);
    } else if (take(250)) {
        if (auto* throne = dynamic_cast<Stage5Window*>(&w))
            seekSlot(vp, *throne);
        else
            climb(vp, w);
    } else if (take(3)) {
        // A ring one slot short of complete, as a long game would leave it, so that the ring,
        // the lit centre, the ending and the finale come within the walk's reach.
        if (auto* throne = dynamic_cast<Stage5Window*>(&w); throne && throne->TMODE == TMODE_CLOCK) {
            const int open = 1 + below(kLastRingSlot);
            for (int i = kFirstRingSlot; i <= kLastRingSlot; ++i)
                if (i != open && throne->TKOMAPOS[static_cast<size_t>(i)].TGET == 0) {
                    throne->TKOMAPOS[static_cast<size_t>(i)].TGET = 1;
                    throne->ctl("TKOMA", i).backColor = colors::kYellow;
                }
        }
    } else if (take(100)) {
        // An emblem, then a cell a few rows above the player.
        vp.press(w, "Image2", 1 + below(kEmblemCount), kLeftButton);
        if (w.closed()) return;
        const int y = w.JBNY - 1 - below(3);
        if (y >= 0) vp.press(w, "Image1", b.index(w.JBNX, y), kLeftButton);
    } else if (take(30)) {
        vp.press(w, "NLVL", -1, button());
    } else if (take(50)) {
        if (b.inside(kBossColumn, kBossRow)) vp.press(w, "Image1", b.index(kBossColumn, kBossRow), button());
    } else if (take(80)) {
        // An enemy: the whistle.
        std::vector<int> enemies;
        for (int i = 0; i < b.cellCount(); ++i)
            if (b(i % b.columns(), i / b.columns(), ZKOMA) == KOMA_UO) enemies.push_back(i);
        if (!enemies.empty())
            vp.press(w, "Image1", enemies[static_cast<size_t>(below(static_cast<int>(enemies.size())))], button());
    } else if (take(120)) {
        vp.press(w, "Image2", 1 + below(kEmblemCount), button());
    } else {
        const int x = w.JBNX + below(9) - 4;
        const int y = chance(60) ? w.JBNY - below(4) : w.JBNY + below(7) - 3;
        const int index = b.inside(x, y) && !chance(10) ? b.index(x, y) : below(b.cellCount());
        vp.press(w, "Image1", index, button());
    }
}

// The usable emblem with the move nearest row 0 and out of the next enemy's way: random
// presses alone seldom get past the crowd in the upper rows to a clear.
void Walk::climb(VirtualPlatform& vp, StageWindow& w) {
    const Board& b = w.BAN;
    const auto* sea = dynamic_cast<const Stage2Window*>(&w);
    auto threatened = [&](int x, int y) {
        const int from = sea ? sea->upstreamColumn(static_cast<int16_t>(x)) : x;
        return y > 0 && b(from, y - 1, ZKOMA) == KOMA_UO && b(from, y - 1, ZIDO) != 0;
    };
    // Sliders need the cells on the way free; the knight jumps.
    auto pathFree = [&](Kind k, Offset o) {
        if (k == HRSE) return true;
        const int n = std::max(std::abs(o.dr), std::abs(o.dc));
        for (int i = 1; i < n; ++i)
            if (b(w.JBNX + o.dc * i / n, w.JBNY + o.dr * i / n, ZKOMA) != KOMA_NONE) return false;
        return true;
    };
    int slot = 0, target = -1, best = INT_MAX;
    for (const PlateCells& p : kPlates) {
        // The emblems' own kinds; a promoted one may refuse the move, as a player may err.
        if (p.kind < 1 || p.kind > kEmblemCount || w.KOMATBL[static_cast<size_t>(p.kind)].USABLE != 1) continue;
        for (int i = 0; i < p.count; ++i) {
            const Offset o = p.cells[static_cast<size_t>(i)];
            const int x = w.JBNX + o.dc, y = w.JBNY + o.dr;
            if (!b.inside(x, y) || b(x, y, ZKOMA) != KOMA_NONE || !pathFree(p.kind, o)) continue;
            const int score = y + (threatened(x, y) ? 4 : 0);
            if (score < best || (score == best && chance(30))) slot = p.kind, target = b.index(x, y), best = score;
        }
    }
    if (slot == 0) return;
    vp.press(w, "Image2", slot, kLeftButton);
    if (!w.closed()) vp.press(w, "Image1", target, kLeftButton);
}

// An untaken ring slot within one move of its own emblem, or else the lit centre: without
// it the walk would hardly ever see the ring complete.
void Walk::seekSlot(VirtualPlatform& vp, Stage5Window& w) {
    const Board& b = w.BAN;
    for (int16_t slot = kThroneCentre; slot <= kLastRingSlot; ++slot) {
        const TKOMAREC& t = w.TKOMAPOS[static_cast<size_t>(slot)];
        if (slot == kThroneCentre ? w.TKOMAALL != 1 : t.TGET == 1) continue;
        // The centre is reached by any emblem; a ring slot by its own.
        const int16_t emblem = slot == kThroneCentre ? static_cast<int16_t>(1 + below(kEmblemCount)) : slot;
        if (w.KOMATBL[static_cast<size_t>(emblem)].USABLE != 1 || b(t.TX, t.TY, ZKOMA) != KOMA_NONE) continue;
        const int dc = t.TX - w.JBNX, dr = t.TY - w.JBNY;
        if (std::abs(dc) > kPlateReach || std::abs(dr) > kPlateReach) continue;
        vp.press(w, "Image2", emblem, kLeftButton);
        if (!w.closed()) vp.press(w, "Image1", b.index(t.TX, t.TY), kLeftButton);
        return;
    }
    climb(vp, w);
}

void Walk::actOnTitle(VirtualPlatform& vp, TitleWindow& t) {
    static constexpr const char* kControls[] = {"Image1", "Label3", "Image2", "Label4", "Label2"};
    // Stage 1 is the right button's; the other stages are reached through the dialog.
    const int b = chance(8) ? kMiddleButton : chance(stage_ == 1 ? 50 : 15) ? kRightButton : kLeftButton;
    vp.press(t, kControls[below(static_cast<int>(std::size(kControls)))], -1, b);
}

void Walk::actOnDialog(VirtualPlatform& vp, SettingsDialog& d) {
    static constexpr const char* kValues[] = {"LEVEL1", "LEVEL2", "LEVEL3", "GuideCHK", "OTOSIChk",
                                              "STAGE1", "STAGE2", "STAGE3", "STAGE4",   "STAGE5"};
    static constexpr const char* kTexts[] = {"",    "1",   "4",   "10",  "0",   "11",  "-3", "2.5",
                                             "3.5", " 7 ", "abc", "1e1", "inf", "0x3", "９", "99999999999"};
    static constexpr const char* kOthers[] = {"Label8", "Image1", "QUBL", "CRSS20", "Label4", "Frame1"};
    const int what = below(100);
    if (what < 40) {
        const int c = d.position(kValues[below(static_cast<int>(std::size(kValues)))]);
        Runtime::get().dispatch([&] { d.valueClicked(c); });
    } else if (what < 60) {
        vp.type(d, "TIMET", kTexts[below(static_cast<int>(std::size(kTexts)))]);
    } else if (what < 70) {
        const char* name = kOthers[below(static_cast<int>(std::size(kOthers)))];
        vp.press(d, name, std::string_view(name) == "QUBL" ? 1 : -1, button());
    } else if (what < 95) {
        if (chance(85)) {
            const int c = d.position("STAGE" + std::to_string(stage_));
            Runtime::get().dispatch([&] { d.valueClicked(c); });
        }
        vp.press(d, "Command1");
    } else if (what < 98) {
        vp.press(d, "Command2");
    } else {
        vp.closeBox(d);
    }
}

bool Walk::check(VirtualPlatform& vp) {
    Runtime& rt = Runtime::get();
    if (rt.ending()) return true;
    std::string problem;
    if (!rt.anyVisibleWindow()) problem += "no window shown while the program runs\n";
    const StageWindow* s = rt.find<StageWindow>();
    if (s) problem += restingProblems(*s);
    if (problem.empty()) return true;
    ADD_FAILURE() << "game " << figures.games << ", step " << figures.steps << ", clock " << vp.now() << ":\n"
                  << problem << (s ? "stage " + std::to_string(s->stage()) + "\n" + s->BAN.dump() : "");
    return false;
}

// What a run of four seeds reaches at least, by stage: the tower and the throne room have no
// whistle, and the throne room's real-time boss ends games sooner.
struct Coverage {
    int games, retries, whistles, turns;
};
constexpr Coverage kCoverage[] = {
    {10, 5, 10, 300}, {10, 5, 10, 300}, {10, 5, 10, 300}, {10, 0, 0, 300}, {10, 5, 0, 100}};
static_assert(std::size(kCoverage) == kLastStage);

void soak(int stage) {
    Figures all;
    int failed = 0;
    const std::vector<uint32_t> seeds = soakSeeds(kSeedsPerRun);
    for (uint32_t seed : seeds) {
        SCOPED_TRACE("stage " + std::to_string(stage) + ", " + replayHint(seed));
        // Printed first, so that a crash still names its seed.
        std::printf("stage %d soak, seed %u\n", stage, seed);
        std::fflush(stdout);
        Walk walk(stage, seed);
        failed += !walk.run(kPressesPerSeed);
        all.add(walk.figures);
    }
    std::printf(
        "stage %d: %zu seeds, %d failed; %d presses, %d steps, %d games (%d from the title), %d retries, "
        "%d clears, %d whistles, %d turns, %d slots\n",
        stage, seeds.size(), failed, all.presses, all.steps, all.games, all.titles, all.retries, all.clears,
        all.whistles, all.turns, all.slots);
    // The walk gets past the first turns to the outcomes: four seeds give about 50 games,
    // 60 retries, 750 turns and 90 whistles (50 in stage 3). Clears are too rare in stage 1
    // to ask for.
    if (failed == 0 && seeds.size() >= static_cast<size_t>(kSeedsPerRun)) {
        const Coverage& c = kCoverage[stage - 1];
        EXPECT_GE(all.games, c.games);
        EXPECT_GE(all.retries, c.retries);
        EXPECT_GE(all.whistles, c.whistles);
        EXPECT_GE(all.turns, c.turns);
    }
}

TEST(Stage1Soak, RandomPlayKeepsTheBoardConsistent) { soak(1); }
TEST(Stage2Soak, RandomPlayKeepsTheSeaConsistent) { soak(2); }
TEST(Stage3Soak, RandomPlayKeepsTheDesertConsistent) { soak(3); }
TEST(Stage4Soak, RandomPlayKeepsTheTowerConsistent) { soak(4); }
TEST(Stage5Soak, RandomPlayKeepsTheThroneRoomConsistent) { soak(5); }

}  // namespace
}  // namespace quobel::test
