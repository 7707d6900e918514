// Painting of window models and delivery of presses.
#include "qt/ModelView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QWindow>

#include "qt/art.h"
#include "state/MediaCheck.h"
#include "state/Runtime.h"

namespace quobel {

namespace {
constexpr int kTwipsPerPixel = 15;
constexpr qsizetype kLabelCacheSize = 512;

// The lowest byte is red, the next green, the third blue, so 0x0000FF is pure red.
QColor qcolor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QFont qfont(const Font& f) {
    const QString family = QString::fromStdString(f.family);
    QFont q(family);
    // Points at 96 dpi, the resolution the layout's twips are drawn for, so a text keeps its size
    // against its control on any screen. The CJK font used for the proportional Japanese Gothic
    // sets full-width signs wider, so it is drawn a little smaller.
    const bool proportionalGothic = family.contains(QString::fromUtf8("Ｐ")) || family.contains("PGothic");
    const double scale = proportionalGothic ? 0.88 : 1.0;
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.points * 96.0 / 72.0 * scale))));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // Whole-pixel glyph places: sub-pixel placing leaves an offset in the shared font face that
    // moves large text, drawn as outlines, between the first paint and later ones.
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

// Gives the button numbers that the models compare with, such as 1 and 2 in the title window. 0
// marks a button they do not know, and the mouse events drop it.
int qtButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

// The keys are added as bits, so Shift with Alt gives 1 + 4 = 5.
int qtShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

bool isChildWidget(ControlKind k) {
    return k == ControlKind::TextBox || k == ControlKind::CommandButton || k == ControlKind::OptionButton ||
           k == ControlKind::CheckBox;
}

// The fonts this system has for the layout's families run wider in places than the controls
// were sized for: such a text is condensed to its control, down to half its width.
constexpr int kMinStretch = 50;

QFont condensedToFit(QFont font, const QString& text, int room) {
    int advance = QFontMetrics(font).horizontalAdvance(text);
    for (int stretch = 100; advance > room && advance > 0 && stretch > kMinStretch;) {
        stretch = std::max(kMinStretch, std::min(stretch - 1, stretch * std::max(room, 0) / advance));
        font.setStretch(stretch);
        advance = QFontMetrics(font).horizontalAdvance(text);
    }
    return font;
}

// The width a child widget's style leaves for its text.
int textRoom(const QWidget* w) {
    const QStyle* style = w->style();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        const int frame = e->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        const QMargins m = e->textMargins();
        return e->width() - 2 * frame - 2 * 2 - m.left() - m.right();  // a line edit keeps 2 pixels each side
    }
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b) return w->width();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.rect = b->rect();
    const QStyle::SubElement contents = qobject_cast<const QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                        : qobject_cast<const QCheckBox*>(w)  ? QStyle::SE_CheckBoxContents
                                                                             : QStyle::SE_PushButtonContents;
    return style->subElementRect(contents, &opt, b).width();
}

// Lays the text out in lines of `width`; gives the widest line, the height of the lines and the
// bounds of the ink, in layout coordinates.
void layOut(QTextLayout& layout, qreal width, qreal& widest, qreal& height, QRectF& ink) {
    layout.beginLayout();
    widest = 0;
    height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // The letters' own outlines: a run's bounding rectangle is its line box.
    ink = QRectF();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < places.size(); ++i) {
            const QRectF glyph = run.rawFont().boundingRect(glyphs[i]);
            if (!glyph.isEmpty()) ink |= glyph.translated(places[i]);
        }
    }
}
}  // namespace

// A label's text laid out to stay inside its box: condensed where the font runs wider than the box,
// lifted where its taller lines would push the letters out at the bottom, and made smaller only
// where the letters themselves are taller than the box.
struct ModelView::LabelText {
    QTextLayout layout;
    QPointF origin;

