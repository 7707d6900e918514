// The window's timer: the intro with its roulette, the clock, and the end of a turn.
#include "engine/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/StageWindow.h"
#include "state/GameData.h"
#include "state/Pause.h"
#include "state/Runtime.h"
#include "state/Sound.h"

namespace quobel {

namespace {
// Drives a stage through its timer and closes each turn. Ticks are routed by TMODE: in the intro a
// tick runs one enemies' phase, and once INTROCNT reaches kIntroPhases, startPlay runs the
// roulette and switches to the clock. Clock ticks only count and show seconds; a spent time limit
// is acted on in TURNEND, after the enemies have moved. Pauses, hooks and questions can outlast an
// attempt, so longer sequences remember attempt() and stop when still() fails.
constexpr int kClockIntervalMs = 1000;
constexpr int16_t kRouletteSeconds = 2;
// How long one box of the roulette stays lit, so that the flashing can be seen.
constexpr double kRouletteFlash = 0.08;
}  // namespace

// ELAPSED may run past the limit before the turn ends, hence the floor at 0: with TLIMIT 5, 290
// seconds leave 10 and 310 leave 0.
int timeLeft(int16_t TLIMIT, int16_t ELAPSED) { return std::max(0, 60 * TLIMIT - ELAPSED); }

std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// With TLIMIT 5, ELAPSED 271 leaves 29 seconds and flashes, 272 leaves 28 and is plain. Exactly 30
// seconds left is still plain.
ClockLook clockLook(int secondsLeft, int16_t ELAPSED) {
    return secondsLeft < kFlashSeconds && ELAPSED % 2 != 0 ? kClockFlash : kClockPlain;
}

void StageWindow::Timer1_Timer() {
    if (closed()) return;
    switch (TMODE) {
        case TMODE_INTRO: introTick(); break;
        case TMODE_CLOCK: clockTick(); break;
        case TMODE_ENDING: endingTick(); break;
        case TMODE_CLEAR: clearTick(); break;
        default: break;
    }
}

void StageWindow::introTick() {
    const uint32_t a = attempt();
    beforeIntroTick();
    // marchEnemy takes TURN 0 as a signal to stop, so the turn must be 1 before the enemies move.
    if (TURN == 0) TURN = 1;
    Command1_Click();
    if (!still(a) || TURN == 0) return;
    INTROCNT = saturatingIncrement(INTROCNT);
    if (INTROCNT == kIntroPhases) startPlay();
}

bool StageWindow::startPlay() {
    showPlayerReady();
    if (!pauseStill(1)) return false;
    Runtime::get().reseedFromClock();
    if (!emblemsReady()) return false;
    showTurn();
    beginClock();
    return true;
}

void StageWindow::showPlayerReady() {
    WAVEPLAY("\\sound10.WAV", MODE_ONCE);
    CHARSET(BAN(JBNX, JBNY, ZIDX), chr::JBN_READY);
}

bool StageWindow::emblemsReady() {
    const uint32_t a = attempt();
    emblemRoulette();
    if (!still(a)) return false;
    readyEmblems();
    CHARSET(BAN(JBNX, JBNY, ZIDX), chr::JBN);
    return true;
}

void StageWindow::beginClock() {
    showFullTime();
    SLEEPHS();
    startClock();
    enableInput();
}

void StageWindow::readyEmblems() {
    for (int i = 1; i <= kEmblemCount; ++i) {
        KOMAREC& k = KOMATBL[static_cast<size_t>(i)];
        // A removed emblem keeps both its box colour and its USABLE value, so a refill does not
        // bring it back.
        if (k.REMOVED != 0) continue;
        at(emblemBox(i)).backColor = kEmblemAvailable;
        k.USABLE = 1;
    }
}

void StageWindow::showFullTime() { ctl("LTIME").caption = clockText(timeLeft(GAMEDATA.TLIMIT, 0)); }

void StageWindow::startClock() {
    TMODE = TMODE_CLOCK;
    Timer1.setInterval(kClockIntervalMs);
}

void StageWindow::enableInput() {
    BUSY = 0;
    for (int i = 0; i < BAN.cellCount(); ++i) at(cellControl(i)).enabled = true;
    for (int i = 1; i <= kEmblemCount; ++i) at(emblemImage(i)).enabled = true;
}

void StageWindow::emblemRoulette() {
    // Ends where INTERVAL2(2) would; input waits meanwhile, but each lit box is drawn.
    Platform& p = Runtime::get().platform();
    const double end = pauseEnd(p.now(), kRouletteSeconds);
    while (!closed() && !Runtime::get().ending() && p.now() < end) {
        // A draw of 0.5 gives floor(8 * 0.5 + 1) = 5. The clamp keeps the result a valid box even
        // for a draw of exactly 1, which would give 9.
        const int b =
            std::clamp(static_cast<int>(std::floor(kEmblemCount * Runtime::get().random() + 1)), 1, kEmblemCount);
        at(emblemBox(b)).backColor = kEmblemAvailable;
        holdUntil(std::min(p.now() + kRouletteFlash, end));
        at(emblemBox(b)).backColor = kEmblemSpent;
    }
}

void StageWindow::clockTick() {
    ELAPSED = saturatingIncrement(ELAPSED);
    showTimeLeft();
}

void StageWindow::showTimeLeft() {
    const int secondsLeft = timeLeft(GAMEDATA.TLIMIT, ELAPSED);
    Control& ltime = ctl("LTIME");
    ltime.caption = clockText(secondsLeft);
    const ClockLook look = clockLook(secondsLeft, ELAPSED);
    ltime.foreColor = look.fore;
    ltime.backColor = look.back;
}

// The limit counts as reached on equality: TLIMIT 5 is up at ELAPSED 300.
bool StageWindow::timeIsUp() const { return ELAPSED >= 60 * GAMEDATA.TLIMIT; }

void StageWindow::TURNEND() {
    const uint32_t a = attempt();
    if (!pauseStill(1)) return;
    beforeEnemiesPhase();
    Command1_Click();
    // A stage that stopped its clock for the phase restarts it, even after a retry.
    if (closed()) return;
    afterEnemiesPhase();
    if (!still(a) || TURN == 0) return;
    if (timeIsUp()) {
        GAMEOVER();
        return;
    }
    afterTimeCheck();
    // The hook may have ended the attempt; settling the turn then would change the emblems and
    // turn count of a fresh game.
    if (!still(a) || TURN == 0) return;
    settleTurn();
    showTurn();
    afterTurnCounted();
    if (!still(a)) return;
    BUSY = 0;
}

void StageWindow::settleTurn() {
    returnToBaseForm();
    // This reads KOMAIDX to find the slot just used, so KOMAIDX may be cleared only afterwards.
    spendEmblem();
    KOMAIDX = 0;
    NIDX = 0;
    countTurn();
}

void StageWindow::returnToBaseForm() {
    const int16_t base = KOMATBL[JBN].KCHR;
    BAN(JBNX, JBNY, ZCHR) = base;
    CHARSET(BAN(JBNX, JBNY, ZIDX), base);
}

bool StageWindow::spendEmblem() {
    if (KOMAIDX == 0) return false;
    KOMATBL[static_cast<size_t>(KOMAIDX)].USABLE = 0;
    at(emblemBox(KOMAIDX)).backColor = kEmblemSpent;
    int spent = 0;
    for (int i = 1; i <= kEmblemCount; ++i) spent += KOMATBL[static_cast<size_t>(i)].USABLE == 0;
    // Every slot with USABLE 0 counts, so with seven already spent, this one makes 8 and starts a
    // new round: the emblems are refilled and SLEEPMAX grows by one before SLEEPHS runs.
    if (spent != kEmblemCount) return false;
    readyEmblems();
    SLEEPMAX = saturatingIncrement(SLEEPMAX);
    SLEEPHS();
    WAVEPLAY("\\2216S066.WAV", MODE_ONCE);
    return true;
}

void StageWindow::countTurn() { TURN = saturatingIncrement(TURN); }

void StageWindow::showTurn() {
    if (Control* lturn = optionalCtl("LTURN")) lturn->caption = std::to_string(TURN);
}

}  // namespace quobel
