// Stage 1 played on the virtual clock: intro, moves, whistle, promotion, contact, refill,
// game over, clear and the faults mended on the way.
#include <algorithm>

#include "support/OpenStage.h"
#include "support/StageFixture.h"

namespace quobel::test {
namespace {

using Strings = std::vector<std::string>;

// Matches whole names, with case. The cast brings the wider result of std::count down to the int
// that the expectations compare with.
int countOf(const Strings& v, const std::string& s) { return static_cast<int>(std::count(v.begin(), v.end(), s)); }

// Runs the intro from the opened window to the first second of play. The quit question falls in
// the middle, and its "no" must let the intro go on to a complete board.
TEST_F(Stage1Test, IntroFillsTheBoardFlashesTheEmblemsAndStartsPlay) {
    open();
    const int repaintsAfterLoad = vp.repaints;
    vp.queueAnswers({false});  // the quit question during the intro, answered no
    // Put on the virtual clock beforehand, because runIntro is what moves that clock. The press
    // comes due 1.5 seconds after opening.
    vp.at(vp.now() + 1.5, [&] { vp.press(*w, "NLVL"); });
    runIntro();

    const Strings sounds = vp.soundNames();
    EXPECT_EQ(countOf(sounds, "CHORD.WAV"), 11);  // ticks due during a phase are dropped
    ASSERT_EQ(sounds.back(), "sound10.WAV");
    EXPECT_EQ(w->INTROCNT, 11);
    ASSERT_EQ(vp.questions.size(), 1u);
    EXPECT_EQ(vp.questions[0].text, "ゲームを終了しますか？");
    EXPECT_EQ(vp.questions[0].title, "GAME終了");
    EXPECT_GE(vp.repaints - repaintsAfterLoad, 20);  // the roulette is drawn while it flashes

    const std::string board = w->BAN.dump();
    EXPECT_EQ(board.substr(0, 14), "......B......\n");
    // Each dumped row is 13 cells and a newline, 14 characters, so row 12 starts at 12 * 14 = 168
    // and the text from there is the last two rows.
    EXPECT_EQ(board.substr(12 * 14), ".............\n......P......\n");
    EXPECT_NE(board.find('e'), std::string::npos);
    EXPECT_EQ(w->boardProblem(), "");
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(w->KOMATBL[static_cast<size_t>(s)].USABLE, 1);
        EXPECT_EQ(box(s), colors::kYellow);
        EXPECT_TRUE(w->at(w->emblemImage(s)).enabled);
    }
    EXPECT_EQ(w->drawnAt(13, 6).back(), chr::JBN);
    // The last drawing but one: the ready picture must come directly before the base form that
    // stays.
    EXPECT_EQ(w->drawnAt(13, 6).end()[-2], chr::JBN_READY);
    EXPECT_EQ(w->ctl("LTIME").caption, "03:00");
    EXPECT_EQ(w->ctl("LTURN").caption, "1");
    EXPECT_EQ(icons(), 1);
    EXPECT_EQ(w->BUSY, 0);
    EXPECT_EQ(w->Timer1.interval(), 1000);
    EXPECT_TRUE(w->at(w->cellControl(0)).enabled);

