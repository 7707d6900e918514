// The tower's sky scene as the player sees it, painted by the real view while the game runs
// on the virtual clock, at the moment of the clear question. With QUOBEL_SHOTS set to a
// folder, the moment is also saved there as a PNG.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <string>

#include "qt/ModelView.h"
#include "stages/Stage4Window.h"
#include "stages/Stage5Window.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

TEST(TowerView, TheSkySceneStandsDrawnWhenTheClearIsAsked) {
    test::VirtualPlatform vp;
    GAMEDATA.setDefaults();
    GAMEDATA.MEDIADIR = QUOBEL_MEDIA_DIR;
    auto handle = Runtime::get().open<Stage4Window>();
    Stage4Window& w = *handle;
    while (w.TMODE != TMODE_CLOCK) vp.runFor(0.1);

    // The ninth floor, with stairs just above the player on the centre.
    w.tower.FLOOR = 9;
    w.tower.load(9, {".....", "..S..", ".....", ".....", "....."});
    QImage asked;
    int stairs = 0;
    vp.answerer = [&](const std::string&, const std::string& title) {
        EXPECT_EQ(title, "ＧＡＭＥクリア！");
        for (int i = 0; i < 5; ++i) stairs += w.ctl("KAIDAN", i).visible;
        ModelView view(w);
        view.refreshNow();
        asked = view.grab().toImage();
        if (const char* dir = std::getenv("QUOBEL_SHOTS"))
            asked.save(QString::fromStdString(std::string(dir) + "/tower-sky.png"));
        return true;
    };
    vp.press(w, "Image2", KING);
    vp.press(w, "Image1", 1 * 5 + 2);  // the yes unloads the tower: `w` is gone after this
    ASSERT_FALSE(asked.isNull()) << "no clear question";
    // The sky: the window's top-left corner is no longer the tower's dark stone.
    const QColor corner(asked.pixel(2, 2));
    EXPECT_GT(corner.blue(), 120) << "the sky is not shown";
    EXPECT_EQ(stairs, 5) << "the staircase stood incomplete";

    vp.runFor(5);
    EXPECT_FALSE(handle) << "the tower outlived its clear";
    EXPECT_TRUE(Runtime::get().findHandle<Stage5Window>());
    EXPECT_EQ(GAMEDATA.CLEAR4, 1);
}

}  // namespace
}  // namespace quobel
