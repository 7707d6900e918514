// Draws every picture of the game with QPainter paths on a 32 x 32 design grid, scaled to the asked size.
#include "art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace quobel::art {
namespace {

// ---------------------------------------------------------------------------------------------
// Palette: every colour of the art, by name (0xAARRGGBB).
namespace ink {
constexpr QRgb line = 0xFF24160E;  // the dark outline of every figure
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb black = 0xFF000000;
// Alpha zero: as the outer colour of a radial gradient it lets a glow run out to nothing at its
// rim, as in trapFlash() and the Galaxy look of tearCreature().
constexpr QRgb clear = 0x00000000;
// The alpha of 0xC0 is 192 of 255, about three quarters, so the halos laid under glowing eyes
// still let the face show through.
constexpr QRgb glowWhite = 0xC0FFFFFF;
constexpr QRgb shadow = 0x50000000;
// The built-in alpha of 0xB0 is often replaced through faded(): woodTile() uses 0x50, badge() 0x70
// and startButton() 0x90, so changing the alpha here does not reach those places, while changing
// the colour does.
constexpr QRgb highlight = 0xB0FFFFFF;
constexpr QRgb blush = 0x80FF7A8A;
constexpr QRgb tongue = 0xFFE0506A;
constexpr QRgb mouthDark = 0xFF7A1420;
constexpr QRgb sparkle = 0xFFFFF27A;
constexpr QRgb sparkleCore = 0xFFFFFFF0;
constexpr QRgb gold = 0xFFF2C230;
constexpr QRgb goldDark = 0xFFB07A10;
constexpr QRgb goldLight = 0xFFFFEE9A;
constexpr QRgb ruby = 0xFFE0203A;
constexpr QRgb sapphire = 0xFF2A6AF0;
constexpr QRgb dizzy = 0xFFFFD21E;
constexpr QRgb sweat = 0xFF8ED4FF;
constexpr QRgb impactRed = 0xFFF0382A;
constexpr QRgb impactYellow = 0xFFFFD83A;
constexpr QRgb auraPurple = 0xB09A3AF0;
// The same red, green and blue as auraPurple with alpha zero, so the aura thins out towards its
// rim without shifting to another hue. Change the two together.
constexpr QRgb auraPurpleFade = 0x009A3AF0;
constexpr QRgb magic = 0xFFC07CFF;
constexpr QRgb zzz = 0xFF2A4AD0;
// shogi pieces
constexpr QRgb woodLight = 0xFFF8DFA4;
constexpr QRgb woodDark = 0xFFD9A85E;
constexpr QRgb woodGrain = 0x40A0682A;
constexpr QRgb woodEdge = 0xFF6E4218;
constexpr QRgb inkBlack = 0xFF141010;
constexpr QRgb inkRed = 0xFFCC1020;
constexpr QRgb lacquerLight = 0xFFFFE7B8;
constexpr QRgb lacquerDark = 0xFFF0A860;
constexpr QRgb markDot = 0xFF1A2466;
constexpr QRgb markRing = 0xFFFFFFFF;
// the player
constexpr QRgb skin = 0xFFFFD9B0;
constexpr QRgb hair = 0xFF3A2620;
constexpr QRgb tunic = 0xFFD8342A;
constexpr QRgb tunicDark = 0xFF9A1E16;
constexpr QRgb pants = 0xFF2C3C7C;
constexpr QRgb shoe = 0xFF5A3418;
constexpr QRgb band = 0xFFFFFFFF;
// sheep
constexpr QRgb wool = 0xFFFBF7EC;
constexpr QRgb woolShade = 0xFFD8D0C0;
constexpr QRgb sheepFace = 0xFF4A4048;
constexpr QRgb sheepLeg = 0xFF3A3038;
constexpr QRgb horn = 0xFFE8B84A;
constexpr QRgb hornDark = 0xFF9A6A1A;
constexpr QRgb eyeGlow = 0xFFFFF04A;
// sea
constexpr QRgb shark = 0xFF5C82AE;
constexpr QRgb sharkDark = 0xFF34527A;
constexpr QRgb sharkBelly = 0xFFF2F6FA;
constexpr QRgb sharkSleep = 0xFF8098B4;
constexpr QRgb angryEye = 0xFFE0141E;
constexpr QRgb shell = 0xFF3C9A44;
constexpr QRgb shellDark = 0xFF1E6426;
constexpr QRgb shellBelly = 0xFFF0D878;
constexpr QRgb turtleSkin = 0xFFB2D07C;
constexpr QRgb whiskers = 0xFFFFFFFF;
constexpr QRgb bubble = 0xC0FFFFFF;
constexpr QRgb current = 0xFF1A5AC8;
// desert
constexpr QRgb girlHair = 0xFFE88A44;
constexpr QRgb girlHairDark = 0xFFB05A20;
constexpr QRgb dress = 0xFF3F9AE0;
constexpr QRgb dressDark = 0xFF1F62A8;
constexpr QRgb collar = 0xFFFFFFFF;
constexpr QRgb whip = 0xFF6A3A16;
constexpr QRgb boot = 0xFF7A4A22;
constexpr QRgb tear = 0xFF7FD0FF;
constexpr QRgb bugShell = 0xFFB98A4A;
constexpr QRgb bugShellLight = 0xFFE2BE7E;
constexpr QRgb bugShellRed = 0xFFC85A36;
constexpr QRgb bugShellRedLight = 0xFFF09A6A;
constexpr QRgb bugPlate = 0xFF6A4622;
constexpr QRgb bugLeg = 0xFF4A3018;
constexpr QRgb eyeCalm = 0xFF38A8FF;
constexpr QRgb eyeAlert = 0xFFFFC21A;
constexpr QRgb eyeRage = 0xFFFF2A1A;
constexpr QRgb dust = 0xC0D8C8A0;
constexpr QRgb speed = 0xFF8A6A3A;
constexpr QRgb steam = 0xD0FFFFFF;
// tower
constexpr QRgb stone = 0xFFD8B880;
constexpr QRgb stoneDark = 0xFF9A7A48;
constexpr QRgb windowGlow = 0xFFFFE05A;
constexpr QRgb door = 0xFF3A2210;
constexpr QRgb pennant = 0xFFE8303A;
constexpr QRgb petal = 0xFFE8304E;
constexpr QRgb petalDark = 0xFF9A1230;
constexpr QRgb petalLight = 0xFFFF7A8E;
constexpr QRgb leaf = 0xFF42B84A;
constexpr QRgb leafDark = 0xFF1E7026;
constexpr QRgb trapHot = 0xFFFF2A8A;
constexpr QRgb trapCore = 0xFFFFF0A0;
// throne room
constexpr QRgb tearLight = 0xFFE6FAFF;
constexpr QRgb tearMid = 0xFF8AD2FF;
constexpr QRgb tearDeep = 0xFF2A7AE0;
constexpr QRgb godLight = 0xFFFFFFFF;
constexpr QRgb godMid = 0xFFCDEBFF;
constexpr QRgb godDeep = 0xFF7AAEF0;
constexpr QRgb wing = 0xFFF4F8FF;
constexpr QRgb wingShade = 0xFFB8CCE8;
constexpr QRgb redLight = 0xFFFF9A8A;
constexpr QRgb redMid = 0xFFF0322A;
constexpr QRgb redDeep = 0xFF8A0A12;
constexpr QRgb yellowLight = 0xFFFFFBC0;
constexpr QRgb yellowMid = 0xFFFFE030;
constexpr QRgb yellowDeep = 0xFFD08A00;
constexpr QRgb galaxyLight = 0xFFFFFFFF;
constexpr QRgb galaxyMid = 0xFF8A9AFF;
constexpr QRgb galaxyDeep = 0xFF2A1A8A;
constexpr QRgb cushion = 0xFFC81E3A;
// effects
constexpr QRgb fireRed = 0xFFE8281A;
constexpr QRgb fireOrange = 0xFFFF8A1A;
constexpr QRgb fireYellow = 0xFFFFE44A;
constexpr QRgb fireCore = 0xFFFFFBE0;
constexpr QRgb flashCore = 0xFFFFFFFF;
constexpr QRgb flashMid = 0xE0FFF6A0;
// Alpha zero, used as the outermost gradient stop of the flash and of the glowing promotion
// frames, so their circles show no hard edge.
constexpr QRgb flashFade = 0x00FFE060;
constexpr QRgb flashEdge = 0xC0F0A000;
constexpr QRgb silverLight = 0xFFF4F8FC;
constexpr QRgb silverDark = 0xFF8A96A6;
constexpr QRgb cord = 0xFFE02A3A;
// tiles
constexpr QRgb mortar = 0xFF2A2430;
constexpr QRgb slabLight = 0xFFC8C0AE;
constexpr QRgb slabDark = 0xFF908676;
constexpr QRgb wornLight = 0xFFB4AA96;
constexpr QRgb wornDark = 0xFF7E7462;
constexpr QRgb crackedLight = 0xFFA08478;
constexpr QRgb crackedDark = 0xFF644A44;
constexpr QRgb crack = 0xFF1A1010;
constexpr QRgb steelLight = 0xFFB8CCE4;
constexpr QRgb steelDark = 0xFF5A7090;
constexpr QRgb rivet = 0xFF3A4A60;
constexpr QRgb scratch = 0xC02A3444;
constexpr QRgb scratchLit = 0xB0F0F6FF;
constexpr QRgb footprint = 0xC0453424;
// Alpha 0x30 is 48 of 255, about a fifth: one speck barely darkens the stone, and where specks
// overlap they add up to a darker spot.
constexpr QRgb speckle = 0x30000000;
constexpr QRgb bevelLight = 0x90FFFFFF;
constexpr QRgb bevelDark = 0x70000000;
constexpr QRgb stepTread = 0xFFE8D2A0;
constexpr QRgb stepRiser = 0xFF8A6A40;
constexpr QRgb stairWall = 0xFF4A3A2A;
constexpr QRgb carpet = 0xFFC8243A;
constexpr QRgb carpetDark = 0xFF7A1222;
constexpr QRgb pit = 0xFF000000;
constexpr QRgb pitRim = 0xFF3A2E28;
// badges and front end
constexpr QRgb badge1 = 0xFF2EB84A;
constexpr QRgb badge1Dark = 0xFF0E6A22;
constexpr QRgb badge2 = 0xFF2E7AF0;
constexpr QRgb badge2Dark = 0xFF0E3A9A;
constexpr QRgb badge3 = 0xFFE83030;
constexpr QRgb badge3Dark = 0xFF8A0E12;
constexpr QRgb button = 0xFF36C24A;
constexpr QRgb buttonDark = 0xFF0E7A22;
constexpr QRgb buttonPressed = 0xFF1E8A30;
constexpr QRgb buttonPressedDark = 0xFF08501A;
constexpr QRgb clockFace = 0xFFFFFFF4;
constexpr QRgb clockHand = 0xFFD01A1A;
// stage-4 background
constexpr QRgb nightTop = 0xFF0A0A22;
constexpr QRgb nightBottom = 0xFF1E1636;
constexpr QRgb brick = 0xFF2E2A44;
constexpr QRgb brickAlt = 0xFF38324E;
constexpr QRgb brickLine = 0xFF141226;
constexpr QRgb daisLight = 0xFF6E6480;
constexpr QRgb daisDark = 0xFF3A3450;
constexpr QRgb torchGlow = 0x90FF9A2A;
// torchGlow with alpha zero, so the light round a torch fades into the wall in one hue. The two
// colours belong together.
constexpr QRgb torchFade = 0x00FF9A2A;
constexpr QRgb torchWood = 0xFF5A3A1A;
constexpr QRgb starLight = 0xFFFFFFE0;
constexpr QRgb archSky = 0xFF10184A;
}  // namespace ink

constexpr qreal kGrid = 32.0;  // the design grid: every picture is drawn in 32 x 32 units
constexpr qreal kLine = 1.0;   // outline width in grid units
constexpr qreal kPi = 3.14159265358979323846;

// These two sizes are pixels, not grid units. In towerInside() they steer the sky gradient and the
// brick rows; the arches, the round floor and the torches stand at fixed pixel positions and do
// not move when the size changes.
constexpr int kStage4BackgroundWidth = 676;
constexpr int kStage4BackgroundHeight = 869;

// Goes through fromRgba because the plain QColor constructor taking a QRgb drops the alpha, which
// would turn every shadow, glow and highlight opaque.
QColor col(QRgb v) { return QColor::fromRgba(v); }

// The same colour with another opacity (0..255).
QRgb faded(QRgb v, int alpha) { return (v & 0x00FFFFFFu) | (QRgb(alpha) << 24); }

// Round joins keep sharp corners such as star points from growing long miters, and round caps give
// limbs and mouths soft ends. The width is in the painter's units, so it grows with the picture: a
// line of 1 on a 64 pixel image is 2 pixels wide.
QPen pen(QRgb v, qreal w = kLine) {
    QPen p(col(v), w);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// Fills and outlines in one call. The pen is centred on the path, so half of its width falls
// outside the shape: a figure that touches the edge of the grid loses that half. The painter keeps
// the pen and brush afterwards; shape(), fill() and stroke() each set both, so their order does
// not matter for state.
void shape(QPainter& p, const QPainterPath& path, const QBrush& fill, QRgb line = ink::line, qreal w = kLine) {
    p.setPen(pen(line, w));
    p.setBrush(fill);
    p.drawPath(path);
}

// The pen must be switched off here, since the painter still holds the one from the previous call
// and would outline the shape with it.
void fill(QPainter& p, const QPainterPath& path, const QBrush& brush) {
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path);
}

// The brush must be cleared: drawPath() closes an open path when it fills it, so a leftover brush
// would turn a curved mouth or brow into a solid patch.
void stroke(QPainter& p, const QPainterPath& path, QRgb c, qreal w = kLine) {
    p.setPen(pen(c, w));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A limb or whip: a dark outline stroke under a coloured one.
void limb(QPainter& p, const QPainterPath& path, QRgb c, qreal w) {
    // The dark stroke is 1.6 wider than the coloured one, which leaves a rim of 0.8 on each side:
    // a hero's arm of width 2.6 gets an outline stroke of 4.2. It has to go first, or it would
    // cover the colour.
    stroke(p, path, ink::line, w + 2 * kLine * 0.8);
    stroke(p, path, c, w);
}

// Takes the centre and the two radii, not a corner and a size, so an oval of rx 2.4 is 4.8 units
// wide.
QPainterPath oval(qreal cx, qreal cy, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath circle(qreal cx, qreal cy, qreal r) { return oval(cx, cy, r, r); }

// Joins the points in the given order and closes the outline itself, so a caller lists each corner
// once and does not repeat the first. An empty list gives an empty path.
QPainterPath poly(std::initializer_list<QPointF> pts) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        // The first point has to be a move: a path that begins with a line starts at the origin,
        // which would add a stray edge from the top left corner of the grid.
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// An open path without area; it shows up through stroke() or limb(), not through fill().
QPainterPath segment(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

// The arguments run start, control, end. The curve does not touch the control point, its middle
// comes half way to it: the hero's smile runs from y 15.2 with a control at 16.2 and dips to 15.7.
QPainterPath curve(QPointF a, QPointF c, QPointF b) {
    QPainterPath path(a);
    path.quadTo(c, b);
    return path;
}

// The corner radius is in grid units and equal on both axes. At half the height the ends become
// half circles, as with the turtle's belly plate, 4 high with radius 2.
QPainterPath roundRect(qreal x, qreal y, qreal w, qreal h, qreal r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// A star of n points; used for bursts, sparkles and crowns of light.
QPainterPath star(qreal cx, qreal cy, qreal rOut, qreal rIn, int n, qreal turn = 0.0) {
    // The path visits 2 * n points, outer and inner radius in turn, so the even ones are the tips.
    // The turn is in radians, unlike QPainter::rotate(), which takes degrees.
    QPainterPath path;
    for (int i = 0; i < 2 * n; ++i) {
        // Starting at minus a quarter turn puts the first tip straight up, since y grows
        // downwards. With n = 4 the step is 45 degrees, so the tips lie up, right, down and left
        // with the notches between them.
        const qreal a = -kPi / 2 + turn + i * kPi / n;
        const qreal r = (i % 2 == 0) ? rOut : rIn;
        const QPointF pt(cx + r * std::cos(a), cy + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// A lumpy cloud (wool, smoke): an ellipse with bumps round its edge.
QPainterPath cloud(qreal cx, qreal cy, qreal rx, qreal ry, int bumps, qreal bumpR) {
    QPainterPath path = oval(cx, cy, rx, ry);
    for (int i = 0; i < bumps; ++i) {
        // The bumps are centred on the edge of the ellipse, so the cloud reaches bumpR beyond its
        // radii: the standing sheep's fleece, centre 16, rx 10.2 and bump 3.0, spans x 2.8 to
        // 29.2. Allow for that when placing one near the border.
        const qreal a = 2 * kPi * i / bumps;
        // Uniting the circles with the body leaves one outer contour. If they were just added to
        // the path, the outline pen would also draw each circle's arc inside the cloud.
        path = path.united(circle(cx + rx * std::cos(a), cy + ry * std::sin(a), bumpR));
    }
    return path.simplified();
}

// A tear drop, point up, from its tip to the centre of its round bottom.
QPainterPath teardrop(qreal cx, qreal tipY, qreal bottomCy, qreal r) {
    QPainterPath path(QPointF(cx, tipY));
    // Sets how long the curve handles are in proportion to the height, so short and tall drops
    // keep the same silhouette. For a tip at 3.0 and a centre at 19.6 it is 16.6 * 0.45, about
    // 7.5.
    const qreal k = (bottomCy - tipY) * 0.45;
    path.cubicTo(QPointF(cx + r * 0.35, tipY + k * 0.5), QPointF(cx + r, bottomCy - k * 0.6),
                 QPointF(cx + r, bottomCy));
    // Angles count from three o'clock and a negative sweep runs clockwise, so this goes from the
    // right side under the bottom to the left side. It begins exactly where the first curve ended,
    // so no joining line appears. The lowest point is bottomCy + r: 19.6 + 9.4 = 29.0 for the
    // plain Tear.
    path.arcTo(QRectF(cx - r, bottomCy - r, 2 * r, 2 * r), 0, -180);
    path.cubicTo(QPointF(cx - r, bottomCy - k * 0.6), QPointF(cx - r * 0.35, tipY + k * 0.5), QPointF(cx, tipY));
    path.closeSubpath();
    return path;
}

// The two heights are in the painter's current units and belong to the shape being filled: callers
// pass about its top and bottom. Outside them the end colours simply continue, so a range that is
// off gives a flat area, not a gap.
QBrush vertical(qreal y0, qreal y1, QRgb top, QRgb bottom) {
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, col(top));
    g.setColorAt(1, col(bottom));
    return g;
}

// The inner colour sits at the focal point (fx, fy), not at the centre. Moving it up and left
// makes a disc look like a ball lit from there. Keep the focal point inside the radius, as the
// callers do.
QBrush radial(qreal cx, qreal cy, qreal r, QRgb inner, QRgb outer, qreal fx, qreal fy) {
    QRadialGradient g(QPointF(cx, cy), r, QPointF(fx, fy));
    g.setColorAt(0, col(inner));
    g.setColorAt(1, col(outer));
    return g;
}

// The middle colour is reached at 45 percent of the radius: with a radius of 14 that is 6.3 units
// out, and the rest of the way goes to the outer colour. The focus stays in the centre, so a
// caller that wants light from one side moves the whole gradient, as tearCreature() does.
QBrush radial3(qreal cx, qreal cy, qreal r, QRgb inner, QRgb mid, QRgb outer) {
    QRadialGradient g(QPointF(cx, cy), r);
    g.setColorAt(0, col(inner));
    g.setColorAt(0.45, col(mid));
    g.setColorAt(1, col(outer));
    return g;
}

// The inner radius of 28 percent makes the four rays thin. The colour argument changes the star
// alone; the small bright core stays the same, so magic and white sparkles still look lit.
void sparkle(QPainter& p, qreal x, qreal y, qreal r, QRgb c = ink::sparkle) {
    shape(p, star(x, y, r, r * 0.28, 4), col(c), ink::line, kLine * 0.4);
    fill(p, circle(x, y, r * 0.22), col(ink::sparkleCore));
}

// The glint is offset up and left in proportion to the radius, for both eyes alike, which keeps
// one light direction for a whole face.
void dotEye(QPainter& p, qreal x, qreal y, qreal r, QRgb c = ink::black) {
    fill(p, circle(x, y, r), col(c));
    fill(p, circle(x - r * 0.35, y - r * 0.4, r * 0.38), col(ink::white));
}

// A round eye: white with a pupil looking in direction (dx, dy).
void roundEye(QPainter& p, qreal x, qreal y, qreal r, QRgb iris = ink::black, qreal dx = 0, qreal dy = 0) {
    shape(p, circle(x, y, r), col(ink::white), ink::line, kLine * 0.7);
    // The pupil moves by at most 0.35 r and has a radius of 0.58 r, 0.93 r together, so it stays
    // within the white as long as (dx, dy) is no longer than 1. The angry sheep uses dy = 0.6 with
    // r = 1.5 and looks down by about 0.3.
    dotEye(p, x + dx * r * 0.35, y + dy * r * 0.35, r * 0.58, iris);
}

// The width w is half the width of the eye, and y is the height of its two ends. For the winning
// hero, y 12.9 and w 1.5, the control point is at 10.95 and the arch peaks at about 11.9.
void closedEye(QPainter& p, qreal x, qreal y, qreal w, bool happy, QRgb c = ink::line) {
    // happy: an upward arch (^); otherwise a sleeping downward curve
    stroke(p, curve(QPointF(x - w, y), QPointF(x, happy ? y - w * 1.3 : y + w * 1.1), QPointF(x + w, y)), c,
           kLine * 0.9);
}

// The cross reaches s from its centre in both axes, so it is 2 * s wide and high.
void crossEye(QPainter& p, qreal x, qreal y, qreal s, QRgb c = ink::line) {
    stroke(p, segment(QPointF(x - s, y - s), QPointF(x + s, y + s)), c, kLine);
    stroke(p, segment(QPointF(x - s, y + s), QPointF(x + s, y - s)), c, kLine);
}

// The blush is translucent and tints what is already there, so it must come after the skin is
// painted.
void blushes(QPainter& p, qreal xl, qreal xr, qreal y, qreal r) {
    fill(p, oval(xl, y, r, r * 0.6), col(ink::blush));
    fill(p, oval(xr, y, r, r * 0.6), col(ink::blush));
}

// (x, y) is the top left corner and s the side of the letter. The white stroke under the coloured
// one leaves a halo of half a unit on each side, so the letter can be read on light wool and on
// dark water alike.
void letterZ(QPainter& p, qreal x, qreal y, qreal s, QRgb c) {
    QPainterPath z(QPointF(x, y));
    z.lineTo(x + s, y);
    z.lineTo(x, y + s);
    z.lineTo(x + s, y + s);
    stroke(p, z, ink::white, kLine * 1.9);
    stroke(p, z, c, kLine * 0.9);
}

// The second letter is smaller and sits up and to the right, as if rising. The pair covers x to x
// + 6.0 and y - 4.2 to y + 3.2, which is the room a caller has to leave.
void sleepZs(QPainter& p, qreal x, qreal y) {
    letterZ(p, x, y, 3.2, ink::zzz);
    letterZ(p, x + 3.6, y - 4.2, 2.4, ink::zzz);
}

// A flat ring with two stars on it. The first is at the left end, the second at 0.6 and 0.25 of
// rx, which is almost on the ellipse: at 0.6 its edge is at 0.8 * 0.3 = 0.24. The centre should be
// above a head.
void dizzyStars(QPainter& p, qreal cx, qreal cy, qreal rx) {
    stroke(p, oval(cx, cy, rx, rx * 0.3), ink::dizzy, kLine * 0.6);
    shape(p, star(cx - rx, cy, 2.2, 0.9, 5), col(ink::dizzy), ink::line, kLine * 0.5);
    shape(p, star(cx + rx * 0.6, cy + rx * 0.25, 1.8, 0.75, 5), col(ink::dizzy), ink::line, kLine * 0.5);
}

// (x, y) is the centre of the round part; the tip is 2.2 radii above it.
void sweatDrop(QPainter& p, qreal x, qreal y, qreal r) {
    shape(p, teardrop(x, y - r * 2.2, y, r), col(ink::sweat), ink::line, kLine * 0.6);
}

// The two stars have the same number of points but different turns, so the yellow tips fall
// between the red ones and the burst looks ragged.
void impactBurst(QPainter& p, qreal cx, qreal cy, qreal r) {
    shape(p, star(cx, cy, r, r * 0.62, 11, 0.12), col(ink::impactRed), ink::line, kLine * 0.7);
    fill(p, star(cx, cy, r * 0.7, r * 0.45, 11, 0.3), col(ink::impactYellow));
}

// The gradient ends at the radius of the circle with alpha zero, so no edge can be seen. It
// belongs behind the figure and is drawn before it.
void aura(QPainter& p, qreal cx, qreal cy, qreal r) {
    fill(p, circle(cx, cy, r), radial(cx, cy, r, ink::auraPurple, ink::auraPurpleFade, cx, cy));
}

void lightning(QPainter& p, qreal x, qreal y, qreal s, bool mirror) {
    const qreal m = mirror ? -1 : 1;
    shape(p,
          poly({{x, y},
                {x + m * s * 0.9, y + s * 0.2},
                {x + m * s * 0.35, y + s * 0.55},
                {x + m * s * 1.1, y + s * 0.75},
                {x - m * s * 0.1, y + s * 1.6},
                {x + m * s * 0.25, y + s * 0.85},
                {x - m * s * 0.4, y + s * 0.7}}),
          col(ink::eyeGlow), ink::line, kLine * 0.6);
}

// The base is the y of the lower edge and the spikes rise from it. The middle spike has the full
// height, the outer ones 55 percent: a base of 10.4 with height 7 puts the middle tip at 3.4. This
// lets a caller set a crown on a head by the line where it rests.
QPainterPath crownPath(qreal cx, qreal base, qreal w, qreal h) {
    const qreal l = cx - w / 2;
    return poly({{l, base},
                 {l, base - h * 0.55},
                 {l + w * 0.22, base - h * 0.2},
                 {cx, base - h},
                 {l + w * 0.78, base - h * 0.2},
                 {l + w, base - h * 0.55},
                 {l + w, base}});
}

// The ruby sits 30 percent up from the base, over the middle spike, and scales with the height, so
// small and large crowns keep their proportions.
void crown(QPainter& p, qreal cx, qreal base, qreal w, qreal h) {
    shape(p, crownPath(cx, base, w, h), vertical(base - h, base, ink::goldLight, ink::gold), ink::line, kLine * 0.7);
    fill(p, circle(cx, base - h * 0.3, h * 0.16), col(ink::ruby));
}

// Glyphs of the Japanese font as a path fitted into box (one character, or two stacked).
QPainterPath glyphs(const QString& text, QRectF box, bool serif = true) {
    // If the named family is not installed, Qt picks another font. The outline is fitted by its
    // real bounds further down, so the character still lands in its box, though its look changes.
    QFont font(serif ? QStringLiteral("Noto Serif CJK JP") : QStringLiteral("Noto Sans CJK JP"));
    // This is a working size, not the size on the picture: every outline is scaled into its cell
    // afterwards. The 88.0 below is measured at this size, so the two numbers change together.
    font.setPixelSize(100);
    font.setWeight(QFont::Black);
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);  // glyph outlines may overlap
    // Counts UTF-16 units, and each unit becomes one cell. The characters used here take one unit
    // each; one outside the basic plane would be torn into two halves. Two characters in a box
    // 20.5 high get 10.25 each.
    const qsizetype n = text.size();
    const qreal cellH = box.height() / qreal(n);
    for (qsizetype i = 0; i < n; ++i) {
        QPainterPath g;
        g.addText(0, 0, font, text.mid(i, 1));
        const QRectF b = g.boundingRect();
        // A character without an outline, such as a space, has no bounds to divide by; it keeps
        // its cell empty.
        if (b.isEmpty()) continue;
        const QRectF cell(box.left(), box.top() + cellH * qreal(i), box.width(), cellH);
        // The second limit keeps a low glyph low. In a cell 18 high it caps the scale at 18 / 88,
        // about 0.205, so an outline 50 units high comes out near 10 and is not blown up to fill
        // the cell.
        qreal sy = std::min(cell.height() / b.height(), cell.height() / 88.0);
        // In a stacked pair the cells are wide and flat, so a glyph may be stretched sideways by
        // up to 1.45 times its vertical scale to make better use of the width.
        qreal sx = std::min(cell.width() / b.width(), sy * (n > 1 ? 1.45 : 1.0));
        // A single character takes the smaller scale on both axes, so it keeps its proportions.
        if (n == 1) sy = sx = std::min(sx, sy);
        // The calls act on the glyph in reverse order: its middle goes to the origin, it is scaled
        // there, then moved to the middle of the cell. Scaling before centring would push it off
        // by an amount that depends on the font's baseline.
        QTransform t;
        t.translate(cell.center().x(), cell.center().y());
        t.scale(sx, sy);
        t.translate(-b.center().x(), -b.center().y());
        out.addPath(t.map(g));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Shogi pieces and emblems.

QPainterPath tilePath(QRectF r) {
    // Five corners: the point at the top, shoulders at a fifth of the height and 12 percent in
    // from the sides, and the full width at the bottom. For the board piece, 23 wide from 4.5, the
    // shoulders are at x 7.26 and 24.74.
    const qreal x = r.left(), y = r.top(), w = r.width(), h = r.height();
    return poly({{x + w / 2, y}, {x + w * 0.88, y + h * 0.2}, {x + w, y + h}, {x, y + h}, {x + w * 0.12, y + h * 0.2}});
}

void woodTile(QPainter& p, QRectF r, QRgb light, QRgb dark) {
    const QPainterPath t = tilePath(r);
    // a soft shadow so the tile stands off any background
    p.save();
    // The shift is undone before the tile itself is drawn, so only the shadow moves down and
    // right.
    p.translate(0.6, 0.8);
    fill(p, t, col(ink::shadow));
    p.restore();
    shape(p, t, vertical(r.top(), r.bottom(), light, dark), ink::woodEdge, kLine);
    p.save();
    // The grain curves run from the top of the rectangle to its bottom and would show beside the
    // slanted shoulders; the clip keeps them on the wood.
    p.setClipPath(t);
    for (int i = 0; i < 3; ++i) {
        // Places the three grain lines at 22, 50 and 78 percent of the width.
        const qreal gx = r.left() + r.width() * (0.22 + 0.28 * i);
        stroke(p,
               curve(QPointF(gx, r.top()), QPointF(gx + r.width() * 0.12, r.center().y()), QPointF(gx - 1, r.bottom())),
               ink::woodGrain, kLine * 0.6);
    }
    p.restore();
    // Inset by unequal amounts, so the light inner rim keeps a similar distance to the slanted top
    // and to the base. It is drawn after the clip is gone and has a lowered alpha, so it hints at
    // a bevel without covering the grain.
    const QRectF inner = r.adjusted(1.3, 1.6, -1.3, -1.0);
    stroke(p, tilePath(inner), faded(ink::highlight, 0x50), kLine * 0.6);
}

// The red ink is what tells a promoted piece from a plain one on a board piece; emblem() also
// changes the wood.
void pieceText(QPainter& p, const QString& text, QRectF box, bool promoted) {
    fill(p, glyphs(text, box), col(promoted ? ink::inkRed : ink::inkBlack));
}

// None is a real entry of the tables: moveMark() draws nothing for it, so a direction without a
// move needs no special case in the loop.
enum class Mark : std::uint8_t { None, Step, Slide };

// How an emblem shows its moves: the eight directions from north clockwise, and the jumps.
struct Moves {
    // Index 0 is north, then clockwise: 1 north-east, 2 east, 3 south-east, 4 south, 5 south-west,
    // 6 west, 7 north-west. The arrays of unit vectors and positions in emblem() use the same
    // order.
    std::array<Mark, 8> dir;
    // Adds two step dots on either side of north, for a move the eight directions cannot express.
    bool knight;
    // Adds four ringed dots in the outer corners, beyond the places of the diagonal step marks.
    bool diagonalJumps;
};

// One-letter names let a table row be read as a compass: {L, o, L, o, L, o, L, o} slides north,
// east, south and west and marks no diagonal.
constexpr Mark S = Mark::Step;
constexpr Mark L = Mark::Slide;
constexpr Mark o = Mark::None;

// The length of the text also matters: emblem() gives two characters a narrower and taller box
// than one.
struct EmblemLook {
    const char16_t* text;
    bool promoted;
    Moves moves;
};

// Emblems 1..8 and their promoted looks, in slot order.
constexpr std::array<EmblemLook, 8> kEmblems = {{
    {u"王", false, {{S, S, S, S, S, S, S, S}, false, false}},
    {u"飛", false, {{L, o, L, o, L, o, L, o}, false, false}},
    {u"角", false, {{o, L, o, L, o, L, o, L}, false, false}},
    {u"金", false, {{S, S, S, o, S, o, S, S}, false, false}},
    {u"銀", false, {{S, S, o, S, o, S, o, S}, false, false}},
    {u"桂", false, {{o, o, o, o, o, o, o, o}, true, false}},
    {u"香", false, {{L, o, o, o, o, o, o, o}, false, false}},
    {u"歩", false, {{S, o, o, o, o, o, o, o}, false, false}},
}};
// Every neighbour but the two rear diagonals, indices 3 and 5. It matches the row of 金 above and
// is shared by the four promoted pieces that move like it; change both if the move changes.
constexpr Moves kGoldMoves = {{S, S, S, o, S, o, S, S}, false, false};
// Slot n is at index n - 1. The fourth entry has to stay although nothing draws it: without it the
// looks of slots 5 to 8 would move down by one and draw() would pick the wrong ones.
constexpr std::array<EmblemLook, 8> kPromotedEmblems = {{
    {u"鳳", true, {{S, S, S, S, S, S, S, S}, false, true}},
    {u"龍", true, {{L, S, L, S, L, S, L, S}, false, false}},
    {u"馬", true, {{S, L, S, L, S, L, S, L}, false, false}},
    {u"", true, kGoldMoves},  // the gold does not promote: no picture
    {u"成銀", true, kGoldMoves},
    {u"成桂", true, kGoldMoves},
    {u"成香", true, kGoldMoves},
    {u"と", true, kGoldMoves},
}};
static_assert(kEmblems.size() == 8 && kPromotedEmblems.size() == 8, "one look per emblem slot");

// Board pieces by kind; the promoted ones in red.
struct PieceLook {
    const char16_t* text;
    bool promoted;
};

// The text box starts below the tile's shoulders, at y 7.06, where the wood is wide enough. Two
// characters would get the narrow box; the pieces that draw() asks for have one character each.
void piece(QPainter& p, PieceLook look) {
    const QRectF r(4.5, 1.2, 23, 29.3);
    woodTile(p, r, ink::woodLight, ink::woodDark);
    const QString text = QString::fromUtf16(look.text);
    pieceText(p, text, text.size() > 1 ? QRectF(9.5, 8.0, 13, 20.5) : QRectF(8.0, 9.2, 16, 18.0), look.promoted);
}

// The direction must have length 1, since the arrow is measured along it. A step dot looks the
// same from every side and ignores it.
void moveMark(QPainter& p, QPointF at, QPointF dir, Mark m) {
    if (m == Mark::Step) {
        shape(p, circle(at.x(), at.y(), 1.45), col(ink::markDot), ink::markRing, kLine * 0.7);
    } else if (m == Mark::Slide) {
        // The direction turned by a quarter: with it one list of corners gives an arrow for any of
        // the eight directions. For north, (0, -1), the side is (1, 0).
        const QPointF side(-dir.y(), dir.x());
        // The arrow runs from 2.2 behind its position to 2.6 ahead, 4.8 units in all, with the
        // head starting at 0.6.
        const QPointF tail = at - dir * 2.2, neck = at + dir * 0.6, tip = at + dir * 2.6;
        const QPainterPath arrow = poly({tip, neck + side * 1.9, neck + side * 0.7, tail + side * 0.7,
                                         tail - side * 0.7, neck - side * 0.7, neck - side * 1.9});
        shape(p, arrow, col(ink::markDot), ink::markRing, kLine * 0.7);
    }
}

void emblem(QPainter& p, const EmblemLook& look) {
    // Smaller than the tile of piece(), so a margin is left all round for the move marks.
    const QRectF r(7.2, 5.6, 17.6, 21.6);
    woodTile(p, r, look.promoted ? ink::lacquerLight : ink::woodLight,
             look.promoted ? ink::lacquerDark : ink::woodDark);
    const QString text = QString::fromUtf16(look.text);
    pieceText(p, text, text.size() > 1 ? QRectF(11.2, 11.0, 9.6, 15.2) : QRectF(10.0, 11.6, 12, 13.6), look.promoted);

    // The diagonal unit vectors need sqrt(0.5) in each axis to have length 1; with (1, -1) the
    // diagonal arrows would come out about 1.4 times too large.
    const qreal d = std::sqrt(0.5);
    const std::array<QPointF, 8> unit = {QPointF(0, -1), QPointF(d, -d), QPointF(1, 0),  QPointF(d, d),
                                         QPointF(0, 1),  QPointF(-d, d), QPointF(-1, 0), QPointF(-d, -d)};
    // Where each mark sits, in the order of Moves::dir. These are set by hand to clear the pointed
    // tile, so they are not quite symmetrical.
    const std::array<QPointF, 8> at = {QPointF(16, 2.4),  QPointF(27.6, 5.0), QPointF(28.9, 17), QPointF(27.9, 29.0),
                                       QPointF(16, 29.8), QPointF(4.1, 29.0), QPointF(3.1, 17),  QPointF(4.4, 5.0)};
    for (std::size_t i = 0; i < 8; ++i) {
        const Mark m = look.moves.dir[i];
        // An arrow reaches further ahead than a dot, so it is pulled back by 0.6. For north the
        // position goes from y 2.4 to 3.0 and the tip ends at 0.4, still on the picture.
        moveMark(p, m == Mark::Slide ? at[i] - unit[i] * 0.6 : at[i], unit[i], m);
    }
    if (look.moves.knight) {
        // Both dots point nowhere in particular; the direction passed here is unused for a step.
        moveMark(p, QPointF(9.8, 2.3), QPointF(0, -1), Mark::Step);
        moveMark(p, QPointF(22.2, 2.3), QPointF(0, -1), Mark::Step);
    }
    if (look.moves.diagonalJumps) {
        // White with a dark ring, the reverse of the step dots, so a jump can be told from a step
        // beside it.
        for (const QPointF c : {QPointF(2.1, 2.1), QPointF(29.9, 2.1), QPointF(2.1, 29.9), QPointF(29.9, 29.9)})
            shape(p, circle(c.x(), c.y(), 1.15), col(ink::markRing), ink::markDot, kLine * 0.9);
    }
}

// ---------------------------------------------------------------------------------------------
// The player: a small hero with a white headband.

enum class Pose : std::uint8_t { Base, Ready, Win, Hit };

void heroHead(QPainter& p, Pose pose) {
    // topknot, head, hair cap, headband with its tails
    shape(p, oval(16, 4.0, 2.2, 1.8), col(ink::hair));
    shape(p, circle(16, 11, 6.8), col(ink::skin));
    // The lower edge of the hair zigzags between y 8.8 and 10.4, which makes the fringe. It is
    // drawn over the head, and the headband goes over it in turn.
    QPainterPath cap;
    cap.moveTo(9.2, 11.5);
    cap.cubicTo(8.8, 3.0, 23.2, 3.0, 22.8, 11.5);
    cap.lineTo(21.5, 9.2);
    cap.lineTo(19.5, 10.2);
    cap.lineTo(17.5, 8.8);
    cap.lineTo(15.2, 10.2);
    cap.lineTo(13.0, 8.9);
    cap.lineTo(10.8, 10.4);
    cap.closeSubpath();
    shape(p, cap, col(ink::hair));
    shape(p, poly({{9.4, 7.6}, {22.6, 7.6}, {22.9, 9.4}, {9.1, 9.4}}), col(ink::band), ink::line, kLine * 0.6);
    shape(p, poly({{22.6, 8.0}, {26.2, 6.2}, {25.6, 8.6}, {27.0, 10.6}, {22.8, 9.2}}), col(ink::band), ink::line,
          kLine * 0.6);

    // The eyes stay at x 13.4 and 18.6 in every pose, so the face does not jump when one picture
    // replaces another.
    switch (pose) {
        case Pose::Base:
            dotEye(p, 13.4, 12.6, 1.15);
            dotEye(p, 18.6, 12.6, 1.15);
            stroke(p, curve(QPointF(14.6, 15.2), QPointF(16, 16.2), QPointF(17.4, 15.2)), ink::line, kLine * 0.8);
            break;
        case Pose::Ready:
            dotEye(p, 13.4, 12.8, 1.15);
            dotEye(p, 18.6, 12.8, 1.15);
            stroke(p, segment(QPointF(11.6, 10.4), QPointF(14.6, 11.3)), ink::line, kLine * 0.9);
            stroke(p, segment(QPointF(20.4, 10.4), QPointF(17.4, 11.3)), ink::line, kLine * 0.9);
            stroke(p, segment(QPointF(14.8, 15.4), QPointF(17.2, 15.4)), ink::line, kLine * 0.9);
            break;
        case Pose::Win: {
            closedEye(p, 13.4, 12.9, 1.5, true);
            closedEye(p, 18.6, 12.9, 1.5, true);
            QPainterPath m(QPointF(13.8, 14.4));
            m.cubicTo(14.2, 17.8, 17.8, 17.8, 18.2, 14.4);
            m.closeSubpath();
            shape(p, m, col(ink::mouthDark), ink::line, kLine * 0.7);
            break;
        }
        case Pose::Hit:
            crossEye(p, 13.4, 12.6, 1.2);
            crossEye(p, 18.6, 12.6, 1.2);
            stroke(p, curve(QPointF(14.4, 15.8), QPointF(16, 14.4), QPointF(17.6, 15.8)), ink::line, kLine * 0.8);
            break;
    }
    // Comes after the face since the blush is see-through.
    blushes(p, 11.6, 20.4, 14.4, 1.3);
}

void heroBody(QPainter& p, Pose pose) {
    // legs and shoes
    const qreal spread = pose == Pose::Win ? 1.2 : 0.0;
    shape(p, roundRect(12.0 - spread, 24.5, 3.3, 4.6, 0.8), col(ink::pants));
    shape(p, roundRect(16.7 + spread, 24.5, 3.3, 4.6, 0.8), col(ink::pants));
    shape(p, oval(13.3 - spread, 29.4, 2.4, 1.3), col(ink::shoe));
    shape(p, oval(18.7 + spread, 29.4, 2.4, 1.3), col(ink::shoe));

    // arms go under the tunic for the raised poses, over it when hanging
    const auto arm = [&p](QPointF shoulder, QPointF elbow, QPointF hand) {
        // The elbow is the control point of the curve, so the arm bends towards it without
        // reaching it. The hand is drawn after the sleeve and covers its round end.
        QPainterPath a(shoulder);
        a.quadTo(elbow, hand);
        limb(p, a, ink::tunic, 2.6);
        shape(p, circle(hand.x(), hand.y(), 1.7), col(ink::skin));
    };
    QPainterPath body(QPointF(11.6, 17.2));
    body.lineTo(20.4, 17.2);
    body.cubicTo(21.6, 20.0, 22.6, 23.5, 22.8, 26.0);
    body.quadTo(16, 27.6, 9.2, 26.0);
    body.cubicTo(9.4, 23.5, 10.4, 20.0, 11.6, 17.2);
    body.closeSubpath();

    // Raised arms start at the shoulders behind the tunic, so they have to be on the picture
    // before the body is.
    if (pose == Pose::Win) {
        arm(QPointF(12.0, 19.0), QPointF(8.0, 15.0), QPointF(6.8, 9.0));
        arm(QPointF(20.0, 19.0), QPointF(24.0, 15.0), QPointF(25.2, 9.0));
    }
    shape(p, body, vertical(17, 27, ink::tunic, ink::tunicDark));
    stroke(p, segment(QPointF(16, 17.4), QPointF(16, 22.0)), ink::tunicDark, kLine * 0.8);
    shape(p, roundRect(9.9, 22.0, 12.2, 1.8, 0.6), col(ink::band), ink::line, kLine * 0.6);
    // Win has no arms here because they are already drawn; it is still listed, so the switch names
    // every pose.
    switch (pose) {
        case Pose::Base:
            arm(QPointF(11.6, 18.6), QPointF(9.6, 21.0), QPointF(9.2, 24.6));
            arm(QPointF(20.4, 18.6), QPointF(22.4, 21.0), QPointF(22.8, 24.6));
            break;
        case Pose::Ready:
            arm(QPointF(11.6, 18.6), QPointF(7.4, 21.6), QPointF(9.4, 16.6));
            arm(QPointF(20.4, 18.6), QPointF(24.6, 21.6), QPointF(22.6, 16.6));
            break;
        case Pose::Hit:
            arm(QPointF(11.6, 18.6), QPointF(7.6, 17.6), QPointF(5.8, 14.0));
            arm(QPointF(20.4, 18.6), QPointF(24.6, 20.0), QPointF(26.6, 23.0));
            break;
        case Pose::Win: break;
    }
}

void hero(QPainter& p, Pose pose) {
    // The hit pose has its own order: the burst lies behind the figure, and the stars and the
    // sweat are drawn after the tilt has been undone.
    if (pose == Pose::Hit) {
        impactBurst(p, 24.5, 7.5, 7.5);
        p.save();
        // Tilts about (16, 30), the ground between the feet, so the shoes stay put while the head
        // swings left. The centre of the head goes from (16, 11) to about (10.1, 11.9), which is
        // why the dizzy stars sit at x 10.
        p.translate(16, 30);
        p.rotate(-18);
        p.translate(-16, -30);
        heroBody(p, pose);
        heroHead(p, pose);
        p.restore();
        dizzyStars(p, 10.0, 3.0, 5.0);
        sweatDrop(p, 4.0, 12.5, 1.3);
        return;
    }
    // Lifts the winner slightly off the ground. The save here and the restore below hang on the
    // same condition and must stay a pair, or the painter's state stack gets out of step.
    if (pose == Pose::Win) {
        p.save();
        p.translate(0, -0.8);
    }
    heroBody(p, pose);
    heroHead(p, pose);
    if (pose == Pose::Win) {
        p.restore();
        sparkle(p, 3.6, 3.6, 3.2);
        sparkle(p, 28.6, 3.0, 2.8);
        sparkle(p, 28.4, 19.0, 2.2);
    }
    if (pose == Pose::Ready) {
        sparkle(p, 27.0, 3.4, 3.4);
    }
}

// ---------------------------------------------------------------------------------------------
// Stage 1, the pasture: the boss Peta, a sleepy old ram, and the sheep.

enum class Mood : std::uint8_t { Rest, Asleep, Cast, Attack, Down, Whip, Laugh, Alert };

void sheep(QPainter& p, Mood mood) {
    // The burst is the background of an attack and must come before the body.
    if (mood == Mood::Attack) {
        impactBurst(p, 16, 14, 15.5);
    }
    // A sleeping sheep lies flat and shares no part with the standing one, so it is drawn whole
    // and returns before the legs.
    if (mood == Mood::Asleep) {
        shape(p, cloud(16, 21.5, 11.5, 6.2, 11, 2.9), col(ink::wool));
        stroke(p, curve(QPointF(8, 22), QPointF(12, 25), QPointF(16, 24)), ink::woolShade, kLine * 0.8);
        shape(p, oval(10.2, 21.0, 2.4, 1.2), col(ink::sheepFace));
        shape(p, oval(21.8, 21.0, 2.4, 1.2), col(ink::sheepFace));
        shape(p, oval(16, 22.0, 4.3, 4.2), col(ink::sheepFace));
        shape(p, cloud(16, 17.6, 3.4, 1.8, 6, 1.6), col(ink::wool));
        closedEye(p, 14.2, 21.4, 1.3, false, ink::white);
        closedEye(p, 17.8, 21.4, 1.3, false, ink::white);
        shape(p, circle(18.8, 24.6, 1.5), col(ink::bubble), ink::zzz, kLine * 0.5);
        sleepZs(p, 22.0, 10.5);
        return;
    }
    // legs, with a step when walking
    const qreal lift = mood == Mood::Rest ? 1.2 : 0.0;
    for (int i = 0; i < 4; ++i) {
        const qreal x = 9.6 + i * 3.8;
        const qreal len = (i % 2 == 0) ? 5.0 : 5.0 - lift;
        shape(p, roundRect(x, 23.0, 2.4, len, 1.0), col(ink::sheepLeg));
    }
    // Drawn after the legs, because the fleece reaches down to y 27.2 and hides their upper ends,
    // which start at 23.
    shape(p, cloud(16, 16.8, 10.2, 7.4, 12, 3.0), vertical(9, 26, ink::wool, ink::woolShade));
    if (mood == Mood::Attack) {
        // short curled horns of an angry sheep
        limb(p, curve(QPointF(12.0, 12.6), QPointF(8.0, 10.0), QPointF(9.2, 14.6)), ink::horn, 1.6);
        limb(p, curve(QPointF(20.0, 12.6), QPointF(24.0, 10.0), QPointF(22.8, 14.6)), ink::horn, 1.6);
    }
    shape(p, oval(10.6, 15.6, 2.6, 1.3), col(ink::sheepFace));
    shape(p, oval(21.4, 15.6, 2.6, 1.3), col(ink::sheepFace));
    shape(p, oval(16, 17.8, 4.6, 5.4), col(ink::sheepFace));
    shape(p, cloud(16, 12.2, 3.8, 2.0, 7, 1.7), col(ink::wool));
    // Horns, red eyes and slanted brows set the angry sheep apart; the horns come earlier because
    // the face and the woolly top must overlap their roots.
    if (mood == Mood::Attack) {
        roundEye(p, 14.2, 16.8, 1.5, ink::angryEye, 0, 0.6);
        roundEye(p, 17.8, 16.8, 1.5, ink::angryEye, 0, 0.6);
        stroke(p, segment(QPointF(12.4, 14.4), QPointF(15.2, 15.6)), ink::white, kLine * 0.9);
        stroke(p, segment(QPointF(19.6, 14.4), QPointF(16.8, 15.6)), ink::white, kLine * 0.9);
        shape(p, oval(16, 21.0, 1.9, 1.4), col(ink::mouthDark), ink::line, kLine * 0.5);
    } else {
        roundEye(p, 14.2, 17.0, 1.4, ink::black, 0, 0.4);
        roundEye(p, 17.8, 17.0, 1.4, ink::black, 0, 0.4);
        stroke(p, curve(QPointF(15.0, 20.6), QPointF(16, 21.6), QPointF(17.0, 20.6)), ink::white, kLine * 0.7);
    }
}

void ram(QPainter& p, Mood mood) {
    // The beaten ram lies on its back with other proportions, so it is a complete drawing of its
    // own that returns early.
    if (mood == Mood::Down) {
        // on its back: legs up, dazed
        for (int i = 0; i < 4; ++i) {
            const qreal x = 13.6 + i * 3.7;
            // The legs fan out from the middle: the lean is -1.8, -0.6, 0.6 and 1.8 for the four.
            // They start at y 16, inside the fleece, which is drawn over them next.
            const qreal lean = (i - 1.5) * 1.2;
            limb(p, segment(QPointF(x, 16.0), QPointF(x + lean, 9.6 + (i % 2) * 1.2)), ink::sheepLeg, 1.8);
        }
        shape(p, cloud(18, 21.0, 11.0, 6.4, 12, 2.9), vertical(13, 28, ink::wool, ink::woolShade));
        limb(p, curve(QPointF(6.0, 16.6), QPointF(0.6, 16.0), QPointF(1.6, 21.6)), ink::horn, 2.2);
        shape(p, oval(7.4, 22.0, 5.0, 4.6), col(ink::sheepFace));
        crossEye(p, 5.6, 21.4, 1.0, ink::white);
        crossEye(p, 9.4, 21.4, 1.0, ink::white);
        shape(p, oval(7.6, 24.8, 1.2, 0.8), col(ink::tongue), ink::line, kLine * 0.4);
        p.save();
        // The crown has fallen off: its base is drawn at the origin, so the translation puts it on
        // the ground at (26.6, 30.4) and the rotation tips it over about that point.
        p.translate(26.6, 30.4);
        p.rotate(-16);
        crown(p, 0, 0, 6.4, 5.0);
        p.restore();
        dizzyStars(p, 8.0, 12.8, 5.4);
        return;
    }
    // The aura and the bolts belong behind the ram and so come first; the glowing eyes of the same
    // mood follow at the end.
    if (mood == Mood::Cast) {
        aura(p, 16, 16, 16);
        lightning(p, 2.2, 1.5, 5.0, false);
        lightning(p, 29.8, 1.5, 5.0, true);
    }
    // big fleece
    shape(p, cloud(16, 19.0, 12.4, 8.6, 13, 3.2), vertical(9, 30, ink::wool, ink::woolShade));
    // curled horns
    const auto curl = [&p](qreal cx, qreal sx) {
        // sx is -1 or 1 and flips every horizontal offset, so the two calls with cx 13 and 19 give
        // horns that mirror each other about x 16.
        QPainterPath h(QPointF(cx, 12.0));
        h.cubicTo(cx + sx * 6.0, 8.4, cx + sx * 8.6, 15.0, cx + sx * 6.6, 19.0);
        h.cubicTo(cx + sx * 5.0, 21.8, cx + sx * 2.0, 20.0, cx + sx * 3.2, 17.4);
        limb(p, h, ink::horn, 2.6);
        stroke(p, curve(QPointF(cx + sx * 3.6, 11.8), QPointF(cx + sx * 6.4, 13.0), QPointF(cx + sx * 6.0, 16.6)),
               ink::hornDark, kLine * 0.6);
    };
    curl(13.0, -1.0);
    curl(19.0, 1.0);
    shape(p, oval(16, 19.2, 5.6, 6.4), col(ink::sheepFace));
    shape(p, cloud(16, 12.6, 4.6, 2.2, 8, 2.0), col(ink::wool));
    // The base at 10.4 sets the crown into the tuft of wool, so it has to be drawn after it.
    crown(p, 16, 10.4, 9.0, 7.0);
    if (mood == Mood::Cast) {
        // The translucent halos are larger than the eyes, 2.2 against 1.5, and go under them,
        // which leaves a glowing ring.
        fill(p, circle(13.6, 18.6, 2.2), col(ink::glowWhite));
        fill(p, circle(18.4, 18.6, 2.2), col(ink::glowWhite));
        shape(p, circle(13.6, 18.6, 1.5), col(ink::eyeGlow), ink::line, kLine * 0.6);
        shape(p, circle(18.4, 18.6, 1.5), col(ink::eyeGlow), ink::line, kLine * 0.6);
        shape(p, oval(16, 23.0, 1.8, 1.2), col(ink::mouthDark), ink::line, kLine * 0.5);
        sparkle(p, 5.0, 27.0, 2.6, ink::magic);
        sparkle(p, 27.0, 27.0, 2.6, ink::magic);
    } else {
        // heavy-lidded sleepy eyes and a snore bubble
        for (const qreal x : {13.6, 18.4}) {
            QPainterPath lid;
            lid.moveTo(x - 1.8, 18.8);
            // Starts at nine o'clock and sweeps a positive half turn, which runs through the
            // bottom to three o'clock. That gives the lower half of an eye, and the thick stroke
            // at y 18.8 becomes the heavy lid on top of it.
            lid.arcTo(QRectF(x - 1.8, 17.0, 3.6, 3.6), 180, 180);
            lid.closeSubpath();
            shape(p, lid, col(ink::white), ink::line, kLine * 0.6);
            fill(p, circle(x, 19.6, 0.8), col(ink::black));
            stroke(p, segment(QPointF(x - 2.0, 18.8), QPointF(x + 2.0, 18.8)), ink::line, kLine * 1.1);
        }
        stroke(p, curve(QPointF(14.8, 23.2), QPointF(16, 24.0), QPointF(17.2, 23.2)), ink::white, kLine * 0.7);
        shape(p, circle(20.8, 24.2, 1.8), col(ink::bubble), ink::zzz, kLine * 0.5);
        letterZ(p, 25.0, 6.0, 3.0, ink::zzz);
    }
}

// ---------------------------------------------------------------------------------------------
// Stage 2, the sea: the boss UncleTurtle and the sharks. Drawn facing right, mirrored for the left.

void mirrored(QPainter& p, bool mirror) {
    // Maps x to 32 - x: a snout at 29.4 lands on 2.6. The change stays on the painter, so a caller
    // wraps it in save() and restore(). Text drawn while it is on would be reversed too.
    if (mirror) {
        p.translate(kGrid, 0);
        p.scale(-1, 1);
    }
}

QPainterPath sharkBody() {
    QPainterPath b(QPointF(29.4, 16.6));
    b.cubicTo(28.0, 11.6, 20.0, 10.2, 12.6, 12.4);
    b.cubicTo(9.4, 13.3, 6.6, 14.0, 4.6, 14.8);
    b.lineTo(1.2, 9.8);
    b.lineTo(2.8, 16.6);
    b.lineTo(1.2, 23.0);
    b.lineTo(4.8, 18.2);
    b.cubicTo(10.0, 20.6, 20.0, 22.8, 25.8, 20.4);
    b.cubicTo(28.2, 19.6, 29.8, 18.2, 29.4, 16.6);
    b.closeSubpath();
    return b;
}

void shark(QPainter& p, Mood mood, bool mirror) {
    p.save();
    mirrored(p, mirror);
    // Turned 32 degrees clockwise about the centre of the grid, which points the snout down. The
    // mirroring was applied before, so a mirrored shark heads down to the left. The slight
    // shrinking keeps the turned corners on the picture.
    if (mood != Mood::Asleep) {
        // drifting and biting sharks head down the diagonal
        p.translate(16, 16);
        p.rotate(32);
        p.scale(0.94, 0.94);
        p.translate(-16, -16);
    }
    const QRgb body = mood == Mood::Asleep ? ink::sharkSleep : ink::shark;
    // The back fin goes before the body, which then covers its foot.
    shape(p, poly({{13.0, 12.8}, {17.6, 5.2}, {20.0, 11.6}}), col(ink::sharkDark));
    const QPainterPath b = sharkBody();
    shape(p, b, col(body));
    p.save();
    // The belly is a simple oval larger than the part that shows; the clip cuts it to the body.
    p.setClipPath(b);
    fill(p, oval(19.5, 21.5, 10.5, 3.8), col(ink::sharkBelly));
    p.restore();
    // The belly has just covered the inner half of the outline along the lower edge, so the
    // outline is drawn once more on top.
    stroke(p, b, ink::line, kLine);
    shape(p, poly({{16.4, 20.2}, {13.4, 26.4}, {20.6, 21.4}}), col(ink::sharkDark));
    for (int i = 0; i < 3; ++i) {
        const qreal x = 18.4 + i * 1.3;
        stroke(p, curve(QPointF(x, 14.6), QPointF(x - 0.7, 16.4), QPointF(x, 18.2)), ink::sharkDark, kLine * 0.6);
    }
    switch (mood) {
        case Mood::Asleep:
            closedEye(p, 24.0, 15.0, 1.2, false);
            stroke(p, curve(QPointF(25.4, 18.6), QPointF(26.8, 18.9), QPointF(28.0, 18.2)), ink::line, kLine * 0.7);
            break;
        case Mood::Attack: {
            // An open mouth as a wedge: the upper lip at (30.2, 15.2), the lower at (30.4, 21.8)
            // and the hinge at (23.2, 18.0).
            QPainterPath jaw(QPointF(30.2, 15.2));
            jaw.lineTo(23.2, 18.0);
            jaw.lineTo(30.4, 21.8);
            jaw.closeSubpath();
            shape(p, jaw, col(ink::mouthDark), ink::line, kLine * 0.7);
            for (int i = 0; i < 3; ++i) {
                // Walks the teeth from the lips towards the hinge at 0.2, 0.48 and 0.76 of the
                // way. The first upper tooth sits at about (28.8, 15.8). Upper teeth point down
                // and lower ones up.
                const qreal t = 0.2 + 0.28 * i;
                const QPointF up = QPointF(30.2, 15.2) + (QPointF(23.2, 18.0) - QPointF(30.2, 15.2)) * t;
                const QPointF lo = QPointF(30.4, 21.8) + (QPointF(23.2, 18.0) - QPointF(30.4, 21.8)) * t;
                fill(p, poly({up + QPointF(-0.8, -0.3), up + QPointF(0.8, 0.3), up + QPointF(0.3, 1.6)}),
                     col(ink::white));
                fill(p, poly({lo + QPointF(-0.8, 0.3), lo + QPointF(0.8, -0.3), lo + QPointF(0.3, -1.6)}),
                     col(ink::white));
            }
            roundEye(p, 23.6, 14.4, 1.5, ink::angryEye, 0.5, 0);
            stroke(p, segment(QPointF(21.6, 12.0), QPointF(25.6, 13.2)), ink::line, kLine * 1.1);
            break;
        }
        default:
            roundEye(p, 23.6, 14.8, 1.4, ink::black, 0.5, 0);
            stroke(p, curve(QPointF(25.0, 18.6), QPointF(27.0, 19.4), QPointF(28.6, 17.8)), ink::line, kLine * 0.8);
            break;
    }
    p.restore();
    // Bubble and letters are drawn after restore(), so the letters are not reversed. Their places
    // for a mirrored shark are chosen by hand instead: the bubble moves from 28 to 4.
    if (mood == Mood::Asleep) {
        shape(p, circle(mirror ? 4.0 : 28.0, 8.8, 1.5), col(ink::bubble), ink::zzz, kLine * 0.5);
        sleepZs(p, mirror ? 3.0 : 23.6, 5.8);
    } else if (mood == Mood::Attack) {
        p.save();
        // The first restore() undid the mirroring together with the tilt. The motion lines want
        // the mirroring alone, so it is applied again.
        mirrored(p, mirror);
        for (int i = 0; i < 3; ++i)
            stroke(p, segment(QPointF(2.0 + i * 3.0, 4.0 - i * 0.8), QPointF(5.0 + i * 3.0, 7.0 - i * 0.8)), ink::white,
                   kLine);
        p.restore();
    }
}

// Without mirroring the head is on the left, the opposite of shark(): draw() uses mirror = true
// for the turtle that faces right. All moods but Down share one look, and Cast merely adds a
// sparkle.
void turtle(QPainter& p, Mood mood, bool mirror) {
    p.save();
    mirrored(p, mirror);
    if (mood == Mood::Down) {
        // on its back: the belly plate up, flippers waving
        for (const auto& [x, turn] : {std::pair{8.6, -38.0}, std::pair{24.4, 38.0}, std::pair{16.5, 0.0}}) {
            p.save();
            // Each limb is an oval drawn above the origin, so it turns about its root at y 12.6
            // and not about its own middle.
            p.translate(x, 12.6);
            p.rotate(turn);
            // The middle entry, at x 16.5, is the smaller tail. The test compares with the very
            // constant in the list, so the floating-point comparison is exact; change both
            // together.
            shape(p, oval(0, -3.4, x == 16.5 ? 1.4 : 2.0, x == 16.5 ? 2.6 : 4.2), col(ink::turtleSkin));
            p.restore();
        }
        // The shell upside down: flat at y 14 and bulging downwards, with the belly plate laid
        // across its top edge.
        QPainterPath dome(QPointF(5.0, 14.0));
        dome.cubicTo(6.0, 29.0, 27.0, 29.0, 28.0, 14.0);
        dome.closeSubpath();
        shape(p, dome, col(ink::shell));
        shape(p, roundRect(5.0, 12.0, 23.0, 4.0, 2.0), col(ink::shellBelly));
        stroke(p, segment(QPointF(16.5, 12.2), QPointF(16.5, 15.8)), ink::goldDark, kLine * 0.6);
        stroke(p, segment(QPointF(11.0, 12.2), QPointF(11.0, 15.8)), ink::goldDark, kLine * 0.6);
        stroke(p, segment(QPointF(22.0, 12.2), QPointF(22.0, 15.8)), ink::goldDark, kLine * 0.6);
        shape(p, oval(4.6, 20.8, 3.8, 3.3), col(ink::turtleSkin));
        crossEye(p, 3.6, 20.0, 0.9);
        fill(p, oval(4.8, 23.4, 2.6, 0.9), col(ink::whiskers));
        stroke(p, oval(4.8, 23.4, 2.6, 0.9), ink::line, kLine * 0.4);
        p.restore();
        dizzyStars(p, 8.0, 4.0, 5.0);
        return;
    }
    // flippers behind the shell
    shape(p, poly({{22.0, 21.0}, {29.0, 24.6}, {24.0, 25.4}}), col(ink::turtleSkin));
    shape(p, poly({{27.6, 19.4}, {31.0, 21.0}, {27.6, 21.4}}), col(ink::turtleSkin));
    // The neck is drawn before the shell and the head, which cover its two ends.
    QPainterPath neck(QPointF(8.8, 20.4));
    neck.quadTo(6.0, 18.6, 5.4, 16.0);
    limb(p, neck, ink::turtleSkin, 3.6);
    // shell
    QPainterPath dome(QPointF(6.6, 21.2));
    dome.cubicTo(6.4, 6.0, 28.6, 6.0, 28.4, 21.2);
    dome.closeSubpath();
    shape(p, dome, vertical(8, 21, ink::shell, ink::shellDark));
    shape(p, poly({{13.4, 13.0}, {17.5, 10.4}, {21.6, 13.0}, {21.0, 18.0}, {14.0, 18.0}}), col(ink::shell),
          ink::shellDark, kLine * 0.8);
    stroke(p, segment(QPointF(14.0, 18.0), QPointF(10.0, 21.0)), ink::shellDark, kLine * 0.8);
    stroke(p, segment(QPointF(21.0, 18.0), QPointF(25.0, 21.0)), ink::shellDark, kLine * 0.8);
    stroke(p, segment(QPointF(13.4, 13.0), QPointF(9.0, 14.0)), ink::shellDark, kLine * 0.8);
    stroke(p, segment(QPointF(21.6, 13.0), QPointF(26.0, 14.0)), ink::shellDark, kLine * 0.8);
    shape(p, roundRect(6.0, 20.2, 23.0, 2.8, 1.4), col(ink::shellBelly));
    shape(p, poly({{9.6, 21.6}, {3.4, 27.4}, {6.6, 28.4}, {13.2, 22.6}}), col(ink::turtleSkin));
    // head of an old gentleman: bushy brows and a walrus moustache
    shape(p, oval(5.2, 14.4, 4.4, 3.8), col(ink::turtleSkin));
    dotEye(p, 3.8, 13.6, 1.0);
    shape(p, poly({{1.6, 11.4}, {6.4, 10.6}, {5.6, 12.4}, {2.2, 12.6}}), col(ink::whiskers), ink::line, kLine * 0.5);
    // Both halves of the moustache are one closed path that starts and ends at (4.4, 16.2), so its
    // outline has no line through the middle.
    QPainterPath tache(QPointF(4.4, 16.2));
    tache.cubicTo(2.6, 15.4, 0.6, 16.8, 0.9, 19.0);
    tache.cubicTo(2.2, 17.8, 3.6, 17.8, 4.4, 17.4);
    tache.cubicTo(5.2, 17.8, 6.6, 17.8, 7.9, 19.0);
    tache.cubicTo(8.2, 16.8, 6.2, 15.4, 4.4, 16.2);
    tache.closeSubpath();
    shape(p, tache, col(ink::whiskers), ink::line, kLine * 0.5);
    // the current it rules, arrowed the way it faces
    QPainterPath wave(QPointF(26.0, 5.0));
    wave.cubicTo(22.0, 1.8, 18.0, 7.2, 13.0, 3.6);
    // A white stroke twice as wide as the blue one gives the wave a border that stands out against
    // dark surroundings. The arrow head goes last, over its left end.
    stroke(p, wave, ink::white, kLine * 2.2);
    stroke(p, wave, ink::current, kLine * 1.1);
    shape(p, poly({{9.6, 2.6}, {13.8, 1.4}, {13.2, 5.6}}), col(ink::current), ink::white, kLine * 0.5);
    p.restore();
    if (mood == Mood::Cast) sparkle(p, mirror ? 3.0 : 29.0, 10.0, 2.4);
}

// ---------------------------------------------------------------------------------------------
// Stage 3, the desert: the boss Nosika, a girl with a whip, and the Oumn, armoured bugs that stampede.

void girlHairBack(QPainter& p) {
    // The hair behind the shoulders is a function of its own because it has to be painted before
    // the dress, while the rest of the head comes after the arms.
    QPainterPath back(QPointF(9.6, 9.0));
    back.cubicTo(8.2, 13.0, 8.6, 16.4, 7.8, 19.0);
    back.quadTo(16, 21.0, 24.2, 19.0);
    back.cubicTo(23.4, 16.4, 23.8, 13.0, 22.4, 9.0);
    back.closeSubpath();
    shape(p, back, col(ink::girlHairDark));
}

void girlHead(QPainter& p, Mood mood) {
    shape(p, circle(16, 10.6, 6.4), col(ink::skin));
    QPainterPath fringe(QPointF(9.4, 11.0));
    fringe.cubicTo(9.0, 3.0, 23.0, 3.0, 22.6, 11.0);
    fringe.lineTo(20.8, 8.6);
    fringe.lineTo(18.0, 9.4);
    fringe.lineTo(16.0, 7.6);
    fringe.lineTo(13.6, 9.4);
    fringe.lineTo(11.0, 8.8);
    fringe.closeSubpath();
    shape(p, fringe, col(ink::girlHair));
    shape(p, roundRect(9.6, 5.2, 12.8, 1.8, 0.9), col(ink::dress), ink::line, kLine * 0.6);
    // Rest and Cast share the calm face of the default branch; the other three moods have their
    // own eyes and mouth.
    switch (mood) {
        case Mood::Laugh: {
            closedEye(p, 13.4, 12.0, 1.4, true);
            closedEye(p, 18.6, 12.0, 1.4, true);
            QPainterPath m(QPointF(14.0, 13.8));
            m.cubicTo(14.4, 17.4, 17.6, 17.4, 18.0, 13.8);
            m.closeSubpath();
            shape(p, m, col(ink::mouthDark), ink::line, kLine * 0.6);
            break;
        }
        case Mood::Down:
            closedEye(p, 13.4, 11.8, 1.3, false);
            closedEye(p, 18.6, 11.8, 1.3, false);
            fill(p, roundRect(12.6, 12.6, 1.4, 6.0, 0.7), col(ink::tear));
            fill(p, roundRect(18.0, 12.6, 1.4, 6.0, 0.7), col(ink::tear));
            stroke(p, curve(QPointF(14.6, 15.8), QPointF(16, 14.6), QPointF(17.4, 15.8)), ink::line, kLine * 0.8);
            break;
        case Mood::Whip:
            dotEye(p, 13.4, 12.0, 1.2);
            dotEye(p, 18.6, 12.0, 1.2);
            stroke(p, segment(QPointF(11.6, 9.8), QPointF(14.6, 10.6)), ink::line, kLine * 0.9);
            stroke(p, segment(QPointF(20.4, 9.8), QPointF(17.4, 10.6)), ink::line, kLine * 0.9);
            shape(p, oval(16, 15.0, 1.3, 0.9), col(ink::mouthDark), ink::line, kLine * 0.5);
            break;
        default:
            dotEye(p, 13.4, 12.0, 1.3);
            dotEye(p, 18.6, 12.0, 1.3);
            stroke(p, segment(QPointF(11.9, 10.6), QPointF(12.8, 10.2)), ink::line, kLine * 0.6);
            stroke(p, segment(QPointF(20.1, 10.6), QPointF(19.2, 10.2)), ink::line, kLine * 0.6);
            stroke(p, curve(QPointF(14.8, 14.6), QPointF(16, 15.6), QPointF(17.2, 14.6)), ink::line, kLine * 0.8);
            break;
    }
    blushes(p, 11.8, 20.2, 13.8, 1.2);
}

void nosika(QPainter& p, Mood mood) {
    // The glow surrounds the raised hand at (24, 6.2), not the whole figure.
    if (mood == Mood::Cast) aura(p, 24, 7, 9);
    // When she is beaten the figure sinks by 3 and the boots are left out: the corners of the hem
    // go from y 27.2 to 30.2, near the ground, and she seems to kneel.
    const qreal sink = mood == Mood::Down ? 3.0 : 0.0;
    p.save();
    p.translate(0, sink);
    girlHairBack(p);
    // boots and dress
    if (mood != Mood::Down) {
        shape(p, roundRect(12.0, 26.0, 3.2, 4.4, 1.0), col(ink::boot));
        shape(p, roundRect(16.8, 26.0, 3.2, 4.4, 1.0), col(ink::boot));
    }
    QPainterPath dress(QPointF(12.4, 16.6));
    dress.lineTo(19.6, 16.6);
    dress.cubicTo(21.4, 20.0, 23.0, 24.0, 24.0, 27.2);
    dress.quadTo(16, 29.0, 8.0, 27.2);
    dress.cubicTo(9.0, 24.0, 10.6, 20.0, 12.4, 16.6);
    dress.closeSubpath();
    shape(p, dress, vertical(16, 28, ink::dress, ink::dressDark));
    shape(p, poly({{12.6, 16.6}, {19.4, 16.6}, {16, 19.6}}), col(ink::collar), ink::line, kLine * 0.6);
    const auto arm = [&p](QPointF a, QPointF c, QPointF b) {
        limb(p, curve(a, c, b), ink::dress, 2.4);
        shape(p, circle(b.x(), b.y(), 1.6), col(ink::skin));
    };
    // The arms come after the dress, so sleeves and hands lie over it. In each mood the first arm
    // starts from the left shoulder, the second from the right one.
    switch (mood) {
        case Mood::Rest: {
            arm(QPointF(12.6, 18.0), QPointF(10.4, 21.0), QPointF(10.0, 24.4));
            arm(QPointF(19.4, 18.0), QPointF(21.6, 21.0), QPointF(22.4, 23.6));
            // the whip coiled in her hand
            stroke(p, oval(25.0, 23.6, 3.0, 2.4), ink::whip, kLine * 1.2);
            stroke(p, oval(25.4, 23.2, 2.0, 1.6), ink::whip, kLine * 1.0);
            break;
        }
        case Mood::Cast:
            arm(QPointF(12.6, 18.0), QPointF(10.4, 21.0), QPointF(10.0, 24.4));
            arm(QPointF(19.4, 18.0), QPointF(23.4, 14.0), QPointF(24.0, 9.2));
            shape(p, circle(24.0, 6.2, 2.4), radial(24, 6.2, 2.4, ink::white, ink::magic, 23.4, 5.6), ink::line,
                  kLine * 0.6);
            break;
        case Mood::Whip: {
            arm(QPointF(12.6, 18.0), QPointF(10.4, 21.0), QPointF(10.0, 24.4));
            arm(QPointF(19.4, 18.0), QPointF(23.6, 15.0), QPointF(25.6, 10.6));
            QPainterPath lash(QPointF(25.6, 10.2));
            // The control point at x 33 is outside the grid, but the lash bulges just to about x
            // 30 and is not cut off.
            lash.cubicTo(29.0, 2.0, 33.0, 16.0, 27.0, 22.0);
            lash.cubicTo(23.0, 26.0, 14.0, 25.0, 5.0, 29.6);
            stroke(p, lash, ink::line, kLine * 1.9);
            stroke(p, lash, ink::whip, kLine * 0.9);
            shape(p, star(4.4, 29.4, 3.2, 1.3, 6), col(ink::impactYellow), ink::line, kLine * 0.5);
            break;
        }
        case Mood::Laugh:
            arm(QPointF(12.6, 18.0), QPointF(10.0, 20.0), QPointF(12.8, 15.4));
            arm(QPointF(19.4, 18.0), QPointF(23.6, 21.0), QPointF(20.8, 23.0));
            break;
        case Mood::Down:
            arm(QPointF(12.6, 18.0), QPointF(9.6, 21.0), QPointF(8.6, 24.8));
            arm(QPointF(19.4, 18.0), QPointF(22.4, 21.0), QPointF(23.4, 24.8));
            break;
        default: break;
    }
    girlHead(p, mood);
    p.restore();
    // These effects are placed on the grid after the sinking has been undone, so the lost whip
    // lies on the ground at y 30 whatever the offset of the figure is.
    switch (mood) {
        case Mood::Cast:
            sparkle(p, 28.8, 2.6, 2.2, ink::magic);
            sparkle(p, 20.0, 2.2, 1.8, ink::magic);
            break;
        case Mood::Laugh:
            sparkle(p, 4.0, 5.0, 2.6);
            sparkle(p, 27.6, 6.0, 2.6);
            sparkle(p, 27.0, 15.6, 1.8);
            break;
        case Mood::Down: {
            QPainterPath lost(QPointF(20.0, 30.4));
            lost.cubicTo(24.0, 28.4, 28.0, 31.6, 31.0, 29.0);
            stroke(p, lost, ink::line, kLine * 1.9);
            stroke(p, lost, ink::whip, kLine * 0.9);
            sweatDrop(p, 24.6, 6.4, 1.4);
            break;
        }
        default: break;
    }
}

void oumn(QPainter& p, Mood mood) {
    const bool angry = mood == Mood::Attack;
    // Three states by eye colour: rage for Attack, alert for Alert, calm for the others. Rage also
    // reddens the shell.
    const QRgb eye = angry ? ink::eyeRage : mood == Mood::Alert ? ink::eyeAlert : ink::eyeCalm;
    // Any mood but Rest means the bug is charging, so the lines above it are shared by the alert
    // and the angry look.
    if (mood != Mood::Rest) {
        // speed lines: it charges down the column
        for (int i = 0; i < 3; ++i) {
            const qreal x = 9.0 + i * 7.0;
            stroke(p, segment(QPointF(x, 0.6), QPointF(x, 3.6 + (i % 2) * 1.4)), angry ? ink::eyeRage : ink::speed,
                   kLine * 1.1);
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Three pairs of legs, drawn first so that the shell hides where they begin.
        const qreal y = 13.0 + i * 4.2;
        limb(p, segment(QPointF(6.0, y), QPointF(2.2, y + 2.4)), ink::bugLeg, 1.0);
        limb(p, segment(QPointF(26.0, y), QPointF(29.8, y + 2.4)), ink::bugLeg, 1.0);
    }
    const QPainterPath body = oval(16, 16.2, 12.6, 11.0);
    shape(p, body,
          radial(16, 12, 14, angry ? ink::bugShellRedLight : ink::bugShellLight,
                 angry ? ink::bugShellRed : ink::bugShell, 13, 8));
    p.save();
    // The plate seams run from x 2 to 30, wider than the shell, and the front plate hangs over its
    // lower edge; the clip trims both.
    p.setClipPath(body);
    for (int i = 0; i < 3; ++i) {
        const qreal y = 8.4 + i * 4.0;
        stroke(p, curve(QPointF(2.0, y + 4.0), QPointF(16, y - 3.0), QPointF(30, y + 4.0)), ink::bugPlate, kLine * 0.9);
    }
    fill(p, oval(16, 25.6, 11.0, 6.6), col(ink::bugPlate));
    p.restore();
    // The front plate has painted over the inner half of the outline, so it is drawn again without
    // the clip.
    stroke(p, body, ink::line, kLine);
    // a row of glowing eyes along the front plate
    for (int i = 0; i < 5; ++i) {
        const qreal x = 8.8 + i * 3.6;
        // Bends the row of eyes: the outer ones are at y 22.0, the next at 22.7 and the middle one
        // at 23.4, following the curve of the front plate.
        const qreal y = 22.6 + std::abs(i - 2) * -0.7 + 0.8;
        // The eye's own colour at half opacity makes the halo, so it changes with the mood and
        // needs no extra palette entry.
        fill(p, circle(x, y, 1.9), col(faded(eye, 0x80)));
        shape(p, circle(x, y, 1.3), col(eye), ink::line, kLine * 0.5);
        fill(p, circle(x - 0.4, y - 0.4, 0.45), col(ink::white));
    }
    limb(p, curve(QPointF(13.0, 27.0), QPointF(11.6, 29.6), QPointF(12.4, 31.0)), ink::bugLeg, 0.9);
    limb(p, curve(QPointF(19.0, 27.0), QPointF(20.4, 29.6), QPointF(19.6, 31.0)), ink::bugLeg, 0.9);
    if (mood == Mood::Alert) {
        fill(p, cloud(3.5, 28.5, 2.4, 1.4, 5, 1.3), col(ink::dust));
        fill(p, cloud(28.5, 28.5, 2.4, 1.4, 5, 1.3), col(ink::dust));
    }
    if (angry) {
        // fuming
        fill(p, cloud(3.4, 5.4, 2.2, 1.6, 5, 1.3), col(ink::steam));
        fill(p, cloud(28.6, 5.4, 2.2, 1.6, 5, 1.3), col(ink::steam));
    }
}

// ---------------------------------------------------------------------------------------------
// Stage 4, the tower: the boss Bavel, a living tower, and the Rose that hides in traps.

void bavel(QPainter& p) {
    // The flagpole starts at y 7.0, below the top of the merlons, so the stonework drawn later
    // covers its foot.
    stroke(p, segment(QPointF(16, 7.0), QPointF(16, 1.0)), ink::line, kLine * 1.0);
    shape(p, poly({{16.4, 1.0}, {21.4, 2.4}, {16.4, 3.8}}), col(ink::pennant), ink::line, kLine * 0.6);
    // stubby stone arms
    limb(p, curve(QPointF(8.4, 17.4), QPointF(4.6, 18.0), QPointF(3.8, 21.6)), ink::stone, 2.6);
    limb(p, curve(QPointF(23.6, 17.4), QPointF(27.4, 18.0), QPointF(28.2, 21.6)), ink::stone, 2.6);
    shape(p, circle(3.8, 22.2, 1.9), col(ink::stone));
    shape(p, circle(28.2, 22.2, 1.9), col(ink::stone));
    // One storey of the tower: a shaded block with lines between its courses, 2.4 apart.
    const auto tier = [&p](qreal x, qreal y, qreal w, qreal h) {
        shape(p, roundRect(x, y, w, h, 0.8), vertical(y, y + h, ink::stone, ink::stoneDark));
        p.save();
        p.setClipRect(QRectF(x, y, w, h));
        // Stops half a unit above the lower edge, so no course line runs into the outline. The
        // lowest storey, y 22.4 and 8 high, gets lines at 24.8, 27.2 and 29.6.
        for (qreal yy = y + 2.4; yy < y + h - 0.5; yy += 2.4)
            stroke(p, segment(QPointF(x, yy), QPointF(x + w, yy)), ink::stoneDark, kLine * 0.5);
        p.restore();
    };
    // Built from the ground up: each storey overlaps the one below it by 0.4, so no background
    // shows between them.
    tier(4.6, 22.4, 22.8, 8.0);
    tier(7.6, 14.4, 16.8, 8.4);
    tier(10.6, 7.4, 10.8, 7.4);
    for (int i = 0; i < 3; ++i) {
        QPainterPath merlon;
        merlon.addRect(QRectF(10.6 + i * 4.0, 5.4, 2.8, 2.4));
        shape(p, merlon, col(ink::stone), ink::line, kLine * 0.7);
    }
    // window eyes under stern brows, a door for a mouth
    for (const qreal x : {12.8, 19.2}) {
        QPainterPath w(QPointF(x - 1.6, 20.4));
        w.lineTo(x - 1.6, 17.8);
        // Continues from the left jamb at y 17.8, the middle of this 3.2 wide box, clockwise over
        // the top to the right jamb, which makes a round window head.
        w.arcTo(QRectF(x - 1.6, 16.2, 3.2, 3.2), 180, -180);
        w.lineTo(x + 1.6, 20.4);
        w.closeSubpath();
        shape(p, w, col(ink::windowGlow), ink::line, kLine * 0.7);
        fill(p, circle(x, 18.8, 0.75), col(ink::black));
    }
    stroke(p, segment(QPointF(10.6, 15.4), QPointF(14.6, 16.4)), ink::line, kLine * 1.1);
    stroke(p, segment(QPointF(21.4, 15.4), QPointF(17.4, 16.4)), ink::line, kLine * 1.1);
    QPainterPath mouth(QPointF(13.4, 30.4));
    mouth.lineTo(13.4, 27.0);
    // The same arch as the windows but larger: the circle has its middle at (16, 27) and radius
    // 2.6, so it meets both door posts without a step.
    mouth.arcTo(QRectF(13.4, 24.4, 5.2, 5.2), 180, -180);
    mouth.lineTo(18.6, 30.4);
    mouth.closeSubpath();
    shape(p, mouth, col(ink::door), ink::line, kLine * 0.7);
    fill(p, poly({{14.4, 26.0}, {17.6, 26.0}, {16.0, 27.4}}), col(ink::white));
}

void rose(QPainter& p) {
    // The stem comes first, so the leaves and the bloom cover its upper end.
    limb(p, curve(QPointF(16, 19.0), QPointF(14.6, 25.0), QPointF(16.4, 31.0)), ink::leaf, 1.8);
    shape(p, poly({{15.0, 25.4}, {13.2, 24.8}, {15.2, 24.2}}), col(ink::leafDark), ink::line, kLine * 0.4);
    shape(p, poly({{16.0, 28.4}, {17.8, 27.8}, {16.0, 27.2}}), col(ink::leafDark), ink::line, kLine * 0.4);
    // leaves for arms
    QPainterPath leafL(QPointF(15.2, 22.0));
    leafL.cubicTo(11.0, 17.6, 5.0, 19.6, 3.0, 23.4);
    leafL.cubicTo(6.6, 25.6, 12.0, 25.4, 15.2, 22.0);
    shape(p, leafL, col(ink::leaf));
    stroke(p, curve(QPointF(14.0, 22.2), QPointF(9.0, 21.4), QPointF(4.6, 23.2)), ink::leafDark, kLine * 0.5);
    QPainterPath leafR(QPointF(16.6, 21.0));
    leafR.cubicTo(20.8, 16.6, 26.8, 18.6, 28.8, 22.4);
    leafR.cubicTo(25.2, 24.6, 19.8, 24.4, 16.6, 21.0);
    shape(p, leafR, col(ink::leaf));
    stroke(p, curve(QPointF(17.8, 21.2), QPointF(22.8, 20.4), QPointF(27.2, 22.2)), ink::leafDark, kLine * 0.5);
    // the bloom: petals round a spiral heart
    for (int i = 0; i < 6; ++i) {
        // Six petals 60 degrees apart, the first one straight up. The heart drawn afterwards
        // covers their inner halves, so they need no cutting.
        const qreal a = 2 * kPi * i / 6 - kPi / 2;
        shape(p, circle(16 + 5.4 * std::cos(a), 11.2 + 5.0 * std::sin(a), 4.2), col(ink::petal), ink::line,
              kLine * 0.8);
    }
    shape(p, circle(16, 11.2, 6.2), radial(16, 11, 6.2, ink::petalLight, ink::petal, 15, 9), ink::petalDark,
          kLine * 0.8);
    QPainterPath swirl(QPointF(16.0, 6.4));
    swirl.cubicTo(21.6, 6.6, 21.0, 12.0, 16.8, 11.6);
    stroke(p, swirl, ink::petalDark, kLine * 0.8);
    dotEye(p, 13.4, 12.4, 1.2);
    dotEye(p, 18.6, 12.4, 1.2);
    stroke(p, segment(QPointF(11.8, 10.2), QPointF(14.6, 11.0)), ink::line, kLine * 0.8);
    stroke(p, segment(QPointF(20.2, 10.2), QPointF(17.4, 11.0)), ink::line, kLine * 0.8);
    stroke(p, curve(QPointF(14.4, 14.6), QPointF(16.4, 15.8), QPointF(17.8, 14.2)), ink::line, kLine * 0.8);
}

void trapFlash(QPainter& p) {
    // The glow fades to alpha zero just inside the edge of the picture, so the square outline of
    // the image does not show.
    fill(p, circle(16, 16, 15.8), radial(16, 16, 15.8, ink::trapCore, ink::clear, 16, 16));
    shape(p, star(16, 16, 15.4, 7.0, 9, 0.17), col(ink::trapHot), ink::line, kLine * 0.7);
    fill(p, star(16, 16, 9.6, 5.0, 9, 0.17), col(ink::trapCore));
    // thorny vines snapping out of the floor
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(16, 16);
        // One vine is described along the positive x axis, from radius 5 to 14.4, and turned to
        // 45, 135, 225 and 315 degrees. The save and restore in each pass keep the turns from
        // adding up.
        p.rotate(45 + 90 * i);
        QPainterPath vine(QPointF(5.0, 0.0));
        vine.cubicTo(8.0, -3.0, 10.0, 3.0, 14.4, 0.4);
        limb(p, vine, ink::leaf, 1.2);
        fill(p, poly({{9.4, 0.6}, {10.4, -1.8}, {10.8, 0.8}}), col(ink::leafDark));
        p.restore();
    }
    // The bar and the dot form a white exclamation mark; they come last so that nothing covers the
    // warning.
    shape(p, roundRect(14.6, 8.6, 2.8, 10.0, 1.4), col(ink::white), ink::line, kLine * 0.8);
    shape(p, circle(16, 22.2, 1.7), col(ink::white), ink::line, kLine * 0.8);
}

// ---------------------------------------------------------------------------------------------
// Stage 5, the throne room: the boss GodTear? and the Tears.

enum class TearKind : std::uint8_t { Plain, DeadLine, Kaos, Galaxy };

void tearCreature(QPainter& p, TearKind kind) {
    // Plain is the default set of shades, so just the other three kinds replace them.
    QRgb light = ink::tearLight, mid = ink::tearMid, deep = ink::tearDeep;
    if (kind == TearKind::DeadLine) {
        light = ink::redLight;
        mid = ink::redMid;
        deep = ink::redDeep;
    } else if (kind == TearKind::Kaos) {
        light = ink::yellowLight;
        mid = ink::yellowMid;
        deep = ink::yellowDeep;
    } else if (kind == TearKind::Galaxy) {
        light = ink::galaxyLight;
        mid = ink::galaxyMid;
        deep = ink::galaxyDeep;
    }
    // The nebula glow has to lie behind the body, hence before it, although the stars of the same
    // kind come at the end.
    if (kind == TearKind::Galaxy) {
        fill(p, circle(16, 19, 13.5), radial(16, 19, 13.5, faded(ink::galaxyMid, 0x90), ink::clear, 16, 19));
    }
    QPainterPath body = teardrop(16, 3.0, 19.6, 9.4);
    if (kind == TearKind::Kaos) {
        // a body that ripples like a chaotic wave
        body = teardrop(16, 2.4, 19.6, 9.4).united(star(16, 19.6, 10.8, 8.6, 9, 0.2));
    }
    // The gradient's centre is up and left of the body's middle, so the light shade sits there and
    // the deep one gathers at the lower right.
    shape(p, body, radial3(13.4, 15.0, 14.0, light, mid, deep));
    fill(p, oval(11.8, 14.6, 1.9, 3.4), col(ink::highlight));
    switch (kind) {
        case TearKind::Plain:
            dotEye(p, 13.2, 20.0, 1.3);
            dotEye(p, 18.8, 20.0, 1.3);
            stroke(p, curve(QPointF(14.8, 23.6), QPointF(16, 22.8), QPointF(17.2, 23.6)), ink::line, kLine * 0.8);
            sparkle(p, 26.6, 6.4, 3.6);
            sparkle(p, 5.4, 26.8, 2.2);
            break;
        case TearKind::DeadLine:
            roundEye(p, 13.0, 20.0, 1.6, ink::black, 0.3, 0.3);
            roundEye(p, 19.0, 20.0, 1.6, ink::black, -0.3, 0.3);
            stroke(p, segment(QPointF(10.6, 17.0), QPointF(14.8, 18.6)), ink::line, kLine * 1.2);
            stroke(p, segment(QPointF(21.4, 17.0), QPointF(17.2, 18.6)), ink::line, kLine * 1.2);
            fill(p, roundRect(13.8, 23.4, 4.4, 1.4, 0.7), col(ink::black));
            // the line it draws across the board
            shape(p, roundRect(0.8, 29.4, 30.4, 2.0, 1.0), col(ink::redMid), ink::white, kLine * 0.6);
            break;
        case TearKind::Kaos:
            // Both eyes are spirals: each step turns by 0.8 radians and moves out by 0.15, so the
            // last, i = 15, is at radius 2.25 after almost two turns.
            for (const qreal x : {12.8, 19.2}) {
                QPainterPath sp(QPointF(x, 20.0));
                for (int i = 1; i < 16; ++i) {
                    const qreal a = i * 0.8;
                    const qreal r = 0.15 * i;
                    sp.lineTo(x + r * std::cos(a), 20.0 + r * std::sin(a));
                }
                stroke(p, sp, ink::line, kLine * 0.7);
            }
            {
                QPainterPath zigzag(QPointF(12.8, 24.6));
                // Five strokes of 1.38 across, going up and down in turn, take the mouth from x
                // 12.8 to 19.7.
                for (int i = 1; i <= 5; ++i) zigzag.lineTo(12.8 + i * 1.38, (i % 2) ? 23.4 : 24.6);
                stroke(p, zigzag, ink::line, kLine * 0.8);
            }
            break;
        // The braces end right after the spiral because they are there for the path variable; the
        // stars and sparkles below still belong to this case.
        case TearKind::Galaxy: {
            QPainterPath spiral(QPointF(16, 14.0));
            spiral.cubicTo(22.6, 14.4, 23.0, 24.6, 16.0, 24.6);
            spiral.cubicTo(10.4, 24.6, 10.0, 17.6, 15.0, 17.6);
            spiral.cubicTo(18.6, 17.6, 18.6, 21.6, 16.4, 21.4);
            stroke(p, spiral, ink::white, kLine * 0.9);
        }
            shape(p, star(12.4, 20.0, 2.2, 0.9, 5), col(ink::yellowMid), ink::line, kLine * 0.5);
            shape(p, star(19.6, 20.0, 2.2, 0.9, 5), col(ink::yellowMid), ink::line, kLine * 0.5);
            sparkle(p, 4.4, 7.0, 2.4, ink::white);
            sparkle(p, 27.8, 11.0, 2.0, ink::white);
            sparkle(p, 27.0, 27.6, 2.4, ink::white);
            sparkle(p, 4.6, 27.0, 1.6, ink::white);
            break;
    }
}

void wingPair(QPainter& p) {
    // The sign mirrors every offset about x 16, so one outline serves both wings. Their tips reach
    // x 0.4 and 31.6, so there is no room to make them wider.
    for (const qreal s : {-1.0, 1.0}) {
        QPainterPath w(QPointF(16 + s * 6.0, 16.0));
        w.cubicTo(16 + s * 10.0, 8.0, 16 + s * 14.0, 6.0, 16 + s * 15.6, 7.6);
        w.cubicTo(16 + s * 15.4, 11.0, 16 + s * 14.0, 13.0, 16 + s * 15.0, 14.0);
        w.cubicTo(16 + s * 13.0, 16.0, 16 + s * 13.4, 17.6, 16 + s * 14.0, 19.0);
        w.cubicTo(16 + s * 11.0, 20.4, 16 + s * 8.0, 20.0, 16 + s * 6.0, 19.0);
        w.closeSubpath();
        shape(p, w, vertical(7, 20, ink::wing, ink::wingShade));
        stroke(p, curve(QPointF(16 + s * 7.6, 16.8), QPointF(16 + s * 11.0, 14.2), QPointF(16 + s * 14.4, 14.2)),
               ink::wingShade, kLine * 0.6);
    }
}

void godTear(QPainter& p, bool casting) {
    if (casting) {
        // The burst of light and the bolts come before the wings and the body, which then stand in
        // front of them.
        fill(p, star(16, 17, 16.0, 9.0, 12), col(ink::auraPurple));
        lightning(p, 1.8, 20.0, 4.4, false);
        lightning(p, 30.2, 20.0, 4.4, true);
    }
    // The wings start at x 10 and 22, inside the body, which is painted over their roots.
    wingPair(p);
    shape(p, teardrop(16, 4.6, 20.8, 9.0), radial3(13.4, 16.0, 14.0, ink::godLight, ink::godMid, ink::godDeep));
    fill(p, oval(12.0, 15.0, 1.6, 3.0), col(ink::highlight));
    // The ring over the head is one oval stroked twice: a dark line of 2 with a gold one of 1 on
    // top, which gives it an outline on both sides.
    stroke(p, oval(16, 2.4, 5.4, 1.5), ink::line, kLine * 2.0);
    stroke(p, oval(16, 2.4, 5.4, 1.5), ink::gold, kLine * 1.0);
    crown(p, 16, 12.6, 7.4, 5.0);
    // Casting opens the eyes to a glow; otherwise they are closed and a single tear runs down.
    if (casting) {
        fill(p, circle(13.2, 19.2, 2.1), col(ink::glowWhite));
        fill(p, circle(18.8, 19.2, 2.1), col(ink::glowWhite));
        shape(p, circle(13.2, 19.2, 1.4), col(ink::eyeGlow), ink::line, kLine * 0.6);
        shape(p, circle(18.8, 19.2, 1.4), col(ink::eyeGlow), ink::line, kLine * 0.6);
        shape(p, oval(16, 24.4, 1.8, 1.3), col(ink::mouthDark), ink::line, kLine * 0.5);
        shape(p, circle(4.4, 26.6, 1.8), col(ink::godMid));
        shape(p, circle(27.6, 26.6, 1.8), col(ink::godMid));
        sparkle(p, 4.4, 26.6, 3.2, ink::magic);
        sparkle(p, 27.6, 26.6, 3.2, ink::magic);
    } else {
        closedEye(p, 13.2, 19.0, 1.5, false);
        closedEye(p, 18.8, 19.0, 1.5, false);
        stroke(p, curve(QPointF(14.6, 24.0), QPointF(16, 23.0), QPointF(17.4, 24.0)), ink::line, kLine * 0.8);
        shape(p, teardrop(12.4, 20.6, 24.0, 1.2), col(ink::tearMid), ink::line, kLine * 0.5);
    }
}

void throne(QPainter& p) {
    // Painted from back to front: the backrest, its cushion, the armrests, the seat, then the
    // front edge and the legs. Changing the order would let the backrest cover the seat.
    QPainterPath back(QPointF(8.0, 20.0));
    back.lineTo(8.0, 8.0);
    back.cubicTo(8.0, 3.0, 24.0, 3.0, 24.0, 8.0);
    back.lineTo(24.0, 20.0);
    back.closeSubpath();
    shape(p, back, vertical(3, 20, ink::goldLight, ink::goldDark));
    shape(p, roundRect(10.6, 7.4, 10.8, 12.0, 3.0), col(ink::cushion), ink::line, kLine * 0.7);
    shape(p, roundRect(5.6, 16.0, 3.6, 8.0, 1.2), col(ink::gold));
    shape(p, roundRect(22.8, 16.0, 3.6, 8.0, 1.2), col(ink::gold));
    shape(p, roundRect(7.2, 19.6, 17.6, 4.6, 1.6), col(ink::cushion));
    shape(p, roundRect(7.0, 23.4, 18.0, 2.6, 1.0), col(ink::gold));
    shape(p, roundRect(8.0, 25.6, 2.6, 5.0, 0.8), col(ink::goldDark));
    shape(p, roundRect(21.4, 25.6, 2.6, 5.0, 0.8), col(ink::goldDark));
    fill(p, circle(16, 9.2, 1.4), col(ink::sapphire));
    crown(p, 16, 6.4, 8.0, 5.6);
    sparkle(p, 26.4, 4.0, 2.6);
}

// ---------------------------------------------------------------------------------------------
// Effects.

void fire(QPainter& p) {
    // Builds one tongue of flame from its foot. The base is near its lowest point, h its height
    // and w about half its width, so the main tongue with base 30.6 and height 26 peaks at y 4.6.
    const auto flame = [](qreal cx, qreal base, qreal w, qreal h) {
        QPainterPath f(QPointF(cx, base - h));
        f.cubicTo(cx + w * 0.2, base - h * 0.6, cx + w, base - h * 0.55, cx + w * 0.85, base - h * 0.2);
        f.cubicTo(cx + w * 0.75, base, cx - w * 0.75, base, cx - w * 0.85, base - h * 0.2);
        f.cubicTo(cx - w, base - h * 0.5, cx - w * 0.1, base - h * 0.6, cx, base - h);
        f.closeSubpath();
        return f;
    };
    // United, the three tongues share one outline; drawn one by one they would show lines where
    // they overlap. The yellow layer does the same with smaller flames, so a red border remains
    // around it.
    QPainterPath outer =
        flame(16, 30.6, 12.6, 26.0).united(flame(7.6, 29.6, 5.4, 17.0)).united(flame(24.6, 29.6, 5.4, 19.0));
    shape(p, outer, vertical(4, 30, ink::fireOrange, ink::fireRed));
    fill(p, flame(16, 29.6, 8.4, 17.6).united(flame(9.6, 29.0, 3.4, 10.0)).united(flame(22.6, 29.0, 3.4, 11.0)),
         col(ink::fireYellow));
    fill(p, flame(16, 29.0, 4.4, 9.0), col(ink::fireCore));
    fill(p, circle(27.6, 6.0, 1.2), col(ink::fireOrange));
    fill(p, circle(4.6, 9.0, 0.9), col(ink::fireYellow));
}

void flash(QPainter& p) {
    fill(p, circle(16, 16, 16), radial3(16, 16, 16, ink::flashCore, ink::flashMid, ink::flashFade));
    shape(p, star(16, 16, 16.0, 3.2, 8), col(ink::flashMid), ink::flashEdge, kLine * 0.6);
    // Turned by half the distance between two rays, 22.5 degrees, so the small white rays fill the
    // gaps between the large ones.
    fill(p, star(16, 16, 11.0, 2.4, 8, kPi / 8), col(ink::flashCore));
    fill(p, circle(16, 16, 4.6), col(ink::flashCore));
}

void whistle(QPainter& p) {
    // The cord starts under the ring at (22.6, 12.2) and is drawn first, so the ring covers its
    // end.
    stroke(p, curve(QPointF(22.6, 12.2), QPointF(28.0, 4.0), QPointF(30.6, 10.6)), ink::line, kLine * 2.2);
    stroke(p, curve(QPointF(22.6, 12.2), QPointF(28.0, 4.0), QPointF(30.6, 10.6)), ink::cord, kLine * 1.2);
    shape(p, roundRect(2.0, 13.0, 12.0, 6.0, 1.4), vertical(13, 19, ink::silverLight, ink::silverDark));
    shape(p, circle(19.0, 19.0, 8.0), radial(19, 19, 8.0, ink::silverLight, ink::silverDark, 17, 15.5));
    fill(p, oval(19.0, 16.0, 2.6, 1.3), col(ink::line));
    shape(p, circle(22.6, 12.2, 1.8), col(ink::silverLight));
    fill(p, oval(15.6, 20.6, 1.6, 2.6), col(ink::highlight));
    fill(p, roundRect(2.6, 15.0, 1.2, 2.0, 0.5), col(ink::line));
}

void horn(QPainter& p) {
    QPainterPath h(QPointF(3.0, 23.0));
    h.cubicTo(9.0, 21.0, 17.0, 17.0, 21.0, 6.0);
    h.lineTo(29.6, 10.6);
    h.cubicTo(24.0, 20.6, 12.0, 27.0, 3.6, 26.4);
    h.closeSubpath();
    shape(p, h, radial(18, 12, 16, ink::goldLight, ink::goldDark, 20, 10));
    // The bell's opening is centred on the middle of the slanted edge from (21, 6) to (29.6,
    // 10.6), and its width of 9.8 matches the length of that edge.
    shape(p, oval(25.3, 8.3, 4.9, 2.0), col(ink::goldDark));
    shape(p, roundRect(1.6, 22.4, 3.0, 4.6, 1.2), col(ink::gold));
    stroke(p, curve(QPointF(10.0, 23.0), QPointF(11.0, 27.0), QPointF(9.6, 30.0)), ink::line, kLine * 2.0);
    stroke(p, curve(QPointF(10.0, 23.0), QPointF(11.0, 27.0), QPointF(9.6, 30.0)), ink::cord, kLine * 1.1);
    shape(p, teardrop(9.6, 27.6, 30.0, 1.4), col(ink::cord), ink::line, kLine * 0.5);
    sparkle(p, 27.8, 2.8, 2.6);
    sparkle(p, 30.0, 17.0, 1.8);
}

// The promotion, four frames: the piece glows, turns edge-on in a burst, and shows its red side.
void promotionFrame(QPainter& p, int frame) {
    // The same rectangle as in piece(), so the animation starts and ends on a tile of the size
    // that stands on the board.
    const QRectF r(4.5, 1.2, 23, 29.3);
    // The numbers run backwards through the turn: 4 is the glowing plain tile, 3 the narrowed one,
    // 2 the edge, and 1 the red side. Any other number also gives the last picture.
    switch (frame) {
        case 4:
            fill(p, circle(16, 16, 15.5), radial(16, 16, 15.5, ink::flashMid, ink::flashFade, 16, 16));
            woodTile(p, r, ink::woodLight, ink::woodDark);
            sparkle(p, 4.0, 5.0, 3.0);
            sparkle(p, 28.0, 26.0, 2.6);
            break;
        case 3:
            fill(p, circle(16, 16, 15.5), radial(16, 16, 15.5, ink::flashCore, ink::flashFade, 16, 16));
            p.save();
            // Narrows the tile about its axis at x 16: 23 units become about 9.7, as if it were
            // seen at an angle. Without the two translations it would also slide to the left.
            p.translate(16, 0);
            p.scale(0.42, 1);
            p.translate(-16, 0);
            woodTile(p, r, ink::woodLight, ink::woodDark);
            p.restore();
            sparkle(p, 5.0, 8.0, 3.6);
            sparkle(p, 27.0, 6.0, 3.0);
            sparkle(p, 26.0, 27.0, 3.4);
            sparkle(p, 6.0, 26.0, 2.4);
            break;
        case 2:
            flash(p);
            shape(p, roundRect(14.8, 1.4, 2.4, 29.2, 1.2), vertical(1, 30, ink::woodLight, ink::woodDark),
                  ink::woodEdge, kLine * 0.7);
            break;
        default:
            fill(p, star(16, 16, 16.0, 9.0, 12), col(ink::flashMid));
            woodTile(p, r, ink::lacquerLight, ink::lacquerDark);
            pieceText(p, QStringLiteral("成"), QRectF(8.0, 9.2, 16, 18.0), true);
            sparkle(p, 3.4, 4.0, 3.0);
            sparkle(p, 28.6, 4.0, 3.0);
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Stage-4 tiles, opaque.

void slab(QPainter& p, QRgb light, QRgb dark, std::uint32_t seed) {
    // Fills the whole square with mortar first, so the tile is opaque up to its corners and
    // neighbours meet without a gap; the stone leaves a border of 1 unit.
    p.fillRect(QRectF(0, 0, kGrid, kGrid), col(ink::mortar));
    const QPainterPath s = roundRect(1.0, 1.0, 30.0, 30.0, 2.0);
    fill(p, s, radial(12, 10, 30, light, dark, 10, 8));
    p.save();
    p.setClipPath(s);
    // The specks come from a small generator started with the tile's own seed. Its unsigned
    // arithmetic wraps round by definition, so a tile looks the same each time it is drawn, and
    // different seeds give different stones.
    std::uint32_t r = seed;
    for (int i = 0; i < 26; ++i) {
        r = r * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat quickly, so they are shifted away. The
        // remainder is 0 to 27, which puts the speck at 2 to 29, within the stone.
        const qreal x = 2.0 + (r >> 8) % 28;
        r = r * 1103515245u + 12345u;
        const qreal y = 2.0 + (r >> 8) % 28;
        // Reuses other bits of the last number for the size: the radius is 0.35, 0.55 or 0.75.
        fill(p, circle(x, y, 0.35 + ((r >> 4) % 3) * 0.2), col(ink::speckle));
    }
    p.restore();
    // A light line along the left and top and a dark one along the bottom and right make the slab
    // look raised, with the light coming from the upper left.
    QPainterPath lit(QPointF(1.8, 29.0));
    lit.lineTo(1.8, 1.8);
    lit.lineTo(29.0, 1.8);
    stroke(p, lit, ink::bevelLight, kLine * 0.8);
    QPainterPath shaded(QPointF(3.0, 30.2));
    shaded.lineTo(30.2, 30.2);
    shaded.lineTo(30.2, 3.0);
    stroke(p, shaded, ink::bevelDark, kLine * 0.8);
}

// The turn is in degrees, clockwise. The sole is above the heel before turning, so 0 is a foot
// walking up the picture.
void footprint(QPainter& p, qreal x, qreal y, qreal turn) {
    p.save();
    p.translate(x, y);
    p.rotate(turn);
    fill(p, oval(0, -2.0, 1.9, 2.8), col(ink::footprint));
    fill(p, oval(0, 2.6, 1.5, 1.6), col(ink::footprint));
    p.restore();
}

void tileWorn(QPainter& p) {
    slab(p, ink::wornLight, ink::wornDark, 7u);
    footprint(p, 11.0, 18.0, -12);
    footprint(p, 20.0, 12.0, 8);
    stroke(p, curve(QPointF(22.0, 24.0), QPointF(25.0, 25.4), QPointF(27.6, 24.2)), ink::crack, kLine * 0.5);
}

void tileCracked(QPainter& p) {
    slab(p, ink::crackedLight, ink::crackedDark, 11u);
    // One path holds the whole crack. Each moveTo() goes back to a corner of the main line, such
    // as (16, 16), and starts a branch there, so all branches get the same two strokes.
    QPainterPath c(QPointF(1.4, 9.0));
    c.lineTo(8.0, 12.0);
    c.lineTo(12.6, 10.4);
    c.lineTo(16.0, 16.0);
    c.lineTo(22.0, 14.2);
    c.lineTo(30.6, 20.0);
    c.moveTo(16.0, 16.0);
    c.lineTo(14.4, 22.4);
    c.lineTo(18.4, 27.0);
    c.lineTo(17.0, 30.6);
    c.moveTo(12.6, 10.4);
    c.lineTo(13.4, 1.4);
    c.moveTo(22.0, 14.2);
    c.lineTo(25.6, 6.0);
    c.lineTo(28.0, 1.4);
    c.moveTo(14.4, 22.4);
    c.lineTo(6.0, 25.0);
    c.lineTo(1.4, 30.0);
    // The wide light stroke under the dark one leaves a thin bright edge on both sides, which
    // makes the crack look deep.
    stroke(p, c, ink::bevelLight, kLine * 1.8);
    stroke(p, c, ink::crack, kLine * 1.1);
    fill(p, poly({{16.0, 16.0}, {18.4, 17.0}, {17.0, 19.0}, {15.0, 18.4}}), col(ink::crack));
    fill(p, poly({{25.0, 26.0}, {29.0, 25.0}, {30.0, 30.0}, {26.0, 30.0}}), col(ink::mortar));
}

void tileSolid(QPainter& p) {
    slab(p, ink::steelLight, ink::steelDark, 13u);
    // Two crossing steel bars, one lying and one standing, both 4.4 wide; the fifth rivet holds
    // them where they meet at (16, 16).
    fill(p, roundRect(1.0, 13.8, 30.0, 4.4, 0.6), col(ink::steelDark));
    fill(p, roundRect(13.8, 1.0, 4.4, 30.0, 0.6), col(ink::steelDark));
    for (const QPointF c :
         {QPointF(4.6, 4.6), QPointF(27.4, 4.6), QPointF(4.6, 27.4), QPointF(27.4, 27.4), QPointF(16, 16)}) {
        shape(p, circle(c.x(), c.y(), 1.6), col(ink::rivet), ink::line, kLine * 0.5);
        fill(p, circle(c.x() - 0.5, c.y() - 0.5, 0.55), col(ink::highlight));
    }
    stroke(p, segment(QPointF(6.0, 9.6), QPointF(9.6, 6.0)), ink::highlight, kLine * 0.9);
    // scuffed by two steps: scratches and a boot mark, but nothing gives way
    for (const auto& [a, b] :
         {std::pair{QPointF(19.6, 22.0), QPointF(27.0, 26.4)}, std::pair{QPointF(20.6, 25.4), QPointF(25.6, 28.4)},
          std::pair{QPointF(5.4, 19.6), QPointF(11.0, 23.8)}}) {
        stroke(p, segment(a, b), ink::scratch, kLine * 0.7);
        // The same scratch shifted up by half a unit in a bright colour: the lit edge of the
        // groove.
        stroke(p, segment(a + QPointF(0.3, -0.5), b + QPointF(0.3, -0.5)), ink::scratchLit, kLine * 0.4);
    }
    footprint(p, 23.0, 9.0, 18);
}

void stairs(QPainter& p) {
    // steps of even width, so boxes stacked in a column make one long staircase
    p.fillRect(QRectF(0, 0, kGrid, kGrid), col(ink::stairWall));
    // Four steps of 8 units fill the grid exactly, so the last one ends where the tile below
    // begins. Choose a number that keeps the steps whole on the 32 unit grid.
    constexpr int kSteps = 4;
    for (int i = 0; i < kSteps; ++i) {
        const qreal y = i * (kGrid / kSteps);
        const qreal h = kGrid / kSteps;
        // A step is 58 percent tread and 42 percent riser, here 4.64 and 3.36 units.
        p.fillRect(QRectF(3.0, y, 26.0, h * 0.58), vertical(y, y + h * 0.58, ink::stepTread, ink::stepRiser));
        p.fillRect(QRectF(3.0, y + h * 0.58, 26.0, h * 0.42), col(ink::stepRiser));
        // a red runner up the middle
        p.fillRect(QRectF(11.0, y, 10.0, h * 0.58), col(ink::carpet));
        p.fillRect(QRectF(11.0, y + h * 0.58, 10.0, h * 0.42), col(ink::carpetDark));
        stroke(p, segment(QPointF(3.0, y + 0.4), QPointF(29.0, y + 0.4)), ink::bevelLight, kLine * 0.6);
        stroke(p, segment(QPointF(3.0, y + h * 0.58), QPointF(29.0, y + h * 0.58)), ink::bevelDark, kLine * 0.5);
    }
    // The walls are painted again over the ends of the step lines, whose round caps reach a little
    // beyond the stairs.
    p.fillRect(QRectF(0.0, 0.0, 3.2, kGrid), col(ink::stairWall));
    p.fillRect(QRectF(28.8, 0.0, 3.2, kGrid), col(ink::stairWall));
    stroke(p, segment(QPointF(3.1, 0), QPointF(3.1, kGrid)), ink::bevelDark, kLine * 0.8);
    stroke(p, segment(QPointF(28.9, 0), QPointF(28.9, kGrid)), ink::bevelDark, kLine * 0.8);
}

void hole(QPainter& p) {
    slab(p, ink::slabLight, ink::slabDark, 17u);
    // The ragged edge of the opening. The whole shape gets the rim colour, and a smaller copy of
    // it makes the dark inside, so the two always match.
    const QPainterPath pit = poly({{6.0, 8.0},
                                   {10.0, 4.6},
                                   {15.0, 6.0},
                                   {19.4, 3.8},
                                   {25.0, 6.6},
                                   {27.6, 12.0},
                                   {26.4, 17.0},
                                   {28.0, 22.0},
                                   {24.0, 27.4},
                                   {18.0, 26.6},
                                   {13.0, 28.4},
                                   {7.0, 25.4},
                                   {4.4, 19.0},
                                   {5.6, 14.0}});
    shape(p, pit, col(ink::pitRim), ink::crack, kLine * 0.8);
    // The copy is scaled to 0.82 by 0.8 and (16, 15.4) is moved to (16, 16). That leaves a rim of
    // about 2.9 at the top and 2.0 at the bottom, so one seems to look into the pit at a slant.
    fill(p, QTransform().translate(16, 16).scale(0.82, 0.8).translate(-16, -15.4).map(pit),
         radial(16, 17, 11, ink::pit, ink::pitRim, 16, 18));
}

// ---------------------------------------------------------------------------------------------
// Badges and front-end pictures.

void badge(QPainter& p, int level) {
    // Levels 1 and 2 have colours of their own; any other level gets the third set.
    const QRgb face = level == 1 ? ink::badge1 : level == 2 ? ink::badge2 : ink::badge3;
    const QRgb faceDark = level == 1 ? ink::badge1Dark : level == 2 ? ink::badge2Dark : ink::badge3Dark;
    shape(p, circle(16, 16, 15.0), radial(16, 16, 15, ink::goldLight, ink::goldDark, 11, 9));
    shape(p, circle(16, 16, 11.8), radial(16, 16, 12, face, faceDark, 12, 10), ink::goldDark, kLine * 0.8);
    fill(p, glyphs(QStringLiteral("Q"), QRectF(9.6, 5.8, 12.8, 14.4), false), col(ink::white));
    for (int i = 0; i < level; ++i) {
        // Centres the row of stars: one star is at 16, two are at 13.4 and 18.6, three at 10.8, 16
        // and 21.2. The division has to be by 2.0, since whole numbers would give 0 for level 2
        // and push its row to the right.
        const qreal x = 16 + (i - (level - 1) / 2.0) * 5.2;
        shape(p, star(x, 23.6, 2.6, 1.1, 5), col(ink::goldLight), ink::goldDark, kLine * 0.5);
    }
    fill(p, oval(11.0, 9.6, 3.4, 1.6), col(faded(ink::highlight, 0x70)));
}

void startButton(QPainter& p, bool pressed) {
    // A pressed button lies flat on the ground and has no shadow.
    if (!pressed) fill(p, circle(16.6, 17.4, 14.2), col(ink::shadow));
    const qreal drop = pressed ? 1.2 : 0.0;
    p.save();
    // Moves the button down and to the right, towards where its shadow was, so it seems to go in.
    p.translate(pressed ? 0.8 : 0.0, drop);
    shape(p, circle(16, 16, 13.8), col(ink::goldDark));
    // When pressed the gradient is reversed, dark in the middle and lighter at the rim, with its
    // focus low; the face then looks hollow instead of domed.
    shape(p, circle(16, 16, 12.0),
          pressed ? radial(16, 16, 12, ink::buttonPressedDark, ink::buttonPressed, 16, 19)
                  : radial(16, 16, 12, ink::button, ink::buttonDark, 13, 10));
    shape(p, poly({{12.6, 9.2}, {23.4, 16.0}, {12.6, 22.8}}), col(pressed ? ink::goldLight : ink::white), ink::line,
          kLine * 0.8);
    if (pressed) {
        stroke(p, circle(16, 16, 11.4), ink::shadow, kLine * 1.4);
        sparkle(p, 25.0, 6.0, 3.2);
    } else {
        fill(p, oval(12.0, 9.0, 4.6, 2.2), col(faded(ink::highlight, 0x90)));
    }
    p.restore();
}

void stopwatch(QPainter& p) {
    shape(p, roundRect(13.6, 1.4, 4.8, 3.2, 1.0), col(ink::gold));
    shape(p, roundRect(15.0, 3.8, 2.0, 3.0, 0.5), col(ink::goldDark));
    shape(p, roundRect(24.0, 5.4, 3.0, 2.2, 0.6), col(ink::gold));
    shape(p, circle(16, 18.0, 12.8), radial(16, 18, 13, ink::goldLight, ink::goldDark, 13, 13));
    shape(p, circle(16, 18.0, 10.2), col(ink::clockFace), ink::goldDark, kLine * 0.7);
    for (int i = 0; i < 12; ++i) {
        // With sine for x and minus cosine for y the angle starts at twelve o'clock and runs
        // clockwise, so i = 3 is the mark at three o'clock.
        const qreal a = 2 * kPi * i / 12;
        // Every third mark starts further in and is thicker; all of them end at 9.4, inside the
        // face of radius 10.2.
        const qreal r0 = (i % 3 == 0) ? 7.4 : 8.4;
        stroke(p,
               segment(QPointF(16 + r0 * std::sin(a), 18 - r0 * std::cos(a)),
                       QPointF(16 + 9.4 * std::sin(a), 18 - 9.4 * std::cos(a))),
               ink::line, kLine * ((i % 3 == 0) ? 1.0 : 0.6));
    }
    // the quarter of the limit already gone
    QPainterPath gone(QPointF(16, 18));
    // The path stands at the centre, so the arc first draws a line up to twelve o'clock, then
    // sweeps a quarter clockwise to three; closing it makes the wedge. It lies between the two
    // hands drawn below.
    gone.arcTo(QRectF(9, 11, 14, 14), 90, -90);
    gone.closeSubpath();
    fill(p, gone, col(faded(ink::clockHand, 0x50)));
    stroke(p, segment(QPointF(16, 18), QPointF(16, 10.4)), ink::line, kLine * 1.3);
    stroke(p, segment(QPointF(16, 18), QPointF(22.6, 18)), ink::clockHand, kLine * 1.3);
    shape(p, circle(16, 18, 1.2), col(ink::clockHand), ink::line, kLine * 0.5);
}

// ---------------------------------------------------------------------------------------------
// Every distinct picture, and which one each name shows in each window.

enum class Pic : std::uint8_t {
    // Stands for no picture: lookup() returns it for unknown names, and picture() then makes no
    // image.
    None,
    King,
    Rook,
    Bishop,
    Gold,
    Silver,
    Knight,
    Lance,
    Pawn,
    Phoenix,
    Dragon,
    Pegasus,
    Gyoku,
    HeroBase,
    HeroReady,
    HeroWin,
    HeroHit,
    Badge1,
    Badge2,
    Badge3,
    // Emblem1 to Emblem8 must stay next to each other and in this order, since draw() turns them
    // into a table index by subtraction.
    Emblem1,
    Emblem2,
    Emblem3,
    Emblem4,
    Emblem5,
    Emblem6,
    Emblem7,
    Emblem8,
    Promoted1,
    Promoted2,
    Promoted3,
    // There is no Promoted4, as the gold has no promoted picture. For that reason draw() names
    // each index by hand here instead of subtracting.
    Promoted5,
    Promoted6,
    Promoted7,
    Promoted8,
    Hen1,
    Hen2,
    Hen3,
    Hen4,
    Flash,
    Fire,
    Tear,
    RamRest,
    RamCast,
    RamDown,
    Sheep,
    SheepAsleep,
    SheepAttack,
    TurtleLeft,
    TurtleRight,
    TurtleDown,
    SharkRight,
    SharkLeft,
    SharkAsleep,
    SharkBiteRight,
    SharkBiteLeft,
    NosikaRest,
    NosikaCast,
    NosikaWhip,
    NosikaLaugh,
    NosikaDown,
    Oumn,
    OumnWhipped,
    OumnRage,
    Bavel,
    Rose,
    TrapFlash,
    GodTear,
    GodTearCast,
    TearDeadLine,
    TearKaos,
    TearGalaxy,
    Throne,
    Whistle,
    Horn,
    TileNew,
    TileWorn,
    TileCracked,
    TileSolid,
    Stairs,
    Hole,
    Start,
    StartPressed,
    Stopwatch,
};

// Expects a painter already scaled so that 32 units cover the picture. There is no default branch,
// so a compiler can warn when a new Pic has no drawing.
void draw(QPainter& p, Pic pic) {
    switch (pic) {
        case Pic::None: break;
        case Pic::King: piece(p, {u"王", false}); break;
        case Pic::Rook: piece(p, {u"飛", false}); break;
        case Pic::Bishop: piece(p, {u"角", false}); break;
        case Pic::Gold: piece(p, {u"金", false}); break;
        case Pic::Silver: piece(p, {u"銀", false}); break;
        case Pic::Knight: piece(p, {u"桂", false}); break;
        case Pic::Lance: piece(p, {u"香", false}); break;
        case Pic::Pawn: piece(p, {u"歩", false}); break;
        case Pic::Phoenix: piece(p, {u"鳳", true}); break;
        case Pic::Dragon: piece(p, {u"龍", true}); break;
        case Pic::Pegasus: piece(p, {u"馬", true}); break;
        case Pic::Gyoku: piece(p, {u"玉", false}); break;
        case Pic::HeroBase: hero(p, Pose::Base); break;
        case Pic::HeroReady: hero(p, Pose::Ready); break;
        case Pic::HeroWin: hero(p, Pose::Win); break;
        case Pic::HeroHit: hero(p, Pose::Hit); break;
        case Pic::Badge1: badge(p, 1); break;
        case Pic::Badge2: badge(p, 2); break;
        case Pic::Badge3: badge(p, 3); break;
        case Pic::Emblem1:
        case Pic::Emblem2:
        case Pic::Emblem3:
        case Pic::Emblem4:
        case Pic::Emblem5:
        case Pic::Emblem6:
        case Pic::Emblem7:
        // Emblem3 minus Emblem1 is 2, which is the look of 角 in the table.
        case Pic::Emblem8: emblem(p, kEmblems[std::size_t(pic) - std::size_t(Pic::Emblem1)]); break;
        case Pic::Promoted1: emblem(p, kPromotedEmblems[0]); break;
        case Pic::Promoted2: emblem(p, kPromotedEmblems[1]); break;
        case Pic::Promoted3: emblem(p, kPromotedEmblems[2]); break;
        case Pic::Promoted5: emblem(p, kPromotedEmblems[4]); break;
        case Pic::Promoted6: emblem(p, kPromotedEmblems[5]); break;
        case Pic::Promoted7: emblem(p, kPromotedEmblems[6]); break;
        case Pic::Promoted8: emblem(p, kPromotedEmblems[7]); break;
        case Pic::Hen1: promotionFrame(p, 1); break;
        case Pic::Hen2: promotionFrame(p, 2); break;
        case Pic::Hen3: promotionFrame(p, 3); break;
        case Pic::Hen4: promotionFrame(p, 4); break;
        case Pic::Flash: flash(p); break;
        case Pic::Fire: fire(p); break;
        case Pic::Tear: tearCreature(p, TearKind::Plain); break;
        case Pic::RamRest: ram(p, Mood::Rest); break;
        case Pic::RamCast: ram(p, Mood::Cast); break;
        case Pic::RamDown: ram(p, Mood::Down); break;
        case Pic::Sheep: sheep(p, Mood::Rest); break;
        case Pic::SheepAsleep: sheep(p, Mood::Asleep); break;
        case Pic::SheepAttack: sheep(p, Mood::Attack); break;
        case Pic::TurtleLeft: turtle(p, Mood::Rest, false); break;
        // The right-facing turtle is the mirrored drawing with the casting sparkle, so turning and
        // casting are one picture.
        case Pic::TurtleRight: turtle(p, Mood::Cast, true); break;
        case Pic::TurtleDown: turtle(p, Mood::Down, false); break;
        case Pic::SharkRight: shark(p, Mood::Rest, false); break;
        case Pic::SharkLeft: shark(p, Mood::Rest, true); break;
        case Pic::SharkAsleep: shark(p, Mood::Asleep, false); break;
        case Pic::SharkBiteRight: shark(p, Mood::Attack, false); break;
        case Pic::SharkBiteLeft: shark(p, Mood::Attack, true); break;
        case Pic::NosikaRest: nosika(p, Mood::Rest); break;
        case Pic::NosikaCast: nosika(p, Mood::Cast); break;
        case Pic::NosikaWhip: nosika(p, Mood::Whip); break;
        case Pic::NosikaLaugh: nosika(p, Mood::Laugh); break;
        case Pic::NosikaDown: nosika(p, Mood::Down); break;
        case Pic::Oumn: oumn(p, Mood::Rest); break;
        case Pic::OumnWhipped: oumn(p, Mood::Alert); break;
        case Pic::OumnRage: oumn(p, Mood::Attack); break;
        case Pic::Bavel: bavel(p); break;
        case Pic::Rose: rose(p); break;
        case Pic::TrapFlash: trapFlash(p); break;
        case Pic::GodTear: godTear(p, false); break;
        case Pic::GodTearCast: godTear(p, true); break;
        case Pic::TearDeadLine: tearCreature(p, TearKind::DeadLine); break;
        case Pic::TearKaos: tearCreature(p, TearKind::Kaos); break;
        case Pic::TearGalaxy: tearCreature(p, TearKind::Galaxy); break;
        case Pic::Throne: throne(p); break;
        case Pic::Whistle: whistle(p); break;
        case Pic::Horn: horn(p); break;
        case Pic::TileNew: slab(p, ink::slabLight, ink::slabDark, 3u); break;
        case Pic::TileWorn: tileWorn(p); break;
        case Pic::TileCracked: tileCracked(p); break;
        case Pic::TileSolid: tileSolid(p); break;
        case Pic::Stairs: stairs(p); break;
        case Pic::Hole: hole(p); break;
        case Pic::Start: startButton(p, false); break;
        case Pic::StartPressed: startButton(p, true); break;
        case Pic::Stopwatch: stopwatch(p); break;
    }
}

constexpr int kWindows = 6;  // 0 = front end, 1..5 = stage windows
using ByWindow = std::array<Pic, kWindows>;

// Lists the same picture once per window; with another value of kWindows these helpers need as
// many entries, because missing ones would quietly become Pic::None.
constexpr ByWindow everywhere(Pic p) { return {p, p, p, p, p, p}; }
constexpr ByWindow stages(Pic p) { return {Pic::None, p, p, p, p, p}; }
constexpr ByWindow frontEnd(Pic p) { return {p, Pic::None, Pic::None, Pic::None, Pic::None, Pic::None}; }
// The first slot is the front end and gets nothing, so the argument for stage 1 lands at index 1.
constexpr ByWindow perStage(Pic s1, Pic s2, Pic s3, Pic s4, Pic s5) { return {Pic::None, s1, s2, s3, s4, s5}; }
// The stage is used as an index without a check. The table below is built at compile time, where
// an index outside 0 to 5 is an error and not a wrong write.
constexpr ByWindow onlyStage(int stage, Pic p) {
    ByWindow w = {Pic::None, Pic::None, Pic::None, Pic::None, Pic::None, Pic::None};
    w[std::size_t(stage)] = p;
    return w;
}

// The name is a view of a string literal, which lives as long as the program, so nothing has to
// own it.
struct Named {
    std::string_view name;
    ByWindow pic;
};

// A name can mean another picture in each window: BSS201 is the casting ram in stages 1 and 4, the
// turtle facing right in stage 2, and so on. Names are compared exactly, including the lower case
// of drgn120. The count of 65 must follow the list: too many entries do not compile, too few leave
// unnamed ones at the end.
constexpr std::array<Named, 65> kNames = {{
    {"KING10", everywhere(Pic::King)},
    {"CRSS20", everywhere(Pic::Rook)},
    {"XNGT30", everywhere(Pic::Bishop)},
    {"GOLD40", everywhere(Pic::Gold)},
    {"SLVR50", everywhere(Pic::Silver)},
    {"HRSE60", everywhere(Pic::Knight)},
    {"ARRW70", everywhere(Pic::Lance)},
    {"POHN80", everywhere(Pic::Pawn)},
    {"PHNX110", everywhere(Pic::Phoenix)},
    {"drgn120", everywhere(Pic::Dragon)},
    {"pgss130", everywhere(Pic::Pegasus)},
    {"JBN100", everywhere(Pic::HeroBase)},
    {"JBN101", everywhere(Pic::HeroReady)},
    {"JBN105", everywhere(Pic::HeroWin)},
    {"JBN109", everywhere(Pic::HeroHit)},
    {"QUBL1", everywhere(Pic::Badge1)},
    {"QUBL2", everywhere(Pic::Badge2)},
    {"QUBL3", everywhere(Pic::Badge3)},
    {"KOMA0", onlyStage(5, Pic::Throne)},
    {"KOMA1", stages(Pic::Emblem1)},
    {"KOMA2", stages(Pic::Emblem2)},
    {"KOMA3", stages(Pic::Emblem3)},
    {"KOMA4", stages(Pic::Emblem4)},
    {"KOMA5", stages(Pic::Emblem5)},
    {"KOMA6", stages(Pic::Emblem6)},
    {"KOMA7", stages(Pic::Emblem7)},
    {"KOMA8", stages(Pic::Emblem8)},
    {"NKOMA1", stages(Pic::Promoted1)},
    {"NKOMA2", stages(Pic::Promoted2)},
    {"NKOMA3", stages(Pic::Promoted3)},
    {"NKOMA5", stages(Pic::Promoted5)},
    {"NKOMA6", stages(Pic::Promoted6)},
    {"NKOMA7", stages(Pic::Promoted7)},
    {"NKOMA8", stages(Pic::Promoted8)},
    {"HEN1", stages(Pic::Hen1)},
    {"HEN2", stages(Pic::Hen2)},
    {"HEN3", stages(Pic::Hen3)},
    {"HEN4", stages(Pic::Hen4)},
    {"HIKARI1", stages(Pic::Flash)},
    {"FIRE1", stages(Pic::Fire)},
    {"TEAR900", stages(Pic::Tear)},
    {"BSS200", perStage(Pic::RamRest, Pic::TurtleLeft, Pic::NosikaRest, Pic::Bavel, Pic::GodTear)},
    {"BSS201", perStage(Pic::RamCast, Pic::TurtleRight, Pic::NosikaCast, Pic::RamCast, Pic::GodTearCast)},
    {"BSS203", onlyStage(3, Pic::NosikaWhip)},
    {"BSS205", onlyStage(3, Pic::NosikaLaugh)},
    {"BSS209", perStage(Pic::RamDown, Pic::TurtleDown, Pic::NosikaDown, Pic::RamDown, Pic::RamDown)},
    {"UO300", perStage(Pic::Sheep, Pic::SharkRight, Pic::Oumn, Pic::Rose, Pic::Tear)},
    {"UO301", perStage(Pic::SheepAsleep, Pic::SharkLeft, Pic::OumnWhipped, Pic::TrapFlash, Pic::Tear)},
    {"UO302", onlyStage(5, Pic::TearDeadLine)},
    {"UO303", onlyStage(5, Pic::TearKaos)},
    {"UO304", onlyStage(5, Pic::TearGalaxy)},
    {"UO305", onlyStage(2, Pic::SharkAsleep)},
    {"UO308", onlyStage(2, Pic::SharkBiteRight)},
    {"UO309", perStage(Pic::SheepAttack, Pic::SharkBiteLeft, Pic::OumnRage, Pic::SheepAttack, Pic::SheepAttack)},
    {"HUE500", perStage(Pic::Whistle, Pic::Whistle, Pic::Whistle, Pic::Whistle, Pic::Horn)},
    {"YUKA1", onlyStage(4, Pic::TileNew)},
    {"YUKA2", onlyStage(4, Pic::TileWorn)},
    {"YUKA3", onlyStage(4, Pic::TileCracked)},
    {"YUKA4", onlyStage(4, Pic::TileSolid)},
    {"KAIDAN1", onlyStage(4, Pic::Stairs)},
    {"ANA1", onlyStage(4, Pic::Hole)},
    {"START", frontEnd(Pic::Start)},
    {"STARTPRESSED", frontEnd(Pic::StartPressed)},
    {"TIMELIMIT", frontEnd(Pic::Stopwatch)},
    {"FINALE20", frontEnd(Pic::Gyoku)},
}};

Pic lookup(std::string_view name, int stage) {
    // The range test protects the index into the row. The empty name is refused as well, so it
    // cannot match an unnamed entry.
    if (stage < 0 || stage >= kWindows || name.empty()) return Pic::None;
    // Takes the first entry with this name, so a second one of the same name would have no effect.
    // A known name can still give None when this window has no picture for it.
    for (const Named& n : kNames)
        if (n.name == name) return n.pic[std::size_t(stage)];
    return Pic::None;
}

// ---------------------------------------------------------------------------------------------
// The stage-4 window's background: the inside of the tower at night.

void towerInside(QPainter& p, int w, int h) {
    // Covers the whole area first; the image it is drawn on starts with undefined contents.
    p.fillRect(QRect(0, 0, w, h), vertical(0, h, ink::nightTop, ink::nightBottom));
    // brick courses, each brick a shade off its neighbour
    constexpr int kBrickW = 40, kBrickH = 20;
    // A fixed start value gives the same wall on every call. The arches' stars go on with the same
    // sequence, so a change in the number of bricks also moves the stars.
    std::uint32_t r = 0x5eedu;
    for (int row = 0; row * kBrickH < h; ++row) {
        // Odd rows are shifted by half a brick. They begin at x -20, so the left edge starts with
        // half a brick and not with a hole.
        const int offset = (row % 2) * (kBrickW / 2);
        for (int x = -offset; x < w; x += kBrickW) {
            r = r * 1103515245u + 12345u;
            // One pixel is left free on each side, which makes a brick 38 by 18 and lets the night
            // gradient show in the joints.
            const QRectF b(x + 1, row * kBrickH + 1, kBrickW - 2, kBrickH - 2);
            // About one brick in three gets the other shade.
            p.fillRect(b, col(((r >> 16) % 3 == 0) ? ink::brickAlt : ink::brick));
        }
        p.fillRect(QRectF(0, row * kBrickH, w, 1), col(ink::brickLine));
    }
    // arched windows with stars
    for (const QPointF c : {QPointF(48, 90), QPointF(368, 90)}) {
        QPainterPath arch(QPointF(c.x() - 22, c.y() + 50));
        arch.lineTo(c.x() - 22, c.y());
        // Goes on from the left side clockwise over the top to the right side; the circle has
        // radius 22 around c, so it meets both sides exactly.
        arch.arcTo(QRectF(c.x() - 22, c.y() - 22, 44, 44), 180, -180);
        arch.lineTo(c.x() + 22, c.y() + 50);
        arch.closeSubpath();
        shape(p, arch, col(ink::archSky), ink::daisLight, 4.0);
        for (int i = 0; i < 6; ++i) {
            r = r * 1103515245u + 12345u;
            // Stars lie from 16 left to 15 right of the middle and, in height, from 14 above c to
            // 41 below. These ranges keep their centres inside the arch, so no clip is needed.
            const qreal sx = c.x() - 16 + (r >> 8) % 32;
            r = r * 1103515245u + 12345u;
            const qreal sy = c.y() - 14 + (r >> 8) % 56;
            fill(p, circle(sx, sy, 1.0 + (i % 2)), col(ink::starLight));
        }
    }
    // the round stone floor the board stands on, board at (128, 144) to (288, 304)
    const QPointF centre(208, 224);
    // The shadow is 4 pixels larger than the floor and 6 lower, so it shows mostly below it.
    fill(p, circle(centre.x(), centre.y() + 6, 132), col(ink::shadow));
    shape(p, circle(centre.x(), centre.y(), 128),
          radial(centre.x(), centre.y(), 128, ink::daisLight, ink::daisDark, 190, 200), ink::brickLine, 3.0);
    stroke(p, circle(centre.x(), centre.y(), 112), ink::brickLine, 2.0);
    // Sixteen short joints, 22.5 degrees apart, between the circles of radius 112 and 128 make a
    // ring of paving stones.
    for (int i = 0; i < 16; ++i) {
        const qreal a = 2 * kPi * i / 16;
        stroke(p,
               segment(centre + QPointF(112 * std::cos(a), 112 * std::sin(a)),
                       centre + QPointF(128 * std::cos(a), 128 * std::sin(a))),
               ink::brickLine, 2.0);
    }
    // A dark bed reaching 6 pixels beyond the board on every side: 128 - 6 = 122, and 160 + 12 =
    // 172.
    fill(p, roundRect(122, 138, 172, 172, 6), col(ink::brickLine));
    // torches on either side
    for (const QPointF t : {QPointF(40, 250), QPointF(376, 250)}) {
        // The glow goes under the torch and the flame, and it tints the bricks around them.
        fill(p, circle(t.x(), t.y() - 14, 44),
             radial(t.x(), t.y() - 14, 44, ink::torchGlow, ink::torchFade, t.x(), t.y() - 14));
        shape(p,
              poly({{t.x() - 5, t.y() - 6}, {t.x() + 5, t.y() - 6}, {t.x() + 2, t.y() + 22}, {t.x() - 2, t.y() + 22}}),
              col(ink::torchWood), ink::brickLine, 1.5);
        p.save();
        // fire() draws in its 32 unit square, here taken as pixels. Its foot at 30.6 becomes 27.5
        // after the scaling, which is 6.5 above t and meets the top of the wood at 6.
        p.translate(t.x() - 16, t.y() - 34);
        p.scale(1.0, 0.9);
        fire(p);
        p.restore();
    }
}

}  // namespace

// Finds the picture for this name and window and draws it at the asked size. A null image comes
// back when there is no such picture or the size is not positive, so a caller has to be ready for
// that. Nothing is kept between calls: each one draws anew.
QImage picture(std::string_view name, int stage, int sizePx) {
    const Pic pic = lookup(name, stage);
    if (pic == Pic::None || sizePx <= 0) return {};
    QImage img(sizePx, sizePx, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and most pictures do not cover the whole square, so the
    // background must be cleared first.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on everything is in grid units. kGrid is a floating-point number, so 48 pixels
    // give a factor of 1.5 and not 1.
    p.scale(sizePx / kGrid, sizePx / kGrid);
    draw(p, pic);
    // Ends the painting before the image is handed out, so no active painter still refers to it.
    p.end();
    return img;
}

// Draws the background afresh on each call, in plain pixels without the 32 unit grid. The format
// has no alpha, which fits because towerInside() begins by filling the whole area.
QImage stage4Background() {
    QImage img(kStage4BackgroundWidth, kStage4BackgroundHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    towerInside(p, kStage4BackgroundWidth, kStage4BackgroundHeight);
    p.end();
    return img;
}

}  // namespace quobel::art