    // One tick of the 1000 ms timer: 180 seconds less 1 is 179, shown as 02:59.
    vp.runFor(1.0);
    EXPECT_EQ(w->ELAPSED, 1);
    EXPECT_EQ(w->ctl("LTIME").caption, "02:59");
}

// Follows one turn from the choice of an emblem to the return to the base form. Refused clicks
// must leave position and sounds as they were, and an accepted move spends the chosen slot.
TEST_F(Stage1Test, EmblemChoiceMovesAndTheTurnEnd) {
    play();
    setBoard(boardWith({{11, "......e......"}, {13, "......P......"}}));
    left(12, 6);  // the base form cannot move
    EXPECT_EQ(w->JBNY, 13);
    EXPECT_TRUE(vp.sounds.empty());

    emblem(2);
    EXPECT_EQ(w->NIDX, CRSS);
    EXPECT_EQ(picture(13, 6), "CRSS20");
    // BAN takes the column first and picture takes the row first, so (6, 13) here and (13, 6)
    // above are the same cell.
    EXPECT_EQ(w->BAN(6, 13, ZCHR), chr::CRSS);
    EXPECT_EQ(box(2), colors::kWhite);
    emblem(6);
    // Choosing another slot gives the earlier one its yellow back. It was only selected, and a
    // slot is spent by the end of a turn.
    EXPECT_EQ(box(2), colors::kYellow);
    EXPECT_EQ(box(6), 0xFF0000u);
    emblem(2);
    EXPECT_EQ(vp.soundNames(), (Strings{"chimes.WAV", "chimes.WAV", "chimes.WAV"}));
    vp.clearRecords();

    left(10, 6);   // beyond the enemy on (11, 6)
    left(13, 10);  // four columns away
    EXPECT_EQ(w->JBNX, 6);
    EXPECT_TRUE(vp.sounds.empty());

    // Queues 13 draws, one for each column, so that the enemies' phase adds nobody and the exact
    // checks below hold.
    noSpawns();
    left(13, 3);
    EXPECT_EQ(w->JBNX, 3);
    EXPECT_EQ(picture(13, 6), "");
    EXPECT_EQ(picture(13, 3), "JBN100");  // back to the base form at the end of the turn
    // The first drawing in the new cell still shows the chosen form and the base form comes after
    // it. The picture set by setBoard does not count, since it bypasses the recording CHARSET.
    EXPECT_EQ(w->drawnAt(13, 3).front(), chr::CRSS);
    EXPECT_EQ(w->KOMATBL[CRSS].USABLE, 0);
    EXPECT_EQ(box(2), colors::kGrey);
    EXPECT_EQ(w->KOMAIDX, 0);
    EXPECT_EQ(w->TURN, 2);
    EXPECT_EQ(w->ctl("LTURN").caption, "2");
    EXPECT_EQ(w->BUSY, 0);
    // The enemy from (11, 6) has come down one row in the phase that followed the move.
    EXPECT_EQ(w->BAN(6, 12, ZKOMA), KOMA_UO);
    EXPECT_EQ(vp.soundNames(), (Strings{"CHORD.WAV"}));

    // The knight jumps over a wall of enemies.
    setBoard(boardWith({{12, "..eee........"}, {13, "...P........."}}));
    emblem(6);
    noSpawns();
    // From (13, 3) to (11, 4) is two rows up and one column across, over the enemies on row 12 in
    // columns 2 to 4.
    left(11, 4);
    EXPECT_EQ(w->JBNY, 11);
    EXPECT_EQ(w->JBNX, 4);
    EXPECT_EQ(w->boardProblem(), "");
}

// A left click on the player's own cell picks the next usable slot after the current one. Slots
// that are not usable are skipped, and the search goes round past slot 8.
TEST_F(Stage1Test, CyclingOnTheOwnCellRunsThroughTheUsableSlots) {
    play();
    left(13, 6);
    EXPECT_EQ(w->KOMAIDX, 1);
    EXPECT_EQ(picture(13, 6), "KING10");
    w->KOMATBL[2].USABLE = 0;
    left(13, 6);
    EXPECT_EQ(w->KOMAIDX, 3);
    // Leaves slot 8 alone usable, so the search from 8 must go all the way round and come back to
    // it.
    for (int s = 1; s <= 8; ++s) w->KOMATBL[static_cast<size_t>(s)].USABLE = s == 8;
    left(13, 6);
    EXPECT_EQ(w->KOMAIDX, 8);
    left(13, 6);  // the only usable slot is chosen again
    EXPECT_EQ(w->KOMAIDX, 8);
    // Four clicks, four sounds: choosing the same slot again still counts as a choice.
    EXPECT_EQ(countOf(vp.soundNames(), "chimes.WAV"), 4);

    // With no usable slot the bounded search changes nothing.
    w->KOMATBL[8].USABLE = 0;
    vp.clearRecords();
    left(13, 6);
    EXPECT_EQ(w->KOMAIDX, 8);
    EXPECT_TRUE(vp.sounds.empty());
}

// Shows which enemies can be put to sleep, what the one charge costs, and that the sleeper misses
// one phase and moves again in the next.
TEST_F(Stage1Test, WhistleSleepsOneEnemyThroughOnePhase) {
    play();
    setBoard(boardWith({{1, "e............"},
                        {4, "..e.........."},
                        {5, "..e.e........"},
                        {7, "...e........."},
                        {8, "...e........."},
                        {13, "......P......"}}));
    left(1, 0);  // row 1
    left(5, 2);  // an enemy above
    EXPECT_TRUE(vp.sounds.empty());

    bool flashShown = false;
    // The check must be scheduled before the press, because the press itself runs the clock
    // through the flash. By the time it returns the flash is hidden again.
    vp.after(0.2, [&] {
        const Control& f = w->ctl("HIKARI1");
        // The flash has to lie over the target: cell 5 * 13 + 4 = 69 is row 5, column 4.
        flashShown = f.visible && f.left == w->at(w->cellControl(5 * 13 + 4)).left;
    });
    left(5, 4);
    EXPECT_TRUE(flashShown);
    EXPECT_FALSE(w->ctl("HIKARI1").visible);
    EXPECT_EQ(w->BAN(4, 5, ZIDO), 0);
    // Sleep is held in ZIDO alone. ZCHR keeps the waking code, and only the picture in the cell
    // changes to the sleeping one.
    EXPECT_EQ(w->BAN(4, 5, ZCHR), chr::UO);
    EXPECT_EQ(picture(5, 4), "UO301");
    EXPECT_EQ(w->SLEEPUSE, 1);
    EXPECT_EQ(icons(), 0);
    EXPECT_EQ(vp.soundNames(), (Strings{"HIKARU2.WAV"}));

    vp.clearRecords();
    // The enemy on (7, 3) has none above it and is not on row 1, so the used charge is the only
    // reason left for the refusal.
    left(7, 3);  // no charge left
    EXPECT_TRUE(vp.sounds.empty());
    EXPECT_EQ(w->BAN(3, 7, ZIDO), 1);

    // Draws for both passes below, 26 in all.
    noSpawns(2);
    right(13, 6);
    EXPECT_EQ(w->BAN(4, 5, ZKOMA), KOMA_UO);
    // The sleeper kept its cell through this phase and is awake at its end, ready to move in the
    // next one.
    EXPECT_EQ(w->BAN(4, 5, ZIDO), 1);
    EXPECT_EQ(picture(5, 4), "UO300");
    // Two enemies stood one above the other on rows 7 and 8 of column 3. Both advance by one row,
    // and neither blocks or overwrites the other.
    EXPECT_EQ(w->BAN(3, 8, ZKOMA), KOMA_UO);
    EXPECT_EQ(w->BAN(3, 9, ZKOMA), KOMA_UO);
    EXPECT_EQ(w->BAN(2, 6, ZKOMA), KOMA_UO);  // the one above (5, 2) moved down
    right(13, 6);
    EXPECT_EQ(w->BAN(4, 6, ZKOMA), KOMA_UO);
    EXPECT_EQ(w->BAN(4, 5, ZKOMA), KOMA_NONE);
    EXPECT_EQ(w->boardProblem(), "");
}

// A pass made inside the whistle's pause ends the game and starts a new intro. When the
// interrupted whistle then resumes, it must not bring its icon or its flash into that intro.
TEST_F(Stage1Test, ARetryDuringTheWhistlePauseShowsNoIconInItsIntro) {
    play();
    setBoard(boardWith({{5, "....e........"}, {13, "......P......"}}));
    w->ELAPSED = 180;  // the pass below runs out of time
    vp.queueAnswers({true});
    // Comes due 0.3 seconds into the pause, while the press on (5, 4) has not yet returned.
    vp.after(0.3, [&] { right(13, 6); });
    left(5, 4);
    EXPECT_EQ(GAMEDATA.KAISU1, 2);
    EXPECT_EQ(w->TMODE, TMODE_INTRO);
    EXPECT_EQ(icons(), 0);
    EXPECT_FALSE(w->ctl("HIKARI1").visible);
    runIntro();
    // The single whistle icon belongs to the end of the intro, as in a first game.
    EXPECT_EQ(icons(), 1);
}

// The whistle is blown at t and the clearing move is made at t + 0.3, inside its pause. The
// whistle resumes when the next stage may already be open and its own window gone.
TEST_F(Stage1Test, AClearDuringTheWhistlePauseLeavesTheClosedWindowAlone) {
    play();
    setBoard(boardWith({{1, ".....P......."}, {5, "..e.........."}}));
    emblem(8);
    vp.queueAnswers({true});
    const double t = vp.now() + 0.1;
    leftLater(t, 5, 2);
    leftLater(t + 0.3, 0, 5);
    vp.runFor(6);
    EXPECT_EQ(GAMEDATA.CLEAR1, 1);
    // From here on the test asks GAMEDATA and the runtime and leaves w alone, since the stage-1
    // window has been replaced.
    StageWindow* next = Runtime::get().find<StageWindow>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->stage(), 2);
    EXPECT_EQ(Runtime::get().windows().size(), 1u);
}

