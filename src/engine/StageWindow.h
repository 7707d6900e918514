// The stage window shared by every stage: its controls, its state and the engine's
// procedures. Stages override the steps their rules change.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Board.h"
#include "engine/Counts.h"
#include "engine/Kinds.h"
#include "engine/Pictures.h"
#include "engine/StageLayout.h"
#include "state/Timer.h"
#include "state/Window.h"

namespace quobel {

// What the window's timer does (TMODE).
inline constexpr int16_t TMODE_INTRO = 1;
inline constexpr int16_t TMODE_CLOCK = 2;
inline constexpr int16_t TMODE_ENDING = 3;
inline constexpr int16_t TMODE_CLEAR = 4;

// The boss's home cell and the last cell of the promotion zone (rows 1 to 6 above Line1).
inline constexpr int16_t kBossColumn = 6;
inline constexpr int16_t kBossRow = 0;
inline constexpr int16_t kPromotionLastCell = 90;
// The target row that a contact gives back for an enemy it destroyed.
inline constexpr int16_t kEnemyDestroyed = 999;
// Enemies' phases of the intro.
inline constexpr int16_t kIntroPhases = 11;
// Whistle icons in the panel.
inline constexpr int kWhistleIcons = 5;

// Mouse buttons as the handlers receive them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

class StageWindow : public Window {
public:
    // Throws std::out_of_range for a stage outside 1 to 5.
    explicit StageWindow(int stage);
    ~StageWindow() override;

    int stage() const { return stage_; }
    const StageFrame& frame() const { return frame_; }

    // The window's tables and state, public for the stage rules and the tests.
    Board BAN;
    std::array<KOMAREC, kKindCount> KOMATBL{};
    std::array<Plate, kKindCount> PLATE{};
    int16_t JBNX = 0, JBNY = 0;
    int16_t KOMAIDX = 0, NIDX = 0;
    int16_t TURN = 0;
    int16_t TMODE = TMODE_INTRO;
    int16_t INTROCNT = 0;
    int16_t BUSY = 1;
    int16_t ELAPSED = 0;
    int16_t SLEEPUSE = 0, SLEEPMAX = 1;
    int16_t IDONG = 0;
    int16_t EBIASNOW = 0;
    Timer Timer1;

    // Event handlers.
    void load() override;  // Form_Load
    virtual void Image1_MouseDown(int16_t Index, int Button, int Shift);
    void Image2_MouseDown(int16_t Index, int Button, int Shift);
    void NLVL_Click();
    void Timer1_Timer();
    virtual void Command1_Click();  // the enemies' phase; run by code only

    // Procedures of the engine.
    virtual void INITGAME();
    virtual void CHARSET(int16_t ZIDX, int16_t ZCHR);
    virtual void EGENERATE();
    void EIDO() {}
    void GAMEOVER();
    void CHARLOAD() {}
    virtual void INITKOMA();
    void INITPLATE();
    void IDOARRW(int16_t X, int16_t Y, int16_t JBNX, int16_t JBNY);
    void IDOCRSS(int16_t X, int16_t Y, int16_t JBNX, int16_t JBNY);
    void IDOXNGT(int16_t X, int16_t Y, int16_t JBNX, int16_t JBNY);
    // The contact of the enemy at (Y, X) stepping onto row Z of its target column.
    virtual void IDORETREAT(int16_t X, int16_t Y, int16_t& Z, int16_t IDO);
    virtual void NARU(int16_t Index);
    void NIDXSET();
    void CURRENTKOMA(int16_t MOTOIDX);
    // The box given up takes `given`; the box in use takes the colour of the kind in use.
    void colourEmblemBoxes(int16_t MOTOIDX, Color given);
    virtual void TURNEND();
    virtual void GAMECLEAR();
    void INTERVAL(int16_t Pausetime);
    void INTERVAL2(int16_t Pausetime);
    void YURASU();
    virtual void SLEEP(int16_t X1, int16_t Y1, int16_t Index);
    void WAKEUP(int16_t X, int16_t Y);
    void SLEEPHS();
    void GUIDE();
    void GUIDEOFF();

    // The window's background picture from the media folder; an empty name, or a file that
    // is missing or refused, leaves the plain back colour.
    void showBackground(std::string_view literal);

    // Sound through the window: silent once the window is gone. An empty name is silence:
    // nothing plays and the channel is left as it is.
    void WAVEPLAY(std::string_view literal, int16_t mode);
    void SNDPLAY(std::string_view literal, int16_t mode);

    // Each INITGAME starts a new attempt; code that goes on after a pause or a question
    // checks that its attempt is still the one running in an open window.
    uint32_t attempt() const { return attempt_; }
    bool still(uint32_t attempt) const { return !closed() && attempt_ == attempt; }
    // INTERVAL, then whether the attempt that was running before it still runs.
    [[nodiscard]] bool pauseStill(int16_t Pausetime);

    // What must hold whenever the window rests between presses, ticks and pauses: the
    // board's consistency plus each stage's own rules. Empty when all holds.
    virtual std::string restingProblem() const;

