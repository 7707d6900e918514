// The stage window: construction, set-up, drawing and the routing of presses.
#include "engine/StageWindow.h"

#include <iterator>
#include <sstream>
#include <stdexcept>

#include "state/GameData.h"
#include "state/Media.h"
#include "state/Pause.h"
#include "state/Runtime.h"
#include "state/Sound.h"

namespace quobel {

namespace {
// Timer1 runs from the window's creation at this interval until INITGAME changes it.
constexpr int kCreationIntervalMs = 500;
constexpr int kIntroIntervalMs = 100;
// The client area the view shows: the board and the panel beside it.
constexpr int kClientWidth = 9630;
constexpr int kClientHeight = 6735;
// The shake moves the window this far and back.
constexpr int kShakeTwips = 100;
}  // namespace

// For controls that only some stages have, such as LTURN; the caller must test for null. control()
// is the lookup that throws instead.
Control* StageWindow::optionalCtl(std::string_view name) {
    const int pos = find(name, -1);
    return pos < 0 ? nullptr : &at(pos);
}

StageWindow::StageWindow(int stage)
    : Window("", 0, 0, kClientWidth, kClientHeight),
      BAN(stageFrame(stage).columns, stageFrame(stage).rows),
      Timer1(
          *this, [this] { Timer1_Timer(); }, kCreationIntervalMs, true),
      stage_(stage),
      frame_(stageFrame(stage)),
      pictures_(stagePictures(stage)) {
    StageControls sc = buildStageControls(*this, frame_);
    cells_ = std::move(sc.cells);
    emblemImages_ = sc.emblemImages;
    emblemBoxes_ = sc.emblemBoxes;
    whistleIcons_ = sc.whistleIcons;
    nlvl_ = sc.nlvl;
    icon = Picture{"QUBL1", 0};
}

StageWindow::~StageWindow() = default;

int StageWindow::control(std::string_view name, int index) const {
    int pos = find(name, index);
    if (pos < 0) throw std::out_of_range("no control " + std::string(name));
    return pos;
}

void StageWindow::load() {
    INITGAME();
    INTERVAL2(2);
}

// Order matters: the attempt number goes up first, so a routine still waiting in a pause can tell
// that its attempt is over; the board is emptied before player and boss are put on it; and BAN
// must hold the player's index and code before CHARSET is given them.
void StageWindow::INITGAME() {
    newAttempt();
    if (Control* lturn = optionalCtl("LTURN")) clearReadout(*lturn);
    clearReadout(ctl("LTIME"));
    resetCounters();
    resetStageState();
    centre();
    clearBoard();
    resetStageBoardState();
    CHARLOAD();
    resetEmblems();
    placePlayerAtStart();
    CHARSET(BAN(JBNX, JBNY, ZIDX), BAN(JBNX, JBNY, ZCHR));
    placeBoss();
    show();
}

void StageWindow::newAttempt() {
    ++attempt_;
    TURN = 0;
}

void StageWindow::clearReadout(Control& c) {
    c.caption = "";
    c.foreColor = colors::kBlack;
    c.backColor = colors::kWhite;
}

// Puts back the plain emblem pictures that showPromoted replaced, along with the piece table
// behind them.
void StageWindow::resetEmblems() {
    for (int i = 1; i <= kEmblemCount; ++i) at(emblemImage(i)).picture = Picture{"KOMA" + std::to_string(i), stage_};
    INITKOMA();
    INITPLATE();
    at(nlvl_).picture = Picture{"QUBL" + std::to_string(GAMEDATA.GLEVEL), stage_};
}

// An empty name and a file that is not found both leave backgroundFile empty.
void StageWindow::showBackground(std::string_view literal) {
    if (literal.empty()) {
        backgroundFile.clear();
        return;
    }
    const auto found = resolveMedia(GAMEDATA.MEDIADIR, literal);
    backgroundFile = found ? found->string() : std::string();
}

void StageWindow::resetCounters() {
    TMODE = TMODE_INTRO;
    INTROCNT = 0;
    Timer1.setInterval(kIntroIntervalMs);
    // emblemProblem reads BUSY 0 together with TMODE_CLOCK as the state that takes presses; the
    // values set here start an attempt outside it.
    BUSY = 1;
    ELAPSED = 0;
    KOMAIDX = 0;
    NIDX = 0;
    SLEEPUSE = 0;
    SLEEPMAX = 1;
}

void StageWindow::clearBoard() {
    for (int y = 0; y < BAN.rows(); ++y)
        for (int x = 0; x < BAN.columns(); ++x)
            for (int layer = ZKOMA; layer < kLayerCount; ++layer) BAN(x, y, layer) = 0;
    for (int i = 0; i < BAN.cellCount(); ++i) {
        // Cell i stands at column i % columns and row i / columns: on 13 columns, 20 is column 7
        // of row 1. ZIDX must be written after the loop above, which zeroes it too.
        BAN(i % BAN.columns(), i / BAN.columns(), ZIDX) = static_cast<int16_t>(i);
        CHARSET(static_cast<int16_t>(i), chr::BLANK);
        at(cellControl(i)).enabled = false;
    }
    for (int i = 1; i <= kEmblemCount; ++i) at(emblemImage(i)).enabled = false;
    for (int i = 1; i <= kWhistleIcons; ++i) at(whistleIcon(i)).picture = {};
    ctl("HIKARI1").visible = false;  // a whistle's flash may outlive the attempt that blew it
}

// Writes the board only; INITGAME draws the player right after with CHARSET. JBNX and JBNY must
// name the one cell holding KOMA_JBN, as boardProblem checks.
void StageWindow::placePlayerAtStart() {
    JBNX = frame_.startColumn;
    JBNY = frame_.startRow;
    BAN(JBNX, JBNY, ZKOMA) = KOMA_JBN;
    BAN(JBNX, JBNY, ZCHR) = chr::JBN;
}

void StageWindow::placeBoss() {
    BAN(kBossColumn, kBossRow, ZKOMA) = KOMA_BSS;
    BAN(kBossColumn, kBossRow, ZCHR) = chr::BSS;
    redraw(kBossColumn, kBossRow);
}

// The parameters hide the layer names ZIDX and ZCHR: here they are a cell's index and a picture
// code. Only the picture changes, not BAN.
void StageWindow::CHARSET(int16_t ZIDX, int16_t ZCHR) {
    if (closed()) return;
    at(cellControl(ZIDX)).picture = pictureFor(ZCHR);
}

void StageWindow::YURASU() {
    if (closed()) return;
    const int L = left, T = top;
    for (int i = 0; i < 2; ++i) {
        // As left and top follow each move, the window goes right 100, down 100, back left and
        // back up, so each round ends at L, T where it began.
        moveTo(L + kShakeTwips, top);
        moveTo(left, T + kShakeTwips);
        moveTo(L, top);
        moveTo(left, T);
    }
}

void StageWindow::INITKOMA() {
    for (const auto& d : kKindDefaults) {
        KOMAREC& k = KOMATBL[d.kind];
        k.KCHR = d.KCHR;
        k.NARUOK = d.NARUOK;
        k.NARIKOMA = d.NARIKOMA;
    }
    for (int i = 1; i < kKindCount; ++i) {
        KOMAREC& k = KOMATBL[static_cast<size_t>(i)];
        k.NARUST = NARU_NOTYET;
        k.spare = 0;
        k.USABLE = 0;
        k.REMOVED = 0;
    }
    // Must follow the loop, which has just cleared REMOVED for these kinds too.
    if (GAMEDATA.OTOSI == 1) {
        KOMATBL[CRSS].REMOVED = 1;
        KOMATBL[XNGT].REMOVED = 1;
    }
    for (int i = 1; i <= kEmblemCount; ++i) at(emblemBox(i)).backColor = kEmblemSpent;
}

void StageWindow::INITPLATE() {
    for (const auto& p : kPlates)
        for (int i = 0; i < p.count; ++i) {
            // Adding kPlateReach turns offsets from -kPlateReach upward into indices from 0, so
            // offset 0, 0 lands on index kPlateReach in both directions. Entries are only set to 1
            // here, so repeating the call for a new attempt changes nothing.
            const Offset o = p.cells[static_cast<size_t>(i)];
            PLATE[p.kind][static_cast<size_t>(o.dc + kPlateReach)][static_cast<size_t>(o.dr + kPlateReach)] = 1;
        }
}

void StageWindow::NIDXSET() {
    const KOMAREC& k = KOMATBL[static_cast<size_t>(KOMAIDX)];
    // A promoted piece takes the kind in NARIKOMA, any other keeps its own; KOMAIDX still names
    // the emblem. promote() sets NARU_DONE before calling this, or NIDX would keep the unpromoted
    // kind.
    NIDX = k.NARUST == NARU_DONE ? k.NARIKOMA : KOMAIDX;
}

// The qualified name reaches the free function; without it the member would call itself.
void StageWindow::INTERVAL(int16_t Pausetime) {
    if (!closed()) quobel::INTERVAL(Pausetime);
}

void StageWindow::INTERVAL2(int16_t Pausetime) {
    if (!closed()) quobel::INTERVAL2(Pausetime);
}

// The attempt is read before the pause, during which a new one may begin; a false result tells the
// caller to stop, as NARU does.
bool StageWindow::pauseStill(int16_t Pausetime) {
    const uint32_t a = attempt();
    INTERVAL(Pausetime);
    return still(a);
}

void StageWindow::WAVEPLAY(std::string_view literal, int16_t mode) {
    if (!closed() && !literal.empty()) quobel::WAVEPLAY(mediaPath(literal), mode);
}

void StageWindow::SNDPLAY(std::string_view literal, int16_t mode) {
    if (!closed() && !literal.empty()) quobel::SNDPLAY(mediaPath(literal), mode);
}

void StageWindow::mouseDown(int control, int button, int shift) {
    if (control < 0) return;  // the window itself, beneath a disabled control
    const Control& c = at(control);
    // The control's index is passed on, not its position: for Image1 it is the board cell, for
    // Image2 the emblem number.
    if (c.name == "Image1")
        Image1_MouseDown(c.index, button, shift);
    else if (c.name == "Image2")
        Image2_MouseDown(c.index, button, shift);
}

void StageWindow::click(int control) {
    if (control == nlvl_) NLVL_Click();
}

// Changes nothing; gives a line of text for each broken rule it finds, and empty text when it
// finds none.
std::string StageWindow::boardProblem() const {
    std::ostringstream out;
    int players = 0;
    for (int y = 0; y < BAN.rows(); ++y)
        for (int x = 0; x < BAN.columns(); ++x) {
            const int16_t who = BAN(x, y, ZKOMA);
            if (BAN(x, y, ZIDX) != BAN.index(x, y)) out << "cell (" << y << ", " << x << ") has a wrong index\n";
            if (who < KOMA_NONE || who > KOMA_UO) out << "cell (" << y << ", " << x << ") holds " << who << "\n";
            if (who == KOMA_JBN) {
                ++players;
                if (x != JBNX || y != JBNY) out << "player at (" << y << ", " << x << ") but JBN is elsewhere\n";
            }
            if (y == 0 && who == KOMA_UO) out << "enemy in row 0, column " << x << "\n";
            const int16_t ido = BAN(x, y, ZIDO);
            if (ido != 0 && ido != 1) out << "cell (" << y << ", " << x << ") has step " << ido << "\n";
        }
    if (players != 1) out << players << " player cells\n";
    if (SLEEPUSE > SLEEPMAX) out << "whistles used " << SLEEPUSE << " above " << SLEEPMAX << "\n";
    return out.str();
}

std::string StageWindow::emblemProblem() const {
    if (BUSY != 0 || TMODE != TMODE_CLOCK) return "";
    for (int s = 1; s <= kEmblemCount; ++s)
        if (KOMATBL[static_cast<size_t>(s)].USABLE == 1) return "";
    return "presses are taken with no usable emblem\n";
}

// Adds to the two checks above that the boss's home cell still holds the boss, a rule boardProblem
// does not test.
std::string StageWindow::restingProblem() const {
    std::string out = boardProblem() + emblemProblem();
    if (BAN(kBossColumn, kBossRow, ZKOMA) != KOMA_BSS) out += "the boss left its home\n";
    return out;
}

}  // namespace quobel
