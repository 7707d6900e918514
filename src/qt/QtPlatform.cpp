// Qt's side of the platform: nested event loops for pauses, guarded timers, message boxes.
#include "qt/QtPlatform.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <thread>
#if QUOBEL_HAS_XCB
#include <xcb/xcb.h>
#include <QGuiApplication>
#endif

#include "qt/ModelView.h"
#include "qt/SoundPlayer.h"
#include "state/Runtime.h"
#include "state/Timer.h"
#include "state/Window.h"

namespace quobel {

namespace {
constexpr int kTwipsPerPixel = 15;
// How long showing a window waits for the window system to put it on the screen.
constexpr int kShowWaitMs = 300;

#if QUOBEL_HAS_XCB
// Tells an X window manager that the window draws its own frame and may only be moved: no close,
// no minimise, no maximise, no menu. A manager that honours these hints also drops its keys for them.
void askMoveOnly(QWidget& w) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
    if (!atom) return;
    // Flags, functions, decorations, input mode, status.
    enum : uint32_t { kHasFunctions = 1, kHasDecorations = 2, kMove = 4, kNoDecorations = 0 };
    const uint32_t hints[5] = {kHasFunctions | kHasDecorations, kMove, kNoDecorations, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w.winId()), atom->atom, atom->atom, 32, 5,
                        hints);
    std::free(atom);
    xcb_flush(c);
}
#else
void askMoveOnly(QWidget&) {}
#endif

// The yes/no question. Only its buttons answer it: it takes no Escape and ignores close events,
// Enter answers the default, Yes. It draws its own title bar, with no buttons: a window manager's
// frame would bring close and minimise buttons that some managers keep whatever a window asks,
// and on a question they would do nothing, or hide the box the game waits for.
class Question : public QMessageBox {
public:
    Question(const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent) {
        // Setting the modality restores the standard frame, so the frame is set after it.
        setWindowModality(Qt::ApplicationModal);
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setDefaultButton(QMessageBox::Yes);
        const QFontMetrics metrics(titleFont());
        titleHeight_ = metrics.height() + 2 * kTitlePadding;
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            QMargins m = grid->contentsMargins();
            m.setTop(m.top() + titleHeight_);
            grid->setContentsMargins(m);
            // The box sizes itself to its text; a strut keeps it as wide as its title.
            const int room = metrics.horizontalAdvance(title) + 2 * kTitlePadding - m.left() - m.right();
            grid->addItem(new QSpacerItem(std::max(0, room), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
    }

    static QFont titleFont() {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        font.setPointSizeF(std::max(font.pointSizeF(), 11.0));
        return font;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel)) return e->accept();
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
    void showEvent(QShowEvent* e) override {
        askMoveOnly(*this);  // the native window exists now and is not yet on the screen
        QMessageBox::showEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        QMessageBox::paintEvent(e);
        QPainter p(this);
        const QRect bar(0, 0, width(), titleHeight_);
        p.fillRect(bar, palette().color(QPalette::Active, QPalette::Highlight));
        p.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
        p.setFont(titleFont());
        p.drawText(bar.adjusted(kTitlePadding, 0, -kTitlePadding, 0), Qt::AlignCenter, windowTitle());
        p.setPen(palette().color(QPalette::Active, QPalette::Shadow));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The title bar moves the box: through the window manager where there is one.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || e->position().y() >= titleHeight_) return QMessageBox::mousePressEvent(e);
        if (windowHandle() && windowHandle()->startSystemMove()) return;
        dragOffset_ = e->globalPosition().toPoint() - pos();
        dragging_ = true;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (dragging_)
            move(e->globalPosition().toPoint() - dragOffset_);
        else
            QMessageBox::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        dragging_ = false;
        QMessageBox::mouseReleaseEvent(e);
    }

private:
    static constexpr int kTitlePadding = 6;
    int titleHeight_ = 0;
    bool dragging_ = false;
    QPoint dragOffset_;
};
}  // namespace

// Watches the X server's events for a game window destroyed by another client (xkill-like
// tools, a session tearing windows down): Qt does not report it, and the program would run
// on without a window.
class QtPlatform::NativeWatch : public QAbstractNativeEventFilter {
public:
    explicit NativeWatch(QtPlatform& platform) : platform_(platform) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef QUOBEL_HAS_XCB
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY)
            platform_.nativeWindowDestroyed(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
#else
        (void)type;
        (void)message;
#endif
        return false;
    }

private:
    QtPlatform& platform_;
};

QtPlatform::QtPlatform()
    : origin_(std::chrono::steady_clock::now()),
      random_(
          static_cast<std::mt19937::result_type>(std::chrono::high_resolution_clock::now().time_since_epoch().count())),
      sound_(std::make_unique<SoundPlayer>()),
      nativeWatch_(std::make_unique<NativeWatch>(*this)) {
    if (auto* app = QCoreApplication::instance()) app->installNativeEventFilter(nativeWatch_.get());
}

QtPlatform::~QtPlatform() {
    if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(nativeWatch_.get());
    for (auto& [t, qt] : timers_) delete qt;
}

double QtPlatform::now() {
    // Whole seconds of this clock mark the pauses; start it at an arbitrary but fixed origin.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count() + 1000.0;
}

