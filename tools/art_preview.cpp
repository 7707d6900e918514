// Writes a contact sheet PNG of every picture of every window, for looking over the art.
// Usage: art_preview OUT.png [SIZE ...]   (sizes in pixels, default 32 64)
#include "qt/art.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The size is written out, so adding a name means raising it too: too many names do not compile,
// and too few leave empty ones at the end.
constexpr std::array<std::string_view, 65> kNames = {
    "KING10",  "CRSS20", "XNGT30",       "GOLD40",    "SLVR50",   "HRSE60", "ARRW70", "POHN80", "PHNX110", "drgn120",
    "pgss130", "JBN100", "JBN101",       "JBN105",    "JBN109",   "QUBL1",  "QUBL2",  "QUBL3",  "KOMA0",   "KOMA1",
    "KOMA2",   "KOMA3",  "KOMA4",        "KOMA5",     "KOMA6",    "KOMA7",  "KOMA8",  "NKOMA1", "NKOMA2",  "NKOMA3",
    "NKOMA5",  "NKOMA6", "NKOMA7",       "NKOMA8",    "HEN4",     "HEN3",   "HEN2",   "HEN1",   "HIKARI1", "FIRE1",
    "TEAR900", "BSS200", "BSS201",       "BSS203",    "BSS205",   "BSS209", "UO300",  "UO301",  "UO302",   "UO303",
    "UO304",   "UO305",  "UO308",        "UO309",     "HUE500",   "YUKA1",  "YUKA2",  "YUKA3",  "YUKA4",   "KAIDAN1",
    "ANA1",    "START",  "STARTPRESSED", "TIMELIMIT", "FINALE20",
};

// Each window's board colour, as the pictures are seen on it (front end: the title's cyan).
constexpr std::array<QRgb, 6> kBoard = {0xFF00FFFF, 0xFF00FF00, 0xFF00FFFF, 0xFFFFFF80, 0xFF000000, 0xFF000000};
// Indexed by stage from 0 to 5, like kBoard.
constexpr std::array<QRgb, 6> kPanel = {0xFF0000C0, 0xFF0000C0, 0xFF8080FF, 0xFFFF0000, 0xFF008080, 0xFF000080};
constexpr QRgb kEmblemBox = 0xFFC0C0C0;
constexpr QRgb kWhistlePanel = 0xFFFFFFFF;
constexpr QRgb kSheet = 0xFF404040;
constexpr QRgb kText = 0xFFFFFFFF;

QColor backdrop(std::string_view name, int stage) {
    // Two prefixes are needed because starts_with looks at the beginning, and NKOMA1 does not
    // begin with KOMA.
    if (name.starts_with("KOMA") || name.starts_with("NKOMA")) return QColor::fromRgba(kEmblemBox);
    if (name == "HUE500") return QColor::fromRgba(kWhistlePanel);
    if (name.starts_with("QUBL") || name == "TIMELIMIT") return QColor::fromRgba(kPanel[std::size_t(stage)]);
    return QColor::fromRgba(kBoard[std::size_t(stage)]);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication is made, since Qt picks its platform plugin then. With
    // offscreen the tool runs on machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: art_preview OUT.png [SIZE ...]\n");
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty()) sizes = {32, 64};

    constexpr int kPad = 6, kLabel = 14, kHeader = 22, kPerRow = 16;
    int rowH = kLabel;
    int cellW = 70;
    for (int s : sizes) {
        // Adds up the pictures stacked in one cell plus the label. The default sizes give 14 + 34
        // + 66 = 114 pixels in height, and cellW becomes max(70, 64 + 8) = 72.
        rowH += s + 2;
        cellW = std::max(cellW, s + 8);
    }
    struct Item {
        int stage;
        std::string_view name;
    };
    std::vector<std::vector<Item>> byStage(6);
    // A null picture means the stage has nothing under that name, so it is left out. The probe
    // uses 32 pixels whatever sizes were asked for.
    for (int stage = 0; stage < 6; ++stage)
        for (std::string_view n : kNames)
            if (!quobel::art::picture(n, stage, 32).isNull()) byStage[std::size_t(stage)].push_back({stage, n});

    int height = kPad;
    // The image cannot grow later, so the full height is worked out first. Adding kPerRow - 1
    // rounds up: 17 items take two rows. The drawing loop must advance y by the same amounts, or
    // the sheet would be cut off or end in a gap.
    for (const auto& items : byStage) height += kHeader + int((items.size() + kPerRow - 1) / kPerRow) * (rowH + kPad);
    const QImage bg = quobel::art::stage4Background();
    height += kHeader + bg.height() / 2 + kPad;
    const int width = kPad + kPerRow * (cellW + kPad);

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor::fromRgba(kSheet));
    QPainter p(&sheet);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(10);
    p.setFont(f);
    int y = kPad;
    for (int stage = 0; stage < 6; ++stage) {
        p.setPen(QColor::fromRgba(kText));
        p.drawText(kPad, y + 15,
                   stage == 0 ? QStringLiteral("Front end (stage 0)") : QStringLiteral("Stage %1").arg(stage));
        y += kHeader;
        const auto& items = byStage[std::size_t(stage)];
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int x = kPad + int(i % kPerRow) * (cellW + kPad);
            const int top = y + int(i / kPerRow) * (rowH + kPad);
            int yy = top;
            for (int s : sizes) {
                // The picture is drawn anew at each size instead of being scaled, so the sheet
                // shows what the program would show at that size.
                const QImage img = quobel::art::picture(items[i].name, stage, s);
                p.fillRect(x, yy, s, s, backdrop(items[i].name, stage));
                p.drawImage(x, yy, img);
                yy += s + 2;
            }
            p.setPen(QColor::fromRgba(kText));
            // After the loop yy is just below the last picture, which is where the label belongs.
            // The length is passed along because a string_view need not end in a zero byte.
            p.drawText(x, yy + 10, QString::fromLatin1(items[i].name.data(), qsizetype(items[i].name.size())));
        }
        y += int((items.size() + kPerRow - 1) / kPerRow) * (rowH + kPad);
    }
    p.drawText(kPad, y + 15, QStringLiteral("Stage 4 background (half size)"));
    y += kHeader;
    p.drawImage(QRect(kPad, y, bg.width() / 2, bg.height() / 2), bg);
    // The painter has to let go of the image before it is saved.
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        // Exit status 1 stands for a failed write and 2 for a missing argument.
        return 1;
    }
    return 0;
}
