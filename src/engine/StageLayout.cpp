// Layout of the stage windows in twips.
#include "engine/StageLayout.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace quobel {

namespace {
// Colours are written blue, green, red from the high byte down: kDarkBlue 0xC00000 has only blue,
// kOrange 0x0080FF is full red with half green.
constexpr Color kGreen = 0x00FF00, kDarkBlue = 0xC00000, kLightBlue = 0xFF8080, kLightYellow = 0x80FFFF,
                kTeal = 0x808000, kNavy = 0x800000, kPaleBlue = 0xFFC0C0, kOrange = 0x0080FF, kMidGrey = 0x808080;
using namespace colors;
}  // namespace

// clang-format off
const StageFrame kStageFrames[5] = {
    {.stage = 1, .caption = "Ｑｕｏｂｅｌ-1-", .background = kGreen, .panelColor = kDarkBlue,
     .title = "Quobel Stage1", .descriptionColor = kNavy, .badgeFrameColor = kPaleBlue,
     .description = "\"Sleepy Sheef\"  Field:Pasture Boss:Peta Enenmys:Oysheep"},
    {.stage = 2, .caption = "Ｑｕｏｂｅｌ-2-", .background = kCyan, .panelColor = kLightBlue,
     .title = "Quobel Stage2", .titlePoints = 21.75, .titleLeft = 285, .titleWidth = 2775,
     .descriptionColor = kBlue, .labelColor = kNavy, .ringColor = kBlue, .badgeFrameColor = kYellow,
     .description = "\"Same Kame\"  Field:Sea Boss:UncleTurtle Enenmys:Oshark"},
    {.stage = 3, .caption = "Ｑｕｏｂｅｌ-3-", .background = kLightYellow, .panelColor = kRed, .panel = {6240, -150},
     .title = "Quobel Stage3", .titleLeft = 360, .titleWidth = 2775, .descriptionColor = kRed,
     .badgeFrameColor = kOrange, .badgeFrame = {1275, 5265, 795, 795}, .nlvl = {1440, 5400}, .box8 = {450, 4455},
     .description = "\"Oumn's Dash\"   Fielid:Desert Boss:Nosika Enemys:Oumn"},
    {.stage = 4, .caption = "Ｑｕｏｂｅｌ-4-", .background = kBlack, .panelColor = kTeal, .panel = {6240, -120},
     .title = "Quobel Stage4", .titlePoints = 21.75, .titleLeft = 285, .titleWidth = 2775,
     .descriptionColor = kMidGrey, .ringColor = kGrey, .badgeFrameColor = kYellow,
     .badgeFrame = {1230, 5220, 840, 855}, .line1 = false,
     .description = "\"Tower of Tear\"  Field:Tower Boss:Bavel Enenmy:Rose",
     .board = BoardKind::Tower, .columns = 5, .rows = 5, .startRow = 2, .startColumn = 2, .guide = false,
     .turnRows = false, .whistlePanel = {945, 6345, 2415, 570}, .whistleShown = false, .emblemsLabelTop = 3975},
    {.stage = 5, .caption = "Ｑｕｏｂｅｌ-5-", .outerHeight = 6855, .background = kBlack, .panelColor = kNavy,
     .panel = {6240, -15}, .title = "Quobel Stage5", .titlePoints = 21.75, .titleLeft = 285, .titleWidth = 2775,
     .titleTop = 0, .descriptionColor = kWhite, .shape1Fill = kBlack, .ringTop = 4665,
     .badgeFrame = {1245, 5130, 840, 795}, .nlvl = {1425, 5310}, .box8 = {435, 4320}, .line1 = false,
     .description = "\"Lost the Gloly \"  Field:Throne Boss:GodTear? Enenmys:Tears",
     .board = BoardKind::Throne, .startRow = 8, .guide = false, .shape1 = {240, 600, 2895, 1815},
     .label5 = {240, 720, 2895, 1695}, .timeLabel = {510, 3285, 1095, 375}, .timePoints = 18,
     .timeReadout = {1680, 3300, 1095, 375}, .turnShown = false, .turnLabel = {1215, 5835, 1095, 375},
     .turnReadout = {2160, 5790, 1095, 375}, .techniqueReadout = true, .whistlePanel = {1080, 6240, 2415, 615},
     .whistleShown = false, .emblemsLabelTop = 3855},
};
// clang-format on

const StageFrame& stageFrame(int stage) {
    if (stage < 1 || stage > static_cast<int>(std::size(kStageFrames)))
        throw std::out_of_range("no stage window " + std::to_string(stage));
    return kStageFrames[stage - 1];
}