void QtPlatform::processPendingEvents() {
    if (quitting_) return;
    modelsMayHaveChanged();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtPlatform::waitUntil(double deadline, bool processEvents) {
    const double remaining = deadline - now();
    if (remaining <= 0 || quitting_) return;
    if (!processEvents) {
        repaintNow();
        std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
        return;
    }
    // A nested loop that sleeps until the end instant, handling events meanwhile.
    modelsMayHaveChanged();
    QEventLoop loop;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    wake.start(static_cast<int>(std::ceil(remaining * 1000.0)));
    loop.exec();
}

void QtPlatform::timerChanged(Timer& timer) {
    QTimer*& qt = timers_[&timer];
    if (!qt) {
        qt = new QTimer;
        qt->setTimerType(Qt::PreciseTimer);
        Timer* t = &timer;
        QObject::connect(qt, &QTimer::timeout, [this, t] {
            if (!holding_) t->tick();  // a held tick is dropped: the next one comes an interval later
        });
    }
    if (timer.active())
        qt->start(timer.interval());
    else
        qt->stop();
}

void QtPlatform::timerGone(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    // Stopped first so that no tick reaches the vanished Timer; deleted later because this call
    // may come from inside that timer's own tick.
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

// Gives null both for a window that was never shown and for a view that Qt has already deleted.
ModelView* QtPlatform::viewOf(Window& window) const {
    auto it = views_.find(&window);
    return it == views_.end() ? nullptr : it->second.data();
}

void QtPlatform::windowShown(Window& window) {
    QPointer<ModelView>& view = views_[&window];
    if (!view) view = new ModelView(window);
    view->showModel();
    // The window's own pauses begin only once it stands drawn on the screen.
    waitUntilDrawn(*view);
}

void QtPlatform::waitUntilDrawn(ModelView& view) {
    if (quitting_ || holding_ || view.drawnSinceShown()) return;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QPointer<ModelView> watched(&view);
    view.drawn = [&loop] { loop.quit(); };
    holding_ = true;
    limit.start(kShowWaitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    holding_ = false;
    if (watched) watched->drawn = nullptr;
    for (QPointer<ModelView>& lost : std::exchange(lostWhileHolding_, {})) deliverLost(lost);
}

void QtPlatform::nativeWindowDestroyed(quintptr id) {
    for (auto& [w, v] : views_)
        if (v && v->internalWinId() == id) deliverLost(v);
}

void QtPlatform::deliverLost(QPointer<ModelView> view) {
    // Out of the window system's own event handling, and not while input is held back.
    QTimer::singleShot(0, this, [this, view] {
        if (!view) return;
        if (holding_)
            lostWhileHolding_.push_back(view);
        else
            view->windowLost();
    });
}

void QtPlatform::windowHidden(Window& window) {
    if (ModelView* v = viewOf(window)) v->hide();
}

void QtPlatform::windowGone(Window& window) {
    auto it = views_.find(&window);
    if (it == views_.end()) return;
    if (it->second) {
        // The view may be delivering the event that closed its window: let Qt delete it later.
        it->second->detach();
        it->second->hide();
        it->second->deleteLater();
    }
    // The key is an address, so the entry must go: a later window placed at the same address would
    // otherwise find the old view.
    views_.erase(it);
}

void QtPlatform::windowMoved(Window& window) {
    if (ModelView* v = viewOf(window)) v->placeFromModel();
}

void QtPlatform::repaintNow() {
    for (auto& [w, v] : views_)
        if (v && v->isVisible()) v->repaintIfChanged();
}

void QtPlatform::modelsMayHaveChanged() {
    for (auto& [w, v] : views_)
        if (v) v->modelMayHaveChanged();
}

bool QtPlatform::askYesNo(const std::string& text, const std::string& title) {
    Question box(QString::fromStdString(title), QString::fromStdString(text), QApplication::activeWindow());
    return box.exec() == QMessageBox::Yes;
}

// The draw can be 0 but stays below 1, so scaling by n and rounding down gives 0 to n - 1.
double QtPlatform::randomDraw() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

std::string QtPlatform::workingDirectory() { return QDir::currentPath().toStdString(); }

int QtPlatform::screenWidthTwips() {
    QScreen* s = QGuiApplication::primaryScreen();
    // A width of 1920 pixels gives 28800 twips; with no screen present, 1280 pixels are assumed.
    return s ? s->geometry().width() * kTwipsPerPixel : 1280 * kTwipsPerPixel;
}

int QtPlatform::screenHeightTwips() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() * kTwipsPerPixel : 1024 * kTwipsPerPixel;
}

bool QtPlatform::playSound(SoundChannel channel, const std::filesystem::path& file, bool loop) {
    return sound_->play(static_cast<int>(channel), file, loop);
}

void QtPlatform::stopSound(SoundChannel channel) { sound_->stop(static_cast<int>(channel)); }

bool QtPlatform::soundPlaying(SoundChannel channel) { return sound_->playing(static_cast<int>(channel)); }

void QtPlatform::quit() {
    // Set before the loops are told to leave, so that a waitUntil or processPendingEvents called
    // on the way out returns at once.
    quitting_ = true;
    for (auto& [t, qt] : timers_) qt->stop();
    QCoreApplication::exit(0);
}

// Qt turns to a substitute only when the requested family is not installed. Each spelling of a
// name is a separate key, so the full-width and the Latin forms are both listed.
void installFontSubstitutes() {
    const char* fixed[] = {"MS Gothic", "ＭＳ ゴシック", "MS ゴシック"};
    const char* proportional[] = {"ＭＳ Ｐゴシック", "MS PGothic", "MS UI Gothic"};
    for (const char* f : fixed) QFont::insertSubstitution(QString::fromUtf8(f), "Noto Sans Mono CJK JP");
    for (const char* f : proportional) QFont::insertSubstitution(QString::fromUtf8(f), "Noto Sans CJK JP");
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "Noto Serif CJK JP"});
    QFont::insertSubstitutions("MS Serif", {"Liberation Serif", "Noto Serif CJK JP"});
    QFont::insertSubstitutions("Lucida Handwriting", {"URW Chancery L", "Liberation Serif"});
}

}  // namespace quobel
