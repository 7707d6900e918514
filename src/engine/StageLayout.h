// The frame of the stage windows: one table row per stage, and the builder of its controls.
#pragma once
#include <cstdint>
#include <array>
#include <string_view>
#include <vector>

#include "state/Window.h"

namespace quobel {

struct Place {
    int left, top;
};
struct Rect {
    int left, top, width, height;
};

struct StageFrame {
    int stage;
    std::string_view caption;
    int outerWidth, outerHeight;
    Color background;
    Color panelColor;
    Place panel;
    std::string_view title;  // Label1
    double titlePoints;
    int titleLeft, titleWidth, titleTop;
    Color descriptionColor;  // Label5
    Color labelColor;        // "TIME", "TURN", "-EMBLEMS-"
    Color shape1Fill;
    Color ringColor;         // Shape2
    int ringTop;
    Color badgeFrameColor;   // Shape3
    Rect badgeFrame;
    Place nlvl;
    Place box8;
    bool line1;
    std::string_view description;
};

inline constexpr int kCellTwips = 480;
inline constexpr int kBoardColumns = 13;
inline constexpr int kBoardRows = 14;

// Stages 1 to 5, by stage number - 1.
extern const StageFrame kStageFrames[5];

class Window;
struct StageControls {
    std::vector<int> cells;
    std::array<int, 9> emblemImages{};
    std::array<int, 9> emblemBoxes{};
    std::array<int, 6> whistleIcons{};
    int nlvl = -1;
};
// Adds the frame's controls to a window, back to front.
StageControls buildStageControls(Window& w, const StageFrame& f);

}  // namespace quobel
