// The title window: start-up, its presses, and the way through the settings dialog into a stage.
#include <gtest/gtest.h>

#include "engine/StageWindow.h"
#include "frontend/Program.h"
#include "frontend/SettingsDialog.h"
#include "frontend/TitleWindow.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

using test::VirtualPlatform;

// Every window of a type that was ever opened in this run, unloaded or not.
template <class W>
int opened() {
    int n = 0;
    // The cast also matches derived classes, so opened<StageWindow>() counts the window of
    // whichever stage was opened.
    for (const auto& w : Runtime::get().windows())
        if (dynamic_cast<W*>(w.get())) ++n;
    return n;
}

TitleWindow& startTitle(VirtualPlatform& vp) {
    // The folder is set before the program starts, because start-up takes the media folder from
    // it. startProgram returns after the title's opening pause has run on the virtual clock.
    vp.cwd = test::mediaFolder();
    startProgram();
    auto* title = Runtime::get().find<TitleWindow>();
    EXPECT_NE(title, nullptr);
    return *title;
}

TEST(FrontendTitle, LoadSetsDefaultsPausesThenShowsAndLoopsTheMusic) {
    // Starting at 1000.2, the pause runs to the next whole second, 1001.0. The look at 1000.6
    // therefore falls inside it.
    VirtualPlatform vp(1000.2);
    // These values all differ from the defaults, so a default found afterwards must have been
    // written by the start-up. EBIAS, for example, goes from -40 to -30.
    GAMEDATA.TLIMIT = 9;
    GAMEDATA.GLEVEL = 3;
    GAMEDATA.EBIAS = -40;
    GAMEDATA.OTOSI = 1;
    GAMEDATA.SSTAGE = 4;
    GAMEDATA.CLEAR2 = 1;
    GAMEDATA.STIME3 = 77;
    GAMEDATA.KAISU4 = 3;
    GAMEDATA.GUIDEFLG = 1;
    // Starts as true, so the false expected below also proves that the callback ran.
    bool visibleDuringPause = true;
    vp.at(1000.6, [&] { visibleDuringPause = Runtime::get().find<TitleWindow>()->visible(); });
    TitleWindow& t = startTitle(vp);

    EXPECT_FALSE(visibleDuringPause);
    EXPECT_DOUBLE_EQ(vp.now(), 1001.0);
    EXPECT_TRUE(t.visible());
    // The window is 6330 by 2730 twips, and half of the remaining screen goes on each side.
    EXPECT_EQ(t.left, (vp.screenWidth - 6330) / 2);
    EXPECT_EQ(t.top, (vp.screenHeight - 2730) / 2);
    EXPECT_FALSE(t.closeBoxShown);
    EXPECT_EQ(t.caption, "Quobel -Title-");
    EXPECT_EQ(GAMEDATA.MEDIADIR, test::mediaFolder());
    EXPECT_EQ(GAMEDATA.TLIMIT, 3);
    EXPECT_EQ(GAMEDATA.GLEVEL, 2);
    EXPECT_EQ(GAMEDATA.EBIAS, -30);
    EXPECT_EQ(GAMEDATA.OTOSI, 0);
    EXPECT_EQ(GAMEDATA.GUIDEFLG, 0);
    EXPECT_EQ(GAMEDATA.SSTAGE, 1);
    // The records of all five stages are reset, with the count of tries starting at 1 and not 0.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(GAMEDATA.clear(n), 0);
        EXPECT_EQ(GAMEDATA.stime(n), 0);
        EXPECT_EQ(GAMEDATA.kaisu(n), 1);
    }
    ASSERT_EQ(vp.sounds.size(), 1u);
    EXPECT_EQ(vp.sounds[0].file, "LB03MH22.WAV");
    EXPECT_TRUE(vp.sounds[0].loop);
    // The music starts when the pause ends, not when the program does, and it is the one sound so
    // far.
    EXPECT_DOUBLE_EQ(vp.sounds[0].at, 1001.0);
}

enum class Opens { Nothing, Settings, Stage1 };

