// The finale: the configuration and records of the game, the award and "The End".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/Runtime.h"
#include "state/Window.h"

namespace quobel {

// A stage's time as total minutes and seconds, two digits each at least: 3725 s is "62:05".
std::string stageTimeText(int16_t seconds);

// The award: 105 unless all five stages were cleared; otherwise the last award rule that holds,
// 80 when none does. attempts is KAISU1 + ... + KAISU5.
int16_t awardCode(bool allCleared, int attempts, int16_t level, int16_t timeLimit, int16_t handicap);

// Closing the finale with its close box ends the program (the window's default).
class Finale : public Window {
public:
    Finale();

    void load() override;  // INITGAME, then two seconds without events

    int16_t ENDFLG = 0;

    void INITGAME();
    void ENDING();
    void CHARSET(int16_t ZIDX, int16_t ZCHR);
    void Picture2_Click();
    void Image1_Click(int16_t Index);
    void Label15_Click();

    // Position of board cell Image1(ZIDX) in controls, or -1 where the finale has none.
    int cellControl(int ZIDX) const;
    Control& ctl(std::string_view name, int index = -1);

protected:
    void click(int control) override;

private:
    std::array<int, 14 * 13> cells_{};
};

// Opens the finale (after the stage-5 clear).
WindowHandle<Finale> openFinale();

}  // namespace quobel
