// The front end's windows in twips: title, settings dialog and finale.
#include "frontend/FrontLayout.h"

#include <stdexcept>
#include <string>

namespace quobel {

namespace {
using namespace colors;
using K = ControlKind;

// Colours are written as 0xBBGGRR, blue in the highest byte: 0xC00000 is blue 192 with no red or
// green, and kOrange, 0x0080FF, is red 255, green 128 and blue 0. Reading them as RGB would swap
// red and blue.
constexpr Color kDarkBlue = 0xC00000;
constexpr Color kMidGrey = 0x808080;
constexpr Color kLightGrey = 0xE0E0E0;
constexpr Color kPink = 0xC0C0FF;
constexpr Color kOrange = 0x0080FF;
constexpr Color kLightYellow = 0x80FFFF;
constexpr Color kButtonFace = 0xF0F0F0;

// Font names as the windows ask for them; the view maps them to close fonts of the system.
constexpr std::string_view kTimes = "Times New Roman";
constexpr std::string_view kGothic = "ＭＳ ゴシック";     // fixed pitch
constexpr std::string_view kPGothic = "ＭＳ Ｐゴシック";  // proportional
constexpr std::string_view kMsSerif = "MS Serif";
constexpr std::string_view kLucida = "Lucida Handwriting";

// 32 pixels at 15 twips each give 480, which is also the side of a board cell in the finale, so an
// icon fills a cell exactly.
constexpr int kIcon = 480;  // a picture control: a 32-pixel icon

// clang-format off
// --- title ---------------------------------------------------------------------------------
constexpr ControlSpec kTitle[] = {
    {.name = "Shape1", .kind = K::Shape, .left = 840, .top = 600, .width = 4545, .height = 1515,
     .shape = ShapeType::Oval, .borderColor = kYellow, .borderWidth = 0, .filled = true, .fillColor = kYellow},
    {.name = "Label2", .left = 1185, .top = 465, .width = 4095, .height = 1830, .caption = "Quobel", .fore = kWhite,
     .font = {kTimes, 72, true}},
    {.name = "Label3", .left = 1140, .top = 405, .width = 4125, .height = 1710, .caption = "Quobel", .fore = kBlue,
     .font = {kTimes, 72, true}},
    {.name = "Image1", .kind = K::Image, .left = 3540, .top = 555, .width = kIcon, .height = kIcon,
     .picture = frontart::kIcon},
    {.name = "Label4", .left = 105, .top = 90, .width = 2460, .height = 300, .caption = "a shogi fantasy puzzle",
     .fore = kMidGrey, .font = {kTimes, 12, true}},
    {.name = "Image2", .kind = K::Image, .left = 5550, .top = 1845, .width = kIcon, .height = kIcon,
     .picture = frontart::kStart},
    {.name = "Image3", .kind = K::Image, .left = 5655, .top = 1035, .width = kIcon, .height = kIcon,
     .picture = frontart::kStartPressed, .visible = false, .enabled = false},
};

// --- settings dialog -----------------------------------------------------------------------
constexpr FontSpec kGothic12{kGothic, 12, true};
// Proportional text for the option captions, notes and buttons of the dialog; the larger field
// captions take the fixed-pitch font above.
constexpr FontSpec kPGothicText{kPGothic, 9.75};

// One radio button in a frame. Its left and top count from the frame's corner, not the window's,
// so every row of options sits at 240 inside its frame. A value of 1 makes it the one chosen at
// the start.
constexpr ControlSpec option(std::string_view name, std::string_view frame, int left, int width,
                             std::string_view caption, int value) {
    return {.name = name, .kind = K::OptionButton, .container = frame, .left = left, .top = 240, .width = width,
            .height = 255, .caption = caption, .fore = kWhite, .back = kDarkBlue, .opaque = true,
            .font = kPGothicText, .value = value};
}

// A frame must stand before the options that name it, because addControls looks the container up
// among the controls already added. The table also sets the state the dialog opens with: a time
// limit of 3, LEVEL2 and STAGE1. Each frame has exactly one option with value 1; keep it so when
// the default moves.
constexpr ControlSpec kSettings[] = {
    {.name = "Shape1", .index = 0, .kind = K::Shape, .left = 0, .top = 120, .width = 7695, .height = 615,
     .shape = ShapeType::Rectangle, .borderColor = kCyan, .filled = true, .fillColor = kYellow},
    {.name = "Label7", .index = 0, .left = 240, .top = 120, .width = 1575, .height = 615, .caption = "Quobel",
     .fore = kBlue, .font = {kTimes, 24, true}},
    {.name = "Label8", .left = 2280, .top = 240, .width = 3615, .height = 375, .caption = "GAME CONFIGULATION",
     .fore = kWindowText, .font = {kTimes, 14.25, true, false, true}},
    {.name = "Image1", .kind = K::Image, .left = 6840, .top = 240, .width = kIcon, .height = kIcon,
     .picture = frontart::kStart},
    {.name = "Image2", .kind = K::Image, .left = 600, .top = 840, .width = kIcon, .height = kIcon,
     .picture = frontart::kTimeLimit},
    {.name = "Label3", .left = 960, .top = 960, .width = 1590, .height = 270, .caption = "制限時間：", .fore = kWhite,
     .font = kGothic12, .align = Align::Centre},
    {.name = "TIMET", .kind = K::TextBox, .left = 1080, .top = 1440, .width = 375, .height = 375, .caption = "3",
     .opaque = true, .border = true, .font = kGothic12, .align = Align::Centre},
    {.name = "Label4", .left = 1560, .top = 1560, .width = 1695, .height = 240, .caption = "分 （1～9分）",
     .fore = kWhite, .font = {kGothic, 11.25, true}},
    {.name = "Label2", .left = 4320, .top = 960, .width = 1935, .height = 285, .caption = "ゲームレベル：",
     .fore = kWhite, .font = kGothic12, .align = Align::Centre},
    {.name = "QUBL", .index = 1, .kind = K::Image, .left = 3840, .top = 840, .width = kIcon, .height = kIcon,
     .picture = "QUBL1"},
    {.name = "Frame1", .kind = K::Frame, .left = 3840, .top = 1320, .width = 3135, .height = 615, .back = kDarkBlue},
    option("LEVEL1", "Frame1", 240, 855, "初級", 0),
    option("LEVEL2", "Frame1", 1200, 870, "中級", 1),
    option("LEVEL3", "Frame1", 2160, 885, "上級", 0),
    {.name = "Text2", .kind = K::TextBox, .left = 720, .top = 2280, .width = 2175, .height = 255,
     .caption = "＜初級者向けオプション＞", .fore = kYellow, .back = kDarkBlue, .opaque = true, .font = kPGothicText},
    {.name = "Label6", .left = 960, .top = 2640, .width = 1965, .height = 300, .caption = "ガイド表示：",
     .fore = kWhite, .font = kGothic12},
    {.name = "GuideCHK", .kind = K::CheckBox, .left = 2520, .top = 2640, .width = 255, .height = 255,
     .fore = kWhite, .back = kDarkBlue, .opaque = true},
    {.name = "Label9", .left = 1320, .top = 3000, .width = 1575, .height = 255, .caption = "（Stage1～3のみ）",
     .fore = kWhite, .font = kPGothicText},
    {.name = "Text1", .kind = K::TextBox, .left = 4200, .top = 2280, .width = 2175, .height = 255,
     .caption = "＜上級者向けオプション＞", .fore = kYellow, .back = kDarkBlue, .opaque = true, .font = kPGothicText},
    {.name = "CRSS20", .kind = K::Image, .left = 3840, .top = 2520, .width = kIcon, .height = kIcon,
     .picture = "CRSS20"},
    {.name = "XNGT30", .kind = K::Image, .left = 3960, .top = 2640, .width = kIcon, .height = kIcon,
     .picture = "XNGT30"},
    {.name = "Label1", .left = 4440, .top = 2640, .width = 1965, .height = 300, .caption = "飛車角落とし：",
     .fore = kWhite, .font = kGothic12, .align = Align::Centre},
    {.name = "OTOSIChk", .kind = K::CheckBox, .left = 6360, .top = 2640, .width = 225, .height = 255,
     .fore = kWhite, .back = kDarkBlue, .opaque = true},
    {.name = "Label5", .left = 720, .top = 3480, .width = 2535, .height = 255, .caption = "＜スタート画面選択＞",
     .fore = kYellow, .font = {kGothic, 9.75}},
    {.name = "Frame2", .kind = K::Frame, .left = 600, .top = 3720, .width = 6375, .height = 615, .back = kDarkBlue},
    option("STAGE1", "Frame2", 240, 1095, "Sｔａｇｅ1", 1),
    option("STAGE2", "Frame2", 1440, 1095, "Stage2", 0),
    option("STAGE3", "Frame2", 2640, 1095, "Stage3", 0),
    option("STAGE4", "Frame2", 3840, 1095, "Stage4", 0),
    option("STAGE5", "Frame2", 5040, 1125, "Stage5", 0),
    {.name = "Command1", .kind = K::CommandButton, .left = 1800, .top = 4560, .width = 1095, .height = 495,
     .caption = "START", .back = kBlue, .opaque = true, .font = kPGothicText},
    {.name = "Command2", .kind = K::CommandButton, .left = 4680, .top = 4560, .width = 1095, .height = 495,
     .caption = "CANSEL", .back = kButtonFace, .opaque = true, .font = kPGothicText},
};

// --- finale ----------------------------------------------------------------------------------
constexpr ControlSpec band(std::string_view name, int left, int top, int width, int height) {
    // A yellow upright strip at one side of the board, with the border in the fill colour so that
    // no outline shows.
    return {.name = name, .kind = K::Shape, .left = left, .top = top, .width = width, .height = height,
            .borderColor = kYellow, .filled = true, .fillColor = kYellow};
}
constexpr ControlSpec whiteLine(std::string_view name, int x) {
    // Vertical because x2 repeats the left coordinate; the line runs from y 15 down to y 6885.
    return {.name = name, .kind = K::Line, .left = x, .top = 15, .borderColor = kWhite, .borderWidth = 3, .x2 = x,
            .y2 = 6885};
}
constexpr ControlSpec gate(std::string_view name, int left, int top, int width, int height, Color fill) {
    // One block of the gates. The white border outlines each block separately, and only the fill
    // differs between calls.
    return {.name = name, .kind = K::Shape, .left = left, .top = top, .width = width, .height = height,
            .borderColor = kWhite, .filled = true, .fillColor = fill};
}

// The blocks are fitted around two board cells. The king's cell (1, 5) covers x 2400 to 2880,
// between Shape6, which ends at 2385, and Shape7, which starts at 2880. The gate picture's cell
// (1, 7) covers 3360 to 3840, exactly between Shape1 and Shape9. Moving a block or changing the
// cell size breaks this fit. Label15 starts hidden and disabled, and Finale::ENDING turns it on
// once the award has been shown.
constexpr ControlSpec kFinaleOverlay[] = {
    band("Shape2", 0, -30, 990, 6915),
    band("Shape3", 5280, 0, 1005, 6960),
    whiteLine("Line2", 1095),
    whiteLine("Line3", 5175),
    gate("Shape5", 2160, 300, 945, 180, kLightGrey),
    gate("Shape8", 3105, 300, 960, 180, kLightGrey),
    gate("Shape6", 2160, 465, 225, 405, kLightGrey),
    gate("Shape1", 3105, 465, 255, 390, kLightGrey),
    gate("Shape9", 3840, 465, 225, 405, kLightGrey),
    gate("Shape7", 2880, 465, 225, 390, kPink),
    {.name = "Label15", .left = 1860, .top = 1875, .width = 2520, .height = 540, .caption = "The End",
     .fore = kLightYellow, .font = {kMsSerif, 24, true, true}, .align = Align::Centre, .visible = false,
     .enabled = false},
};

// A bordered yellow box with no caption of its own: Finale::INITGAME writes the time limit, the
// level and the handicap sign into the three of them. The coordinates count from the corner of
// Picture2, so a left of 435 lies at about 6705 in the window.
constexpr ControlSpec symbolBox(std::string_view name, int left, int top, bool italic) {
    return {.name = name, .container = "Picture2", .left = left, .top = top, .width = 495, .height = 405,
            .back = kYellow, .opaque = true, .border = true, .font = {kGothic, 18, true, italic},
            .align = Align::Centre};
}
// A centred white caption of the panel; like the boxes above it is placed relative to Picture2,
// which must therefore already exist when it is added.
constexpr ControlSpec heading(std::string_view name, int left, int top, int width, std::string_view text) {
    return {.name = name, .container = "Picture2", .left = left, .top = top, .width = width, .height = 240,
            .caption = text, .fore = kWhite, .font = {kTimes, 11.25, true}, .align = Align::Centre};
}

// Picture2 comes first because every other entry names it as container. The settings form three
// columns, each with its icon above its box: the time limit at 435, the level near 1440, and the
// handicap near 2415, where the CRSS20 and XNGT30 icons overlap as a pair. The stage records are
// not in this table; addFinaleRecordRows adds them below the last heading.
constexpr ControlSpec kFinalePanel[] = {
    {.name = "Picture2", .kind = K::PictureBox, .left = 6270, .top = -15, .width = 3375, .height = 7695,
     .back = kDarkBlue, .opaque = true, .border = true},
    {.name = "Label1", .container = "Picture2", .left = 255, .top = 120, .width = 2820, .height = 525,
     .caption = "Quobel Finale", .fore = kYellow, .font = {kTimes, 21.75, true}, .align = Align::Centre},
    {.name = "Shape10", .kind = K::Shape, .container = "Picture2", .left = 105, .top = 720, .width = 3135,
     .height = 1425, .shape = ShapeType::RoundedRectangle, .borderColor = kRed, .borderWidth = 6, .filled = true,
     .fillColor = kOrange},
    {.name = "Label2", .container = "Picture2", .left = 240, .top = 840, .width = 2910, .height = 810,
     .caption = "Congratulation! and thank_you!", .fore = kYellow, .font = {kTimes, 15.75, true, true},
     .align = Align::Centre},
    {.name = "Label12", .container = "Picture2", .left = 480, .top = 1680, .width = 2400, .height = 375,
     .caption = "the Quobel team", .font = {kTimes, 11.25, true}, .align = Align::Centre},
    heading("Label14", 510, 2295, 2430, "-CONFIGURATION-"),
    {.name = "Image2", .kind = K::Image, .container = "Picture2", .left = 435, .top = 2610, .width = kIcon,
     .height = kIcon, .picture = frontart::kTimeLimit},
    {.name = "QUBL", .index = 1, .kind = K::Image, .container = "Picture2", .left = 1455, .top = 2580,
     .width = kIcon, .height = kIcon, .picture = "QUBL1"},
    {.name = "CRSS20", .kind = K::Image, .container = "Picture2", .left = 2355, .top = 2535, .width = kIcon,
     .height = kIcon, .picture = "CRSS20"},
    {.name = "XNGT30", .kind = K::Image, .container = "Picture2", .left = 2535, .top = 2610, .width = kIcon,
     .height = kIcon, .picture = "XNGT30"},
    symbolBox("Label3", 435, 3105, true),
    symbolBox("Label4", 1440, 3105, true),
    symbolBox("Label5", 2415, 3090, false),
    heading("Label13", 360, 3645, 2700, "-YOUR RECORDS-"),
};
// clang-format on

constexpr std::string_view kStageLabels[] = {"Label6", "Label7", "Label8", "Label9", "Label10"};
// Entry n belongs to stage n + 1 and goes with entry n of kStageLabels and of kFinaleRecordRows.
constexpr std::string_view kStageTexts[] = {"STAGE1", "STAGE2", "STAGE3", "STAGE4", "STAGE5"};
// addFinaleRecordRows runs over the rows and indexes both name tables with the same n, so a
// shorter table would be read past its end.
static_assert(std::size(kStageLabels) == std::size(kFinaleRecordRows));
static_assert(std::size(kStageTexts) == std::size(kFinaleRecordRows));
}  // namespace

// The last value says whether the close box is shown: the title window goes without one, while the
// settings dialog and the finale have it.
const FrameSpec kTitleFrame{"Quobel -Title-", 6330, 2730, 6240, 2370, kCyan, false};
const FrameSpec kSettingsFrame{"Quobel -Config-", 7545, 5265, 7455, 5130, kDarkBlue, true};
const FrameSpec kFinaleFrame{"Ｑｕｏｂｅｌ", 9600, 6900, 9630, 6735, kRed, true};

// The spans refer to constant tables that live as long as the program, so callers may keep them.
// The order of a table is the order in which its controls are added.
std::span<const ControlSpec> titleControls() { return kTitle; }
std::span<const ControlSpec> settingsControls() { return kSettings; }
std::span<const ControlSpec> finaleOverlayControls() { return kFinaleOverlay; }
std::span<const ControlSpec> finalePanelControls() { return kFinalePanel; }

// Overwrites the window's caption, sizes, back colour, close box and icon, so a window can be
// constructed with empty values first, as Finale does. The icon is the same for every window set
// up here.
void applyFrame(Window& w, const FrameSpec& f) {
    w.caption = f.caption;
    w.outerWidth = f.outerWidth;
    w.outerHeight = f.outerHeight;
    w.clientWidth = f.clientWidth;
    w.clientHeight = f.clientHeight;
    w.backColor = f.background;
    w.closeBoxShown = f.closeBox;
    w.icon = Picture{std::string(frontart::kIcon), 0};
}

// Turns each entry into a control and appends it, keeping the table's order. Calls on the same
// window add up, and a later table may use containers from an earlier one. When an entry fails,
// those before it have already been added.
void addControls(Window& w, std::span<const ControlSpec> specs) {
    for (const ControlSpec& s : specs) {
        Control c;
        c.name = s.name;
        c.index = s.index;
        c.kind = s.kind;
        if (!s.container.empty()) {
            // The container is stored as a position in the window, not as a name, so it has to be
            // resolved now. A name that is not found means a table in the wrong order, which is a
            // programming error and therefore throws.
            c.container = w.find(s.container);
            if (c.container < 0) throw std::logic_error("container before its controls: " + std::string(s.name));
        }
        c.left = s.left, c.top = s.top, c.width = s.width, c.height = s.height;
        c.visible = s.visible;
        c.enabled = s.enabled;
        // The entry holds only a view of the name, while the control gets a string of its own.
        // Without a name the control keeps its default picture.
        if (!s.picture.empty()) c.picture = Picture{std::string(s.picture), 0};
        c.border = s.border;
        c.backColor = s.back;
        c.foreColor = s.fore;
        c.opaque = s.opaque;
        c.caption = s.caption;
        // An entry without a font family, such as a shape or an icon, keeps the font a new control
        // starts with; the size and style in the entry are then ignored.
        if (!s.font.family.empty())
            c.font = Font{std::string(s.font.family), s.font.points, s.font.bold, s.font.italic, s.font.underline};
        c.align = s.align;
        c.shape = s.shape;
        c.borderColor = s.borderColor;
        c.borderWidth = s.borderWidth;
        c.filled = s.filled;
        c.fillColor = s.fillColor;
        // The far end of a line; it has meaning for the Line entries, which give their near end as
        // left and top.
        c.x2 = s.x2, c.y2 = s.y2;
        c.value = s.value;
        w.add(std::move(c));
    }
}

// The exceptions are searched first and override the formula; the rest are numbered row by row, 13
// to a row. Thus (1, 7) gives 20, (7, 6) gives 97 and the last cell, (13, 12), gives 181, the top
// of the finale's 182 entries. Row and column are not checked here, so the caller keeps them on
// the board.
int16_t finaleCellIndex(int row, int column) {
    for (const auto& e : kFinaleCellExceptions)
        if (e.row == row && e.column == column) return e.index;
    return static_cast<int16_t>(row * 13 + column);
}

// Adds four labels for each stage: its name, its time, a cross and its number of attempts. It must
// run after finalePanelControls has been added, since the labels are children of Picture2.
void addFinaleRecordRows(Window& w) {
    const int panel = w.find("Picture2");
    if (panel < 0) throw std::logic_error("the finale's panel comes before its records");
    // Builds what the four labels have in common, without adding it, so that the caller can set
    // colours and font first. An index of -1 marks a control that is found by its name alone.
    auto label = [&](std::string_view name, int index, int left, int top, int width, int height) {
        Control c;
        c.name = name;
        c.index = static_cast<int16_t>(index);
        c.kind = K::Label;
        c.container = panel;
        c.left = left, c.top = top, c.width = width, c.height = height;
        c.align = Align::Centre;
        return c;
    };
    for (size_t n = 0; n < std::size(kFinaleRecordRows); ++n) {
        const FinaleRecordRow& r = kFinaleRecordRows[n];
        // LSTIME and LKAISU are indexed by stage from 1, as Finale::INITGAME looks them up, but
        // Label11 counts from 0. For n = 0 the row holds Label6, LSTIME(1), Label11(0) and
        // LKAISU(1); for n = 4 it holds Label10, LSTIME(5), Label11(4) and LKAISU(5).
        const int stage = static_cast<int>(n) + 1;
        Control name = label(kStageLabels[n], -1, r.labelLeft, r.labelTop, 1005, 345);
        name.caption = kStageTexts[n];
        name.foreColor = kYellow;
        name.font = Font{std::string(kMsSerif), 9.75, true, true, false};
        w.add(name);

        // No caption is set, so the box stays blank unless INITGAME finds the stage cleared and
        // writes its time.
        Control time = label("LSTIME", stage, r.timeLeft, r.timeTop, 1095, 375);
        time.backColor = kCyan;
        time.opaque = true;
        time.border = true;
        time.font = Font{std::string(kMsSerif), 13.5, true, true, false};
        w.add(time);

        Control cross = label("Label11", stage - 1, r.crossLeft, r.crossTop, 240, 225);
        cross.caption = "X";
        cross.foreColor = kYellow;
        cross.font = Font{std::string(kLucida), 9.75, true, true, false};
        w.add(cross);

        // Blank at first like the time box, and filled under the same condition with the attempts
        // made at that stage.
        Control kaisu = label("LKAISU", stage, r.kaisuLeft, r.kaisuTop, 375, 375);
        kaisu.backColor = kLightYellow;
        kaisu.opaque = true;
        kaisu.border = true;
        kaisu.font = Font{std::string(kMsSerif), 13.5, true, true, false};
        w.add(kaisu);
    }
}

}  // namespace quobel
