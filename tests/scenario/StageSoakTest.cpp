// Random play of stages 1 to 3: presses of both buttons on cells, emblems, the boss and the
// badge, random answers and seconds passing, with the board checked after every step, and
// the rules' own invariants at rest: pictures that follow the current, whip levels in range.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/StageWindow.h"
#include "support/OpenStage.h"
#include "stages/Stage2Window.h"
#include "stages/Stage3Window.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel::test {
namespace {

void soak(int stage, uint32_t seed, int kPresses) {
    std::mt19937 rng(seed);
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    int presses = 0, games = 0, steps = 0, retries = 0, whistles = 0, turns = 0;
    while (presses < kPresses) {
        ++games;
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
            return title == "GAME終了" ? chance(3) : chance(90);
        };
        openStage(stage);
        const int16_t attempts = GAMEDATA.kaisu(stage);
        while (presses < kPresses && !Runtime::get().ending()) {
            StageWindow* w = Runtime::get().find<StageWindow>();
            if (!w || w->stage() != stage) break;
            const int n = 1 + static_cast<int>(rng() % 3);
            for (int i = 0; i < n; ++i) {
                const double t = vp.now() + std::uniform_real_distribution<double>(0, 1.5)(rng);
                vp.at(t, [&] {
                    StageWindow* cur = Runtime::get().find<StageWindow>();
                    if (!cur) return;
                    const int button = chance(12) ? kRightButton : chance(10) ? kMiddleButton : kLeftButton;
                    const int what = static_cast<int>(rng() % 100);
                    if (what < 20) {
                        const int slot = 1 + static_cast<int>(rng() % 8);
                        vp.press(*cur, "Image2", slot, kLeftButton);
                        if (cur->closed()) return;
                        const int y = cur->JBNY - 1 - static_cast<int>(rng() % 3);
                        if (y >= 0) vp.press(*cur, "Image1", cur->BAN.index(cur->JBNX, y), kLeftButton);
                    } else if (what < 23) {
                        vp.press(*cur, "NLVL", -1, button);
                    } else if (what < 28) {
                        vp.press(*cur, "Image1", kBossColumn, button);  // the boss: a bought current
                    } else if (what < 43) {
                        vp.press(*cur, "Image2", 1 + static_cast<int>(rng() % 8), button);
                    } else {
                        const int x = cur->JBNX + static_cast<int>(rng() % 9) - 4;
                        const int y = chance(60) ? cur->JBNY - static_cast<int>(rng() % 4)
                                                 : cur->JBNY + static_cast<int>(rng() % 7) - 3;
                        const int index = cur->BAN.inside(x, y) && !chance(10)
                                              ? cur->BAN.index(x, y)
                                              : static_cast<int>(rng() % static_cast<unsigned>(cur->BAN.cellCount()));
                        vp.press(*cur, "Image1", index, button);
                    }
                });
            }
            presses += n;
            const int16_t turnBefore = w->TURN, usedBefore = w->SLEEPUSE;
            vp.runFor(std::uniform_real_distribution<double>(0.2, 3.0)(rng));
            ++steps;
            StageWindow* now = Runtime::get().find<StageWindow>();
            if (now && now->stage() == stage) {
                turns += now->TURN > turnBefore ? now->TURN - turnBefore : 0;
                whistles += now->SLEEPUSE > usedBefore;
                const std::string problem = now->restingProblem();
                ASSERT_EQ(problem, "") << "stage " << stage << " game " << games << " step " << steps << "\n"
                                       << now->BAN.dump();
            }
        }
        retries += GAMEDATA.kaisu(stage) - attempts;
    }
    // The walk reaches every outcome, not only the first turns.
    EXPECT_GT(games, 1);
    EXPECT_GT(retries, 0);
    EXPECT_GT(whistles, 0);
    EXPECT_GT(turns, 100);
}

TEST(Stage1Soak, RandomPlayKeepsTheBoardConsistent) { soak(1, 20240917, 4000); }
TEST(Stage2Soak, RandomPlayKeepsTheSeaConsistent) { soak(2, 20240918, 3000); }
TEST(Stage3Soak, RandomPlayKeepsTheDesertConsistent) { soak(3, 20240919, 3000); }

}  // namespace
}  // namespace quobel::test
