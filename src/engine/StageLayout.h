// The frame of the stage windows: one table row per stage, and the builder of its controls.
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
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

// How a window lays out its board cells: straight on the window, in the tower's tile boxes,
// or with the throne's nine slots in boxes of their own.
enum class BoardKind : uint8_t { Cells, Tower, Throne };

// One stage window's differences from the others. The defaults are those of stages 1 to 3.
struct StageFrame {
    int stage = 0;
    std::string_view caption;
    int outerWidth = 9600, outerHeight = 6900;
    Color background = colors::kBlack;
    Color panelColor = colors::kBlack;
    Place panel{6255, -105};
    std::string_view title;  // Label1
    double titlePoints = 20.25;
    int titleLeft = 0, titleWidth = 3375, titleTop = 120;
    Color descriptionColor = colors::kBlack;  // Label5
    Color labelColor = colors::kWhite;        // "TIME", "TURN", "-EMBLEMS-"
    Color shape1Fill = colors::kWhite;
    Color ringColor = colors::kYellow;  // Shape2
    int ringTop = 4755;
    Color badgeFrameColor = colors::kBlack;  // Shape3
    Rect badgeFrame{1230, 5220, 840, 795};
    Place nlvl{1410, 5385};
    Place box8{435, 4425};
    bool line1 = true;
    std::string_view description;

    // The board and where the player starts; whether the move guide is drawn.
    BoardKind board = BoardKind::Cells;
    int columns = 13, rows = 14;
    int16_t startRow = 13, startColumn = 6;
    bool guide = true;
    // The panel's rows, in the panel's twips.
    Rect shape1{240, 720, 2895, 1695};
    Rect label5{240, 840, 2895, 1575};
    Rect timeLabel{480, 2535, 1095, 375};
    double timePoints = 15.75;
    Rect timeReadout{1680, 2520, 1095, 375};
    bool turnRows = true;  // "TURN" and LTURN; the tower shows "FLOOR" and "TRY" instead
    bool turnShown = true;
    Rect turnLabel{480, 3000, 1095, 375};
    Rect turnReadout{1680, 3000, 1095, 375};
    bool techniqueReadout = false;  // LWAZA
    Rect whistlePanel{495, 3480, 2415, 570};
    bool whistleShown = true;
    int emblemsLabelTop = 4080;
};

inline constexpr int kCellTwips = 480;
inline constexpr int kBoardColumns = 13;
inline constexpr int kBoardRows = 14;

// The throne's nine slots, each a board cell in a box of its own: the centre first, then the
// ring clockwise from the top. The layout places the boxes; the throne room's rules read the
// same cells.
struct ThroneCell {
    int16_t column;
    int16_t row;
};
// clang-format off
inline constexpr std::array<ThroneCell, 9> kThroneCells = {{
    {6, 7}, {6, 2}, {10, 4}, {11, 7}, {10, 10}, {6, 12}, {2, 10}, {1, 7}, {2, 4},
}};
// clang-format on
constexpr int throneCellIndex(const ThroneCell& t) { return t.row * kBoardColumns + t.column; }

// Stages 1 to 5, by stage number - 1.
extern const StageFrame kStageFrames[5];
// The row of a stage; throws std::out_of_range for a stage outside 1 to 5.
const StageFrame& stageFrame(int stage);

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