namespace {
// Emblem boxes 1 to 7 stand on the window; box 8 stands in the panel.
constexpr Rect kEmblemBoxes[8] = {
    {7560, 4320, 735, 735}, {8400, 4320, 720, 735}, {8400, 5160, 720, 735}, {8400, 6000, 720, 735},
    {7560, 6000, 720, 735}, {6720, 6000, 735, 735}, {6720, 5160, 720, 735}, {0, 0, 735, 735},
};

// The tower: its tiles are boxes holding their cells; the stairs above column 2.
constexpr int kTowerLeft = 1920, kTowerTop = 2160;
constexpr int kTowerCellTwips = 495;  // clipped by its tile box
// Column 2 of the tower: kTowerLeft 1920 plus two cells of 480.
constexpr int kStairLeft = 2880;
// From the stair just above the board upward: 1680 is one cell above kTowerTop 2160, and the last
// top, -210, puts that stair partly above the window's edge.
constexpr int kStairTops[] = {1680, 1200, 720, 240, -210};
static_assert(std::size(kStairTops) == 5);

struct VictoryCircle {
    Rect place;
    int borderWidth;
};
// From the outermost circle inward, each lying inside the one before it with a border 10 wider.
// The place in this table becomes the index of the EN control.
constexpr VictoryCircle kVictoryCircles[] = {
    {{690, 1170, 4935, 4860}, 10},
    {{1245, 1785, 3795, 3660}, 20},
    {{1485, 2340, 3285, 2535}, 30},
    {{2220, 2940, 1800, 1350}, 40},
};
static_assert(std::size(kVictoryCircles) == 4);

// This and the builders down to box() only fill in a Control; the caller must pass it to
// Window::add. The container is the position add returned for the parent, or -1 for the window
// itself, and the rectangle is measured from that parent's corner.
Control label(std::string_view name, Rect r, std::string_view text, Color fore, double points, bool bold, bool italic,
              Align align, int container) {
    Control c;
    c.name = name;
    c.kind = ControlKind::Label;
    c.left = r.left, c.top = r.top, c.width = r.width, c.height = r.height;
    c.caption = text;
    c.foreColor = fore;
    c.font = Font{"Times New Roman", points, bold, italic, false};
    c.align = align;
    c.container = container;
    return c;
}

// Starts from label() and turns it into a white bordered field, in the same black on white that
// StageWindow::clearReadout puts back.
Control readout(std::string_view name, Rect r, int container) {
    Control c = label(name, r, "", kBlack, 15.75, true, false, Align::Right, container);
    c.opaque = true;
    c.backColor = kWhite;
    c.border = true;
    return c;
}

// An index of -1 marks a control that stands alone; members of a group such as Image1 carry their
// number, which the press handlers receive.
Control image(std::string_view name, int index, Rect r, int container) {
    Control c;
    c.name = name;
    c.index = static_cast<int16_t>(index);
    c.kind = ControlKind::Image;
    c.left = r.left, c.top = r.top, c.width = r.width, c.height = r.height;
    c.container = container;
    return c;
}

Control shape(std::string_view name, ShapeType type, Rect r, Color border, int width, int container) {
    Control c;
    c.name = name;
    c.kind = ControlKind::Shape;
    c.shape = type;
    c.left = r.left, c.top = r.top, c.width = r.width, c.height = r.height;
    c.borderColor = border;
    c.borderWidth = width;
    c.container = container;
    return c;
}

Control box(std::string_view name, int index, Rect r, Color back, bool border, int container) {
    Control c;
    c.name = name;
    c.index = static_cast<int16_t>(index);
    c.kind = ControlKind::PictureBox;
    c.left = r.left, c.top = r.top, c.width = r.width, c.height = r.height;
    c.backColor = back;
    c.border = border;
    c.container = container;
    return c;
}
}  // namespace

