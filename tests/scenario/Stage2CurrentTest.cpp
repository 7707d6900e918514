// Stage 2 on the virtual clock: the current's steps and pictures, its random and bought
// changes, the diagonal push, the upstream whistle and the game over's attacker.
#include <algorithm>

#include "support/OpenStage.h"
#include "support/StageFixture.h"

namespace quobel::test {
namespace {

using Strings = std::vector<std::string>;
using Codes = std::vector<int16_t>;
constexpr double kRightDraw = 0.2, kLeftDraw = 0.7;  // HOKORND's draws of 1 and 2

class Stage2Test : public StageRulesTest<Stage2Probe> {
protected:
    // A fresh current that the next two calls of HOKORND leave alone.
    void setCurrent(int16_t h) {
        w->HOUKOU = h;
        w->HOUKOUCNT = 0;
        w->HOUKOUCZ();
        w->drawn.clear();
    }
    void sea(const std::vector<std::pair<int, std::string>>& rows) {
        setBoard(seaWith(rows), w->current().enemy, chr::UO_SHARK_SLEEP);
        w->BAN(kBossColumn, kBossRow, ZCHR) = w->current().boss;
    }
};

TEST_F(Stage2Test, TheIntroCountsTwoTicksBeforeTheCurrentMayChange) {
    open();
    EXPECT_EQ(w->HOUKOU, HOUKOU_LEFT);
    EXPECT_EQ(w->BAN(kBossColumn, kBossRow, ZCHR), chr::BSS_LEFT);
    // Ticks 1 and 2 only count; tick 3 draws the right-hand current; ticks 4 and 5 count
    // again and from tick 6 every tick draws, here always the same direction.
    for (int tick = 1; tick <= 11; ++tick) {
        if (tick == 3 || tick >= 6) vp.queueDraw(kRightDraw);
        if (tick == 3)
            spawnsIn({0});
        else
            draws(kBoardColumns);
    }
    runIntro();
    EXPECT_EQ(w->HOUKOU, HOUKOU_RIGHT);
    EXPECT_EQ(w->HOUKOUCNT, 8);
    // Born in column 0 in tick 3, then nine steps down and to the right.
    EXPECT_EQ(w->BAN(9, 9, ZKOMA), KOMA_UO);
    EXPECT_EQ(enemies(), 1);
    EXPECT_EQ(w->BAN(9, 9, ZCHR), chr::UO_SHARK_RIGHT);
    EXPECT_EQ(picture(9, 9), "UO300");
    EXPECT_EQ(w->BAN(kBossColumn, kBossRow, ZCHR), chr::BSS_RIGHT);
    EXPECT_EQ(picture(0, 6), "BSS201");
    const Strings sounds = vp.soundNames();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UMI2.WAV"), 11);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "CHORD.WAV"), 0);
}

TEST_F(Stage2Test, HokorndRedrawsOnAChangeAndDrawsAgainAfterARepeat) {
    play();
    setCurrent(HOUKOU_LEFT);
    sea({{4, "e..........e."}, {7, "....z........"}, {13, "......P......"}});
    w->HOKORND();
    w->HOKORND();
    EXPECT_EQ(w->HOUKOUCNT, 2);
    EXPECT_TRUE(w->drawn.empty());

    vp.queueDraws({kLeftDraw, kLeftDraw});  // repeats: the count keeps growing
    w->HOKORND();
    w->HOKORND();
    EXPECT_EQ(w->HOUKOU, HOUKOU_LEFT);
    EXPECT_EQ(w->HOUKOUCNT, 4);
    EXPECT_TRUE(w->drawn.empty());

    vp.queueDraws({kRightDraw});
    w->HOKORND();
    EXPECT_EQ(w->HOUKOU, HOUKOU_RIGHT);
    EXPECT_EQ(w->HOUKOUCNT, 0);
    EXPECT_EQ(picture(0, 6), "BSS201");
    EXPECT_EQ(w->BAN(kBossColumn, kBossRow, ZCHR), chr::BSS_RIGHT);
    for (auto [r, c] : {std::pair{4, 0}, {4, 11}, {7, 4}}) {
        EXPECT_EQ(w->BAN(c, r, ZCHR), chr::UO_SHARK_RIGHT);
        EXPECT_EQ(picture(r, c), "UO300");
    }
    EXPECT_EQ(w->BAN(4, 7, ZIDO), 0);  // redrawn, still asleep
    // Column by column, top to bottom.
    Codes order;
    for (const auto& d : w->drawn) order.push_back(d.cell);
    EXPECT_EQ(order, (Codes{6, 4 * 13 + 0, 7 * 13 + 4, 4 * 13 + 11}));
}

TEST_F(Stage2Test, EnemiesDriftWithTheCurrentAndWrapAtTheEdges) {
    struct Case {
        int16_t HOUKOU;
        int fromColumn, toColumn;    // an enemy on row 5
        int bornColumn, landColumn;  // a new enemy, landing on row 1
        const char* enemyPicture;
        const char* bossPicture;
    };
    constexpr Case cases[] = {
        {HOUKOU_RIGHT, 12, 0, 12, 0, "UO300", "BSS201"},
        {HOUKOU_RIGHT, 3, 4, 2, 3, "UO300", "BSS201"},
        {HOUKOU_LEFT, 0, 12, 0, 12, "UO301", "BSS200"},
        {HOUKOU_LEFT, 3, 2, 4, 3, "UO301", "BSS200"},
    };
    play();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "current " << k.HOUKOU << " from column " << k.fromColumn);
        setCurrent(k.HOUKOU);
        std::string row5(13, '.'), row13 = "......P......";
        row5[static_cast<size_t>(k.fromColumn)] = 'e';
        sea({{5, row5}, {12, "........e...."}, {13, row13}});
        vp.clearRecords();
        spawnsIn({k.bornColumn});
        pass();
        EXPECT_EQ(w->BAN(static_cast<int16_t>(k.toColumn), 6, ZKOMA), KOMA_UO);
        EXPECT_EQ(picture(6, k.toColumn), k.enemyPicture);
        EXPECT_EQ(w->BAN(static_cast<int16_t>(k.landColumn), 1, ZKOMA), KOMA_UO);
        EXPECT_EQ(w->BAN(static_cast<int16_t>(k.landColumn), 1, ZCHR), w->current().enemy);
        EXPECT_EQ(picture(1, k.landColumn), k.enemyPicture);
        EXPECT_EQ(enemies(), 3);  // the one on row 12 stepped to row 13
        EXPECT_EQ(picture(0, 6), k.bossPicture);
        EXPECT_EQ(w->BAN(kBossColumn, kBossRow, ZCHR), w->current().boss);
        if (k.HOUKOU == HOUKOU_LEFT) {
            EXPECT_FALSE(w->everDrawn(0, 6, chr::BSS_CAST));  // no casting flash
        }
        EXPECT_EQ(vp.soundNames(), (Strings{"UMI2.WAV"}));
        EXPECT_EQ(w->boardProblem(), "");
        w->drawn.clear();
    }
    // An enemy on row 13 leaves the board.
    setCurrent(HOUKOU_LEFT);
    sea({{13, "e.....P......"}});
    draws(kBoardColumns);
    pass();
    EXPECT_EQ(enemies(), 0);
}

