// The finale window: records, award rules, its own CHARSET and the end of the program.
#include "frontend/Finale.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/Pictures.h"
#include "frontend/FrontLayout.h"
#include "state/GameData.h"
#include "state/Media.h"
#include "state/Pause.h"
#include "state/Runtime.h"
#include "state/Sound.h"

namespace quobel {

namespace {
constexpr int kRows = 14, kColumns = 13, kCell = 480;
constexpr int kStages = 5;
constexpr int16_t kAwardCell = 97;  // (7, 6)
constexpr std::string_view kFinaleMusic = "\\LB03MH22.WAV";
constexpr std::string_view kAwardSound = "\\sound10.WAV";
// INITGAME shows the circle in Label5 while GAMEDATA.OTOSI is 0 and the cross for other values.
constexpr std::string_view kNoHandicap = "○", kHandicap = "×";

// The finale's CHARSET: these codes draw the picture the stage windows bind to them...
constexpr int16_t kFinaleDraws[] = {chr::KING,    chr::CRSS, chr::XNGT, chr::GOLD, chr::SLVR,
                                    chr::HRSE,    chr::ARRW, chr::POHN, chr::JBN,  chr::JBN_READY,
                                    chr::JBN_WIN, chr::PHNX, chr::DRGN, chr::PGSS};
// The array takes its length from its list, so this count catches a code dropped or added by
// accident.
static_assert(std::size(kFinaleDraws) == 14);
// ...these leave the cell as it is, and any other code empties it.
constexpr int16_t kFinaleKeeps[] = {chr::JBN_HIT,  chr::BSS,       chr::BSS_CAST, chr::BSS_DEFEATED, chr::UO,
                                    chr::UO_SLEEP, chr::UO_ATTACK, chr::FIRE,     chr::HUE,          chr::TEAR};
static_assert(std::size(kFinaleKeeps) == 10);

// The board at creation: columns 3 and 9 from row 2 down, and the king under the gate.
constexpr int kColumnFirstRow = 2;
constexpr int kPieceColumns[] = {3, 9};
// Top to bottom: entry 0 stands in row 2 and entry 10 in row 12, the same in both columns, which
// leaves row 13 free.
constexpr int16_t kColumnPieces[] = {chr::CRSS, chr::XNGT, chr::GOLD, chr::SLVR, chr::HRSE, chr::ARRW,
                                     chr::POHN, chr::ARRW, chr::HRSE, chr::SLVR, chr::GOLD};
static_assert(std::size(kColumnPieces) == 11);
struct Place {
    int row, column;
};
constexpr Place kKingCell{1, 5};
constexpr Place kGateCell{1, 7};

// Gives an empty name for every code outside kFinaleDraws, the kept ones included, so a caller
// that must leave a cell alone has to test kFinaleKeeps first.
std::string_view finalePicture(int16_t code) {
    if (std::find(std::begin(kFinaleDraws), std::end(kFinaleDraws), code) == std::end(kFinaleDraws)) return {};
    return pictureSource(0, code);
}

// The award rules in their order; the last that holds decides.
enum class Attempts : uint8_t { NoRetry, Any, Retried };  // E = 5, E >= 5, E > 5
constexpr int16_t kAnyTime = 0;
constexpr int16_t kAnyHandicap = -1;
struct AwardRule {
    int16_t level;
    Attempts attempts;
    int16_t maxTime;  // T <= maxTime, or kAnyTime
    int16_t handicap;
    int16_t code;
};
// Later rules override earlier ones, so the order is part of the result. Level 2, five attempts,
// limit 3 and no handicap meet the rules for ARRW, HRSE and then SLVR, and SLVR stands; with
// handicap 1 the later DRGN rule wins whatever the time limit. Each code used here must also be in
// kFinaleDraws, or the award cell would not show it.
constexpr AwardRule kAwardRules[] = {
    {2, Attempts::NoRetry, 9, kAnyHandicap, chr::ARRW}, {1, Attempts::NoRetry, 5, kAnyHandicap, chr::ARRW},
    {3, Attempts::Any, 9, kAnyHandicap, chr::HRSE},     {2, Attempts::Any, 5, kAnyHandicap, chr::HRSE},
    {1, Attempts::Any, 3, kAnyHandicap, chr::HRSE},     {3, Attempts::NoRetry, 5, kAnyHandicap, chr::SLVR},
    {2, Attempts::NoRetry, 3, kAnyHandicap, chr::SLVR}, {1, Attempts::NoRetry, 2, kAnyHandicap, chr::SLVR},
    {3, Attempts::NoRetry, 3, kAnyHandicap, chr::GOLD}, {2, Attempts::NoRetry, 2, kAnyHandicap, chr::GOLD},
    {1, Attempts::NoRetry, 1, kAnyHandicap, chr::GOLD}, {1, Attempts::Retried, kAnyTime, 1, chr::XNGT},
    {1, Attempts::NoRetry, kAnyTime, 1, chr::PGSS},     {2, Attempts::Retried, kAnyTime, 1, chr::CRSS},
    {2, Attempts::NoRetry, kAnyTime, 1, chr::DRGN},     {3, Attempts::Retried, kAnyTime, 1, chr::KING},
    {3, Attempts::NoRetry, kAnyTime, 1, chr::PHNX},
};
static_assert(std::size(kAwardRules) == 17);
constexpr int kNoRetryAttempts = kStages;  // one attempt at each stage

// All four conditions must hold together. A handicap of -1 in the rule matches both settings, and
// a maxTime of 0 switches the time check off instead of demanding a limit of 0.
bool holds(const AwardRule& r, int E, int16_t L, int16_t T, int16_t O) {
    if (r.level != L) return false;
    const bool attempts = r.attempts == Attempts::NoRetry   ? E == kNoRetryAttempts
                          : r.attempts == Attempts::Retried ? E > kNoRetryAttempts
                                                            : E >= kNoRetryAttempts;
    return attempts && (r.maxTime == kAnyTime || T <= r.maxTime) && (r.handicap == kAnyHandicap || O == r.handicap);
}
}  // namespace

std::string stageTimeText(int16_t seconds) {
    // Negative times count as 0 and give "00:00"; the largest int16_t, 32767, gives "546:07", well
    // within the buffer.
    const int s = std::max<int>(seconds, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

int16_t awardCode(bool allCleared, int attempts, int16_t level, int16_t timeLimit, int16_t handicap) {
    if (!allCleared) return chr::JBN_WIN;
    // POHN is the floor for a full clear. Fewer than five attempts match no rule, since even
    // Attempts::Any asks for at least five.
    int16_t RANKCODE = chr::POHN;
    for (const AwardRule& r : kAwardRules)
        if (holds(r, attempts, level, timeLimit, handicap)) RANKCODE = r.code;
    return RANKCODE;
}

Finale::Finale() : Window("", 0, 0, 0, 0) {
    applyFrame(*this, kFinaleFrame);
    // Position 0 is a real control, so unused entries must hold -1 instead of the zeros the array
    // starts with.
    cells_.fill(-1);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int16_t index = finaleCellIndex(r, c);
            // finaleCellIndex may give a negative index from its exceptions; no control is made
            // there and the entry for it stays -1.
            if (index < 0) continue;
            Control cell;
            cell.name = "Image1";
            cell.index = index;
            cell.kind = ControlKind::Image;
            cell.left = kCell * c, cell.top = kCell * r, cell.width = kCell, cell.height = kCell;
            cells_[static_cast<size_t>(index)] = add(std::move(cell));
        }
    auto picture = [](std::string_view name) { return Picture{std::string(name), 0}; };
    // Goes through finaleCellIndex so that a row and column still reach the right control where
    // the numbering has exceptions. The cell must exist, as the result is not checked for -1.
    auto cellAt = [&](int r, int c) -> Control& { return at(cellControl(finaleCellIndex(r, c))); };
    cellAt(kKingCell.row, kKingCell.column).picture = picture(finalePicture(chr::KING));
    cellAt(kGateCell.row, kGateCell.column).picture = picture(frontart::kFinaleGate);
    for (int column : kPieceColumns)
        for (size_t i = 0; i < std::size(kColumnPieces); ++i)
            cellAt(kColumnFirstRow + static_cast<int>(i), column).picture = picture(finalePicture(kColumnPieces[i]));
    at(cellControl(kAwardCell)).picture = picture(frontart::kStart);

    // The panel controls must be in place before the record rows, which look up Picture2 and throw
    // without it.
    addControls(*this, finaleOverlayControls());
    addControls(*this, finalePanelControls());
    addFinaleRecordRows(*this);
}

// Returns -1 for an index off the board as well, which CHARSET relies on to ignore such calls.
int Finale::cellControl(int ZIDX) const {
    if (ZIDX < 0 || ZIDX >= static_cast<int>(cells_.size())) return -1;
    return cells_[static_cast<size_t>(ZIDX)];
}

Control& Finale::ctl(std::string_view name, int index) {
    const int p = find(name, index);
    if (p < 0) throw std::out_of_range("no control " + std::string(name));
    return at(p);
}

void Finale::load() {
    INITGAME();
    if (!closed()) INTERVAL2(2);
}

void Finale::INITGAME() {
    ENDFLG = 0;
    centre();
    ctl("Label3").caption = std::to_string(GAMEDATA.TLIMIT);
    ctl("Label4").caption = std::to_string(GAMEDATA.GLEVEL);
    ctl("Label5").caption = GAMEDATA.OTOSI == 0 ? kNoHandicap : kHandicap;
    for (int n = 1; n <= kStages; ++n) {
        // A stage that was not cleared keeps its time and attempt boxes empty.
        if (GAMEDATA.clear(n) != 1) continue;
        ctl("LKAISU", n).caption = std::to_string(GAMEDATA.kaisu(n));
        ctl("LSTIME", n).caption = stageTimeText(GAMEDATA.stime(n));
    }
    show();
    SNDPLAY(mediaPath(kFinaleMusic), MODE_ONCE);
}

void Finale::ENDING() {
    // Set before the first pause, so that a click handled during INTERVAL cannot start a second
    // ending.
    ENDFLG = 1;
    SNDPLAY(mediaPath(kAwardSound), MODE_ONCE);
    CHARSET(kAwardCell, chr::JBN_READY);
    INTERVAL(3);
    // The window may have been closed during the pause; the award must then not go on.
    if (closed()) return;
    int cleared = 0, E = 0;
    for (int n = 1; n <= kStages; ++n) {
        // The sum serves as a count of cleared stages, which needs flags of 0 or 1. With attempts
        // of 1, 1, 2, 1 and 1, E is 6 and the Retried rules apply in place of the NoRetry ones.
        cleared += GAMEDATA.clear(n);
        E += GAMEDATA.kaisu(n);
    }
    const int16_t RANKCODE = awardCode(cleared == kStages, E, GAMEDATA.GLEVEL, GAMEDATA.TLIMIT, GAMEDATA.OTOSI);
    CHARSET(kAwardCell, RANKCODE);
    INTERVAL(2);
    if (closed()) return;
    // The label was created hidden and disabled; from here on a click on it ends the program.
    Control& end = ctl("Label15");
    end.visible = true;
    end.enabled = true;
}

void Finale::CHARSET(int16_t ZIDX, int16_t ZCHR) {
    const int cell = cellControl(ZIDX);
    if (cell < 0 || closed()) return;
    // Tested before the lookup, because finalePicture gives an empty name for these codes too and
    // the cell would be cleared.
    if (std::find(std::begin(kFinaleKeeps), std::end(kFinaleKeeps), ZCHR) != std::end(kFinaleKeeps)) return;
    const std::string_view name = finalePicture(ZCHR);
    at(cell).picture = name.empty() ? Picture{} : Picture{std::string(name), 0};
}

void Finale::Picture2_Click() {
    if (ENDFLG == 0) ENDING();
}

// The cell's index does not matter: a press on any cell starts the ending, just as one on Picture2
// does, and only while ENDFLG is 0.
void Finale::Image1_Click(int16_t) {
    if (ENDFLG == 0) ENDING();
}

void Finale::Label15_Click() { Runtime::get().endProgram(); }

// Dispatches by control name. The board cells share the name Image1 and differ by index; controls
// with other names do nothing.
void Finale::click(int control) {
    if (control < 0) return;
    const Control& c = at(control);
    if (c.name == "Image1")
        Image1_Click(c.index);
    else if (c.name == "Picture2")
        Picture2_Click();
    else if (c.name == "Label15")
        Label15_Click();
}

WindowHandle<Finale> openFinale() { return Runtime::get().open<Finale>(); }

}  // namespace quobel
