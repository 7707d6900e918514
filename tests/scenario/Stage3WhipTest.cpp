// Stage 3 on the virtual clock: the whip and its levels, the extra walks, the spawner of
// whipped columns, the calming whistle, the recorded contact and the boss's triumph.
#include <algorithm>

#include "support/OpenStage.h"
#include "support/StageFixture.h"

namespace quobel::test {
namespace {

using Strings = std::vector<std::string>;

class Stage3Test : public StageRulesTest<Stage3Probe> {
protected:
    void desert(const std::vector<std::pair<int, std::string>>& rows) {
        setBoard(seaWith(rows), chr::UO, chr::UO);
        for (int16_t x = 0; x < kBoardColumns; ++x)
            for (int16_t y = 0; y < kBoardRows; ++y)
                if (w->BAN(x, y, ZKOMA) == KOMA_UO) {
                    w->BAN(x, y, ZCHR) = kWhipLevels[static_cast<size_t>(w->MUCHILVL[static_cast<size_t>(x)])].enemy;
                    w->StageWindow::CHARSET(w->BAN(x, y, ZIDX), w->BAN(x, y, ZCHR));
                }
    }
    // One phase's spawner draws with no spawn: every column, then the unwhipped ones again.
    void noSpawns() {
        const auto calm = std::count(w->MUCHILVL.begin(), w->MUCHILVL.end(), 0);
        draws(kBoardColumns + static_cast<int>(calm));
    }
};

TEST_F(Stage3Test, ContactsWhipTheColumnUpToLevelTwo) {
    play();
    struct Step {
        int16_t level;
        const char* enemyPicture;
        bool whipShown;
    };
    constexpr Step steps[] = {{1, "UO301", true}, {2, "UO309", true}, {2, "UO309", false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "to level " << s.level);
        w->MUCHILVL.fill(0);
        w->MUCHILVL[4] = static_cast<int16_t>(s.level - (s.whipShown ? 1 : 0));
        desert({{3, "....e........"}, {9, "....e........"}, {10, "....P........"}});
        const int walks = 1 + w->MUCHILVL[4];  // each pushes the player once more
        vp.clearRecords();
        w->drawn.clear();
        noSpawns();
        pass();
        const bool whipShown = w->everDrawn(0, 4, chr::BSS_WHIP);
        EXPECT_EQ(w->MUCHILVL[4], s.level);
        EXPECT_EQ(w->MUCHICOL, kNoWhipColumn);
        EXPECT_EQ(whipShown, s.whipShown);
        EXPECT_EQ(w->everDrawn(0, 6, chr::BLANK), s.whipShown);
        EXPECT_EQ(picture(0, 6), "BSS200");
        EXPECT_EQ(picture(0, 4), "");
        EXPECT_EQ(w->JBNY, 10 + walks);
        for (int r : {3 + walks, 9 + walks}) {
            EXPECT_EQ(w->BAN(4, static_cast<int16_t>(r), ZCHR), kWhipLevels[static_cast<size_t>(s.level)].enemy);
            EXPECT_EQ(picture(r, 4), s.enemyPicture);
        }
        const Strings sounds = vp.soundNames();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "oumn8.WAV"), s.whipShown ? 1 : 0);
        EXPECT_EQ(sounds.front(), walks > 1 ? "OUMN2.WAV" : "oumn10.WAV");
        EXPECT_EQ(vp.sounds[walks > 1 ? 1 : 0].channel, SoundChannel::System);
        EXPECT_EQ(w->boardProblem(), "");
    }
}