TEST_F(Stage2Test, AHitPushesThePlayerOnAlongTheDiagonal) {
    struct Case {
        int16_t HOUKOU;
        const char* row4;
        const char* row5;
        int attackerColumn, playerColumn, pushedColumn;
        int16_t attack;
    };
    constexpr Case cases[] = {
        {HOUKOU_LEFT, ".e...........", "P............", 1, 0, 12, chr::UO_SHARK_ATTACK_L},
        {HOUKOU_RIGHT, "...........e.", "............P", 11, 12, 0, chr::UO_SHARK_ATTACK_R},
        {HOUKOU_RIGHT, "....e........", ".....P.......", 4, 5, 6, chr::UO_SHARK_ATTACK_R},
    };
    play();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row5);
        setCurrent(k.HOUKOU);
        sea({{4, k.row4}, {5, k.row5}});
        vp.clearRecords();
        draws(kBoardColumns);
        pass();
        EXPECT_EQ(w->JBNY, 6);
        EXPECT_EQ(w->JBNX, k.pushedColumn);
        EXPECT_EQ(w->BAN(static_cast<int16_t>(k.pushedColumn), 6, ZKOMA), KOMA_JBN);
        EXPECT_EQ(w->BAN(static_cast<int16_t>(k.playerColumn), 5, ZKOMA), KOMA_UO);
        EXPECT_EQ(w->drawnAt(4, k.attackerColumn).front(), k.attack);
        EXPECT_EQ(w->drawnAt(6, k.pushedColumn).front(), chr::JBN_HIT);
        EXPECT_EQ(vp.soundNames(), (Strings{"SAME1.WAV", "RETREAT.WAV", "UMI2.WAV"}));
        EXPECT_EQ(vp.sounds[0].channel, SoundChannel::Wave);
        EXPECT_EQ(w->boardProblem(), "");
        w->drawn.clear();
    }
}

