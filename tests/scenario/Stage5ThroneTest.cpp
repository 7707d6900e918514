// Stage 5 on the virtual clock: the start sequence, the boss's techniques once a second,
// contact without pauses, the throne ring and its slots, the turn end, the ending and the
// hand-over to the finale.
#include <algorithm>

#include "frontend/Finale.h"
#include "stages/Stage5Window.h"
#include "support/StageFixture.h"

namespace quobel::test {
namespace {

// Drives the stage through its presses and ticks on a simulated clock and compares the board, the
// controls and the recorded sounds, drawings and questions with what each second should leave. A
// test sets up a board, queues the random draws the boss will use, then presses or lets time run;
// draws must be queued before the second that consumes them. Most tests begin with play(), while
// the table-driven ones call reopen() for each case so that no slot or timer carries over. State
// that falls in the middle of a turn is caught by callbacks scheduled on the same clock, because a
// press returns with the turn already played out.
struct Stage5Probe : StageProbe<Stage5Window> {
    using Stage5Window::clockTick;
};

// Technique draws: Int(4 d + 1) chooses the technique.
constexpr double kRain = 0.0, kDeadLine = 0.25, kKaos = 0.5, kGalaxy = 0.75;

class Stage5Test : public StageTest<Stage5Probe> {
protected:
    // A board of 14 rows with the boss at home and the given rows set.
    void board(std::vector<std::pair<int, std::string>> rows) { setBoard(boardWith(std::move(rows))); }
    // A fresh window on the same clock, the one before it unloaded.
    void reopen() {
        // The looping tests come here on their first pass with no window opened yet, hence the
        // test of w. Afterwards w points to the new window, so no reference into the old one may
        // be kept across this call.
        if (w) w->unload();
        vp.clearRecords();
        w = &*Runtime::get().open<Stage5Probe>();
        runIntro();
    }
    // Holds the boss back: every technique draw is a RAIN that spawns nothing.
    void quietBoss(int phases) {
        // Each phase queues its technique draw first and its column draws after it. Swapping them
        // would let a column value choose the technique.
        for (int i = 0; i < phases; ++i) {
            vp.queueDraw(kRain);
            draws(kBoardColumns);
        }
    }
    // Row `row` holds enemies of `code` where `text` has 'e', and nothing else but the player.
    void rowOf(int row, const std::string& text, int16_t code) {
        // The text is indexed by column, so it must have kBoardColumns characters. The player's
        // cell is skipped whatever the text says there, and the code is compared only where an
        // enemy is expected, so callers pass 0 for an empty row.
        for (int x = 0; x < kBoardColumns; ++x) {
            const bool enemy = text[static_cast<size_t>(x)] == 'e';
            if (w->BAN(x, row, ZKOMA) == KOMA_JBN) continue;
            EXPECT_EQ(w->BAN(x, row, ZKOMA), enemy ? KOMA_UO : KOMA_NONE) << "row " << row << " column " << x;
            if (enemy) {
                EXPECT_EQ(w->BAN(x, row, ZCHR), code) << "row " << row << " column " << x;
            }
        }
    }
    Control& slotBox(int i) { return w->ctl("TKOMA", i); }
    // The player as emblem `slot`, as a choice would leave it (no slot taken by it).
    void become(int16_t slot) {
        // The order matters: NIDXSET derives NIDX from KOMAIDX, and the cell's code is then read
        // through NIDX. For KING with NARUST at NARU_DONE this gives PHNX, so NARUST must be set
        // before the call.
        w->KOMAIDX = slot;
        w->NIDXSET();
        w->BAN(w->JBNX, w->JBNY, ZCHR) = w->KOMATBL[static_cast<size_t>(w->NIDX)].KCHR;
    }
    std::string lwaza() const { return w->ctl("LWAZA").caption; }
};

TEST_F(Stage5Test, TheStartSequenceShowsThePlayerFirstThenTheBossThenTheThrone) {
    open();
    // The board already holds both pieces here while their cells still show nothing. Note the
    // argument order: picture() takes row then column, BAN takes column then row, so picture(8, 6)
    // and BAN(6, 8) are the same cell.
    EXPECT_EQ(picture(8, 6), "") << "the player shows only when the sequence draws it";
    EXPECT_EQ(picture(0, 6), "");
    EXPECT_EQ(w->BAN(6, 8, ZKOMA), KOMA_JBN);
    EXPECT_EQ(w->BAN(6, 0, ZKOMA), KOMA_BSS);
    const double start = vp.now();
    runIntro();
    const double length = vp.now() - start;
    EXPECT_GE(length, 9.0);
    EXPECT_LE(length, 10.5);

    const std::vector<std::string> expected = {"2216S080.WAV", "sound10.WAV", "THUNDER.WAV", "THUNDER.WAV",
                                               "SOUND08.WAV"};
    EXPECT_EQ(vp.soundNames(), expected);
    // The boss appears after the fifth sound and its pause.
    const double sound08 = vp.sounds.back().at;
    // The loop keeps the time of the last boss drawing in cell 6, which is row 0, column 6. If the
    // boss is never drawn, -1 remains and the comparison fails.
    double bossAt = -1;
    for (const auto& d : w->drawn)
        if (d.cell == 6 && d.code == chr::BSS) bossAt = d.at;
    EXPECT_DOUBLE_EQ(bossAt, sound08 + 1);
    EXPECT_EQ(w->drawnAt(8, 6), (std::vector<int16_t>{chr::BLANK, chr::JBN_READY, chr::JBN}));
    EXPECT_FALSE(w->backgroundFile.empty());
    EXPECT_EQ(w->backColor, colors::kBlack);
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(slotBox(i).picture.name, "KOMA" + std::to_string(i));
        EXPECT_EQ(slotBox(i).backColor, colors::kGrey);
    }
    EXPECT_EQ(w->ctl("LTIME").caption, "03:00");
    EXPECT_EQ(w->BUSY, 0);
    // Cell numbers run row by row over 13 columns: 8 * 13 + 6 = 110, the player's starting cell.
    EXPECT_TRUE(w->at(w->cellControl(110)).enabled);
    EXPECT_EQ(w->restingProblem(), "");
}

TEST_F(Stage5Test, WithTheHandicapSlotsTwoAndThreeAreTakenAndEmpty) {
    // Set before play(), since the start sequence is what lays out the slots.
    GAMEDATA.OTOSI = 1;
    play();
    for (int i = 0; i <= 8; ++i) {
        SCOPED_TRACE(i);
        const bool handicap = i == 2 || i == 3;
        EXPECT_EQ(w->TKOMAPOS[static_cast<size_t>(i)].TGET, handicap ? 1 : 0);
        EXPECT_EQ(slotBox(i).picture.empty(), handicap);
        EXPECT_EQ(slotBox(i).backColor, colors::kGrey);
    }
}

TEST_F(Stage5Test, TheBossCastsAtOnceAndRestsByItsLevel) {
    struct Case {
        int16_t level;
        int idle;
    };
    for (const Case c : {Case{1, 3}, Case{2, 2}, Case{3, 1}}) {
        SCOPED_TRACE(c.level);
        // Level and bias go in before the window is opened, so that the new attempt starts with
        // them.
        GAMEDATA.GLEVEL = c.level;
        GAMEDATA.EBIAS = kLevels[c.level - 1].bias;
        reopen();
        board({{13, "P............"}});
        // Int(4 * 0.25 + 1) = 2 selects DEAD LINE. The player waits in the bottom corner, far
        // below the rows being compared.
        vp.queueDraw(kDeadLine);
        vp.runFor(1);
        EXPECT_EQ(lwaza(), "DEAD LINE");
        EXPECT_EQ(w->ctl("LWAZA").backColor, colors::kRed);
        rowOf(1, "eeeeeeeeeeeee", chr::UO_302);
        EXPECT_EQ(w->BAN(6, 0, ZKOMA), KOMA_BSS);
        EXPECT_EQ(w->BAN(6, 0, ZCHR), chr::BSS_CAST);
        // No draw is queued for the idle seconds. At level 1 the casts therefore fall in seconds 1
        // and 5, with three idle seconds between; at level 3 they fall in seconds 1 and 3. The
        // caption keeps the last technique's name while idle, so the label's colour is what tells
        // a cast from a rest.
        for (int i = 0; i < c.idle; ++i) {
            vp.runFor(1);
            EXPECT_EQ(w->ctl("LWAZA").backColor, 0xE0E0E0u) << "idle phase " << i;
            EXPECT_EQ(lwaza(), "DEAD LINE");
            EXPECT_EQ(w->BAN(6, 0, ZCHR), chr::BSS);
            rowOf(1, ".............", 0);
        }
        vp.queueDraw(kGalaxy);
        vp.runFor(1);
        EXPECT_EQ(lwaza(), "GALAXY");
        rowOf(1, "e.e.e.e.e.e.e", chr::UO_304);
    }
}

TEST_F(Stage5Test, GalaxyAndKaosWaveSpanTheirPhases) {
    play();
    board({{13, "P............"}});
    vp.queueDraw(kGalaxy);
    // One technique draw covers all three seconds. Each second adds a row at row 1 and moves the
    // earlier ones down, so row 3 holds the first row cast and row 1 the last, with the odd and
    // even columns alternating.
    vp.runFor(3);
    rowOf(1, "e.e.e.e.e.e.e", chr::UO_304);
    rowOf(2, ".e.e.e.e.e.e.", chr::UO_304);
    rowOf(3, "e.e.e.e.e.e.e", chr::UO_304);

    board({{13, "P............"}});
    vp.runFor(2);  // the rest after it, at level 2
    vp.queueDraw(kKaos);
    spawnsIn({0, 1, 2});
    vp.runFor(1);
    EXPECT_EQ(lwaza(), "KAOS WAVE");
    rowOf(1, "eee..........", chr::UO_303);
    // Only column draws are queued for the second phase, because the technique carries on without
    // a new choice. The first wave has meanwhile moved to row 2.
    spawnsIn({10, 11, 12});
    vp.runFor(1);
    EXPECT_EQ(lwaza(), "KAOS WAVE");
    rowOf(1, "..........eee", chr::UO_303);
    rowOf(2, "eee..........", chr::UO_303);
}

TEST_F(Stage5Test, AnEnemyPushesThePlayerAtOnceShowingItsKind) {
    play();
    board({{7, "......e......"}, {8, "......P......"}});
    become(GOLD);
    quietBoss(1);
    const double before = vp.now();
    vp.runFor(1);
    EXPECT_EQ(w->JBNY, 9);
    EXPECT_EQ(picture(9, 6), "GOLD40");
    EXPECT_EQ(w->BAN(6, 8, ZKOMA), KOMA_UO);
    // The clock is virtual, so a pause inside the push would carry it beyond the one second asked
    // for.
    EXPECT_LT(vp.now() - before, 1.01) << "the push paused";
    EXPECT_TRUE(vp.soundNames(SoundChannel::System).empty());
    EXPECT_EQ(w->restingProblem(), "");
}

TEST_F(Stage5Test, ThePhoenixBurnsItsAttackerAboveAndOnTheBottomRow) {
    play();
    // The king counts as promoted from here on, which is what makes become(KING) yield the phoenix
    // in both halves of the test.
    w->KOMATBL[KING].NARUST = NARU_DONE;
    board({{7, "......e......"}, {8, "......P......"}});
    become(KING);
    ASSERT_EQ(w->NIDX, PHNX);
    quietBoss(1);
    vp.runFor(1);
    EXPECT_EQ(w->JBNY, 8);
    EXPECT_EQ(w->BAN(6, 7, ZKOMA), KOMA_NONE) << "the attacker lives on";
    EXPECT_EQ(picture(8, 6), "PHNX110");
    EXPECT_TRUE(vp.soundNames(SoundChannel::System).empty());

    // On the bottom row the burn takes two seconds; the player's presses are taken meanwhile.
    board({{12, "......e......"}, {13, "......P......"}});
    become(KING);
    quietBoss(1);
    // Drops the sounds of the first half, so that the list below holds the burn's alone.
    vp.clearRecords();
    const int16_t elapsed = w->ELAPSED;
    vp.after(1.5, [&] { emblem(5); });
    vp.runFor(3.01);  // the tick at +1 burns until +3
    const auto fire = vp.soundNames(SoundChannel::System);
    ASSERT_EQ(fire, (std::vector<std::string>{"2216S083.WAV", "2216S083.WAV"}));
    std::vector<double> at;
    for (const auto& p : vp.sounds)
        if (p.channel == SoundChannel::System) at.push_back(p.at);
    EXPECT_DOUBLE_EQ(at[1] - at[0], 2.0);
    EXPECT_EQ(w->BAN(6, 12, ZKOMA), KOMA_NONE);
    EXPECT_EQ(w->KOMAIDX, SLVR) << "the press during the burn was not taken";
    // About three seconds pass but ELAPSED grows by one: the tick that started the burn counts,
    // and none is counted while it lasts.
    EXPECT_EQ(w->ELAPSED, elapsed + 1) << "the clock ticked inside the burn";
}

TEST_F(Stage5Test, ASlotIsTakenWithTheEmblemOfItsNumberHoweverThePlayerGetsThere) {
    struct Case {
        const char* how;
        int16_t slot;
    };
    for (const Case c : {Case{"move", 1}, Case{"own cell", 3}, Case{"turn end", 4}, Case{"push", 5}}) {
        SCOPED_TRACE(c.how);
        reopen();
        // Copied into a std::string so that the comparisons below test the text and not the
        // pointers.
        const std::string how = c.how;
        if (how == "move") {
            board({{3, "......P......"}});
            emblem(KING);
            quietBoss(2);
            left(2, 6);
        } else if (how == "own cell") {
            board({{7, "...........P."}});
            become(XNGT - 1);
            quietBoss(2);
            left(7, 11);
        } else if (how == "turn end") {
            board({{10, "..........P.."}});
            emblem(XNGT);
            quietBoss(2);
            pass();
        } else {
            // The push moves the player one row down, from (11, 6) to (12, 6), so the slot is
            // reached without a press on a cell.
            board({{10, "......e......"}, {11, "......P......"}});
            emblem(SLVR);
            quietBoss(2);
            vp.runFor(1);  // the enemy pushes the player onto slot 5, (12, 6)
        }
        ASSERT_EQ(w->TKOMAPOS[static_cast<size_t>(c.slot)].TGET, 1);
        EXPECT_EQ(slotBox(c.slot).backColor, colors::kYellow);
        // Taking a slot promotes its emblem, except GOLD, which stays at NARU_NOTYET; that is the
        // "own cell" case.
        EXPECT_EQ(w->KOMATBL[static_cast<size_t>(c.slot)].NARUST, c.slot == GOLD ? NARU_NOTYET : NARU_DONE);
        if (how == "push")  // the pusher would push again
            for (Layer l : {ZKOMA, ZIDO, ZCHR, ZGEN}) w->BAN(6, 11, l) = 0;
        // Gives whatever follows the taking time to finish before the window is checked at rest.
        vp.runFor(2.5);
        EXPECT_EQ(w->BUSY, 0);
        EXPECT_TRUE(w->Timer1.enabled());
        EXPECT_EQ(w->restingProblem(), "");
    }
}

TEST_F(Stage5Test, TakingSlotOneWithTheKingMakesThePhoenixThenTheTurnEndAdvances) {
    play();
    board({{3, "......P......"}});
    emblem(KING);
    quietBoss(3);
    bool phoenixDuringTheTurn = false;
    // The phoenix has to be observed halfway: when left() returns, the turn end has already
    // replaced it with the next emblem.
    vp.after(1.5, [&] { phoenixDuringTheTurn = w->NIDX == PHNX && picture(2, 6) == "PHNX110"; });
    left(2, 6);
    EXPECT_TRUE(phoenixDuringTheTurn);
    EXPECT_EQ(w->KOMATBL[KING].NARUST, NARU_DONE);
    EXPECT_EQ(w->at(w->emblemImage(KING)).picture.name, "NKOMA1");
    EXPECT_TRUE(vp.questions.empty()) << "promotion asks nothing here";
    // The turn end spent the king and handed the player the next emblem.
    EXPECT_EQ(w->KOMAIDX, CRSS);
    EXPECT_EQ(picture(2, 6), "CRSS20");
    EXPECT_EQ(box(KING), colors::kGrey);
    EXPECT_EQ(box(CRSS), 0xFFFFFFu);
}

TEST_F(Stage5Test, TheEighthSlotCompletesTheRingAndTheLitCentreEndsTheStage) {
    play();
    // Seven slots are marked directly, leaving slot 8 at row 4, column 2, where the player is
    // placed next.
    for (int i = 1; i <= 7; ++i) w->TKOMAPOS[static_cast<size_t>(i)].TGET = 1;
    board({{4, "..P.........."}});
    become(ARRW);
    w->KOMATBL[ARRW].USABLE = 1;
    quietBoss(12);
    bool centreHidden = false, firstCircle = false;
    // Cell 97 is 7 * 13 + 6, the throne's centre at row 7, column 6. It is hidden while the
    // circles show and visible again at the end, so this state too can be seen only from a
    // callback.
    vp.after(2.5, [&] {
        centreHidden = !w->at(w->cellControl(97)).visible;
        firstCircle = w->ctl("EN", 0).visible;
    });
    pass();  // the turn end advances to the pawn, which takes slot 8
    ASSERT_EQ(w->TKOMAPOS[8].TGET, 1);
    EXPECT_TRUE(centreHidden);
    EXPECT_TRUE(firstCircle);
    const auto sounds = vp.soundNames();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "RECOVE1.WAV"), 4);
    EXPECT_EQ(sounds.back(), "RECOVER.WAV");
    EXPECT_EQ(w->TKOMAALL, 1);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(slotBox(i).backColor, colors::kWhite);
    EXPECT_EQ(slotBox(0).backColor, colors::kYellow);
    EXPECT_TRUE(w->at(w->cellControl(97)).visible);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(w->ctl("EN", k).visible);

    // The lit centre, reached with a move after the time is up: recorded at once, no question.
    board({{6, "......P......"}});
    emblem(KING);
    // The limit is in minutes and ELAPSED in seconds: a limit of 3 gives 185. A turn ended this
    // late would normally lose, so this shows that reaching the centre takes precedence over the
    // time.
    w->ELAPSED = 60 * GAMEDATA.TLIMIT + 5;
    left(7, 6);
    EXPECT_EQ(w->TMODE, TMODE_ENDING);
    EXPECT_EQ(GAMEDATA.CLEAR5, 1);
    EXPECT_EQ(GAMEDATA.STIME5, 60 * GAMEDATA.TLIMIT + 5);
    EXPECT_EQ(w->BUSY, 1);
    EXPECT_TRUE(w->backgroundFile.empty());
    EXPECT_TRUE(vp.questions.empty());
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(w->at(w->cellControl(throneCell(kThroneSlots[static_cast<size_t>(i)]))).picture.empty());
}