TEST_F(Stage3Test, TheWhipTakesItsTimeAndTheAttackerKeepsItsPicture) {
    play();
    desert({{11, "....e........"}, {12, "....P........"}});
    noSpawns();
    std::vector<std::pair<double, std::string>> look;
    int16_t attackerCode = 0;
    const double t0 = vp.now();
    // The turn: 1 s pause, the phase with the push (2 s) and the cast (1 s), then the whip.
    for (double dt = 0.1; dt < 7; dt += 0.25)
        vp.at(t0 + dt, [&, dt] {
            std::string s = picture(0, 6) + "/" + picture(0, 4) + "/" + picture(12, 4);
            if (look.empty() || look.back().second != s) look.push_back({dt, s});
            if (w->BAN(4, 12, ZKOMA) == KOMA_UO && attackerCode == 0 && w->MUCHICOL == 4)
                attackerCode = w->BAN(4, 12, ZCHR);
        });
    pass();
    vp.runFor(7);
    EXPECT_EQ(attackerCode, chr::UO_ATTACK);
    // Boss home, then the whip on column 4 with the column recoded, then the boss again.
    std::vector<std::string> frames;
    for (auto& [t, s] : look) frames.push_back(s);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames.end()[-3].substr(0, 7), "BSS200/");
    EXPECT_EQ(frames.end()[-2], "/BSS203/UO301");
    EXPECT_EQ(frames.end()[-1], "BSS200//UO301");
    const Strings sounds = vp.soundNames();
    EXPECT_EQ(sounds, (Strings{"oumn10.WAV", "OUMN1.WAV", "OUMN2.WAV", "oumn8.WAV"}));
}

TEST_F(Stage3Test, WhippedColumnsWalkAgainWhileTheClockStandsStill) {
    play();
    w->MUCHILVL[3] = 2;
    w->MUCHILVL[9] = 2;
    desert({{10, "...e........."}, {12, "...e.....e..."}, {13, "......P......"}});
    vp.clearRecords();
    noSpawns();
    const int16_t elapsed = w->ELAPSED;
    const double t0 = vp.now();
    pass();
    // Six cued walks of one second each beside the turn's pause and the cast.
    EXPECT_NEAR(vp.now() - t0, 8.0, 0.01);
    EXPECT_LE(w->ELAPSED - elapsed, 1);  // only the pause before the phase counts
    EXPECT_TRUE(w->Timer1.enabled());
    EXPECT_EQ(w->BAN(3, 13, ZKOMA), KOMA_UO);  // three rows down from row 10
    EXPECT_EQ(enemies(), 1);                   // the two on row 12 left in their second walk
    const Strings sounds = vp.soundNames();
    EXPECT_EQ(sounds, Strings(7, "OUMN2.WAV"));  // six walk cues and the phase's own
}

TEST_F(Stage3Test, ALevelTwoColumnPushesUpToThreeRowsAndOffTheBoard) {
    play();
    w->MUCHILVL[4] = 2;
    desert({{9, "....e........"}, {10, "....P........"}});
    noSpawns();
    pass();
    EXPECT_EQ(w->JBNY, 13);
    EXPECT_EQ(w->BAN(4, 12, ZKOMA), KOMA_UO);
    const Strings sounds = vp.soundNames();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "OUMN1.WAV"), 3);

    w->MUCHILVL[4] = 2;
    desert({{10, "....e........"}, {11, "....P........"}});
    std::string boss, attacker;
    vp.answerer = [&](const std::string&, const std::string& title) {
        EXPECT_EQ(title, "GAMEOVER");
        boss = picture(0, 6);
        attacker = picture(12, 4) + " " + picture(13, 4);
        return true;
    };
    noSpawns();
    pass();
    EXPECT_EQ(boss, "BSS205");
    EXPECT_EQ(attacker, "UO309 JBN109");
    EXPECT_EQ(GAMEDATA.KAISU3, 2);
    // The retry starts calm.
    EXPECT_EQ(std::count(w->MUCHILVL.begin(), w->MUCHILVL.end(), 0), kBoardColumns);
    EXPECT_EQ(w->MUCHICOL, kNoWhipColumn);
}

TEST_F(Stage3Test, ThePhoenixBurnsItsAttackerAndTheColumnIsStillWhipped) {
    play();
    w->KOMATBL[KING].NARUST = NARU_DONE;
    desert({{4, "..e.........."}, {5, "..P.........."}});
    left(5, 2);
    ASSERT_EQ(w->NIDX, PHNX);
    noSpawns();
    pass();
    EXPECT_EQ(enemies(), 0);
    EXPECT_EQ(w->JBNY, 5);
    EXPECT_EQ(w->MUCHILVL[2], 1);
}