// The first slot is promoted and keeps its new form. The second is declined, and a later move with
// it must not ask again.
TEST_F(Stage1Test, PromotionAnsweredYesStopsTheClockAndNoIsFinal) {
    play();
    setBoard(boardWith({{9, "......P......"}}));
    emblem(2);
    vp.clearRecords();
    noSpawns();
    vp.queueAnswers({true});
    const int16_t before = w->ELAPSED;
    std::vector<std::string> frames;  // the cell's pictures, each once
    // Samples at 0.05, 0.15 and so on up to 6.35 seconds, all queued before the press that runs
    // the clock. A picture equal to the last one kept is dropped, so the list gives the order of
    // changes.
    for (double dt = 0.05; dt < 6.4; dt += 0.1)
        vp.after(dt, [&] {
            if (frames.empty() || frames.back() != picture(6, 6)) frames.push_back(picture(6, 6));
        });
    left(6, 6);
    ASSERT_EQ(vp.questions.size(), 1u);
    EXPECT_EQ(vp.questions[0].text, "クラスチェンジしますか？");
    EXPECT_EQ(vp.questions[0].title, "QUOBEL-ZONE");
    EXPECT_EQ(frames, (Strings{"HEN4", "HEN3", "HEN2", "HEN1", "drgn120"}));
    // The allowance of 3 covers the rest of the turn. Had the clock run through the
    // transformation, the difference would be above it.
    EXPECT_LE(w->ELAPSED - before, 3);  // five seconds of transformation, none counted
    EXPECT_TRUE(w->Timer1.enabled());
    EXPECT_EQ(w->KOMATBL[CRSS].NARUST, NARU_DONE);
    EXPECT_EQ(w->at(w->emblemImage(2)).picture.name, "NKOMA2");
    EXPECT_EQ(vp.soundNames(), (Strings{"sound14.WAV", "CHORD.WAV"}));

    // The move spent the slot, so it is made usable by hand. The emblem then shows the promoted
    // form at once, without another question.
    w->KOMATBL[CRSS].USABLE = 1;
    emblem(2);
    EXPECT_EQ(picture(6, 6), "drgn120");
    EXPECT_EQ(box(2), 0x0000FFu);

    emblem(5);
    noSpawns();
    vp.queueAnswers({false});
    left(5, 6);
    EXPECT_EQ(w->KOMATBL[SLVR].NARUST, NARU_DECLINED);
    w->KOMATBL[SLVR].USABLE = 1;
    emblem(5);
    noSpawns();
    left(4, 6);
    // Still two questions, the yes and the no. No answer was queued for the last move, because
    // none may be asked for.
    EXPECT_EQ(vp.questions.size(), 2u);
    EXPECT_EQ(w->JBNY, 4);
}

