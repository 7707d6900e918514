// One widget for every window model: paints its controls and turns presses into the
// model's calls. Real Qt widgets stand in for text boxes, buttons, options and check boxes.
#pragma once
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <map>
#include <vector>

#include "state/Window.h"

class QTimer;

namespace quobel {

class ModelView : public QWidget {
public:
    explicit ModelView(Window& model);
    ~ModelView() override;

    void showModel();
    void placeFromModel();
    // Repaints at once when the model has changed since the last paint.
    void refreshNow();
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
    void poll();
    bool changed() const;
    void syncChildren();
    void paintControl(QPainter& p, int i);
    QImage pictureImage(const Picture& pic, int sizePx);

    Window* model_;
    QTimer* poll_;
    std::vector<Control> painted_;
    Color paintedBack_ = 0;
    std::string paintedCaption_;
    std::map<int, QPointer<QWidget>> children_;  // by control position
    QHash<QString, QImage> pictures_;
    QHash<QString, QImage> backgrounds_;
    bool syncing_ = false;
};

}  // namespace quobel
