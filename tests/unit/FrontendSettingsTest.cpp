// The settings dialog: the time-limit box, the options and boxes, "START", "CANSEL" and the close box.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/StageWindow.h"
#include "frontend/SettingsDialog.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

using test::VirtualPlatform;

// Opens the settings dialog on a virtual platform, works its controls as a player would and checks
// what arrives in the global GAMEDATA. Typing and choosing write there at once, before START is
// pressed, so SetUp restores the defaults for each test. START hides the dialog and opens a stage
// window for the chosen stage, while CANSEL and the close box end the program. Sounds, focus and
// the quit call are read back from the platform and the dialog.
class FrontendSettings : public ::testing::Test {
protected:
    void SetUp() override {
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = test::mediaFolder();
    }
    SettingsDialog& open() { return *Runtime::get().open<SettingsDialog>(); }
    // valueClicked takes a position in the control list, so the name is looked up first. A call
    // flips a check box, but selects an option and clears the others in its frame.
    void choose(SettingsDialog& d, const char* name) {
        Runtime::get().dispatch([&] { d.valueClicked(d.position(name)); });
    }
    VirtualPlatform vp;
};

TEST_F(FrontendSettings, OpensCentredWithTheDefaultsShownAndLoopsItsMusic) {
    SettingsDialog& d = open();
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(d.left, (vp.screenWidth - 7545) / 2);
    EXPECT_EQ(d.top, (vp.screenHeight - 5265) / 2);
    EXPECT_EQ(d.caption, "Quobel -Config-");
    EXPECT_EQ(d.ctl("TIMET").caption, "3");
    EXPECT_EQ(d.ctl("LEVEL2").value, 1);
    EXPECT_EQ(d.ctl("STAGE1").value, 1);
    // The caption mixes a plain S and 1 with full-width letters between them; retyping it in plain
    // letters would break the match.
    EXPECT_EQ(d.ctl("STAGE1").caption, "Sｔａｇｅ1");
    EXPECT_EQ(d.ctl("GuideCHK").value, 0);
    EXPECT_EQ(d.ctl("OTOSIChk").value, 0);
    ASSERT_EQ(vp.sounds.size(), 1u);
    EXPECT_EQ(vp.sounds[0].file, "LB03MH48.WAV");
    EXPECT_TRUE(vp.sounds[0].loop);
    // Every control fits in the client area, except the band meant to run past the right edge.
    for (int i = 0; i < static_cast<int>(d.controls.size()); ++i) {
        int x, y;
        d.clientPlace(i, x, y);
        if (d.at(i).name != "Shape1") {
            EXPECT_LE(x + d.at(i).width, d.clientWidth) << d.at(i).name;
        }
        // Shape1 may run past the right edge but not past the bottom, so the height has no
        // exception.
        EXPECT_LE(y + d.at(i).height, d.clientHeight) << d.at(i).name;
    }
}

TEST_F(FrontendSettings, TimeLimitTexts) {
    struct Case {
        const char* typed;
        const char* text;  // the box's text afterwards
        int16_t limit;     // TLIMIT afterwards (6 before each case)
        bool focusToStart;
    };
    // The number is rounded, halves to the even neighbour, and must then lie in 1 to 10; anything
    // else puts 3 in both the box and TLIMIT. So 10.5 becomes 10 and passes, 0.5 becomes 0 and
    // fails, and 0.51 becomes 1. An accepted text stays as typed, even when the limit was rounded.
    // Forms that strtod would take, such as inf, nan and 0x5, are refused.
    const Case cases[] = {
        {"7", "7", 7, true},
        {"31", "3", 3, true},
        {"0", "3", 3, true},
        {"11", "3", 3, true},
        {"-5", "3", 3, true},
        {"abc", "3", 3, true},
        {"123456789012345678901234567890", "3", 3, true},
        {"1e400", "3", 3, true},  // beyond any double
        {"1e-400", "3", 3, true},
        {"10", "10", 10, true},   // although the label names 9
        {"2.5", "2.5", 2, true},  // a half goes to the even neighbour
        {"3.5", "3.5", 4, true},
        {"0.5", "3", 3, true},
        {"10.5", "10.5", 10, true},
        {"0.51", "0.51", 1, true},
        {"", "", 6, false},  // TLIMIT keeps its value
        {" 4 ", " 4 ", 4, true},
        {"+2", "+2", 2, true},
        {".5e1", ".5e1", 5, true},
        {"5.", "5.", 5, true},
        {"8E-0", "8E-0", 8, true},
        {"inf", "3", 3, true},
        {"nan", "3", 3, true},
        {"Infinity", "3", 3, true},
        {"0x5", "3", 3, true},
        {"&H5", "3", 3, true},
        {"2,5", "3", 3, true},
        {"1e", "3", 3, true},
        {"e5", "3", 3, true},
        {".", "3", 3, true},
        {"-", "3", 3, true},
        {"4 4", "3", 3, true},
    };
    SettingsDialog& d = open();
    const int start = d.position("Command1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // The placeholder, the limit 6 and the focus -1 are starting values that show whether
        // typing changed anything. An emptied box must leave the limit and the focus as they are.
        d.ctl("TIMET").caption = "placeholder";
        GAMEDATA.TLIMIT = 6;
        d.focus = -1;
        vp.type(d, "TIMET", c.typed);
        EXPECT_EQ(d.ctl("TIMET").caption, c.text);
        EXPECT_EQ(GAMEDATA.TLIMIT, c.limit);
        // Compared as a flag, so a focus that moves when it should not fails too.
        EXPECT_EQ(d.focus == start, c.focusToStart);
    }
}