// Five kinds are marked as promoted by hand and slot 8 makes the sixth. That sets NARUOK for the
// king, whose next move can then be answered with yes.
TEST_F(Stage1Test, TheSixthPromotionFreesTheKingToBecomeThePhoenix) {
    play();
    setBoard(boardWith({{7, "......P......"}}));
    for (Kind k : {CRSS, XNGT, SLVR, HRSE, ARRW}) w->KOMATBL[k].NARUST = NARU_DONE;
    emblem(8);
    noSpawns();
    vp.queueAnswers({true});
    left(6, 6);
    EXPECT_EQ(w->BAN(6, 6, ZCHR), chr::JBN);
    // The promoted form is drawn just before the turn's end puts the base form back, so it is the
    // last drawing but one.
    EXPECT_EQ(w->drawnAt(6, 6).end()[-2], chr::GOLD);
    EXPECT_EQ(w->at(w->emblemImage(8)).picture.name, "NKOMA8");
    EXPECT_EQ(w->KOMATBL[KING].NARUOK, 1);

    emblem(1);
    noSpawns();
    vp.queueAnswers({true});
    left(5, 6);
    EXPECT_EQ(w->KOMATBL[KING].NARUST, NARU_DONE);
    EXPECT_EQ(w->drawnAt(5, 6).end()[-2], chr::PHNX);
}