TEST_F(Stage2Test, ThePhoenixIsHitOnlyAlongTheDiagonal) {
    play();
    w->KOMATBL[KING].NARUST = NARU_DONE;
    // Directly below an enemy that drifts past it: untouched.
    setCurrent(HOUKOU_LEFT);
    sea({{4, ".....e......."}, {5, ".....P......."}});
    left(5, 5);  // slot 1, the king, already the phoenix
    ASSERT_EQ(w->NIDX, PHNX);
    vp.clearRecords();
    draws(kBoardColumns);
    pass();
    EXPECT_EQ(w->BAN(4, 5, ZKOMA), KOMA_UO);
    EXPECT_EQ(vp.soundNames(), (Strings{"UMI2.WAV"}));

    // On the bottom row, hit diagonally: the shark burns and the phoenix stays.
    setCurrent(HOUKOU_RIGHT);
    sea({{12, "....e........"}, {13, ".....P......."}});
    w->KOMAIDX = KING;
    w->NIDXSET();
    vp.clearRecords();
    draws(kBoardColumns);
    pass();
    EXPECT_EQ(w->JBNY, 13);
    EXPECT_EQ(w->JBNX, 5);
    EXPECT_EQ(enemies(), 0);
    EXPECT_EQ(w->drawnAt(12, 4).front(), chr::UO_SHARK_ATTACK_R);
    EXPECT_EQ(vp.soundNames(), (Strings{"2216S083.WAV", "2216S083.WAV", "UMI2.WAV"}));
}

TEST_F(Stage2Test, PushedOffTheBottomTheAttackerIsDrawnUpstream) {
    struct Case {
        int16_t HOUKOU;
        int playerColumn, attackerColumn;
        int16_t attack;
    };
    constexpr Case cases[] = {
        {HOUKOU_LEFT, 12, 0, chr::UO_SHARK_ATTACK_L},
        {HOUKOU_RIGHT, 0, 12, chr::UO_SHARK_ATTACK_R},
        {HOUKOU_LEFT, 4, 5, chr::UO_SHARK_ATTACK_L},
        {HOUKOU_RIGHT, 4, 3, chr::UO_SHARK_ATTACK_R},
    };
    play();
    int16_t attempts = GAMEDATA.KAISU2;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "current " << k.HOUKOU << " player column " << k.playerColumn);
        setCurrent(k.HOUKOU);
        std::string row12(13, '.'), row13(13, '.');
        row12[static_cast<size_t>(w->upstreamColumn(static_cast<int16_t>(k.playerColumn)))] = 'e';
        row13[static_cast<size_t>(k.playerColumn)] = 'P';
        sea({{12, row12}, {13, row13}});
        std::string atQuestion;
        vp.answerer = [&](const std::string&, const std::string&) {
            atQuestion = picture(12, k.attackerColumn) + " " + picture(13, k.playerColumn);
            return true;
        };
        vp.clearRecords();
        pass();
        EXPECT_EQ(atQuestion, w->pictureFor(k.attack).name + " JBN109");
        EXPECT_TRUE(w->everDrawn(12, k.attackerColumn, k.attack));
        EXPECT_EQ(vp.soundNames(), (Strings{"sound04.WAV"}));
        EXPECT_EQ(GAMEDATA.KAISU2, ++attempts);
        // The retry starts with the left-hand current.
        EXPECT_EQ(w->HOUKOU, HOUKOU_LEFT);
        EXPECT_EQ(w->HOUKOUCNT, 0);
        runIntro();
        w->drawn.clear();
    }
}

