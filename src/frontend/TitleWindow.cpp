// The title window: defaults, media folder, music, and the way into the game.
#include "frontend/TitleWindow.h"

#include "frontend/FrontLayout.h"
#include "frontend/SettingsDialog.h"
#include "state/GameData.h"
#include "state/Media.h"
#include "state/Pause.h"
#include "state/Runtime.h"
#include "state/Sound.h"
#include "state/WindowRegistry.h"

namespace quobel {

namespace {
// Prepares the game's shared data, shows the title and turns the first left or right press into
// the next window. Presses on the background, Image1 and Label3 leave at once through titlePress,
// while Image2 first shows its pressed picture and pauses. Both ways set leaving_ before calling
// leave, which keeps later presses from opening another window.
constexpr int kLeft = 1, kRight = 2;
constexpr std::string_view kTitleMusic = "\\LB03MH22.WAV";
constexpr std::string_view kClick = "\\2216S080.WAV";
}  // namespace

TitleWindow::TitleWindow() : Window("", 0, 0, 0, 0) {
    applyFrame(*this, kTitleFrame);
    addControls(*this, titleControls());
}

void TitleWindow::load() {
    centre();
    GAMEDATA.setDefaults();
    // Stored before the first mediaPath call below.
    GAMEDATA.MEDIADIR = Runtime::get().platform().workingDirectory();
    INTERVAL(1);
    // The window may be closed during the pause; without this test it would be shown again
    // afterwards.
    if (closed()) return;
    show();
    SNDPLAY(mediaPath(kTitleMusic), MODE_LOOP);
}

void TitleWindow::mouseDown(int control, int button, int shift) {
    if (control < 0) return Form_MouseDown(button, shift);
    const Control& c = at(control);
    if (c.name == "Image1")
        Image1_MouseDown(button, shift);
    else if (c.name == "Label3")
        Label3_MouseDown(button, shift);
    else if (c.name == "Image2")
        Image2_MouseDown(button, shift);
}

void TitleWindow::Form_MouseDown(int Button, int) { titlePress(Button); }
void TitleWindow::Image1_MouseDown(int Button, int) { titlePress(Button); }
void TitleWindow::Label3_MouseDown(int Button, int) { titlePress(Button); }

void TitleWindow::titlePress(int Button) {
    // Other buttons return before leaving_ is set, so a middle press does not use up the one
    // allowed exit.
    if (leaving_ || (Button != kLeft && Button != kRight)) return;
    leaving_ = true;
    SNDPLAY(mediaPath(kClick), MODE_ONCE);
    leave(Button);
}

void TitleWindow::Image2_MouseDown(int Button, int) {
    const int image2 = find("Image2"), image3 = find("Image3");
    at(image2).picture = at(image3).picture;  // the pressed look stays
    // A press during the pause below finds leaving_ set, so only one window ever opens.
    if (leaving_ || (Button != kLeft && Button != kRight)) return;
    leaving_ = true;
    SNDPLAY(mediaPath(kClick), MODE_ONCE);
    INTERVAL(1);
    // The pause lets other events run, so the window or the whole program may be ending by now.
    if (closed() || Runtime::get().ending()) return;
    leave(Button);
}

void TitleWindow::leave(int Button) {
    hide();
    // Any button but the left counts as right here, so callers must filter the button first.
    if (Button == kLeft)
        Runtime::get().open<SettingsDialog>();
    else
        windowRegistry().openStage(kFirstStage);
}

}  // namespace quobel