// An enemy directly above attacks during a pass. It takes the player's cell (12, 4), and the
// player lands on (13, 4), first in the hit picture and then in the base form.
TEST_F(Stage1Test, AHitPushesThePlayerOneRowBack) {
    play();
    setBoard(boardWith({{11, "....e........"}, {12, "....P........"}}));
    vp.moves.clear();
    noSpawns();
    right(12, 4);
    EXPECT_EQ(w->JBNY, 13);
    EXPECT_EQ(w->JBNX, 4);
    EXPECT_EQ(w->BAN(4, 12, ZKOMA), KOMA_UO);
    EXPECT_EQ(w->BAN(4, 13, ZKOMA), KOMA_JBN);
    EXPECT_EQ(w->drawnAt(11, 4).front(), chr::UO_ATTACK);
    EXPECT_EQ(w->drawnAt(13, 4), (std::vector<int16_t>{chr::JBN_HIT, chr::JBN}));
    EXPECT_EQ(vp.moves.size(), 8u);
    EXPECT_EQ(vp.soundNames(), (Strings{"HITUJI.WAV", "RETREAT.WAV", "CHORD.WAV"}));
    // The two contact sounds go out on different channels.
    EXPECT_EQ(vp.sounds[0].channel, SoundChannel::System);
    EXPECT_EQ(vp.sounds[1].channel, SoundChannel::Wave);
    EXPECT_EQ(w->boardProblem(), "");
}

// The draws are used column by column from 0 to 12, so the 0.0 at place 5 makes an enemy above the
// player. It steps from row 0 to row 1 and the player gives way.
TEST_F(Stage1Test, ANewEnemyPushesAPlayerOnRowOneToRowTwo) {
    play();
    setBoard(boardWith({{1, ".....P......."}}));
    for (int x = 0; x < 13; ++x) vp.queueDraw(x == 5 ? 0.0 : kNoSpawnDraw);
    right(1, 5);
    EXPECT_EQ(w->JBNY, 2);
    EXPECT_EQ(w->BAN(5, 1, ZKOMA), KOMA_UO);
    EXPECT_EQ(w->BAN(5, 0, ZKOMA), KOMA_NONE);
    EXPECT_EQ(w->boardProblem(), "");
}

// On row 13 there is no row left to be pushed to, so the same attack ends the game. A yes resets
// the same window and plays the intro again.
TEST_F(Stage1Test, PushedOffTheBottomRowAndTriedAgain) {
    play();
    setBoard(boardWith({{5, "e............"}, {12, "....e........"}, {13, "....P........"}}));
    // Kept from before the loss, because a new try must carry the bias over unchanged.
    const int16_t bias = w->EBIASNOW;
    vp.queueAnswers({true});
    right(13, 4);
    EXPECT_EQ(vp.soundNames(), (Strings{"sound04.WAV"}));  // the rest of the phase never ran
    EXPECT_EQ(w->drawnAt(12, 4).front(), chr::UO_ATTACK);
    ASSERT_EQ(vp.questions.size(), 1u);
    EXPECT_EQ(vp.questions[0].text, "もう一度やりますか？");
    EXPECT_EQ(vp.questions[0].title, "GAMEOVER");
    EXPECT_EQ(GAMEDATA.KAISU1, 2);
    // The count stays 0 and its label empty until the intro is over. Only then does turn 1 begin.
    EXPECT_EQ(w->TURN, 0);
    EXPECT_EQ(w->TMODE, TMODE_INTRO);
    EXPECT_EQ(w->BUSY, 1);
    EXPECT_EQ(w->EBIASNOW, bias);
    EXPECT_EQ(w->ctl("LTURN").caption, "");
    EXPECT_EQ(w->BAN.dump().find('e'), std::string::npos);
    EXPECT_EQ(w->boardProblem(), "");
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(box(s), colors::kGrey);
    runIntro();
    EXPECT_EQ(w->TURN, 1);
}

// The limit is 180 seconds, tested on both sides: at 179 the pass counts as a normal turn, at 180
// it brings the game-over question.
TEST_F(Stage1Test, TimeIsCheckedAtTheTurnEnd) {
    play();
    w->Timer1.setEnabled(false);  // hold the clock at the second set here
    w->ELAPSED = 179;
    noSpawns();
    right(13, 6);
    EXPECT_TRUE(vp.questions.empty());
    EXPECT_EQ(w->TURN, 2);

    setBoard(boardWith({{13, "....P........"}}));
    w->ELAPSED = 180;
    Color fore = 1, back = 1;
    // Starts as true, so the check below fails if the question is never asked.
    bool attacker = true;
    vp.answerer = [&](const std::string&, const std::string&) {  // the window is gone after "no"
        fore = w->ctl("LTIME").foreColor;
        back = w->ctl("LTIME").backColor;
        attacker = !w->drawnAt(12, 4).empty();
        return false;
    };
    noSpawns();
    w->drawn.clear();
    // Scheduled instead of pressed directly, because the "no" closes the window while the press is
    // still being handled.
    vp.at(vp.now(), [&] { right(13, 4); });
    vp.runFor(0.01);
    EXPECT_EQ(fore, colors::kBlack);
    EXPECT_EQ(back, colors::kRed);
    EXPECT_FALSE(attacker);  // no attacker when the time ran out
    ASSERT_EQ(vp.questions.size(), 1u);
    EXPECT_EQ(vp.questions[0].title, "GAMEOVER");
    EXPECT_TRUE(vp.quitCalled);
    EXPECT_TRUE(Runtime::get().ending());
    EXPECT_EQ(vp.soundNames().back(), "sound04.WAV");
}