// Controls added later lie in front, so the order of the blocks below is the stacking order. The
// result keeps positions for StageWindow; others, such as HIKARI1 and LTIME, are looked up by
// name.
StageControls buildStageControls(Window& w, const StageFrame& f) {
    StageControls out;
    w.caption = f.caption;
    w.outerWidth = f.outerWidth;
    w.outerHeight = f.outerHeight;
    w.backColor = f.background;

    // The board, then what lies above it. The tower's tiles and the throne slots are boxes
    // that hold their cells and stand above every image, the flash included.
    const bool tower = f.board == BoardKind::Tower, throne = f.board == BoardKind::Throne;
    if (tower) w.backgroundArt = Picture{"FORM4", f.stage};  // the tower's own bitmap
    // A throne slot's cell is left out of the plain grid, since it gets its image later inside its
    // own box.
    auto isSlot = [&](int i) {
        return throne && std::any_of(kThroneCells.begin(), kThroneCells.end(),
                                     [i](const ThroneCell& t) { return throneCellIndex(t) == i; });
    };
    if (!tower) {
        // Each cell starts at -1 so that positions can be written by board index in any order; on
        // the throne nine of the 182 entries stay -1 until the slot loop below fills them.
        out.cells.assign(static_cast<size_t>(f.rows * f.columns), -1);
        for (int r = 0; r < f.rows; ++r)
            for (int c = 0; c < f.columns; ++c) {
                const int i = r * f.columns + c;
                if (!isSlot(i))
                    out.cells[static_cast<size_t>(i)] =
                        w.add(image("Image1", i, {kCellTwips * c, kCellTwips * r, kCellTwips, kCellTwips}, -1));
            }
    }
    if (f.line1) {
        Control line;
        line.name = "Line1";
        line.kind = ControlKind::Line;
        // A level line over the board's full width, 13 * 480 = 6240, at the top edge of row 7 (7 *
        // 480 = 3360).
        line.left = 6240, line.top = 3360, line.x2 = 0, line.y2 = 3360;
        line.borderColor = kBlack;
        line.dotted = true;
        w.add(line);
    }
    Control flash = image("HIKARI1", -1, {0, 0, kCellTwips, kCellTwips}, -1);
    flash.visible = false;
    flash.picture = Picture{"HIKARI1", f.stage};
    w.add(flash);
    if (tower) {
        for (int i = 0; i < f.rows * f.columns; ++i) {
            // Tile 7 of the five-column tower is row 1, column 2, so its box stands at 1920 + 960
            // = 2880 and 2160 + 480 = 2640.
            const int r = i / f.columns, c = i % f.columns;
            const int tile =
                w.add(box("YUKA", i, {kTowerLeft + kCellTwips * c, kTowerTop + kCellTwips * r, kCellTwips, kCellTwips},
                          kWhite, false, -1));
            // The tower has no entries in cells before this loop, so pushing in the order of i
            // keeps each place in the vector equal to the board index. The image sits at its
            // tile's corner, hence 0, 0.
            out.cells.push_back(w.add(image("Image1", i, {0, 0, kTowerCellTwips, kTowerCellTwips}, tile)));
        }
        for (int i = 0; i < static_cast<int>(std::size(kStairTops)); ++i) {
            Control stair =
                box("KAIDAN", i, {kStairLeft, kStairTops[i], kTowerCellTwips, kTowerCellTwips}, kBlack, false, -1);
            stair.visible = false;
            stair.picture = Picture{"KAIDAN1", f.stage};
            w.add(stair);
        }
    }
    if (throne) {
        for (int k = 0; k < static_cast<int>(kThroneCells.size()); ++k) {
            const ThroneCell& t = kThroneCells[static_cast<size_t>(k)];
            // Two numberings meet here: k is the place in the throne table and becomes the TKOMA
            // index, while i is the board index and goes to the Image1 inside, so a press reports
            // the board cell. The second slot, column 6 of row 2, has k = 1 and i = 2 * 13 + 6 =
            // 32.
            const int i = throneCellIndex(t);
            const int slot = w.add(box("TKOMA", k, {kCellTwips * t.column, kCellTwips * t.row, kCellTwips, kCellTwips},
                                       kBlack, false, -1));
            out.cells[static_cast<size_t>(i)] = w.add(image("Image1", i, {0, 0, kCellTwips, kCellTwips}, slot));
        }
        for (int k = 0; k < static_cast<int>(std::size(kVictoryCircles)); ++k) {
            const VictoryCircle& e = kVictoryCircles[k];
            Control circle = shape("EN", ShapeType::Circle, e.place, kYellow, e.borderWidth, -1);
            circle.index = static_cast<int16_t>(k);
            circle.visible = false;
            w.add(circle);
        }
    }

    // The side panel and its contents.
    const int panel = w.add(box("Picture2", -1, {f.panel.left, f.panel.top, 3375, 7695}, f.panelColor, true, -1));
    // Children of the panel are measured from its corner: in stage 1 the title's top of 120 lies
    // at -105 + 120 = 15 in the window, border aside.
    w.add(label("Label1", {f.titleLeft, f.titleTop, f.titleWidth, 495}, f.title, kYellow, f.titlePoints, true, false,
                Align::Centre, panel));
    {
        // The filled shape goes in before Label5, whose text would otherwise lie beneath it.
        Control s = shape("Shape1", ShapeType::RoundedRectangle, f.shape1, kYellow, 6, panel);
        s.filled = true;
        s.fillColor = f.shape1Fill;
        w.add(s);
        w.add(label("Label5", f.label5, f.description, f.descriptionColor, 15.75, true, true, Align::Centre, panel));
    }
    w.add(label("Label2", f.timeLabel, "TIME", f.labelColor, f.timePoints, true, false, Align::Left, panel));
    w.add(readout("LTIME", f.timeReadout, panel));
    // Windows without turn rows have no LTURN at all, which is why StageWindow looks it up with
    // optionalCtl. With turnRows set but turnShown false, as in stage 5, the controls exist and
    // merely stay hidden, so code can still write to them.
    if (f.turnRows) {
        Control turn = label("Label3", f.turnLabel, "TURN", f.labelColor, 15.75, true, false, Align::Left, panel);
        turn.visible = f.turnShown;
        w.add(turn);
        Control lturn = readout("LTURN", f.turnReadout, panel);
        lturn.visible = f.turnShown;
        w.add(lturn);
    } else {
        w.add(label("Label7", {480, 3000, 1095, 375}, "FLOOR", kWhite, 15.75, true, false, Align::Left, panel));
        w.add(readout("LFLOOR", {1680, 3000, 1095, 375}, panel));
        w.add(label("Label6", {480, 3480, 1095, 375}, "TRY", kWhite, 15.75, true, false, Align::Left, panel));
        w.add(readout("LTRY", {1680, 3480, 1095, 375}, panel));
    }
    if (f.techniqueReadout) {
        Control waza = readout("LWAZA", {525, 2715, 2325, 375}, panel);
        waza.align = Align::Centre;
        waza.font.italic = true;
        w.add(waza);
    }
    {
        Control p4 = box("Picture4", -1, f.whistlePanel, kWhite, true, panel);
        // Hiding this box does not leave out the icons: they are added either way, so the
        // positions in whistleIcons are valid in each stage.
        p4.visible = f.whistleShown;
        const int holder = w.add(p4);
        // Numbered from 1, so entry 0 of whistleIcons holds no icon. Five icons of 480 take 2400
        // twips, which fits the box width of 2415.
        for (int i = 1; i <= 5; ++i)
            out.whistleIcons[static_cast<size_t>(i)] =
                w.add(image("SLEEPH", i, {(i - 1) * kCellTwips, 0, kCellTwips, kCellTwips}, holder));
    }
    w.add(label("Label4", {540, f.emblemsLabelTop, 2295, 375}, "-EMBLEMS-", f.labelColor, 15.75, true, false,
                Align::Centre, panel));
    {
        // Ring, badge frame and level picture are stacked in this order, so the picture lies in
        // front of both circles.
        Control ring = shape("Shape2", ShapeType::Circle, {705, f.ringTop, 1905, 1785}, f.ringColor, 10, panel);
        w.add(ring);
        w.add(shape("Shape3", ShapeType::Circle, f.badgeFrame, f.badgeFrameColor, 9, panel));
        out.nlvl = w.add(image("NLVL", -1, {f.nlvl.left, f.nlvl.top, kCellTwips, kCellTwips}, panel));
    }
    // The emblem ring: box 8 in the panel, boxes 1 to 7 on the window above it.
    auto emblem = [&](int i, Rect r, int container) {
        // The box is added first because its position is the container of the image. The image
        // starts at the box's corner and is stretched to 735 twips, whatever the size of its
        // picture.
        out.emblemBoxes[static_cast<size_t>(i)] = w.add(box("Picture1", i, r, kGrey, true, container));
        Control img = image("Image2", i, {0, 0, 735, 735}, out.emblemBoxes[static_cast<size_t>(i)]);
        img.stretch = true;
        out.emblemImages[static_cast<size_t>(i)] = w.add(img);
    };
    // In stage 1 the panel at 6255, -105 plus box 8 at 435, 4425 gives 6690, 4320 in the window,
    // level with box 1 at the top of the ring. Moving the panel therefore means adjusting box8 as
    // well.
    emblem(8, {f.box8.left, f.box8.top, 735, 735}, panel);
    // Boxes 1 to 7 overlap the panel's area, so they must be added after it to be seen. Emblem i
    // takes row i - 1 of the table.
    for (int i = 1; i <= 7; ++i) emblem(i, kEmblemBoxes[i - 1], -1);
    return out;
}

}  // namespace quobel
