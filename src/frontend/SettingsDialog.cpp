// The settings dialog's handlers and the reading of the time limit.
#include "frontend/SettingsDialog.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "frontend/FrontLayout.h"
#include "state/GameData.h"
#include "state/Media.h"
#include "state/Runtime.h"
#include "state/Sound.h"
#include "state/WindowRegistry.h"

namespace quobel {

namespace {
// Turns edits and clicks in the dialog into values in GAMEDATA, which the start button later reads
// to choose the stage. The window's events arrive at click, valueChanged and textChanged, which
// pick a handler by the control's name, so renaming a control in the layout table also means
// changing the names here. Time text goes through readTimeLimit, which sorts it into empty,
// unreadable, out of range or whole minutes. No apply step exists, since a handler stores its
// value as soon as it runs.
constexpr std::string_view kSettingsMusic = "\\LB03MH48.WAV";
constexpr std::string_view kClick = "\\2216S080.WAV";
constexpr std::string_view kDefaultTimeText = "3";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the decimal syntax by hand: from_chars alone would also take "inf", "nan" and, with
// other formats, hexadecimal.
bool decimalSyntax(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." or a lone
    // sign fails.
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++exponent;
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (exponent == 0) return false;
    }
    // Anything left over, such as the second number in "3 4", makes the text invalid.
    return i == s.size();
}

// Nearest whole number, a half to the even one, without relying on the rounding mode.
double roundHalfEven(double x) {
    const double below = std::floor(x);
    const double rest = x - below;  // exact for the magnitudes that reach here
    if (rest < 0.5) return below;
    if (rest > 0.5) return below + 1;
    // Reached for an exact half: 2.5 has below 2, which is even, and gives 2; 3.5 has below 3 and
    // gives 4.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}
}  // namespace

TimeLimitReading readTimeLimit(std::string_view text) {
    // Tested before the blanks are trimmed, so a box holding just spaces counts as NotANumber and
    // not as Empty.
    if (text.empty()) return {TimeLimitReading::Empty};
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (!decimalSyntax(text)) return {TimeLimitReading::NotANumber};
    // from_chars accepts a leading minus but no plus. The syntax check has already ensured that
    // the text is not empty, so front() is valid.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) return {TimeLimitReading::OutOfRange};
    if (ec != std::errc() || end != text.data() + text.size()) return {TimeLimitReading::NotANumber};
    // Far outside the range: no need to round.
    if (!(std::fabs(value) < 1e6)) return {TimeLimitReading::OutOfRange};
    const double whole = roundHalfEven(value);
    // The range applies to the rounded value: "10.5" becomes 10 and is accepted, while "0.5"
    // becomes 0 and is refused.
    if (whole < kMinTimeLimit || whole > kMaxTimeLimit) return {TimeLimitReading::OutOfRange};
    return {TimeLimitReading::Minutes, static_cast<int16_t>(whole)};
}

SettingsDialog::SettingsDialog() : Window("", 0, 0, 0, 0) {
    applyFrame(*this, kSettingsFrame);
    addControls(*this, settingsControls());
    moveFocus(position("TIMET"));  // opens ready to type a time over the selected one
}

int SettingsDialog::position(std::string_view name) const {
    const int p = find(name);
    if (p < 0) throw std::out_of_range("no control " + std::string(name));
    return p;
}

Control& SettingsDialog::ctl(std::string_view name) { return at(position(name)); }

void SettingsDialog::load() {
    // Centres the window and starts the looping music before it is shown.
    Form_Load();
    show();
}

void SettingsDialog::Form_Load() {
    centre();
    SNDPLAY(mediaPath(kSettingsMusic), MODE_LOOP);
}

void SettingsDialog::TIMET_Change() {
    const TimeLimitReading r = readTimeLimit(ctl("TIMET").caption);
    switch (r.kind) {
        // An emptied box keeps the last stored limit, so the player can clear it and type another
        // number.
        case TimeLimitReading::Empty: return;
        case TimeLimitReading::Minutes:
            GAMEDATA.TLIMIT = r.minutes;
            moveFocus(position("Command1"));
            return;
        case TimeLimitReading::NotANumber:
        case TimeLimitReading::OutOfRange:
            // Raises the change again, which then stores 3 and moves the focus.
            setText(position("TIMET"), std::string(kDefaultTimeText));
            return;
    }
}

void SettingsDialog::level(int n) {
    // An option that is not selected writes nothing, so it can't overwrite the level of the one
    // that is.
    if (ctl("LEVEL" + std::to_string(n)).value != 1) return;
    // Levels count from 1 and the table from 0, so level 3 reads kLevels[2]; n must name an
    // existing entry.
    const LevelSetting& s = kLevels[n - 1];
    GAMEDATA.EBIAS = s.bias;
    GAMEDATA.GLEVEL = s.level;
}
void SettingsDialog::LEVEL1_Click() { level(1); }
void SettingsDialog::LEVEL2_Click() { level(2); }
void SettingsDialog::LEVEL3_Click() { level(3); }

void SettingsDialog::stage(int n) {
    if (ctl("STAGE" + std::to_string(n)).value == 1) GAMEDATA.SSTAGE = static_cast<int16_t>(n);
}
void SettingsDialog::STAGE1_Click() { stage(1); }
void SettingsDialog::STAGE2_Click() { stage(2); }
void SettingsDialog::STAGE3_Click() { stage(3); }
void SettingsDialog::STAGE4_Click() { stage(4); }
void SettingsDialog::STAGE5_Click() { stage(5); }

// Unlike the options, a check box writes in both directions, so clearing it stores 0.
void SettingsDialog::GuideCHK_Click() { GAMEDATA.GUIDEFLG = ctl("GuideCHK").value == 1 ? 1 : 0; }
void SettingsDialog::OTOSIChk_Click() { GAMEDATA.OTOSI = ctl("OTOSIChk").value == 1 ? 1 : 0; }

void SettingsDialog::Command1_Click() {
    // Set before the sound and the stage opening, the flag makes a second click do nothing, so one
    // dialog opens at most one stage.
    if (started_) return;
    started_ = true;
    SNDPLAY(mediaPath(kClick), MODE_ONCE);
    hide();
    windowRegistry().openStage(GAMEDATA.SSTAGE);
}

void SettingsDialog::Command2_Click() {
    SNDPLAY(mediaPath(kClick), MODE_ONCE);
    Runtime::get().endProgram();
}

namespace {
// Ties a control's name to the member function that handles it; a new button or option needs a row
// in the matching table below.
struct Handler {
    std::string_view control;
    void (SettingsDialog::*handler)();
};
constexpr Handler kValueHandlers[] = {
    {"LEVEL1", &SettingsDialog::LEVEL1_Click},     {"LEVEL2", &SettingsDialog::LEVEL2_Click},
    {"LEVEL3", &SettingsDialog::LEVEL3_Click},     {"STAGE1", &SettingsDialog::STAGE1_Click},
    {"STAGE2", &SettingsDialog::STAGE2_Click},     {"STAGE3", &SettingsDialog::STAGE3_Click},
    {"STAGE4", &SettingsDialog::STAGE4_Click},     {"STAGE5", &SettingsDialog::STAGE5_Click},
    {"GuideCHK", &SettingsDialog::GuideCHK_Click}, {"OTOSIChk", &SettingsDialog::OTOSIChk_Click},
};
constexpr Handler kClickHandlers[] = {
    {"Command1", &SettingsDialog::Command1_Click},
    {"Command2", &SettingsDialog::Command2_Click},
};

// Runs the first handler whose name matches; a control without a row is ignored silently.
template <size_t N>
void route(SettingsDialog& d, const Handler (&table)[N], std::string_view name) {
    for (const Handler& h : table)
        if (h.control == name) return (d.*h.handler)();
}
}  // namespace

void SettingsDialog::click(int control) {
    // A negative index stands for no control and must not reach at().
    if (control >= 0) route(*this, kClickHandlers, at(control).name);
}

void SettingsDialog::valueChanged(int control) { route(*this, kValueHandlers, at(control).name); }

void SettingsDialog::textChanged(int control) {
    if (at(control).name == "TIMET") TIMET_Change();
}

}  // namespace quobel
