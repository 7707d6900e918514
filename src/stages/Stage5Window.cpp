// Stage 5's rules: the start sequence, the one-second tick with the boss's techniques, the
// ring of throne slots, the turn end that hands the player the next emblem, and the ending.
#include "stages/Stage5Window.h"

#include <string>

#include "state/GameData.h"
#include "state/Pause.h"
#include "state/Runtime.h"
#include "state/Sound.h"

namespace quobel {

namespace {
// LWAZA before the first technique: an empty grey bar.
constexpr Color kTechniqueBarGrey = 0xE0E0E0;
// The thunder's white is held this long so that it can be seen; no input is taken meanwhile.
constexpr double kThunderFlash = 0.08;
}  // namespace

void Stage5Window::INITGAME() {
    Timer1.setEnabled(true);  // a game over switched it off
    // Routines of the former attempt that are still waiting in a pause return at their next
    // still(a) or pauseStill check, so they don't carry on over the board set up below.
    newAttempt();
    clearReadout(ctl("LTIME"));
    Control& lwaza = ctl("LWAZA");
    lwaza.caption = "";
    lwaza.foreColor = kTechniqueBarGrey;
    lwaza.backColor = kTechniqueBarGrey;
    resetCounters();
    waza.reset();
    // GETKOMA starts the ending on the throne's centre as soon as this is 1, so a value kept from
    // the last attempt would open the ending without a complete ring.
    TKOMAALL = 0;
    centre();
    showBackground("");
    clearBoard();
    CHARLOAD();
    resetEmblems();
    // Player and boss stand on the board, but show only when the start sequence draws them.
    placePlayerAtStart();
    placeBoss();
    show();
}

void Stage5Window::placeBoss() {
    BAN(kBossColumn, kBossRow, ZKOMA) = KOMA_BSS;
    BAN(kBossColumn, kBossRow, ZCHR) = chr::BSS;
}

// Empties the slot boxes as well as the emblems; the throne stays unpictured until openThrone,
// late in the start sequence.
void Stage5Window::INITKOMA() {
    StageWindow::INITKOMA();
    for (int i = 0; i < kThroneSlotCount; ++i) {
        slotBox(i).picture = {};
        slotBox(i).backColor = kSlotBoxReset;
    }
    TKOMAPOS = initialThroneSlots(GAMEDATA.OTOSI == 1);
}

// Plays the start as one chain of pauses. A pause that the attempt does not survive ends the chain
// there, so beginClock is reached only after the whole sequence.
void Stage5Window::introTick() {
    if (TURN == 0) TURN = 1;
    SNDPLAY("\\2216S080.WAV", MODE_ONCE);
    at(cellControl(BAN(JBNX, JBNY, ZIDX))).picture = Picture{"HIKARI1", stage_};
    if (!pauseStill(1)) return;
    showPlayerReady();
    Runtime::get().reseedFromClock();  // before the pause, where the other stages reseed after it
    if (!pauseStill(1) || !emblemsReady()) return;
    // Two strikes: the second call is made only if the first returned true.
    if (!thunder() || !thunder()) return;
    if (!pauseStill(1)) return;
    WAVEPLAY("\\SOUND08.WAV", MODE_ONCE);
    if (!pauseStill(1)) return;
    redraw(kBossColumn, kBossRow);
    showBackground("\\FORM5.BMP");
    openThrone();
    if (!pauseStill(1)) return;
    beginClock();
}

bool Stage5Window::thunder() {
    WAVEPLAY("\\THUNDER.WAV", MODE_ONCE);
    if (!pauseStill(1)) return false;
    backColor = colors::kWhite;
    holdUntil(Runtime::get().platform().now() + kThunderFlash);
    backColor = colors::kBlack;
    // The white is held without taking input, so after it only a closed window needs checking; the
    // pause before it has already checked the attempt.
    return !closed();
}

void Stage5Window::openThrone() {
    // The starting layout is worked out again, to tell the handicap's slots from those to be
    // opened.
    const ThroneSlots start = initialThroneSlots(GAMEDATA.OTOSI == 1);
    for (int i = 0; i < kThroneSlotCount; ++i) {
        slotBox(i).backColor = kSlotBoxOpen;
        // The handicap's slots stay taken and empty.
        if (start[static_cast<size_t>(i)].TGET == 1) continue;
        // The slot number picks the picture: slot 0 gets KOMA0, the throne, and slot 3 gets KOMA3.
        slotBox(i).picture = Picture{"KOMA" + std::to_string(i), stage_};
        TKOMAPOS[static_cast<size_t>(i)].TGET = 0;
    }
}

// Both calls before the engine's tick can end the attempt or the play, so each is followed by a
// check; otherwise the rest of the tick would run on a board that is no longer its own.
void Stage5Window::clockTick() {
    const uint32_t a = attempt();
    Command1_Click();
    if (!still(a) || TURN == 0) return;
    GETKOMA();
    if (!still(a)) return;
    StageWindow::clockTick();
}

// Runs one phase of the boss's technique. The plan says whether he rests, which enemy comes and in
// which columns: Random leaves each column to spawnByBias, any other choice spawns in exactly the
// columns that fixedColumn accepts.
void Stage5Window::EGENERATE() {
    // A new technique is drawn afresh from the clock.
    const WazaPlan plan = waza.phase(levelSetting(GAMEDATA.GLEVEL).techniqueGap, [] {
        Runtime::get().reseedFromClock();
        return Runtime::get().random();
    });
    Control& lwaza = ctl("LWAZA");
    if (plan.idle) {
        // Only the colours change here; the caption keeps its last text.
        lwaza.backColor = kIdleBack;
        lwaza.foreColor = kIdleFore;
        draw(kBossColumn, kBossRow, chr::BSS);
        return;
    }
    draw(kBossColumn, kBossRow, chr::BSS_CAST);
    WAVEPLAY("\\LB03EH10.WAV", MODE_ONCE);
    if (plan.columns == WazaColumns::Random) {
        Runtime::get().reseedFromClock();
        for (int16_t x = 0; x < BAN.columns(); ++x) spawnByBias(x, plan.enemy);
    } else {
        for (int16_t x = 0; x < BAN.columns(); ++x)
            if (fixedColumn(plan.columns, x)) spawnEnemy(x, plan.enemy);
    }
    lwaza.caption = plan.caption;
    lwaza.backColor = plan.back;
    lwaza.foreColor = plan.fore;
}

// On the bottom row there is no row to be pushed back to, so the piece stays put and only the
// sound is played, twice. This is also the one branch that pauses, and so the only one that can
// return false.
bool Stage5Window::burnAttacker(int16_t X, int16_t Y, int16_t ZX, int16_t Z, int16_t NX, int16_t N) {
    if (Z == bottomRow()) {
        SNDPLAY("\\2216S083.WAV", MODE_ONCE);
        if (!pauseStill(1) || !pauseStill(1)) return false;
        SNDPLAY("\\2216S083.WAV", MODE_ONCE);
        return true;
    }
    // The caller's move redraws the attacker's cells.
    const int16_t phoenix = kindCode();
    flinch(ZX, Z, NX, N);
    draw(NX, N, chr::FIRE);
    returnFromFlinch(ZX, Z, NX, N, phoenix);
    draw(X, Y, chr::FIRE);
    return true;
}

void Stage5Window::placePlayer(int16_t c, int16_t r, int16_t Index) {
    // The new cell's code is stored by the turn end.
    vacatePlayerCell();
    standAt(c, r);
    CHARSET(Index, kindCode());
}

// Called on each clock tick and twice in a turn end. A slot is taken only by its own emblem: with
// KOMAIDX 3 the piece takes an open slot 3, but standing on slot 4 does nothing.
void Stage5Window::GETKOMA() {
    if (TKOMAALL == 1 && onThroneCentre(JBNX, JBNY, TKOMAPOS)) {
        beginEnding();
        return;
    }
    const int16_t c = ringSlotAt(JBNX, JBNY, TKOMAPOS);
    if (c == kNoRingSlot || TKOMAPOS[static_cast<size_t>(c)].TGET == 1 || KOMAIDX != c) return;
    const uint32_t a = attempt();
    BUSY = 1;
    if (!takeSlot(c)) return;
    if (ringComplete(TKOMAPOS) && !completeRing()) return;
    // If the attempt ended during the pauses, BUSY belongs to the next one and is left alone.
    if (still(a)) BUSY = 0;
}

bool Stage5Window::takeSlot(int16_t slot) {
    const TimerOff clockStands(Timer1);
    // Marked before the first pause, so later GETKOMA calls on the same cell find the slot taken
    // and return.
    TKOMAPOS[static_cast<size_t>(slot)].TGET = 1;
    WAVEPLAY("\\HIKARU2.WAV", MODE_ONCE);
    const int16_t cell = BAN(JBNX, JBNY, ZIDX);
    CHARSET(cell, chr::EMPTY);  // the slot's box with its emblem shows through
    slotBox(slot).backColor = kSlotBoxTaken;
    if (!pauseStill(1)) return false;
    CHARSET(cell, kindCode());
    const uint32_t a = attempt();
    NARU(cell);
    // NARU returns nothing, so its pause is checked here.
    return still(a);
}

// Shows the four EN pictures one after another for a second each, then the lit centre for two, six
// seconds in all with the clock stopped.
bool Stage5Window::completeRing() {
    const TimerOff clockStands(Timer1);
    Control& centreCell = at(cellControl(throneCell(TKOMAPOS[kThroneCentre])));
    centreCell.visible = false;
    for (int k = 0; k < 4; ++k) {
        WAVEPLAY("\\RECOVE1.WAV", MODE_ONCE);
        ctl("EN", k).visible = true;
        if (!pauseStill(1)) return false;
        ctl("EN", k).visible = false;
    }
    for (int i = kFirstRingSlot; i <= kLastRingSlot; ++i) slotBox(i).backColor = kRingBoxComplete;
    // From here on, standing on the centre starts the ending.
    TKOMAALL = 1;
    WAVEPLAY("\\RECOVER.WAV", MODE_ONCE);
    slotBox(kThroneCentre).backColor = kCentreBoxLit;
    if (!pauseStill(2)) return false;
    at(cellControl(throneCell(TKOMAPOS[kThroneCentre]))).visible = true;
    return true;
}

void Stage5Window::beginEnding() {
    TMODE = TMODE_ENDING;
    Timer1.setInterval(kEndingTickMs);
    Timer1.setEnabled(true);  // the ending runs on the timer, whoever switched it off
    for (int i = kFirstRingSlot; i <= kLastRingSlot; ++i)
        at(cellControl(throneCell(TKOMAPOS[static_cast<size_t>(i)]))).picture = {};
    showBackground("");
    BUSY = 1;
    // The clear is recorded before the ending plays, which leaves GAMECLEAR only the handover.
    recordClear();
}

void Stage5Window::NARU(int16_t Index) {
    if (KOMAIDX == GOLD) return;  // the gold has no promoted kind
    promote();
    {
        const TimerOff clockStands(Timer1);
        showPromoted(Index);
        if (!pauseStill(1)) return;
    }
    releaseKing();
}

void Stage5Window::CURRENTKOMA2(int16_t MOTOIDX) { colourEmblemBoxes(MOTOIDX, kEmblemSpent); }

void Stage5Window::TURNEND() {
    const uint32_t a = attempt();
    // Comes first, while KOMAIDX is still the emblem the move was made with; further down it
    // changes to the next one.
    GETKOMA();
    if (!still(a) || TMODE == TMODE_ENDING || TURN == 0) return;
    if (timeIsUp()) {
        GAMEOVER();
        return;
    }
    if (KOMAIDX != 0) {
        if (spendEmblem()) {
            KOMAIDX = 0;
            NIDX = 0;
            returnToBaseForm();
        }
        // Read after the spending: 0 if the emblem was used up, otherwise the emblem just played.
        MOTOKOMA = KOMAIDX;
        // The piece goes on as the next usable emblem, not in its base form.
        if (const int16_t next = nextUsableSlot(); next != 0) KOMAIDX = next;
        NIDXSET();
        showKindInUse(BAN(JBNX, JBNY, ZIDX));
        // The new emblem may fit the slot already underfoot: a piece that reached slot 5 as emblem
        // 3 takes it now if the next emblem is 5.
        GETKOMA();
        if (!still(a) || TMODE == TMODE_ENDING) return;
        CURRENTKOMA2(MOTOKOMA);
    }
    countTurn();
    BUSY = 0;
}

void Stage5Window::endingTick() {
    YURASU();
    for (const RingDrift& d : kRingDrift) {
        Control& box = slotBox(d.slot);
        box.left += d.left;
        box.top += d.top;
    }
    ENDCOLOR = nextEndColor(ENDCOLOR);
    // Saturating, so a long ending cannot wrap the count round to kEndingTicks a second time.
    ENDTICK = saturatingIncrement(ENDTICK);
    backColor = kEndingPalette[static_cast<size_t>(ENDCOLOR)];
    if (ENDTICK == kEndingTicks) TMODE = TMODE_CLEAR;
}

void Stage5Window::GAMECLEAR() { handOver(); }

std::string Stage5Window::restingProblem() const {
    std::string out = StageWindow::restingProblem();
    // Checked one way only: completeRing lights the centre some seconds after the last slot is
    // taken, so a complete ring with TKOMAALL 0 is allowed.
    if (TKOMAALL == 1 && !ringComplete(TKOMAPOS)) out += "the centre lit before the ring is complete\n";
    if (GAMEDATA.OTOSI == 1 && TMODE != TMODE_INTRO)
        for (int16_t i : kHandicapTakenSlots)
            if (TKOMAPOS[static_cast<size_t>(i)].TGET != 1) out += "a handicap slot not taken\n";
    if (waza.WAZANO < WAZA_NONE || waza.WAZANO > WAZA_GALAXY) out += "no such technique\n";
    if (waza.WAZASTEP < 0 || waza.WAZASTEP >= kMaxWazaPhases) out += "a technique step out of range\n";
    // takeSlot and completeRing stop the clock while BUSY is 1, so a stopped clock counts as a
    // problem only when input is open.
    if (TMODE == TMODE_CLOCK && BUSY == 0 && !Timer1.enabled()) out += "the clock left stopped\n";
    if (TMODE == TMODE_ENDING && BUSY != 1) out += "input taken during the ending\n";
    return out;
}

}  // namespace quobel