TEST_F(Stage2Test, TheBossSellsAChangeOfCurrentForAWhistleCharge) {
    play();
    setCurrent(HOUKOU_LEFT);
    sea({{5, "...e........."}, {13, "......P......"}});
    bool during = false;
    vp.after(0.3, [&] {
        const Control& f = w->ctl("HIKARI1");
        during = w->HOUKOU == HOUKOU_RIGHT && w->SLEEPUSE == 1 && icons() == 0 && f.visible &&
                 f.left == w->at(w->cellControl(kBossColumn)).left;
    });
    left(0, 6);
    EXPECT_TRUE(during);  // every lasting effect is made before the flash's pause
    EXPECT_FALSE(w->ctl("HIKARI1").visible);
    EXPECT_EQ(w->HOUKOU, HOUKOU_RIGHT);
    EXPECT_EQ(w->HOUKOUCNT, 0);
    EXPECT_EQ(picture(0, 6), "BSS201");
    EXPECT_EQ(picture(5, 3), "UO300");
    EXPECT_EQ(w->BAN(3, 5, ZCHR), chr::UO_SHARK_RIGHT);
    EXPECT_EQ(vp.soundNames(), (Strings{"HIKARU2.WAV"}));
    EXPECT_EQ(w->BUSY, 0);
    EXPECT_EQ(w->TURN, 1);  // the turn goes on

    // The next two calls of HOKORND cannot turn it back.
    w->HOKORND();
    w->HOKORND();
    EXPECT_EQ(w->HOUKOU, HOUKOU_RIGHT);

    // Without a charge the boss does nothing at all.
    vp.clearRecords();
    w->drawn.clear();
    left(0, 6);
    EXPECT_EQ(w->HOUKOU, HOUKOU_RIGHT);
    EXPECT_EQ(w->SLEEPUSE, 1);
    EXPECT_TRUE(vp.sounds.empty());
    EXPECT_TRUE(w->drawn.empty());
    EXPECT_FALSE(w->ctl("HIKARI1").visible);
}

TEST_F(Stage2Test, PressesDuringTheBossPauseCannotOverspend) {
    play();
    setCurrent(HOUKOU_LEFT);
    sea({{13, "......P......"}});
    // A second press in the pause finds the charge spent.
    vp.after(0.3, [&] { left(0, 6); });
    vp.after(0.6, [&] { left(0, 6); });
    left(0, 6);
    EXPECT_EQ(w->SLEEPUSE, 1);
    EXPECT_EQ(w->HOUKOU, HOUKOU_RIGHT);
    EXPECT_EQ(vp.soundNames(), (Strings{"HIKARU2.WAV"}));

    // More used than granted: still refused.
    w->SLEEPUSE = 3;
    w->SLEEPMAX = 2;
    left(0, 6);
    EXPECT_EQ(w->SLEEPUSE, 3);
    EXPECT_EQ(w->HOUKOU, HOUKOU_RIGHT);

    // A retry during the pause: nothing is spent in the new attempt and its flash is hidden.
    w->SLEEPUSE = 0;
    w->SLEEPMAX = 1;
    w->ELAPSED = static_cast<int16_t>(60 * GAMEDATA.TLIMIT);
    vp.queueAnswers({true});
    draws(kBoardColumns);
    vp.after(0.3, [&] { right(13, 6); });
    left(0, 6);
    EXPECT_EQ(GAMEDATA.KAISU2, 2);
    EXPECT_EQ(w->TMODE, TMODE_INTRO);
    EXPECT_EQ(w->SLEEPUSE, 0);
    EXPECT_EQ(w->HOUKOU, HOUKOU_LEFT);
    EXPECT_EQ(icons(), 0);
    EXPECT_FALSE(w->ctl("HIKARI1").visible);
}