TEST_F(Stage3Test, TheWhistleCalmsAWhippedColumnForOneCharge) {
    play();
    w->MUCHILVL[5] = 1;
    w->MUCHILVL[8] = 2;
    desert({{1, ".....e......."}, {8, ".....e..e...."}, {13, "......P......"}, {3, "..e.........."}});
    left(3, 2);  // an unwhipped column: nothing, no charge
    EXPECT_EQ(w->SLEEPUSE, 0);
    EXPECT_TRUE(vp.sounds.empty());

    bool during = false;
    vp.after(0.3, [&] {
        during = w->MUCHILVL[5] == 0 && w->SLEEPUSE == 1 && icons() == 0 && w->ctl("HIKARI1").visible &&
                 picture(8, 5) == "UO300";
    });
    // A second whistle during the pause, on the other whipped column, finds no charge.
    vp.after(0.5, [&] { left(8, 8); });
    left(1, 5);  // row 1 does not matter here
    EXPECT_TRUE(during);
    EXPECT_FALSE(w->ctl("HIKARI1").visible);
    EXPECT_EQ(w->SLEEPUSE, 1);
    EXPECT_EQ(w->MUCHILVL[8], 2);
    for (int r : {1, 8}) {
        EXPECT_EQ(w->BAN(5, static_cast<int16_t>(r), ZCHR), chr::UO);
        EXPECT_EQ(w->BAN(5, static_cast<int16_t>(r), ZIDO), 1);
        EXPECT_EQ(picture(r, 5), "UO300");
    }
    EXPECT_EQ(picture(8, 8), "UO309");
    EXPECT_EQ(vp.soundNames(), (Strings{"HIKARU2.WAV"}));

    // More used than granted: refused.
    w->SLEEPUSE = 3;
    w->SLEEPMAX = 2;
    left(8, 8);
    EXPECT_EQ(w->MUCHILVL[8], 2);
    EXPECT_EQ(w->SLEEPUSE, 3);
}

TEST_F(Stage3Test, ARetryDuringTheWhistlePauseSpendsNothingInTheNewAttempt) {
    play();
    w->MUCHILVL[5] = 1;
    desert({{4, ".....e......."}, {13, "......P......"}});
    w->ELAPSED = static_cast<int16_t>(60 * GAMEDATA.TLIMIT);
    w->Timer1.setEnabled(false);
    vp.queueAnswers({true});
    noSpawns();
    vp.after(0.3, [&] { right(13, 6); });
    left(4, 5);
    EXPECT_EQ(GAMEDATA.KAISU3, 2);
    EXPECT_EQ(w->TMODE, TMODE_INTRO);
    EXPECT_EQ(w->SLEEPUSE, 0);
    EXPECT_EQ(icons(), 0);
    EXPECT_FALSE(w->ctl("HIKARI1").visible);
}

