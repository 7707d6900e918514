// One widget for every window model: paints its controls and turns presses into the
// model's calls. Real Qt widgets stand in for text boxes, buttons, options and check boxes.
#pragma once
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "state/Window.h"

namespace quobel {

class ModelView : public QWidget {
public:
    explicit ModelView(Window& model);
    ~ModelView() override;

    void showModel();
    void placeFromModel();
    // Game code may have written the model: where it differs from what was painted, the view
    // asks for a repaint, drawn in the next frame.
    void modelMayHaveChanged();
    // Repaints at once, without processing input, where the model differs from what was painted.
    void repaintIfChanged();
    // Repaints at once.
    void refreshNow();
    bool changed() const;
    // Painted on the screen since it was last shown; `drawn` runs after each such paint.
    bool drawnSinceShown() const { return drawnSinceShown_; }
    std::function<void()> drawn;
    // The native window was destroyed by someone else: the model hears its close box, as no
    // window would be left to play in.
    void windowLost();
    // The model is going away: draw and deliver nothing more.
    void detach();
    Window* model() const { return model_; }

    // Conversion from twips to this widget's logical pixels.
    static int px(int twips);
    QRect rectOf(int control) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    struct Child {
        QPointer<QWidget> widget;
        Control synced;  // the control, its visibility and place as the widget last took them
        bool shown = false;
        QRect place;
    };
    // Caption and child widgets after the model; a child is touched only when its control changed
    // or the widget no longer shows it.
    void syncChildren();
    QWidget* makeChild(int i, ControlKind kind);
    void syncChild(int i, const Child& child);
    static bool shows(const QWidget* w, const Control& c);
    void paintControl(QPainter& p, int i);
    struct LabelText;
    const LabelText& labelText(const Control& c, const QRect& r);
    QImage pictureImage(const Picture& pic, int sizePx);

    Window* model_;
    std::vector<Control> painted_;
    Color paintedBack_ = 0;
    std::string paintedBackgroundFile_;
    Picture paintedBackgroundArt_;
    bool drawnSinceShown_ = false;
    unsigned focusMoves_ = 0;        // the model's focus requests carried out
    std::map<int, Child> children_;  // by control position
    QHash<QString, QImage> pictures_;
    QHash<QString, QImage> backgrounds_;
    QHash<QString, std::shared_ptr<LabelText>> labels_;
    bool syncing_ = false;
};

}  // namespace quobel