// Spending the last usable slot makes all eight usable again and raises SLEEPMAX from 1 to 2.
TEST_F(Stage1Test, TheRefillOfTheEmblemsBringsOneMoreWhistle) {
    play();
    setBoard(boardWith({{13, "......P......"}}));
    for (int s = 1; s <= 7; ++s) {
        w->KOMATBL[static_cast<size_t>(s)].USABLE = 0;
        // Greyed by hand like a spent slot, so that yellow afterwards can only come from the
        // refill.
        w->at(w->emblemBox(s)).backColor = colors::kGrey;
    }
    emblem(8);
    vp.clearRecords();
    noSpawns();
    // A pass with a form chosen spends its slot just as a move does. Here that is slot 8, the last
    // one.
    right(13, 6);
    EXPECT_EQ(w->SLEEPMAX, 2);
    EXPECT_EQ(icons(), 2);
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(w->KOMATBL[static_cast<size_t>(s)].USABLE, 1);
        EXPECT_EQ(box(s), colors::kYellow);
    }
    EXPECT_EQ(vp.soundNames(), (Strings{"CHORD.WAV", "2216S066.WAV"}));

    // A pass in the base form spends nothing and still counts the turn.
    const int16_t turn = w->TURN;
    noSpawns();
    right(13, 6);
    EXPECT_EQ(w->TURN, turn + 1);
    EXPECT_EQ(w->SLEEPMAX, 2);
}

// The flag is set before the window opens, so the intro already leaves slots 2 and 3 out.
TEST_F(Stage1Test, WithTheHandicapTheSlidersStayGrey) {
    GAMEDATA.OTOSI = 1;
    play();
    EXPECT_EQ(box(2), colors::kGrey);
    EXPECT_EQ(box(3), colors::kGrey);
    emblem(2);  // removed: nothing
    EXPECT_EQ(w->KOMAIDX, 0);
    // Slots 2 and 3 are not in the list because they are already out. The refill must count the
    // other six as the whole set and must not bring these two back.
    for (int s : {1, 4, 5, 6, 7}) w->KOMATBL[static_cast<size_t>(s)].USABLE = 0;
    emblem(8);
    noSpawns();
    right(13, 6);
    EXPECT_EQ(w->SLEEPMAX, 2);
    EXPECT_EQ(box(2), colors::kGrey);
    EXPECT_EQ(w->KOMATBL[XNGT].USABLE, 0);
    EXPECT_EQ(box(4), colors::kYellow);
}

// The promoted king holds its cell when attacked from above, and the attacker is removed. The
// sleeper below is there to show that the flinch draws over its cell without removing it.
TEST_F(Stage1Test, ThePhoenixFlinchesAndBurnsItsAttacker) {
    play();
    setBoard(boardWith({{4, ".....e......."}, {5, ".....P......."}, {6, ".....z......."}}));
    // Set before the choice, so that slot 1 gives the phoenix at once.
    w->KOMATBL[KING].NARUST = NARU_DONE;
    emblem(1);
    EXPECT_EQ(picture(5, 5), "PHNX110");
    vp.clearRecords();
    w->drawn.clear();
    noSpawns();
    right(5, 5);
    EXPECT_EQ(vp.soundNames(), (Strings{"2216S094.WAV", "2216S083.WAV", "2216S083.WAV", "CHORD.WAV"}));
    EXPECT_EQ(w->JBNY, 5);
    EXPECT_EQ(w->BAN(5, 4, ZKOMA), KOMA_NONE);
    EXPECT_EQ(w->BAN(5, 6, ZIDO), 1);
    // The enemy woken behind the phoenix is shown again once the flinch is over.
    EXPECT_EQ(w->drawnAt(6, 5), (std::vector<int16_t>{chr::UO, chr::JBN_HIT, chr::FIRE, chr::UO}));
    EXPECT_EQ(picture(6, 5), "UO300");
    EXPECT_EQ(picture(4, 5), "");
    EXPECT_EQ(w->boardProblem(), "");
}

