// The throne room as the player sees it, painted by the real view while the game runs on
// the virtual clock: the completed ring, the ending's colours, and the finale after it.
// With QUOBEL_SHOTS set to a folder, each moment is also saved there as a PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>

#include <cstdlib>
#include <string>

#include "frontend/Finale.h"
#include "qt/ModelView.h"
#include "stages/Stage5Window.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

QImage shot(Window& w, const char* name) {
    ModelView view(w);
    view.refreshNow();
    QImage image = view.grab().toImage();
    if (const char* dir = std::getenv("QUOBEL_SHOTS"))
        image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    return image;
}

QColor at(const QImage& image, int twipsX, int twipsY) {
    return QColor(image.pixel(ModelView::px(twipsX), ModelView::px(twipsY)));
}

TEST(ThroneView, TheCompletedRingThenTheEndingThenTheFinale) {
    test::VirtualPlatform vp;
    GAMEDATA.setDefaults();
    GAMEDATA.MEDIADIR = QUOBEL_MEDIA_DIR;
    auto handle = Runtime::get().open<Stage5Window>();
    Stage5Window& w = *handle;
    while (w.TMODE != TMODE_CLOCK) vp.runFor(0.1);
    ASSERT_FALSE(w.backgroundFile.empty()) << "FORM5.BMP not found in " << QUOBEL_MEDIA_DIR;

    // Seven slots taken; the player on slot 8 as the lance: the turn end hands it the pawn.
    for (int i = 1; i <= 7; ++i) {
        w.TKOMAPOS[static_cast<size_t>(i)].TGET = 1;
        w.ctl("TKOMA", i).backColor = colors::kYellow;
    }
    for (int y = 1; y < w.BAN.rows(); ++y)
        for (int x = 0; x < w.BAN.columns(); ++x) {
            for (Layer l : {ZKOMA, ZIDO, ZCHR, ZGEN}) w.BAN(x, y, l) = 0;
            w.CHARSET(w.BAN(x, y, ZIDX), chr::BLANK);
        }
    w.JBNX = 2;
    w.JBNY = 4;
    w.BAN(2, 4, ZKOMA) = KOMA_JBN;
    w.KOMAIDX = ARRW;
    w.NIDXSET();
    for (int i = 0; i < 40; ++i) vp.queueDraw(0.995);  // the boss casts nothing that spawns
    vp.press(w, "Image1", 4 * 13 + 2, 2);
    ASSERT_EQ(w.TKOMAALL, 1);
    const QImage ring = shot(w, "throne-ring");
    EXPECT_EQ(at(ring, 6 * 480 + 20, 2 * 480 + 20), QColor(Qt::white)) << "ring box 1";
    EXPECT_EQ(at(ring, 6 * 480 + 20, 7 * 480 + 20), QColor(Qt::yellow)) << "the lit centre";

    // The lit centre reached: the ending runs through the palette with the boxes drifting out.
    w.JBNX = 6;
    w.JBNY = 6;
    for (Layer l : {ZKOMA, ZIDO, ZCHR, ZGEN}) w.BAN(2, 4, l) = 0;
    w.BAN(6, 6, ZKOMA) = KOMA_JBN;
    vp.press(w, "Image2", KING);
    vp.press(w, "Image1", 7 * 13 + 6);
    ASSERT_EQ(w.TMODE, TMODE_ENDING);
    EXPECT_EQ(GAMEDATA.CLEAR5, 1);
    for (int t = 0; t < 15; ++t) vp.runFor(0.1);
    const QImage ending = shot(w, "throne-ending");
    EXPECT_EQ(at(ending, 3 * 480 + 240, 12 * 480 + 240), QColor(Qt::white)) << "palette colour 15 fills the window";

    vp.runFor(2);
    EXPECT_FALSE(handle);
    auto finale = Runtime::get().findHandle<Finale>();
    ASSERT_TRUE(finale);
    shot(*finale, "throne-finale");
}

}  // namespace
}  // namespace quobel