    // Positions of the controls in `controls`.
    int cellControl(int ZIDX) const { return cells_.at(static_cast<size_t>(ZIDX)); }
    int emblemImage(int slot) const { return emblemImages_.at(static_cast<size_t>(slot)); }
    int emblemBox(int slot) const { return emblemBoxes_.at(static_cast<size_t>(slot)); }
    int whistleIcon(int i) const { return whistleIcons_.at(static_cast<size_t>(i)); }
    int control(std::string_view name, int index = -1) const;  // throws when absent
    Control& ctl(std::string_view name, int index = -1) { return at(control(name, index)); }

    // Consistency of the board at rest: one player cell at (JBNY, JBNX), no enemy in row 0,
    // layers within their ranges. Empty when consistent, else what is wrong.
    std::string boardProblem() const;
    // Input taken while no emblem is usable.
    std::string emblemProblem() const;

    // The picture the window binds to a code, as the view draws it (empty: none).
    const Picture& pictureFor(int16_t code) const { return pictures_[code]; }

protected:
    void mouseDown(int control, int button, int shift) override;
    void click(int control) override;

    // A readout that some stage windows lack (the tower has no LTURN); null when absent.
    Control* optionalCtl(std::string_view name);

    // Set-up steps of INITGAME.
    virtual void resetStageState() {}       // after the common state
    virtual void resetStageBoardState() {}  // before CHARLOAD
    void newAttempt();                      // a new attempt, TURN 0: a stage being reset
    static void clearReadout(Control& c);   // empty, black on white
    void resetCounters();                   // TMODE to SLEEPMAX, in INITGAME's order
    void resetEmblems();                    // pictures, kinds, plates and the level badge
    void clearBoard();                      // layers, indices, blank and disabled cells
    void placePlayerAtStart();
    // The boss at its home, drawn; the tower has none.
    virtual void placeBoss();

    // Input.
    void passTurn();
    // Takes the next usable emblem after the one in use, as a click on the own cell does.
    void cycleEmblem(int16_t Index);
    // The player takes the shape of emblem `slot`, drawn in cell Index.
    void changeEmblem(int16_t slot, int16_t Index);
    virtual void afterEmblemChanged() {}
    // The next usable slot after KOMAIDX in slot order, or 0 when none is usable.
    int16_t nextUsableSlot() const;
    // The move to (c, r): its checks, then its steps.
    void tryMove(int16_t c, int16_t r, int16_t Index);
    virtual bool targetAllowed(int16_t /*c*/, int16_t /*r*/) const { return true; }
    // The path check of the kind in use; raises IDONG when blocked.
    void pathCheck(int16_t X, int16_t Y);
    // Whether the plate of the kind in use holds the offset (within the plate's reach).
    bool plateAllows(int dc, int dr) const;
    // The picture code of the kind in use.
    int16_t kindCode() const { return KOMATBL[static_cast<size_t>(NIDX)].KCHR; }
    // The player's cell Index shows the kind in use and holds its code.
    void showKindInUse(int16_t Index);
    // The move's steps after its checks.
    void beginTurn();  // the guide off, input locked
    virtual void placePlayer(int16_t c, int16_t r, int16_t Index);
    void vacatePlayerCell();
    void standAt(int16_t c, int16_t r);               // the player's place and its piece layer
    void occupy(int16_t c, int16_t r, int16_t code);  // standAt, and the cell holds `code`
    virtual void afterPlayerDrawn(int16_t /*Index*/) {}
    virtual bool goalReached() const { return JBNY == 0; }
    void offerPromotion(int16_t Index);
    // Steps of the promotion: the kind in use promoted, its promoted picture in the cell and
    // on its emblem, and the king set free once the six others are promoted.
    void promote();
    void showPromoted(int16_t Index);
    void releaseKing();
    virtual bool inPromotionZone(int16_t Index) const { return Index <= kPromotionLastCell; }
    // Input is taken again, unless the attempt ended meanwhile or the ending has begun.
    void releaseInput(uint32_t attempt);
    virtual void bossPressed(int16_t /*Index*/, int /*Button*/) {}

    // The enemies' phase. The passes return false when the phase must stop (a restart,
    // or the window gone).
    virtual bool firstPass(uint32_t attempt);
    // One awake enemy's step from (y, x); false when the phase must stop.
    bool marchEnemy(int16_t x, int16_t y, uint32_t attempt);
    virtual bool enemySleeps(int16_t x, int16_t y) const { return BAN(x, y, ZIDO) == 0; }
    virtual int16_t enemyTargetColumn(int16_t x, int16_t /*y*/) const { return x; }
    virtual std::string_view phaseSound() const { return "\\CHORD.WAV"; }
    virtual void dropNewEnemies(uint32_t attempt);
    virtual int16_t bossHomeCode() const { return chr::BSS; }
    // Copies an occupant's four layers, in the order of a move; moveLayers also clears the source.
    void copyLayers(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY);
    void moveLayers(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY);
    void clearLayers(int16_t x, int16_t y);
    void redraw(int16_t x, int16_t y) { CHARSET(BAN(x, y, ZIDX), BAN(x, y, ZCHR)); }
    void draw(int16_t x, int16_t y, int16_t code) { CHARSET(BAN(x, y, ZIDX), code); }