TEST_F(FrontendSettings, TimeLimitReadsTheSameUnderACommaLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet, so nothing deletes it here. A locale built this way
    // has no name and leaves the C library's locale alone, which is why that one is set separately
    // below.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // used when the system has it
    SettingsDialog& d = open();
    vp.type(d, "TIMET", "3.5");
    // Both results are kept and checked after the two locales are back, so no check runs under the
    // changed ones.
    const int16_t point = GAMEDATA.TLIMIT;
    vp.type(d, "TIMET", "2,5");
    const std::string comma = d.ctl("TIMET").caption;
    std::setlocale(LC_NUMERIC, cBefore.c_str());
    std::locale::global(before);
    EXPECT_EQ(point, 4);
    // The comma is refused even where the locale uses it as the decimal sign, so the box falls
    // back to 3.
    EXPECT_EQ(comma, "3");
}

TEST_F(FrontendSettings, LevelOptionsSetBiasAndLevelTogether) {
    SettingsDialog& d = open();
    struct Case {
        const char* option;
        int16_t bias, level;
    };
    // LEVEL2 is already on when the dialog opens, so the round begins elsewhere and returns to
    // LEVEL3; each option is thus both chosen and left.
    const Case cases[] = {{"LEVEL3", -40, 3}, {"LEVEL2", -30, 2}, {"LEVEL1", -10, 1}, {"LEVEL3", -40, 3}};
    for (const Case& c : cases) {
        choose(d, c.option);
        EXPECT_EQ(GAMEDATA.EBIAS, c.bias) << c.option;
        EXPECT_EQ(GAMEDATA.GLEVEL, c.level) << c.option;
        for (const char* o : {"LEVEL1", "LEVEL2", "LEVEL3"})
            EXPECT_EQ(d.ctl(o).value, std::string(o) == c.option ? 1 : 0) << o;
    }
    EXPECT_EQ(d.ctl("STAGE1").value, 1);  // another frame keeps its own choice
}

TEST_F(FrontendSettings, StageOptionsChooseTheStartStage) {
    SettingsDialog& d = open();
    // Starts away from STAGE1, the choice at opening, so each click is a real change.
    for (int n : {3, 5, 1, 4, 2}) {
        choose(d, ("STAGE" + std::to_string(n)).c_str());
        EXPECT_EQ(GAMEDATA.SSTAGE, n);
    }
}

TEST_F(FrontendSettings, CheckBoxesFollowTheirValue) {
    SettingsDialog& d = open();
    struct Box {
        const char* name;
        // A reference into GAMEDATA, so the checks after a click read the current value and not a
        // copy from before it.
        int16_t& field;
    };
    const Box boxes[] = {{"GuideCHK", GAMEDATA.GUIDEFLG}, {"OTOSIChk", GAMEDATA.OTOSI}};
    for (const Box& b : boxes) {
        choose(d, b.name);
        EXPECT_EQ(b.field, 1) << b.name;
        choose(d, b.name);
        EXPECT_EQ(b.field, 0) << b.name;
    }
}

TEST_F(FrontendSettings, StartOpensTheChosenStageOnce) {
    for (int n : {2, 3}) {
        VirtualPlatform local;
        GAMEDATA.MEDIADIR = test::mediaFolder();
        SettingsDialog& d = open();
        choose(d, ("STAGE" + std::to_string(n)).c_str());
        // Forgets the dialog's own music, so the first system sound below comes from the button.
        local.clearRecords();
        local.press(d, "Command1");
        local.press(d, "Command1");  // a second click finds the game already started
        EXPECT_FALSE(d.visible());
        // The dialog is hidden but still open, which keeps d valid for the second press and these
        // checks.
        EXPECT_FALSE(d.closed());
        int stages = 0;
        // The hidden dialog is in this list as well, so the stage windows are picked out by type.
        for (const auto& w : Runtime::get().windows())
            if (auto* s = dynamic_cast<StageWindow*>(w.get())) {
                ++stages;
                EXPECT_EQ(s->stage(), n);
            }
        EXPECT_EQ(stages, 1);
        EXPECT_EQ(local.soundNames(SoundChannel::System).front(), "2216S080.WAV");
    }
}

TEST_F(FrontendSettings, StartRunsWithTheLimitKeptWhenTheBoxWasEmptied) {
    SettingsDialog& d = open();
    vp.type(d, "TIMET", "8");
    // 8 is typed first because the default and the fallback are both 3; a limit wrongly replaced
    // would otherwise go unnoticed.
    vp.type(d, "TIMET", "");
    EXPECT_EQ(GAMEDATA.TLIMIT, 8);
}

TEST_F(FrontendSettings, CancelAndTheCloseBoxEndTheProgram) {
    {
        SettingsDialog& d = open();
        vp.clearRecords();
        vp.press(d, "Command2");
        EXPECT_TRUE(vp.quitCalled);
        EXPECT_EQ(vp.soundNames(SoundChannel::System), std::vector<std::string>{"2216S080.WAV"});
        // The dialog is gone by now, so d must not be used after the press; the block ends its
        // scope.
        EXPECT_TRUE(Runtime::get().windows().empty());
    }
    // A new platform, since quitCalled is already set on the first one.
    VirtualPlatform local;
    SettingsDialog& d = open();
    local.closeBox(d);
    EXPECT_TRUE(local.quitCalled);
    EXPECT_FALSE(Runtime::get().anyVisibleWindow());
}

}  // namespace
}  // namespace quobel