    LabelText(const QString& text, QFont font, const QRect& box, Qt::Alignment align, bool centred) {
        const QRectF room = QRectF(box).adjusted(2, 1, -2, 0);
        QTextOption option(align);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setText(text);
        layout.setTextOption(option);
        for (;;) {
            qreal widest = 0, height = 0;
            QRectF ink;
            for (int stretch = 100;;) {
                font.setStretch(stretch);
                layout.setFont(font);
                layOut(layout, room.width(), widest, height, ink);
                const bool inside = ink.isNull() || (room.left() + ink.left() >= box.left() &&
                                                     room.left() + ink.right() <= box.x() + box.width());
                if ((widest <= room.width() && inside) || stretch <= kMinStretch) break;
                stretch =
                    std::max(kMinStretch, std::min(stretch - 1, static_cast<int>(stretch * room.width() / widest)));
            }
            // A whole-pixel top that keeps the ink between the box's top and bottom edges.
            const qreal natural = std::round(centred ? room.top() + (room.height() - height) / 2 : room.top());
            const qreal lowest = ink.isNull() ? natural : std::ceil(box.y() - ink.top());
            const qreal highest = ink.isNull() ? natural : std::floor(box.y() + box.height() - ink.bottom());
            if (lowest <= highest || font.pixelSize() <= 1) {
                origin = QPointF(room.left(), std::clamp(natural, lowest, std::max(lowest, highest)));
                return;
            }
            font.setPixelSize(font.pixelSize() - 1);
        }
    }
};

int ModelView::px(int twips) { return static_cast<int>(std::floor(twips / static_cast<double>(kTwipsPerPixel))); }

ModelView::ModelView(Window& model) : QWidget(nullptr, Qt::Tool), model_(&model) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString::fromStdString(model.caption));  // the frame shows it from the start
    setFixedSize(px(model.clientWidth), px(model.clientHeight));
    if (!model.closeBoxShown)
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    else
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (!model.icon.empty()) {
        QImage icon = art::picture(model.icon.name, model.icon.stage, 32);
        if (!icon.isNull()) setWindowIcon(QPixmap::fromImage(icon));
    }
}

ModelView::~ModelView() = default;

void ModelView::detach() { model_ = nullptr; }

void ModelView::showModel() {
    if (!model_) return;
    placeFromModel();
    syncChildren();
    drawnSinceShown_ = false;
    show();
    raise();
    activateWindow();
}

void ModelView::placeFromModel() {
    if (!model_) return;
    move(px(model_->left), px(model_->top));
}

bool ModelView::changed() const {
    return model_ &&
           (model_->controls != painted_ || model_->backColor != paintedBack_ ||
            model_->backgroundFile != paintedBackgroundFile_ || model_->backgroundArt != paintedBackgroundArt_);
}

void ModelView::modelMayHaveChanged() {
    if (!model_) return;
    syncChildren();
    if (changed()) update();
}

void ModelView::repaintIfChanged() {
    if (!model_) return;
    syncChildren();
    if (changed()) repaint();
}

void ModelView::refreshNow() {
    if (!model_) return;
    syncChildren();
    // repaint() paints before it returns, unlike update(). QtPlatform::waitUntil needs that when
    // it is about to put the thread to sleep.
    repaint();
}

// The result is in widget pixels with the containers' offsets included. A size below 15 twips
// would come out as 0 pixels and vanish, so each side is at least 1.
QRect ModelView::rectOf(int control) const {
    int x, y;
    model_->clientPlace(control, x, y);
    const Control& c = model_->at(control);
    return QRect(px(x), px(y), std::max(1, px(c.width)), std::max(1, px(c.height)));
}

QImage ModelView::pictureImage(const Picture& pic, int sizePx) {
    // The size is part of the key, so one picture drawn at 32 and at 48 pixels has two entries. A
    // null image is stored too, which keeps a failing picture from being tried at each paint.
    const QString key = QString("%1/%2/%3").arg(QString::fromStdString(pic.name)).arg(pic.stage).arg(sizePx);
    auto it = pictures_.find(key);
    if (it != pictures_.end()) return *it;
    QImage img = art::picture(pic.name, pic.stage, sizePx);
    pictures_.insert(key, img);
    return img;
}

