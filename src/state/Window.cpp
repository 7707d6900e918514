// The window model: frame, controls, visibility and unloading.
#include "state/Window.h"

#include "state/Runtime.h"

namespace quobel {

// Controls lie in one flat list and name their container by position, so place, visibility and
// input are worked out by walking that chain up to -1, the window. A press is remembered until its
// release, which decides whether a click follows. The text and value setters call the virtual
// change handlers only when the content differs. Once unload has set closed_, presses, setters and
// show do nothing.
Window::Window(std::string caption_, int outerW, int outerH, int clientW, int clientH)
    : caption(std::move(caption_)),
      outerWidth(outerW),
      outerHeight(outerH),
      clientWidth(clientW),
      clientHeight(clientH) {}

Window::~Window() = default;

void Window::mouseDown(int, int, int) {}
void Window::click(int) {}

void Window::textEdited(int control, const std::string& text) { setText(control, text); }

void Window::valueClicked(int control) {
    const Control& c = at(control);
    if (c.kind == ControlKind::OptionButton)
        setValue(control, 1);
    else if (c.kind == ControlKind::CheckBox)
        setValue(control, c.value ? 0 : 1);
}

void Window::closeBox() { Runtime::get().endProgram(); }

void Window::show() {
    if (closed_ || visible_) return;
    visible_ = true;
    Runtime::get().platform().windowShown(*this);
}

void Window::hide() {
    if (!visible_) return;
    visible_ = false;
    Runtime::get().platform().windowHidden(*this);
}

void Window::unload() {
    if (closed_) return;
    hide();
    closed_ = true;
}

void Window::centre() {
    Runtime& rt = Runtime::get();
    // On a screen 15000 wide, a frame of 9000 starts at 3000; a frame wider than the screen gets a
    // negative edge.
    moveTo((rt.platform().screenWidthTwips() - outerWidth) / 2, (rt.platform().screenHeightTwips() - outerHeight) / 2);
}

void Window::moveTo(int left_, int top_) {
    left = left_;
    top = top_;
    if (!closed_) Runtime::get().platform().windowMoved(*this);
}

int Window::find(std::string_view name, int index) const {
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].name == name && controls[i].index == index) return static_cast<int>(i);
    return -1;
}

int Window::add(Control c) {
    // Growth may move the list, so references from at() may not survive this call; positions do.
    controls.push_back(std::move(c));
    return static_cast<int>(controls.size() - 1);
}

void Window::clientPlace(int control, int& x, int& y) const {
    x = 0;
    y = 0;
    // A control at left 100 in a box at left 500 gives x = 600. The chain must not form a ring, or
    // the walk never ends.
    for (int c = control; c >= 0; c = at(c).container) {
        x += at(c).left;
        y += at(c).top;
    }
}

bool Window::shown(int control) const {
    for (int c = control; c >= 0; c = at(c).container)
        if (!at(c).visible) return false;
    return true;
}

bool Window::takesInput(int control) const {
    for (int c = control; c >= 0; c = at(c).container)
        if (!at(c).visible || !at(c).enabled) return false;
    const ControlKind k = at(control).kind;
    return k != ControlKind::Shape && k != ControlKind::Line;
}

int Window::hitTest(int x, int y) const {
    // Backwards, since later controls lie in front.
    for (int i = static_cast<int>(controls.size()) - 1; i >= 0; --i) {
        if (!takesInput(i)) continue;
        // Inside the control and inside every container (containers clip).
        bool inside = true;
        for (int c = i; c >= 0 && inside; c = at(c).container) {
            int cx, cy;
            clientPlace(c, cx, cy);
            inside = x >= cx && y >= cy && x < cx + at(c).width && y < cy + at(c).height;
        }
        if (inside) return i;
    }
    return -1;
}

void Window::pressAt(int x, int y, int button, int shift) {
    if (closed_) return;
    pressed_ = hitTest(x, y);
    mouseDown(pressed_, button, shift);
}

void Window::releaseAt(int x, int y) {
    if (closed_) return;
    const int target = hitTest(x, y);
    const int was = pressed_;
    // -2 matches no hitTest result, so a release without a press clicks nothing. Press and release
    // both on the bare window give -1 twice and do call click(-1).
    pressed_ = -2;
    if (target == was) click(target);
}

void Window::setText(int control, const std::string& text) {
    if (closed_) return;
    Control& c = at(control);
    // Ends the recursion when a textChanged handler writes the same text back.
    if (c.caption == text) return;
    c.caption = text;
    textChanged(control);
}

void Window::setValue(int control, int value) {
    if (closed_) return;
    Control& c = at(control);
    // The others drop to 0 without valueChanged, even when this one is already 1; only the chosen
    // button reports, and only if its value changes.
    if (c.kind == ControlKind::OptionButton && value == 1) {
        for (auto& other : controls)
            if (&other != &c && other.kind == ControlKind::OptionButton && other.container == c.container)
                other.value = 0;
    }
    if (c.value == value) return;
    c.value = value;
    valueChanged(control);
}

}  // namespace quobel