TEST(FrontendTitle, PressesByPlaceAndButton) {
    // Places in client twips: the oval outside the lettering, the strip of the shadow below
    // the lettering, and the centres of the named controls.
    struct Where {
        const char* what;
        const char* control;  // pressed at its centre, or null: the point below
        int x, y;
    };
    const Where oval{"oval", nullptr, 900, 1350};
    const Where shadowStrip{"Label2 strip", nullptr, 3000, 2200};
    const Where image1{"Image1", "Image1", 0, 0};
    const Where label3{"Label3", "Label3", 0, 0};
    const Where label4{"Label4", "Label4", 0, 0};
    const Where start{"Image2", "Image2", 0, 0};
    struct Case {
        Where where;
        int button;
        Opens opens;
    };
    // Button 1 leads to the settings, button 2 straight to stage 1, and button 4 nowhere. The
    // shadow strip and Label4 lie on the title but react to neither of the first two.
    const Case cases[] = {
        {oval, 1, Opens::Settings},       {oval, 2, Opens::Stage1},         {oval, 4, Opens::Nothing},
        {image1, 1, Opens::Settings},     {image1, 2, Opens::Stage1},       {image1, 4, Opens::Nothing},
        {label3, 1, Opens::Settings},     {label3, 2, Opens::Stage1},       {label3, 4, Opens::Nothing},
        {start, 1, Opens::Settings},      {start, 2, Opens::Stage1},        {start, 4, Opens::Nothing},
        {shadowStrip, 1, Opens::Nothing}, {shadowStrip, 2, Opens::Nothing}, {label4, 1, Opens::Nothing},
        {label4, 2, Opens::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where.what) + " button " + std::to_string(c.button));
        // Each case has its own platform and title, because the window counts below hold only if
        // nothing is left from the case before.
        VirtualPlatform vp;
        TitleWindow& t = startTitle(vp);
        // The opening music is dropped from the records, so sounds[0] below is the first sound of
        // the press itself.
        vp.clearRecords();
        const double pressed = vp.now();
        if (c.where.control) {
            vp.press(t, c.where.control, -1, c.button);
        } else {
            // Press and release go in as two dispatches, like two separate events from the player.
            Runtime::get().dispatch([&] { t.pressAt(c.where.x, c.where.y, c.button, 0); });
            Runtime::get().dispatch([&] { t.releaseAt(c.where.x, c.where.y); });
        }
        const bool onStart = std::string(c.where.what) == "Image2";
        // The pressed look comes with every button and stays.
        EXPECT_EQ(t.at(t.find("Image2")).picture.name, onStart ? "STARTPRESSED" : "START");
        EXPECT_EQ(opened<SettingsDialog>(), c.opens == Opens::Settings ? 1 : 0);
        EXPECT_EQ(opened<StageWindow>(), c.opens == Opens::Stage1 ? 1 : 0);
        // The title is hidden exactly when something was opened in its place.
        EXPECT_EQ(t.visible(), c.opens == Opens::Nothing);
        const auto system = vp.soundNames(SoundChannel::System);
        if (c.opens == Opens::Nothing) {
            EXPECT_TRUE(system.empty());
            // The records were cleared, so no new sound together with a playing channel means that
            // the old music was left alone.
            EXPECT_TRUE(vp.soundPlaying(SoundChannel::System));  // the title music goes on
            continue;
        }
        // The click ends the title music at once; the start button pauses a second before leaving.
        ASSERT_FALSE(system.empty());
        EXPECT_EQ(system[0], "2216S080.WAV");
        // The click does not loop and plays on the channel that held the looping title music, so
        // it takes its place.
        EXPECT_FALSE(vp.sounds[0].loop);
        EXPECT_DOUBLE_EQ(vp.sounds[0].at, pressed);
        if (c.opens == Opens::Settings) {
            ASSERT_EQ(system.size(), 2u);
            EXPECT_EQ(system[1], "LB03MH48.WAV");
            // From the start button the settings music comes one second after the click; from the
            // other places it comes at the same moment.
            EXPECT_DOUBLE_EQ(vp.sounds[1].at, onStart ? pressed + 1 : pressed);
            EXPECT_TRUE(Runtime::get().find<SettingsDialog>()->visible());
        } else {
            auto* stage = Runtime::get().find<StageWindow>();
            ASSERT_NE(stage, nullptr);
            EXPECT_EQ(stage->stage(), 1);
            // This way skips the dialog, so the stage must run on the defaults. Level 2 shows in
            // the stage as the picture QUBL2.
            EXPECT_EQ(GAMEDATA.TLIMIT, 3);
            EXPECT_EQ(GAMEDATA.GLEVEL, 2);
            EXPECT_EQ(GAMEDATA.EBIAS, -30);
            EXPECT_EQ(GAMEDATA.GUIDEFLG, 0);
            EXPECT_EQ(GAMEDATA.OTOSI, 0);
            EXPECT_EQ(stage->ctl("NLVL").picture.name, "QUBL2");
        }
    }
}