TEST_F(Stage3Test, TheSpawnerServesWhippedColumnsFirstWithTheirOwnOdds) {
    struct Case {
        int16_t level;
        double draw;  // the column's draw in the pass that serves its level
        int16_t EBIASNOW;
        bool spawns;
    };
    constexpr Case cases[] = {
        {1, 0.78, 0, true},   {1, 0.79, 0, false},  // a 79 and 80: 79 in 100
        {2, 0.93, 0, true},   {2, 0.94, 0, false},  // a 94 and 95: 94 in 100
        {2, 0.93, 60, true},                        // whatever the bias
        {0, 0.43, 0, true},   {0, 0.44, 0, false},  // a - 45: 44 in 100 where stage 1 has 49
        {0, 0.73, -30, true}, {0, 0.74, -30, false},
    };
    play();
    constexpr int16_t x = 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "level " << k.level << " draw " << k.draw);
        desert({{13, "......P......"}});
        w->MUCHILVL.fill(1);  // the other columns use the first pass and spawn nothing
        w->MUCHILVL[x] = k.level;
        w->EBIASNOW = k.EBIASNOW;
        w->drawn.clear();
        for (int c = 0; c < kBoardColumns; ++c) vp.queueDraw(c == x && k.level > 0 ? k.draw : kNoSpawnDraw);
        if (k.level == 0) vp.queueDraw(k.draw);
        w->spawnColumns();
        EXPECT_EQ(w->BAN(x, 0, ZKOMA), k.spawns ? KOMA_UO : KOMA_NONE);
        if (k.spawns) {
            EXPECT_EQ(w->BAN(x, 0, ZCHR), kWhipLevels[static_cast<size_t>(k.level)].enemy);
            EXPECT_EQ(w->BAN(x, 0, ZIDO), 1);
            EXPECT_EQ(w->BAN(x, 0, ZGEN), 1);
            EXPECT_EQ(w->drawnAt(0, x), (std::vector<int16_t>{chr::TEAR}));
        }
        if (k.level > 0) {
            EXPECT_EQ(w->EBIASNOW, k.EBIASNOW);  // the whipped pass leaves the bias
        }
        for (int16_t c = 0; c < kBoardColumns; ++c)
            if (c != kBossColumn) w->BAN(c, 0, ZKOMA) = KOMA_NONE;
    }
    // A whipped boss column spawns without the effect and keeps the bias.
    desert({{13, "......P......"}});
    w->MUCHILVL.fill(2);
    w->EBIASNOW = 7;
    w->drawn.clear();
    draws(kBoardColumns, 0.0);
    w->spawnColumns();
    EXPECT_EQ(w->BAN(kBossColumn, 0, ZKOMA), KOMA_UO);
    EXPECT_TRUE(w->drawnAt(0, kBossColumn).empty());
    EXPECT_EQ(w->EBIASNOW, 7);
}

TEST_F(Stage3Test, TheClearOpensTheTowerWindow) {
    openStage(3);
    auto* three = Runtime::get().find<Stage3Window>();
    ASSERT_NE(three, nullptr);
    three->ELAPSED = 42;
    vp.queueAnswers({true});
    Runtime::get().dispatch([&] { three->GAMECLEAR(); });
    EXPECT_EQ(GAMEDATA.CLEAR3, 1);
    EXPECT_EQ(GAMEDATA.STIME3, 42);
    StageWindow* next = Runtime::get().find<StageWindow>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->stage(), 4);
    EXPECT_EQ(dynamic_cast<Stage3Window*>(next), nullptr);
    // The tower's frame: tiles holding their cells, the stairs above column 2, no turn count.
    const Control& centre = next->ctl("YUKA", 12);
    EXPECT_EQ(centre.left, 2880);
    EXPECT_EQ(centre.top, 3120);
    EXPECT_EQ(next->at(next->cellControl(12)).container, next->control("YUKA", 12));
    const Control& stairs = next->ctl("KAIDAN", 0);
    EXPECT_EQ(stairs.left, 2880);
    EXPECT_EQ(stairs.top, 1680);
    EXPECT_FALSE(stairs.visible);
    EXPECT_LT(next->find("LTURN"), 0);
    EXPECT_LT(next->find("Image1", 25), 0);
    EXPECT_FALSE(next->ctl("Picture4").visible);
    EXPECT_EQ(next->BAN(2, 2, ZKOMA), KOMA_JBN);
    EXPECT_EQ(next->at(next->cellControl(12)).picture.name, "JBN100");
}

TEST(ThroneFrame, TheSlotCellsStandInTheirBoxes) {
    VirtualPlatform vp;
    GAMEDATA.setDefaults();
    StageWindow five(5);
    for (int k = 0; k < static_cast<int>(kThroneCells.size()); ++k) {
        const ThroneCell& t = kThroneCells[static_cast<size_t>(k)];
        const Control& box = five.ctl("TKOMA", k);
        EXPECT_EQ(five.at(five.cellControl(throneCellIndex(t))).container, five.control("TKOMA", k));
        EXPECT_EQ(box.left, t.column * 480);
        EXPECT_EQ(box.top, t.row * 480);
    }
    EXPECT_EQ(five.at(five.cellControl(110)).container, -1);  // the player's start cell
    EXPECT_EQ(five.ctl("EN", 3).borderWidth, 40);
    EXPECT_FALSE(five.ctl("EN", 0).visible);
}

}  // namespace
}  // namespace quobel::test
