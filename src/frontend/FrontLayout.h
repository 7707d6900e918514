// Layout tables of the title window, the settings dialog and the finale, and their builder.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "state/Window.h"

namespace quobel {

struct FontSpec {
    std::string_view family;  // empty: the control's default font
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// One control of a layout table. Fields are in the order designated initialisers need.
struct ControlSpec {
    std::string_view name;
    int16_t index = -1;
    ControlKind kind = ControlKind::Label;
    std::string_view container = {};  // the holding control's name; empty: the window
    int left = 0, top = 0, width = 0, height = 0;
    std::string_view caption = {};
    Color fore = colors::kBlack;
    Color back = colors::kWhite;
    bool opaque = false;
    bool border = false;
    FontSpec font = {};
    Align align = Align::Left;
    std::string_view picture = {};  // the art's name, front-end pictures
    bool visible = true;
    bool enabled = true;
    ShapeType shape = ShapeType::Rectangle;
    Color borderColor = colors::kBlack;
    int borderWidth = 1;
    bool filled = false;
    Color fillColor = colors::kWhite;
    int x2 = 0, y2 = 0;
    int value = 0;
};

struct FrameSpec {
    std::string_view caption;
    int outerWidth, outerHeight;
    int clientWidth, clientHeight;
    Color background;
    bool closeBox;
};

// Adds the controls of a table to a window, back to front (containers come before what they hold).
void addControls(Window& w, std::span<const ControlSpec> specs);
// Sets caption, sizes, background, close box and the window icon.
void applyFrame(Window& w, const FrameSpec& f);

// Front-end pictures without a source control of their own in the stage windows.
namespace frontart {
inline constexpr std::string_view kStart = "START";
inline constexpr std::string_view kStartPressed = "STARTPRESSED";
inline constexpr std::string_view kTimeLimit = "TIMELIMIT";
inline constexpr std::string_view kFinaleGate = "FINALE20";  // the finale's own picture at cell (1, 7)
inline constexpr std::string_view kIcon = "QUBL1";
}  // namespace frontart

extern const FrameSpec kTitleFrame;
extern const FrameSpec kSettingsFrame;
extern const FrameSpec kFinaleFrame;
std::span<const ControlSpec> titleControls();
std::span<const ControlSpec> settingsControls();
// The finale's controls over its board (bands, lines, gate, "The End") and its side panel.
std::span<const ControlSpec> finaleOverlayControls();
std::span<const ControlSpec> finalePanelControls();

// The finale's board: 14 rows of 13 cells on the stage board's rule, except these places.
struct FinaleCellException {
    int row, column;
    int16_t index;  // the cell's index there, or -1: no cell
};
inline constexpr FinaleCellException kFinaleCellExceptions[] = {
    {5, 3, 69}, {5, 4, -1}, {5, 8, -1}, {5, 9, 73}, {7, 3, 95}, {7, 4, -1}, {7, 8, -1}, {7, 9, 99},
};
static_assert(std::size(kFinaleCellExceptions) == 8);

// The index of the finale's cell at (row, column), or -1 where it has none.
int16_t finaleCellIndex(int row, int column);

// The record boxes of the finale, by stage: STAGEn label, time, "X", attempts (panel coordinates).
struct FinaleRecordRow {
    int labelLeft, labelTop;
    int timeLeft, timeTop;
    int crossLeft, crossTop;
    int kaisuLeft, kaisuTop;
};
inline constexpr FinaleRecordRow kFinaleRecordRows[] = {
    {195, 4035, 1260, 3975, 2520, 4110, 2745, 3975}, {180, 4620, 1260, 4545, 2520, 4680, 2730, 4560},
    {195, 5175, 1260, 5160, 2520, 5310, 2745, 5160}, {195, 5775, 1245, 5760, 2550, 5910, 2730, 5760},
    {180, 6360, 1230, 6360, 2535, 6510, 2745, 6360},
};
static_assert(std::size(kFinaleRecordRows) == 5);
// Adds the five record rows into the panel.
void addFinaleRecordRows(Window& w);

}  // namespace quobel