const ModelView::LabelText& ModelView::labelText(const Control& c, const QRect& r) {
    const QFont font = qfont(c.font);
    const QString key = QString::fromStdString(c.caption) + QChar(0x1f) + font.key() +
                        QString::asprintf("|%d,%d,%d,%d|%d%d", r.x(), r.y(), r.width(), r.height(),
                                          static_cast<int>(c.align), c.border ? 1 : 0);
    auto it = labels_.find(key);
    if (it != labels_.end()) return **it;
    if (labels_.size() > kLabelCacheSize) labels_.clear();  // a clock writes a new text every second
    const Qt::Alignment align = c.align == Align::Centre  ? Qt::AlignHCenter
                                : c.align == Align::Right ? Qt::AlignRight
                                                          : Qt::AlignLeft;
    // Bordered readouts centre their text; other labels start at the top, as they wrap.
    auto text = std::make_shared<LabelText>(QString::fromStdString(c.caption), font, r, align, c.border);
    return **labels_.insert(key, std::move(text));
}

void ModelView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!model_) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    p.fillRect(rect(), qcolor(model_->backColor));
    if (!model_->backgroundArt.empty()) {
        auto it = backgrounds_.find("art");
        if (it == backgrounds_.end()) it = backgrounds_.insert("art", art::stage4Background());
        p.drawImage(0, 0, *it);
    }
    if (!model_->backgroundFile.empty()) {
        const QString path = QString::fromStdString(model_->backgroundFile);
        auto it = backgrounds_.find(path);
        if (it == backgrounds_.end()) {
            // Checked before Qt decodes it; a refused or unreadable file leaves the plain background.
            const auto bytes = readCheckedBitmap(model_->backgroundFile);
            it = backgrounds_.insert(path, bytes ? QImage::fromData(*bytes, "BMP") : QImage());
        }
        if (!it->isNull()) p.drawImage(0, 0, *it);  // unscaled, from the top-left corner
    }
    for (int i = 0; i < static_cast<int>(model_->controls.size()); ++i) {
        if (!model_->shown(i) || isChildWidget(model_->at(i).kind)) continue;
        p.save();
        // Containers clip what they hold.
        for (int c = model_->at(i).container; c >= 0; c = model_->at(c).container)
            p.setClipRect(rectOf(c), Qt::IntersectClip);
        paintControl(p, i);
        p.restore();
    }
    painted_ = model_->controls;
    paintedBack_ = model_->backColor;
    paintedBackgroundFile_ = model_->backgroundFile;
    paintedBackgroundArt_ = model_->backgroundArt;
    // Only a paint of the exposed window reaches the screen (a grab paints elsewhere).
    if (windowHandle() && windowHandle()->isExposed() && !drawnSinceShown_) {
        drawnSinceShown_ = true;
        if (drawn) drawn();
    }
}