TEST_F(Stage5Test, ThirtyEndingTicksThenTheFinaleOpensWithTheRecords) {
    play();
    // Sets the completed state directly, which skips the ring's own sequence of sounds and
    // circles.
    w->TKOMAALL = 1;
    for (int i = 1; i <= 8; ++i) w->TKOMAPOS[static_cast<size_t>(i)].TGET = 1;
    // Taken before the ending starts, since the drift is measured from these places.
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i <= 8; ++i) places.push_back({slotBox(i).left, slotBox(i).top});
    board({{5, "......e......"}, {6, "......P......"}});
    quietBoss(1);
    vp.runFor(1);  // pushed onto the lit centre in this tick
    ASSERT_EQ(w->TMODE, TMODE_ENDING);
    const int16_t stime = GAMEDATA.STIME5;
    std::vector<Color> colours;
    for (int t = 0; t < kEndingTicks; ++t) {
        vp.runFor(0.1);
        colours.push_back(w->backColor);
    }
    // Tick t, counted from 0, shows palette entry (t + 1) mod 16. Tick 14 gives 15, tick 15 wraps
    // to 0, and tick 29 gives 30 mod 16 = 14.
    EXPECT_EQ(colours.front(), kEndingPalette[1]);
    EXPECT_EQ(colours[14], kEndingPalette[15]);
    EXPECT_EQ(colours[15], kEndingPalette[0]);
    EXPECT_EQ(colours.back(), kEndingPalette[14]);
    EXPECT_EQ(w->TMODE, TMODE_CLEAR);
    EXPECT_EQ(slotBox(0).left, places[0].first);
    // The drift adds up over the thirty ticks: a step of -2 per tick ends 60 to the left of the
    // start. The centre box stays where it was.
    for (const RingDrift& d : kRingDrift) {
        EXPECT_EQ(slotBox(d.slot).left, places[static_cast<size_t>(d.slot)].first + 30 * d.left);
        EXPECT_EQ(slotBox(d.slot).top, places[static_cast<size_t>(d.slot)].second + 30 * d.top);
    }
    // The mode is already TMODE_CLEAR, but the window closes only on the next tick. The handle is
    // taken now because it empties when the window goes, whereas w must not be used after that.
    auto stage = Runtime::get().findHandle<Stage5Window>();
    vp.runFor(0.1);
    EXPECT_FALSE(stage) << "the throne room outlived its ending";
    EXPECT_TRUE(Runtime::get().findHandle<Finale>());
    EXPECT_EQ(GAMEDATA.CLEAR5, 1);
    EXPECT_EQ(GAMEDATA.STIME5, stime);
    EXPECT_TRUE(vp.questions.empty());
}

