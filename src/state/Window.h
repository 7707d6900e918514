// A window as plain data: its frame and its controls, which the game writes and the view
// paints. Places and sizes are twips; colours are &H00BBGGRR numbers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quobel {

using Color = uint32_t;  // &H00BBGGRR: red in the low byte
namespace colors {
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kRed = 0x0000FF;
inline constexpr Color kYellow = 0x00FFFF;
inline constexpr Color kGrey = 0xC0C0C0;
inline constexpr Color kBlue = 0xFF0000;
inline constexpr Color kCyan = 0xFFFF00;
inline constexpr Color kWindowText = 0x000000;
}  // namespace colors

enum class ControlKind : uint8_t {
    Image,       // shows a picture; takes presses
    PictureBox,  // coloured box, may hold other controls and a picture
    Label,
    Shape,  // rectangle, rounded rectangle, oval, circle; no input
    Line,   // no input
    OptionButton,
    CheckBox,
    TextBox,
    CommandButton,
    Frame,  // holds option buttons
};

enum class ShapeType : uint8_t { Rectangle, RoundedRectangle, Oval, Circle };
enum class Align : uint8_t { Left, Centre, Right };

// A picture: the name of the art (its source control's name, arrays with the index appended:
// "KING10", "KOMA3", "QUBL1") as the given stage window draws it (0 = front end). Empty = none.
struct Picture {
    std::string name;
    int stage = 0;
    bool empty() const { return name.empty(); }
    bool operator==(const Picture&) const = default;
};

struct Font {
    std::string family = "Times New Roman";
    double points = 9.75;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

struct Control {
    std::string name;
    int16_t index = -1;  // index within its control array, -1 for a single control
    ControlKind kind = ControlKind::Image;
    int container = -1;  // position of the holding picture box / frame in Window::controls, -1 = window
    int left = 0, top = 0, width = 0, height = 0;  // in the container
    bool visible = true;
    bool enabled = true;

    // Image, PictureBox
    Picture picture;
    bool stretch = false;
    bool border = false;  // single-line border

    // Colours. A label is transparent unless opaque is set.
    Color backColor = colors::kWhite;
    Color foreColor = colors::kBlack;
    bool opaque = false;

    // Label, buttons, option buttons, check boxes, text boxes
    std::string caption;
    Font font;
    Align align = Align::Left;

    // Shape and Line
    ShapeType shape = ShapeType::Rectangle;
    Color borderColor = colors::kBlack;
    int borderWidth = 1;
    bool filled = false;
    Color fillColor = colors::kWhite;
    bool dotted = false;
    int x2 = 0, y2 = 0;  // a line runs from (left, top) to (x2, y2)

    // Option button / check box value (0 or 1)
    int value = 0;

    bool operator==(const Control&) const = default;
};

class Window {
public:
    Window(std::string caption, int outerWidth, int outerHeight, int clientWidth, int clientHeight);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The load handler: run once by Runtime::open.
    virtual void load() {}

    // Input from the view, already inside Runtime::dispatch. `control` is a position in controls.
    virtual void mouseDown(int control, int button, int shift);
    virtual void click(int control);
    virtual void textEdited(int control, const std::string& text);
    virtual void valueClicked(int control);  // an option button or check box was clicked
    // The close box: by default the program ends, as no window is left to play in.
    virtual void closeBox();

    void show();
    void hide();
    // Marks the window gone: it draws, plays and pauses no more, and the object is
    // destroyed once the outermost handler has returned.
    void unload();
    bool closed() const { return closed_; }
    bool visible() const { return visible_; }

    // Centres the window's outer frame on the screen, in twips.
    void centre();
    // Sets the left and top edges and moves the shown window at once.
    void moveTo(int left, int top);

    // The model that the view paints.
    std::string caption;
    int left = 0, top = 0;
    int outerWidth, outerHeight;    // the frame, title bar included
    int clientWidth, clientHeight;  // what the view shows
    Color backColor = colors::kWhite;
    std::string backgroundFile;  // a bitmap drawn unscaled from the top-left corner, or ""
    Picture backgroundArt;       // a background drawn by the art, or none
    Picture icon;
    bool closeBoxShown = true;
    int focus = -1;                 // control with the keyboard focus
    unsigned focusMoves = 0;        // counts moveFocus calls: a repeated request moves it again
    std::vector<Control> controls;  // back to front

    Control& at(int position) { return controls.at(static_cast<size_t>(position)); }
    const Control& at(int position) const { return controls.at(static_cast<size_t>(position)); }
    // Position of a control by name and array index, or -1.
    int find(std::string_view name, int index = -1) const;
    int add(Control c);

    // A control's place in client coordinates, and whether it and its containers are shown
    // and enabled.
    void clientPlace(int control, int& x, int& y) const;
    bool shown(int control) const;
    bool takesInput(int control) const;
    // The topmost control under a client point that takes presses; -1 for the window itself.
    // Shapes and lines take none, nor hidden or disabled controls: the press reaches what
    // lies beneath.
    int hitTest(int x, int y) const;

    // A press and its release, as the view delivers them (each inside Runtime::dispatch):
    // mouseDown on the control under the press, click when the release is on the same one.
    void pressAt(int x, int y, int button, int shift);
    void releaseAt(int x, int y);

    // Gives a control the keyboard focus; a text box gets it with its text selected, ready to be
    // typed over.
    void moveFocus(int control) {
        focus = control;
        ++focusMoves;
    }

    // Sets a text box's text and raises its change, as typing would.
    void setText(int control, const std::string& text);
    // Selects an option button (deselecting the others in its container) or sets a check box,
    // raising its click when the value changes, as a click would.
    void setValue(int control, int value);

protected:
    virtual void textChanged(int /*control*/) {}
    virtual void valueChanged(int /*control*/) {}

private:
    bool visible_ = false;
    bool closed_ = false;
    int pressed_ = -2;
};

}  // namespace quobel