// Below row 13 there is no cell to flinch into, so the first sound of the test above is missing
// and the fire is drawn in the player's own cell.
TEST_F(Stage1Test, ThePhoenixOnTheBottomRowBurnsWithoutAFlinch) {
    play();
    setBoard(boardWith({{12, ".....e......."}, {13, ".....P......."}}));
    w->KOMATBL[KING].NARUST = NARU_DONE;
    emblem(1);
    vp.clearRecords();
    w->drawn.clear();
    noSpawns();
    right(13, 5);
    EXPECT_EQ(vp.soundNames(), (Strings{"2216S083.WAV", "2216S083.WAV", "CHORD.WAV"}));
    EXPECT_EQ(w->drawnAt(13, 5), (std::vector<int16_t>{chr::FIRE, chr::PHNX, chr::JBN}));
    EXPECT_EQ(w->BAN(5, 12, ZKOMA), KOMA_NONE);
    EXPECT_EQ(w->JBNY, 13);
}

// A step into row 0 beside the boss clears the stage. The yes stores the time and opens stage 2 in
// place of this window.
TEST_F(Stage1Test, AClearAnsweredYesRecordsAndOpensStageTwo) {
    play();
    setBoard(boardWith({{1, ".....P......."}}));
    emblem(8);
    vp.clearRecords();
    w->ELAPSED = 95;
    int16_t elapsedAtQuestion = -1;
    vp.answerer = [&](const std::string&, const std::string&) {
        // The stored time must equal the clock at the moment of the question, which may be later
        // than the 95 set above.
        elapsedAtQuestion = w->ELAPSED;  // the clock ran on during the pause
        return true;
    };
    std::string shown;
    const double t = vp.now();
    leftLater(t, 0, 5);
    // Looks one second after the move, while the pause still shows the player and the boss side by
    // side and w is still open.
    vp.at(t + 1.0, [&] { shown = picture(0, 5) + " " + picture(0, 6); });
    vp.runFor(3);
    EXPECT_EQ(shown, "JBN105 BSS209");
    EXPECT_EQ(GAMEDATA.CLEAR1, 1);
    EXPECT_GE(elapsedAtQuestion, 95);
    EXPECT_EQ(GAMEDATA.STIME1, elapsedAtQuestion);
    EXPECT_EQ(GAMEDATA.KAISU1, 1);
    ASSERT_EQ(vp.questions.size(), 1u);
    EXPECT_EQ(vp.questions[0].text, "次に進みますか？");
    EXPECT_EQ(vp.questions[0].title, "ＧＡＭＥクリア！");
    const double asked = vp.questions[0].at;
    Strings before;
    for (const auto& snd : vp.sounds)
        if (snd.at <= asked) before.push_back(snd.file);
    EXPECT_EQ(before, (Strings{"TADA.WAV"}));  // no promotion, no enemies' phase
    ASSERT_EQ(Runtime::get().windows().size(), 1u);
    StageWindow* next = Runtime::get().find<StageWindow>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->stage(), 2);
    EXPECT_TRUE(next->visible());
}

// A no leaves CLEAR1 at 0: the clear is recorded only when the player goes on.
TEST_F(Stage1Test, AClearAnsweredNoEndsTheProgram) {
    play();
    setBoard(boardWith({{1, ".....P......."}}));
    emblem(8);
    vp.queueAnswers({false});
    leftLater(vp.now(), 0, 5);
    vp.runFor(4);
    EXPECT_TRUE(vp.quitCalled);
    EXPECT_EQ(GAMEDATA.CLEAR1, 0);
    EXPECT_FALSE(Runtime::get().anyVisibleWindow());
}

TEST_F(Stage1Test, TheCloseBoxEndsTheProgram) {
    play();
    vp.closeBox(*w);
    EXPECT_TRUE(vp.quitCalled);
    EXPECT_FALSE(Runtime::get().anyVisibleWindow());
}

