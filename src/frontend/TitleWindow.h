// The title window: the program's first window; a press opens the settings dialog or stage 1.
#pragma once
#include <cstdint>

#include "state/Window.h"

namespace quobel {

class TitleWindow : public Window {
public:
    TitleWindow();

    void load() override;  // Form_Load

    void Form_MouseDown(int Button, int Shift);
    void Image1_MouseDown(int Button, int Shift);
    void Label3_MouseDown(int Button, int Shift);
    void Image2_MouseDown(int Button, int Shift);  // the start button

    // True once a press has chosen where the game goes; later presses open nothing.
    bool leaving() const { return leaving_; }

protected:
    void mouseDown(int control, int button, int shift) override;

private:
    void titlePress(int Button);
    // Hides the title and opens the settings dialog (left) or stage 1 (right).
    void leave(int Button);

    bool leaving_ = false;
};

}  // namespace quobel