TEST_F(Stage5Test, ATurnEndedAfterTheTimeIsUpLosesAndYesRunsTheStartAgain) {
    play();
    board({{10, "......P......"}});
    // Exactly at the limit already counts as time up; with 3 minutes that is 180 seconds.
    w->ELAPSED = 60 * GAMEDATA.TLIMIT;
    // Queued first, because the question is asked and answered inside pass().
    vp.queueAnswers({true});
    pass();
    ASSERT_EQ(vp.questions.size(), 1u);
    EXPECT_EQ(vp.questions[0].title, "GAMEOVER");
    EXPECT_EQ(GAMEDATA.KAISU5, 2);
    EXPECT_EQ(w->TMODE, TMODE_INTRO);
    EXPECT_TRUE(w->Timer1.enabled());
    // Without this, front() below would give the first sound of the earlier play instead of the
    // restarted sequence.
    vp.clearRecords();
    runIntro();
    EXPECT_EQ(vp.soundNames().front(), "2216S080.WAV");
    EXPECT_EQ(w->ELAPSED, 0);
    EXPECT_EQ(w->ctl("LTIME").caption, "03:00");
}

TEST_F(Stage5Test, APushOffTheBottomRowAnsweredYesStopsTheTickAtOnce) {
    play();
    // Row 13 is the last of the 14 rows, so the push has nowhere to move the player and the
    // attempt is lost.
    board({{12, "......e......"}, {13, "......P......"}});
    quietBoss(1);
    bool timerOffWhileAsked = false;
    // The timer is sampled at the moment of the question, as its state afterwards would not show
    // when it stopped. Only the GAMEOVER question gets a yes.
    vp.answerer = [&](const std::string&, const std::string& title) {
        timerOffWhileAsked = !w->Timer1.enabled();
        return title == "GAMEOVER";
    };
    const int16_t elapsed = w->ELAPSED;
    vp.runFor(1);
    EXPECT_TRUE(timerOffWhileAsked);
    EXPECT_EQ(GAMEDATA.KAISU5, 2);
    EXPECT_EQ(w->TMODE, TMODE_INTRO);
    // The restart happens inside the tick that made the push. If that tick ran on to its end, the
    // new attempt would begin at 1 instead of 0.
    EXPECT_EQ(w->ELAPSED, 0) << "the old tick counted its second in the new attempt";
    (void)elapsed;
    EXPECT_TRUE(w->TKOMAPOS[1].TGET == 0);
}

}  // namespace
}  // namespace quobel::test