void ModelView::paintControl(QPainter& p, int i) {
    const Control& c = model_->at(i);
    const QRect r = rectOf(i);
    const qreal dpr = devicePixelRatioF();
    switch (c.kind) {
        case ControlKind::PictureBox:
        case ControlKind::Frame: p.fillRect(r, qcolor(c.backColor)); [[fallthrough]];
        case ControlKind::Image: {
            if (!c.picture.empty()) {
                // Stretched pictures fill the control; others keep their 32-pixel art size.
                const QRect target = c.stretch ? r : QRect(r.topLeft(), QSize(32, 32));
                const int size = static_cast<int>(std::ceil(std::max(target.width(), target.height()) * dpr));
                QImage img = pictureImage(c.picture, size);
                if (!img.isNull()) {
                    p.setRenderHint(QPainter::SmoothPixmapTransform);
                    p.drawImage(target, img);
                }
            }
            if (c.border) {
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
            break;
        }
        case ControlKind::Label: {
            if (c.opaque) p.fillRect(r, qcolor(c.backColor));
            if (c.border) {
                p.setPen(QPen(Qt::black, 1));
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
            if (c.caption.empty()) break;
            p.setPen(qcolor(c.foreColor));
            const LabelText& text = labelText(c, r);
            text.layout.draw(&p, text.origin);
            break;
        }
        case ControlKind::Shape: {
            p.setRenderHint(QPainter::Antialiasing);
            const int w = std::max(1, c.borderWidth);
            QRectF box = QRectF(r).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0);
            if (c.shape == ShapeType::Circle) {
                const qreal d = std::min(box.width(), box.height());
                box = QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
            }
            p.setPen(QPen(qcolor(c.borderColor), w));
            p.setBrush(c.filled ? QBrush(qcolor(c.fillColor)) : QBrush(Qt::NoBrush));
            switch (c.shape) {
                case ShapeType::Rectangle: p.drawRect(box); break;
                case ShapeType::RoundedRectangle: p.drawRoundedRect(box, 12, 12); break;
                case ShapeType::Oval:
                case ShapeType::Circle: p.drawEllipse(box); break;
            }
            break;
        }
        case ControlKind::Line: {
            int x0, y0;
            model_->clientPlace(i, x0, y0);
            int ox = x0 - c.left, oy = y0 - c.top;  // the container's origin
            QPen pen(qcolor(c.borderColor), std::max(1, c.borderWidth));
            if (c.dotted) pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            p.drawLine(px(ox + c.left), px(oy + c.top), px(ox + c.x2), px(oy + c.y2));
            break;
        }
        default: break;
    }
}

void ModelView::syncChildren() {
    if (!model_ || syncing_) return;
    syncing_ = true;
    const QString caption = QString::fromStdString(model_->caption);
    if (windowTitle() != caption) setWindowTitle(caption);
    for (int i = 0; i < static_cast<int>(model_->controls.size()) && model_; ++i) {
        const Control& c = model_->at(i);
        if (!isChildWidget(c.kind)) continue;
        Child& child = children_[i];
        const bool shown = model_->shown(i);
        const QRect place = rectOf(i);
        if (!child.widget)
            child.widget = makeChild(i, c.kind);
        else if (child.synced == c && child.shown == shown && child.place == place && shows(child.widget, c))
            continue;
        if (!child.widget) continue;
        child.synced = c;
        child.shown = shown;
        child.place = place;
        syncChild(i, child);
    }
    // Only a request moves the focus, so a click elsewhere keeps it until the game asks again.
    if (model_ && model_->focusMoves != focusMoves_) {
        focusMoves_ = model_->focusMoves;
        auto it = children_.find(model_->focus);
        if (it != children_.end() && it->second.widget) {
            it->second.widget->setFocus(Qt::OtherFocusReason);
            if (auto* e = qobject_cast<QLineEdit*>(it->second.widget.data())) e->selectAll();
        }
    }
    syncing_ = false;
}

QWidget* ModelView::makeChild(int i, ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox: {
            auto* e = new QLineEdit(this);
            connect(e, &QLineEdit::textEdited, this, [this, i](const QString& t) {
                if (!model_) return;
                const std::string text = t.toStdString();
                Runtime::get().dispatch([&] { model_->textEdited(i, text); });
                syncChildren();
            });
            return e;
        }
        case ControlKind::CommandButton: {
            auto* b = new QPushButton(this);
            connect(b, &QPushButton::clicked, this, [this, i] {
                if (model_) Runtime::get().dispatch([&] { model_->click(i); });
            });
            return b;
        }
        case ControlKind::OptionButton: {
            auto* b = new QRadioButton(this);
            b->setAutoExclusive(false);  // the model keeps one option per frame
            connect(b, &QRadioButton::clicked, this, [this, i] {
                if (model_) Runtime::get().dispatch([&] { model_->valueClicked(i); });
                syncChildren();
            });
            return b;
        }
        case ControlKind::CheckBox: {
            auto* b = new QCheckBox(this);
            connect(b, &QCheckBox::clicked, this, [this, i] {
                if (model_) Runtime::get().dispatch([&] { model_->valueClicked(i); });
                syncChildren();
            });
            return b;
        }
        default: return nullptr;
    }
}

