// The stage clock's display: time left as "mm:ss" and its colours.
#pragma once
#include <cstdint>
#include <string>

#include "state/Window.h"

namespace quobel {

// The last seconds in which the clock flashes.
inline constexpr int kFlashSeconds = 30;

struct ClockLook {
    Color fore;
    Color back;
};
inline constexpr ClockLook kClockPlain = {colors::kBlack, colors::kWhite};
inline constexpr ClockLook kClockFlash = {colors::kYellow, colors::kRed};
inline constexpr ClockLook kClockTimeUp = {colors::kBlack, colors::kRed};

// Seconds left of a limit of `TLIMIT` minutes after `ELAPSED` seconds; never below 0.
int timeLeft(int16_t TLIMIT, int16_t ELAPSED);
// "mm:ss", both with two digits.
std::string clockText(int seconds);
// Yellow on red on odd seconds in the last half-minute, else black on white.
ClockLook clockLook(int secondsLeft, int16_t ELAPSED);

}  // namespace quobel