// The enemy born in column 6 would share its first cell with the boss. It must end on row 1, with
// the boss's piece and code still in row 0.
TEST_F(Stage1Test, AnEnemyBornInTheBossColumnStepsOutOfTheBossCell) {
    play();
    for (int x = 0; x < 13; ++x) vp.queueDraw(x == kBossColumn ? 0.0 : kNoSpawnDraw);
    right(13, 6);
    EXPECT_EQ(w->BAN(6, 1, ZKOMA), KOMA_UO);
    EXPECT_EQ(w->BAN(6, 0, ZKOMA), KOMA_BSS);
    EXPECT_EQ(w->BAN(6, 0, ZCHR), chr::BSS);
    const auto boss = w->drawnAt(0, 6);
    EXPECT_EQ(std::count(boss.begin(), boss.end(), chr::TEAR), 0);
    // The whole sequence is compared, so an enemy picture shown in the boss's cell for even a
    // moment would fail here.
    EXPECT_EQ(boss, (std::vector<int16_t>{chr::BSS_CAST, chr::BSS, chr::BSS}));
    EXPECT_EQ(w->EBIASNOW, GAMEDATA.EBIAS);  // the boss column's spawn left the bias alone
}

// The maximum is 32767, the largest value of int16_t, where one more step would not fit. The time
// label stops at zero too, although 180 - 32767 is negative.
TEST_F(Stage1Test, CountsStopAtTheirMaximum) {
    play();
    w->TURN = kCountMax;
    noSpawns();
    right(13, 6);
    EXPECT_EQ(w->TURN, kCountMax);
    EXPECT_EQ(w->ctl("LTURN").caption, "32767");
    // Set only after the pass, because a turn that ends with the time used up asks the game-over
    // question.
    w->ELAPSED = kCountMax;
    // One and a half seconds are enough for at least one tick of the timer to try to raise the
    // count.
    vp.runFor(1.5);
    EXPECT_EQ(w->ELAPSED, kCountMax);
    EXPECT_EQ(w->ctl("LTIME").caption, "00:00");
}

TEST_F(Stage1Test, TheGuideFramesExactlyTheReachableCells) {
    GAMEDATA.GUIDEFLG = 1;
    play();
    setBoard(boardWith({{11, "......e......"}, {13, "......P......"}}));
    // Collects the framed cells in rising order of index, over all 14 * 13 = 182 cells, so a frame
    // too many fails as surely as one missing.
    auto framed = [&] {
        std::vector<int> out;
        for (int i = 0; i < 182; ++i)
            if (w->at(w->cellControl(i)).border) out.push_back(i);
        return out;
    };
    emblem(2);
    // Straight up only (12, 6) is free, since the enemy on (11, 6) blocks and its own cell is not
    // framed. To each side the reach is three columns.
    EXPECT_EQ(framed(), (std::vector<int>{12 * 13 + 6, 13 * 13 + 3, 13 * 13 + 4, 13 * 13 + 5, 13 * 13 + 7, 13 * 13 + 8,
                                          13 * 13 + 9}));
    emblem(3);
    // The diagonals reach three cells, for example (12, 5), (11, 4) and (10, 3), and the enemy
    // straight ahead does not matter.
    EXPECT_EQ(framed(),
              (std::vector<int>{10 * 13 + 3, 10 * 13 + 9, 11 * 13 + 4, 11 * 13 + 8, 12 * 13 + 5, 12 * 13 + 7}));
    left(10, 6);  // no frame: nothing happens
    EXPECT_EQ(w->JBNY, 13);
    noSpawns();
    left(11, 4);
    EXPECT_TRUE(framed().empty());
    EXPECT_EQ(w->JBNY, 11);

    // The flag is turned off during play and must hold from the next choice on.
    GAMEDATA.GUIDEFLG = 0;
    emblem(1);
    EXPECT_TRUE(framed().empty());
}

TEST_F(Stage1Test, TheTowerAndTheThroneRoomShowNoGuide) {
    GAMEDATA.GUIDEFLG = 1;
    for (int stage : {4, 5}) {
        SCOPED_TRACE(stage);
        StageWindow& s = *openStage(stage);
        // At most 1000 steps of 0.1 seconds, so an intro that never ends fails the assertion below
        // and does not hang the test.
        for (int i = 0; i < 1000 && s.TMODE != TMODE_CLOCK; ++i) vp.runFor(0.1);
        ASSERT_EQ(s.TMODE, TMODE_CLOCK);
        vp.press(s, "Image2", 1);  // the king, with free cells around it
        // Makes sure the press was accepted, since otherwise the missing frames would prove
        // nothing.
        ASSERT_EQ(s.KOMAIDX, 1);
        for (int i = 0; i < s.BAN.cellCount(); ++i) EXPECT_FALSE(s.at(s.cellControl(i)).border) << i;
    }
}

}  // namespace
}  // namespace quobel::test