// Whether the widget shows its control's text or value. Typing and clicks change a widget before
// the game sees them, and the game may put the control back within the same event (a refused
// time limit becomes "3" again), so what the view last gave the widget is not what it shows.
bool ModelView::shows(const QWidget* w, const Control& c) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text() == QString::fromStdString(c.caption);
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
        return b->isChecked() == (c.value != 0);
    return true;
}

void ModelView::syncChild(int i, const Child& child) {
    const Control& c = model_->at(i);
    QWidget* w = child.widget;
    w->setObjectName(QString::fromStdString(c.name));
    w->setGeometry(child.place);
    w->setVisible(child.shown);
    w->setEnabled(c.enabled);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, qcolor(c.backColor));
    pal.setColor(QPalette::Button, qcolor(c.backColor));
    pal.setColor(QPalette::WindowText, qcolor(c.foreColor));
    pal.setColor(QPalette::ButtonText, qcolor(c.foreColor));
    // Option and check indicators are drawn on Base: keep them white to stay visible.
    const bool indicator = c.kind == ControlKind::OptionButton || c.kind == ControlKind::CheckBox;
    pal.setColor(QPalette::Base, indicator ? QColor(Qt::white) : qcolor(c.backColor));
    pal.setColor(QPalette::Text, indicator ? QColor(Qt::black) : qcolor(c.foreColor));
    w->setPalette(pal);
    w->setAutoFillBackground(c.kind != ControlKind::TextBox || c.opaque);
    const QString caption = QString::fromStdString(c.caption);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != caption) e->setText(caption);
        e->setAlignment(c.align == Align::Centre ? Qt::AlignCenter : Qt::AlignLeft);
        e->setFrame(c.border);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        b->setText(caption);
    } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
        rb->setText(caption);
        rb->setChecked(c.value != 0);
    } else if (auto* cb = qobject_cast<QCheckBox*>(w)) {
        cb->setText(caption);
        cb->setChecked(c.value != 0);
    }
    w->setFont(condensedToFit(qfont(c.font), caption, textRoom(w)));
}

void ModelView::mousePressEvent(QMouseEvent* e) {
    const int button = qtButton(e->button());
    if (!model_ || button == 0) return;
    const int x = static_cast<int>(e->position().x() * kTwipsPerPixel);
    const int y = static_cast<int>(e->position().y() * kTwipsPerPixel);
    const int shift = qtShift(e->modifiers());
    Runtime::get().dispatch([&] {
        if (model_) model_->pressAt(x, y, button, shift);
    });
}

void ModelView::mouseReleaseEvent(QMouseEvent* e) {
    if (!model_ || qtButton(e->button()) == 0) return;
    const int x = static_cast<int>(e->position().x() * kTwipsPerPixel);
    const int y = static_cast<int>(e->position().y() * kTwipsPerPixel);
    Runtime::get().dispatch([&] {
        if (model_) model_->releaseAt(x, y);
    });
}

void ModelView::windowLost() {
    if (!model_ || model_->closed() || !model_->visible()) return;
    Runtime::get().dispatch([&] {
        if (model_) model_->closeBox();
    });
}

void ModelView::closeEvent(QCloseEvent* e) {
    // The model decides; the widget goes when its window is unloaded.
    e->ignore();
    if (model_)
        Runtime::get().dispatch([&] {
            if (model_) model_->closeBox();
        });
}

}  // namespace quobel