TEST_F(Stage2Test, TheWhistleTestsTheUpstreamCell) {
    struct Case {
        int16_t HOUKOU;
        const char* row4;
        const char* row5;
        int column;  // the clicked enemy on row 5
        bool sleeps;
    };
    constexpr Case cases[] = {
        {HOUKOU_LEFT, ".....e.......", "....e........", 4, false},   // upstream (4, 5)
        {HOUKOU_LEFT, "....e........", "....e........", 4, true},    // straight above is no matter
        {HOUKOU_RIGHT, "...e.........", "....e........", 4, false},  // upstream (4, 3)
        {HOUKOU_RIGHT, ".....e.......", "....e........", 4, true},
        {HOUKOU_LEFT, "e............", "............e", 12, false},  // across the edge
        {HOUKOU_RIGHT, "............e", "e............", 0, false},
        {HOUKOU_RIGHT, "e............", "............e", 12, true},
    };
    play();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "current " << k.HOUKOU << " " << k.row4 << " / " << k.row5);
        setCurrent(k.HOUKOU);
        sea({{4, k.row4}, {5, k.row5}, {13, "......P......"}});
        w->SLEEPUSE = 0;
        vp.clearRecords();
        left(5, k.column);
        const auto col = static_cast<int16_t>(k.column);
        EXPECT_EQ(w->BAN(col, 5, ZIDO), k.sleeps ? 0 : 1);
        EXPECT_EQ(w->SLEEPUSE, k.sleeps ? 1 : 0);
        EXPECT_EQ(picture(5, k.column), k.sleeps ? std::string("UO305") : w->pictureFor(w->current().enemy).name);
        EXPECT_EQ(w->BAN(col, 5, ZCHR), w->current().enemy);
        EXPECT_EQ(vp.soundNames().size(), k.sleeps ? 1u : 0u);
    }
    // Rows 0 and 1 and no charge are refused as in the engine.
    setCurrent(HOUKOU_LEFT);
    sea({{1, "..e.........."}, {5, "..e.........."}, {13, "......P......"}});
    w->SLEEPUSE = 0;
    left(1, 2);
    EXPECT_EQ(w->SLEEPUSE, 0);
    w->SLEEPUSE = 1;
    left(5, 2);
    EXPECT_EQ(w->BAN(2, 5, ZIDO), 1);
}

TEST_F(Stage2Test, ASleeperUnderANewCurrentIsTakenOverFromTheNewUpstream) {
    play();
    setCurrent(HOUKOU_LEFT);
    sea({{4, "...e........."}, {5, "....e........"}, {13, "......P......"}});
    w->SLEEPMAX = 2;
    left(5, 4);  // upstream (4, 5) is empty
    ASSERT_EQ(w->BAN(4, 5, ZIDO), 0);
    left(0, 6);  // the current turns right: (4, 3) is now upstream of the sleeper
    EXPECT_EQ(picture(5, 4), "UO300");
    EXPECT_EQ(w->BAN(4, 5, ZIDO), 0);
    EXPECT_EQ(w->SLEEPUSE, 2);
    draws(kBoardColumns);
    pass();
    EXPECT_EQ(enemies(), 1);
    EXPECT_EQ(w->BAN(4, 5, ZKOMA), KOMA_UO);
    EXPECT_EQ(w->BAN(4, 5, ZIDO), 1);
    EXPECT_EQ(w->boardProblem(), "");
}

TEST_F(Stage2Test, TheTurnEndCallsHokorndAfterCountingTheTurn) {
    play();
    setCurrent(HOUKOU_LEFT);
    sea({{13, "......P......"}});
    draws(kBoardColumns);
    pass();
    draws(kBoardColumns);
    pass();
    EXPECT_EQ(w->HOUKOUCNT, 2);
    draws(kBoardColumns);
    vp.queueDraw(kRightDraw);
    pass();
    EXPECT_EQ(w->HOUKOU, HOUKOU_RIGHT);
    EXPECT_EQ(w->HOUKOUCNT, 0);
    EXPECT_EQ(w->TURN, 4);
    EXPECT_EQ(picture(0, 6), "BSS201");
}

TEST_F(Stage2Test, StagesOneAndTwoClearIntoTheNextRules) {
    // Stage 1's clear opens the sea.
    openStage(1);
    StageWindow* one = Runtime::get().find<StageWindow>();
    ASSERT_NE(one, nullptr);
    vp.queueAnswers({true});
    Runtime::get().dispatch([&] { one->GAMECLEAR(); });
    EXPECT_EQ(GAMEDATA.CLEAR1, 1);
    auto* two = Runtime::get().find<Stage2Window>();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->stage(), 2);
    // And the sea's clear opens the desert.
    vp.queueAnswers({true});
    Runtime::get().dispatch([&] { two->GAMECLEAR(); });
    EXPECT_EQ(GAMEDATA.CLEAR2, 1);
    EXPECT_NE(Runtime::get().find<Stage3Window>(), nullptr);
    EXPECT_EQ(Runtime::get().windows().size(), 1u);
}

}  // namespace
}  // namespace quobel::test
