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
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <thread>
#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define QUOBEL_HAS_XCB 1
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

// The yes/no question. Only its buttons answer it: it has no close box and takes no Escape, so
// closing a frame can never stand for an answer; Enter answers the default, Yes.
class Question : public QMessageBox {
public:
    Question(const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent) {
        // Setting the modality restores the standard frame buttons, so the frame is set after it.
        setWindowModality(Qt::ApplicationModal);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setDefaultButton(QMessageBox::Yes);
        // The box sizes itself to its text; a strut keeps it as wide as its title needs.
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addItem(new QSpacerItem(titleWidth(title), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel)) return e->accept();
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override { e->ignore(); }

private:
    // The title in a bold title-bar font, beside an icon and three frame buttons.
    int titleWidth(const QString& title) const {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        font.setPointSizeF(std::max(font.pointSizeF(), 11.0));
        const int square = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        return QFontMetrics(font).horizontalAdvance(title) + 5 * square;
    }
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
      random_(static_cast<std::mt19937::result_type>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())),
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
    if (timer.active()) qt->start(timer.interval());
    else qt->stop();
}

void QtPlatform::timerGone(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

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
        if (holding_) lostWhileHolding_.push_back(view);
        else view->windowLost();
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

double QtPlatform::randomDraw() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

std::string QtPlatform::workingDirectory() { return QDir::currentPath().toStdString(); }

int QtPlatform::screenWidthTwips() {
    QScreen* s = QGuiApplication::primaryScreen();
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
    quitting_ = true;
    for (auto& [t, qt] : timers_) qt->stop();
    QCoreApplication::exit(0);
}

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