    // The spawner.
    virtual void spawnColumns();
    void spawnColumn(int16_t x);
    // A draw for column x against the running bias, which it updates; true when it spawned
    // an enemy with `code`. The engine's early-turn boost is spawnColumn's.
    bool spawnByBias(int16_t x, int16_t code);
    int16_t spawnDraw();  // a whole number from 1 to 100
    // A new enemy in row 0 of column x, with the spawn effect outside the boss's cell.
    void spawnEnemy(int16_t x, int16_t code);
    virtual int16_t spawnMargin() const { return 50; }
    virtual int16_t newEnemyCode(int16_t /*x*/) const { return chr::UO; }
    virtual void bossCast();

    // Contact: the engine's push-back and burn with the enemy at (Y, X) stepping onto
    // (Z, ZX) and the player pushed to (Z + 1, NX). Its steps follow.
    void pushOrBurn(int16_t X, int16_t Y, int16_t ZX, int16_t& Z, int16_t NX);
    int16_t bottomRow() const { return static_cast<int16_t>(BAN.rows() - 1); }
    bool meetsPlayer(int16_t ZX, int16_t Z) const { return Z <= bottomRow() && BAN(ZX, Z, ZKOMA) == KOMA_JBN; }
    // The push: the blow after the attacker is drawn (false when the attempt did not survive
    // it), the player a row back showing pushedCode(), and what follows the step.
    virtual bool strike(int16_t X, int16_t Y);
    virtual int16_t pushedCode() const { return chr::JBN_HIT; }
    virtual void afterPush();
    // The phoenix burns its attacker at (Y, X), first flinching from (Z, ZX) to (N, NX) unless
    // on the bottom row; false when the attempt did not survive it.
    virtual bool burnAttacker(int16_t X, int16_t Y, int16_t ZX, int16_t Z, int16_t NX, int16_t N);
    void flinch(int16_t ZX, int16_t Z, int16_t NX, int16_t N);
    // Back from the flinch: the cell behind shows what it holds, the player its kind `code`.
    void returnFromFlinch(int16_t ZX, int16_t Z, int16_t NX, int16_t N, int16_t code);
    virtual int16_t attackCode() const { return chr::UO_ATTACK; }
    virtual void onContact(int16_t /*X*/) {}
    virtual void onAttackerDrawn(int16_t /*X*/, int16_t /*Y*/) {}
    virtual void playHitSound();
    virtual void playPushSound();

    // Outcome.
    virtual void drawGameOverAttacker();
    virtual void afterGameOverHit() {}
    virtual void beforeGameOver() {}
    // The clear question: true on yes in the same attempt; no ends the program.
    bool askToGoOn();
    // The clear's records and the hand-over to the window that follows.
    void recordClear();
    void handOver();

    // Whistle.
    virtual bool sleepBlockedAbove(int16_t X1, int16_t Y1) const { return BAN(X1, Y1 - 1, ZKOMA) == KOMA_UO; }
    virtual int16_t sleepCode() const { return chr::UO_SLEEP; }
    // Shows the flash on the cell with the whistle's sound for one second, then hides it;
    // false when the attempt did not survive the pause.
    bool flashWhistle(int16_t Index);

    // Timer: one step for each TMODE.
    virtual void introTick();
    virtual void clockTick();
    virtual void endingTick() {}
    virtual void clearTick() {}
    // The start of play: the player ready, the roulette, then the clock runs and input is
    // taken. False when the attempt did not survive it. Its steps:
    bool startPlay();
    void showPlayerReady();  // its sound, and the player's ready picture
    // The roulette, then every emblem usable and the player in its base form; false when the
    // attempt did not survive the roulette.
    bool emblemsReady();
    void emblemRoulette();
    void readyEmblems();  // every emblem not removed usable, its box yellow
    void beginClock();    // the full time shown, the whistles, the clock started, input taken
    void showFullTime();
    void startClock();   // TMODE_CLOCK at one tick a second
    void enableInput();  // BUSY 0, cells and emblems enabled
    void showTimeLeft();
    bool timeIsUp() const;
    // Steps of the turn end. settleTurn is the usual run of them: the base form, the emblem
    // spent, no kind in use, the turn counted.
    void settleTurn();
    void returnToBaseForm();
    // Spends the emblem in use; when all eight are spent, refills them and adds a whistle
    // charge. True when it refilled.
    bool spendEmblem();
    void countTurn();
    void showTurn();
    virtual void beforeIntroTick() {}
    virtual void beforeEnemiesPhase() {}
    virtual void afterEnemiesPhase() {}
    virtual void afterTimeCheck() {}
    virtual void afterTurnCounted() {}

    int stage_;
    const StageFrame& frame_;
    const PictureTable& pictures_;
    uint32_t attempt_ = 0;
    std::vector<int> cells_;
    std::array<int, kEmblemCount + 1> emblemImages_{};
    std::array<int, kEmblemCount + 1> emblemBoxes_{};
    std::array<int, 6> whistleIcons_{};
    int nlvl_ = -1;
};

}  // namespace quobel