TEST(FrontendTitle, ASecondPressDuringTheStartButtonsPauseOpensNothingMore) {
    struct Case {
        int startButton;
        const char* second;  // control pressed half a second later
        int secondButton;
        Opens opens;
    };
    // In the first and third cases the second press would lead to the other window if it counted.
    // In the other two it repeats the first press, which could open the same window twice.
    const Case cases[] = {
        {1, "Label3", 2, Opens::Settings},
        {1, "Image2", 1, Opens::Settings},
        {2, "Image1", 1, Opens::Stage1},
        {2, "Image2", 2, Opens::Stage1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("start ") + std::to_string(c.startButton) + " then " + c.second);
        VirtualPlatform vp;
        TitleWindow& t = startTitle(vp);
        vp.clearRecords();
        bool titleVisibleDuringPause = false;
        // Scheduled before the start press, because that press runs the whole pause before it
        // returns. Half a second in, the second press arrives inside the handler of the first.
        vp.at(vp.now() + 0.5, [&] {
            titleVisibleDuringPause = t.visible();
            vp.press(t, c.second, -1, c.secondButton);
        });
        vp.press(t, "Image2", -1, c.startButton);
        // One more second lets anything the second press may have put off happen before the
        // windows are counted.
        vp.runFor(1);
        // The title must still be showing, or the second press would hit a hidden window and prove
        // nothing.
        EXPECT_TRUE(titleVisibleDuringPause);
        EXPECT_EQ(opened<SettingsDialog>(), c.opens == Opens::Settings ? 1 : 0);
        EXPECT_EQ(opened<StageWindow>(), c.opens == Opens::Stage1 ? 1 : 0);
        const auto system = vp.soundNames(SoundChannel::System);
        // A single click sound shows that the second press was ignored from its start, not merely
        // kept from opening a window.
        EXPECT_EQ(std::count(system.begin(), system.end(), "2216S080.WAV"), 1);
    }
}

TEST(FrontendTitle, SettingsChosenInTheDialogTakeEffectInTheStageThatStartOpens) {
    VirtualPlatform vp;
    TitleWindow& t = startTitle(vp);
    vp.press(t, "Label3", -1, 1);
    auto* d = Runtime::get().find<SettingsDialog>();
    ASSERT_NE(d, nullptr);
    vp.type(*d, "TIMET", "7");
    // Finds the control by name and clicks it in a dispatch of its own, so each choice is handled
    // before the next is made.
    auto choose = [&](const char* name) { Runtime::get().dispatch([&] { d->valueClicked(d->position(name)); }); };
    choose("LEVEL3");
    choose("OTOSIChk");
    choose("GuideCHK");
    choose("STAGE2");
    // Cleared after the choices, so the first system sound found below belongs to Command1.
    vp.clearRecords();
    vp.press(*d, "Command1");
    auto* stage = Runtime::get().find<StageWindow>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->stage(), 2);
    EXPECT_FALSE(d->visible());
    EXPECT_FALSE(t.visible());
    EXPECT_EQ(vp.soundNames(SoundChannel::System).front(), "2216S080.WAV");
    EXPECT_EQ(GAMEDATA.TLIMIT, 7);
    EXPECT_EQ(GAMEDATA.GUIDEFLG, 1);
    // The picture and the piece table are read from the stage itself and not from GAMEDATA, which
    // shows that the choices were in force when the stage was set up.
    EXPECT_EQ(stage->ctl("NLVL").picture.name, "QUBL3");
    EXPECT_EQ(stage->KOMATBL[CRSS].REMOVED, 1);
    EXPECT_EQ(stage->KOMATBL[XNGT].REMOVED, 1);
}

}  // namespace
}  // namespace quobel
