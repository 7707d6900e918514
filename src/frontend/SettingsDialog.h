// The settings dialog: time limit, level, guide, handicap and start stage, written into GAMEDATA at once.
#pragma once
#include <cstdint>
#include <string_view>

#include "state/Window.h"

namespace quobel {

// How the text of the time-limit box reads.
struct TimeLimitReading {
    enum Kind : uint8_t { Empty, NotANumber, OutOfRange, Minutes } kind;
    int16_t minutes = 0;  // 1 to 10 when kind is Minutes
};
inline constexpr int16_t kMinTimeLimit = 1;
inline constexpr int16_t kMaxTimeLimit = 10;
// A decimal number with optional sign, fraction and exponent, blanks around it allowed, read the
// same in every locale ("." is the decimal point), rounded to the nearest whole number with a half
// to the even neighbour. Hexadecimal forms, "inf" and "nan" are not numbers.
TimeLimitReading readTimeLimit(std::string_view text);

// The dialog's close box ends the program, as "CANSEL" does (the window's default).
class SettingsDialog : public Window {
public:
    SettingsDialog();

    void load() override;  // Form_Load, then shown

    void Form_Load();
    void TIMET_Change();
    void LEVEL1_Click();
    void LEVEL2_Click();
    void LEVEL3_Click();
    void STAGE1_Click();
    void STAGE2_Click();
    void STAGE3_Click();
    void STAGE4_Click();
    void STAGE5_Click();
    void GuideCHK_Click();
    void OTOSIChk_Click();
    void Command1_Click();  // "START"
    void Command2_Click();  // "CANSEL"

    Control& ctl(std::string_view name);
    int position(std::string_view name) const;  // throws when absent

protected:
    void click(int control) override;
    void textChanged(int control) override;
    void valueChanged(int control) override;

private:
    void level(int n);
    void stage(int n);
    bool started_ = false;
};

}  // namespace quobel
