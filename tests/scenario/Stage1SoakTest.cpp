// Random play of stage 1: presses of both buttons on cells, emblems and the badge, random
// answers and seconds passing, with the board checked after every step.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/StageWindow.h"
#include "stages/OpenStage.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel::test {
namespace {

// Returns an empty string when all is well. The board and the boss must be right even in the
// middle of a pause, but a usable emblem is only required while presses are taken, since a turn
// end may have spent the last one before the refill.
std::string restingProblems(const StageWindow& w) {
    std::string out = w.boardProblem();
    if (w.BAN(kBossColumn, kBossRow, ZKOMA) != KOMA_BSS) out += "the boss left its home\n";
    if (w.BUSY == 0 && w.TMODE == TMODE_CLOCK) {
        bool usable = false;
        for (int s = 1; s <= kEmblemCount; ++s) usable |= w.KOMATBL[static_cast<size_t>(s)].USABLE == 1;
        if (!usable) out += "presses are taken with no usable emblem\n";
    }
    return out;
}

TEST(Stage1Soak, RandomPlayKeepsTheBoardConsistent) {
    constexpr int kPresses = 4000;
    // The fixed seed repeats the same walk on each run with the same standard library. An added or
    // removed draw shifts everything after it.
    std::mt19937 rng(20240917);
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    int presses = 0, games = 0, steps = 0, retries = 0, whistles = 0, turns = 0;
    while (presses < kPresses) {
        ++games;
        // GAMEDATA outlives each game, so it is reset before the random settings go in, and those
        // must be in place before openStage.
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = mediaFolder();
        const LevelSetting level = kLevels[rng() % 3];
        GAMEDATA.GLEVEL = level.level;
        GAMEDATA.EBIAS = level.bias;
        GAMEDATA.OTOSI = chance(25);
        GAMEDATA.GUIDEFLG = chance(50);
        GAMEDATA.TLIMIT = static_cast<int16_t>(1 + rng() % 5);
        VirtualPlatform vp;
        vp.answerer = [&](const std::string&, const std::string& title) {
            // Quitting is accepted 3 times in 100 so that games last; other questions get yes 90
            // times in 100.
            return title == "GAME終了" ? chance(3) : chance(90);
        };
        openStage(1);
        const int16_t attempts = GAMEDATA.KAISU1;
        while (presses < kPresses && !Runtime::get().ending()) {
            StageWindow* w = Runtime::get().find<StageWindow>();
            if (!w || w->stage() != 1) break;
            const int n = 1 + static_cast<int>(rng() % 3);
            for (int i = 0; i < n; ++i) {
                const double t = vp.now() + std::uniform_real_distribution<double>(0, 1.5)(rng);
                // A press may fire in a later step than the one that scheduled it, so it may use
                // only what lives as long as the game, such as vp and rng. It looks the window up
                // when it fires, because an earlier press may have closed or replaced it.
                vp.at(t, [&] {
                    StageWindow* cur = Runtime::get().find<StageWindow>();
                    if (!cur) return;
                    // Right is 12%, middle 10% of the remaining 88%, about 9%, and left the rest.
                    const int button = chance(12) ? kRightButton : chance(10) ? kMiddleButton : kLeftButton;
                    const int what = static_cast<int>(rng() % 100);
                    if (what < 20) {
                        // A purposeful move: an emblem, then a cell straight ahead.
                        const int slot = 1 + static_cast<int>(rng() % 8);
                        vp.press(*cur, "Image2", slot, kLeftButton);
                        // The emblem press can let other events run, and one of them may have
                        // closed this window.
                        if (cur->closed()) return;
                        const int y = cur->JBNY - 1 - static_cast<int>(rng() % 3);
                        if (y >= 0) vp.press(*cur, "Image1", cur->BAN.index(cur->JBNX, y), kLeftButton);
                    } else if (what < 23) {
                        vp.press(*cur, "NLVL", -1, button);
                    } else if (what < 40) {
                        vp.press(*cur, "Image2", 1 + static_cast<int>(rng() % 8), button);
                    } else {
                        // Mostly near the player, where moves and whistles happen.
                        const int x = cur->JBNX + static_cast<int>(rng() % 9) - 4;
                        const int y = chance(60) ? cur->JBNY - static_cast<int>(rng() % 4)
                                                 : cur->JBNY + static_cast<int>(rng() % 7) - 3;
                        // A target off the board, and one in ten of the others, becomes a random
                        // cell anywhere.
                        const int index = cur->BAN.inside(x, y) && !chance(10)
                                              ? cur->BAN.index(x, y)
                                              : static_cast<int>(rng() % static_cast<unsigned>(cur->BAN.cellCount()));
                        vp.press(*cur, "Image1", index, button);
                    }
                });
            }
            presses += n;
            // Copied now, because w may be gone after runFor.
            const int16_t turnBefore = w->TURN, usedBefore = w->SLEEPUSE;
            vp.runFor(std::uniform_real_distribution<double>(0.2, 3.0)(rng));
            ++steps;
            StageWindow* now = Runtime::get().find<StageWindow>();
            if (now && now->stage() == 1) {
                // A retry sets TURN back, and a drop counts as nothing: 5 to 7 adds 2, 5 to 1 adds
                // 0.
                turns += now->TURN > turnBefore ? now->TURN - turnBefore : 0;
                whistles += now->SLEEPUSE > usedBefore;
            }
            if (now && now->stage() == 1) {
                const std::string problem = restingProblems(*now);
                ASSERT_EQ(problem, "") << "game " << games << " step " << steps << "\n" << now->BAN.dump();
            }
        }
        retries += GAMEDATA.KAISU1 - attempts;
    }
    // The walk reaches every outcome, not only the first turns.
    EXPECT_GT(games, 1);
    // These limits catch a walk that stays consistent only because its presses do nothing.
    EXPECT_GT(retries, 0);
    EXPECT_GT(whistles, 0);
    EXPECT_GT(turns, 100);
}

}  // namespace
}  // namespace quobel::test
