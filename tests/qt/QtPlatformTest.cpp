// The Qt platform and views on the offscreen platform: drawing a model, delivering presses,
// answering a question, timers and pauses.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#include <QAbstractEventDispatcher>
#endif

#include "QtFixture.h"
#include "app/GameWindows.h"
#include "engine/StageWindow.h"
#include "qt/ModelView.h"
#include "qt/QtPlatform.h"
#include "state/GameData.h"
#include "state/Pause.h"
#include "state/Runtime.h"

namespace quobel {
namespace {

// A stage window that records the presses that reach it, and plays nothing.
struct Recording : StageWindow {
    // Timer1 is off so that its handler cannot change the model while a test compares it with the
    // screen.
    Recording() : StageWindow(1) { Timer1.setEnabled(false); }
    std::vector<std::pair<int, int>> cells, emblems;
    // Nothing is passed on to StageWindow, so a press changes no game state. A negative control
    // has no entry to look up and is dropped before at() is called.
    void mouseDown(int control, int button, int) override {
        if (control < 0) return;
        const Control& c = at(control);
        if (c.name == "Image1")
            cells.push_back({c.index, button});
        else if (c.name == "Image2")
            emblems.push_back({c.index, button});
    }
};

class QtTest : public QtFixture {};

// User and system time of the whole process, all threads together, in seconds: 1 s and 250000 µs
// give 1.25. A difference of two calls measures the work done between them, since sleeping adds
// nothing.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

TEST_F(QtTest, WindowShowsItsModelAndPressesReachTheHandlers) {
    platform.skipPauses = true;
    Recording& w = *Runtime::get().open<Recording>();
    ModelView* view = platform.viewOf(w);
    ASSERT_NE(view, nullptr);
    // Cells and emblem boxes are enabled by hand, because a disabled control takes no press.
    for (int i = 0; i < w.BAN.cellCount(); ++i) w.at(w.cellControl(i)).enabled = true;
    for (int s = 1; s <= 8; ++s) w.at(w.emblemImage(s)).enabled = true;
    view->refreshNow();
    // A cell is 480 twips wide, so 480 * 2 + 240 = 1200 and 480 * 5 + 240 = 2640 is the centre of
    // column 2, row 5, counted from 0.
    QImage shot = view->grab().toImage();
    // An empty cell shows the green field; the emblem boxes are grey.
    EXPECT_EQ(QColor(shot.pixel(ModelView::px(480 * 2 + 240), ModelView::px(480 * 5 + 240))), QColor(0, 255, 0));
    EXPECT_EQ(QColor(shot.pixel(ModelView::px(7560 + 20), ModelView::px(4320 + 20))), QColor(0xC0, 0xC0, 0xC0));

    const QRect cell = view->rectOf(w.cellControl(175));
    // The handler gets button 2 for the right button and 1 for the left, as the recorded pairs
    // show.
    QTest::mouseClick(view, Qt::RightButton, {}, cell.center());
    const QRect emblem = view->rectOf(w.emblemImage(3));
    QTest::mouseClick(view, Qt::LeftButton, {}, emblem.center());
    ASSERT_EQ(w.cells.size(), 1u);
    EXPECT_EQ(w.cells[0], std::make_pair(175, 2));
    ASSERT_EQ(w.emblems.size(), 1u);
    EXPECT_EQ(w.emblems[0], std::make_pair(3, 1));

    // A disabled cell takes no press.
    w.at(w.cellControl(100)).enabled = false;
    // The view is not refreshed after the change above, so the press has to be judged by the model
    // as it stands now.
    QTest::mouseClick(view, Qt::LeftButton, {}, view->rectOf(w.cellControl(100)).center());
    EXPECT_EQ(w.cells.size(), 1u);
}

TEST_F(QtTest, QuestionIsAnsweredThroughTheMessageBox) {
    // askYesNo blocks until the box is answered, so the answer must come from a timer that fires
    // inside the box's own event loop.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [] {
        // A tick may come before the box is up; the cast then gives null and the next tick tries
        // again.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(box->text(), QString::fromUtf8("もう一度挑戦しますか？"));
            box->button(QMessageBox::No)->click();
        }
    });
    answer.start();
    EXPECT_FALSE(platform.askYesNo("もう一度挑戦しますか？", "GAME OVER"));
}

// Whether a column of the image holds only `colour` from row `top` to row `bottom`.
bool plainColumn(const QImage& img, int x, int top, int bottom, QRgb colour) {
    // Row `top` is included and `bottom` is not; an empty range counts as plain.
    for (int y = top; y < bottom; ++y)
        if (img.pixel(x, y) != colour) return false;
    return true;
}

// The question box: closes only by Yes or No, Enter answers Yes; it asks the window manager for
// no frame and no function but moving, and draws its own title bar, with no buttons, in which the
// title shows in full and by which the box moves.
TEST_F(QtTest, QuestionIsAnsweredOnlyByYesOrNo) {
    for (const char* title : {"QUOBEL-ZONE", "ＧＡＭＥクリア！", "GAMEOVER", "GAME終了"}) {
        SCOPED_TRACE(title);
        bool checked = false;
        QTimer poke;
        poke.setInterval(10);
        QObject::connect(&poke, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // `checked` is set before the first event is sent, so a tick that fires during the
            // checks returns at once. The test reads it again after the box closes, to prove that
            // the checks ran.
            if (!box || checked) return;
            checked = true;
            // A message box with a single No button normally takes Escape or a close as No, so
            // both are tried and the box must still be up after each.
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_TRUE(box->isVisible()) << "Escape answered";
            box->close();
            EXPECT_TRUE(box->isVisible()) << "the close event answered";

            const Qt::WindowFlags flags = box->windowFlags();
            // The mask separates the window type from the hint bits, which are tested one by one
            // below.
            EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
            EXPECT_TRUE(flags & Qt::FramelessWindowHint);
            for (Qt::WindowType button :
                 {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                  Qt::WindowCloseButtonHint, Qt::WindowContextHelpButtonHint})
                EXPECT_FALSE(flags & button) << std::hex << button;

            // The bar: the highlight colour, the title inside it with room to spare at both ends.
            const QImage shot = box->grab().toImage();
            const QRgb bar = box->palette().color(QPalette::Active, QPalette::Highlight).rgb();
            // Counting starts one pixel in from the edge and stops at the first row of another
            // colour. barHeight is therefore the row just below the bar, and serves as the
            // excluded `bottom` of plainColumn.
            int barHeight = 1;
            while (barHeight < shot.height() && shot.pixel(2, barHeight) == bar) ++barHeight;
            EXPECT_GE(barHeight, QFontMetrics(box->font()).height()) << "a title bar";
            int inked = 0;
            // Adds one for each column in which some pixel differs from the bar, that is, where
            // part of the title is drawn.
            for (int x = 1; x < shot.width() - 1; ++x) inked += !plainColumn(shot, x, 1, barHeight, bar);
            EXPECT_GT(inked, 0) << "the title is drawn";
            // The three columns inside each edge must be bare. In a box 300 wide these are 1 to 3
            // and 296 to 298; a title too long for the bar would put ink there.
            for (int x : {1, 2, 3, shot.width() - 4, shot.width() - 3, shot.width() - 2})
                EXPECT_TRUE(plainColumn(shot, x, 1, barHeight, bar)) << "the title reaches column " << x;

            const QPoint before = box->pos();
            const QPoint grip(box->width() / 2, barHeight / 2);
            QTest::mousePress(box, Qt::LeftButton, {}, grip);
            // The move is built by hand so that it reports the left button as held. Its local and
            // global positions both lie (30, 20) from the grip, and the box must move by exactly
            // that much.
            QMouseEvent drag(QEvent::MouseMove, QPointF(grip + QPoint(30, 20)),
                             box->mapToGlobal(QPointF(grip + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(box, &drag);
            QTest::mouseRelease(box, Qt::LeftButton, {}, grip + QPoint(30, 20));
            EXPECT_EQ(box->pos(), before + QPoint(30, 20));
            // This ends the box and gives the Yes that askYesNo returns. Later ticks do nothing
            // once `checked` is set, so without this key the call would not return.
            QTest::keyClick(box, Qt::Key_Return);
        });
        poke.start();
        EXPECT_TRUE(platform.askYesNo("次に進みますか？", title));
        EXPECT_TRUE(checked);
    }
}

TEST_F(QtTest, StageWindowIsOnScreenBeforeItsFirstHardPause) {
    platform.skipPauses = true;
    QImage onScreen;
    QString caption;
    bool seen = false;
    // The hook must be in place before open(), because the pause it waits for comes while the
    // window is still being opened. It looks at the first pause that finds a window and ignores
    // later ones.
    platform.onHardPause = [&] {
        if (seen || Runtime::get().windows().empty()) return;
        seen = true;
        if (ModelView* v = platform.viewOf(*Runtime::get().windows().back())) {
            caption = v->windowHandle() ? v->windowHandle()->title() : QString();
            // Grabbing from the screen shows what has already been painted. view->grab() would
            // paint the widget afresh and hide a missing draw.
            onScreen = v->screen()->grabWindow(v->winId()).toImage();
        }
    };
    auto& w = *Runtime::get().open<StageWindow>(1);
    ASSERT_TRUE(seen);
    EXPECT_EQ(caption.toStdString(), w.caption);
    ASSERT_FALSE(onScreen.isNull());
    auto pixel = [&](int xTwips, int yTwips) {
        return QColor(onScreen.pixel(ModelView::px(xTwips), ModelView::px(yTwips)));
    };
    EXPECT_EQ(pixel(480 * 2 + 240, 480 * 5 + 240), QColor(0, 255, 0));  // the green board
    EXPECT_EQ(pixel(9500, 3000), QColor(0, 0, 0xC0));                   // the dark-blue panel
}

TEST_F(QtTest, ModelChangesAreDrawnInTheNextFrameAndBeforeAHardPause) {
    platform.skipPauses = true;
    Recording& w = *Runtime::get().open<Recording>();
    ModelView* v = platform.viewOf(w);
    ASSERT_NE(v, nullptr);
    const int box = w.emblemBox(3);
    auto onScreen = [&] {
        // Reads one pixel in from the box's top-left corner, from the screen and not from a fresh
        // paint.
        const QImage img = v->screen()->grabWindow(v->winId()).toImage();
        return QColor(img.pixel(v->rectOf(box).topLeft() + QPoint(1, 1)));
    };
    // The first showing is finished before the colour changes, so that red on the screen can come
    // only from the dispatch below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    QCoreApplication::processEvents();
    Runtime::get().dispatch([&] { w.at(box).backColor = colors::kRed; });
    QCoreApplication::processEvents();
    EXPECT_EQ(onScreen(), QColor(Qt::red));

    QColor atPause;
    // The hook runs before the platform's own wait is entered, and no events are processed between
    // the colour change and the pause. Yellow must therefore be drawn on the way into the pause.
    platform.onHardPause = [&] { atPause = onScreen(); };
    Runtime::get().dispatch([&] {
        w.at(box).backColor = colors::kYellow;
        INTERVAL2(2);
    });
    EXPECT_EQ(atPause, QColor(Qt::yellow));
}

#if __has_include(<xcb/xcb.h>)
// The X server's word that another client destroyed a window, as the platform's filter sees it.
void destroyedByAnotherClient(ModelView& v) {
    xcb_destroy_notify_event_t e{};
    e.response_type = XCB_DESTROY_NOTIFY;
    e.window = static_cast<xcb_window_t>(v.winId());
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &e, &result);
}

TEST_F(QtTest, AWindowDestroyedByAnotherClientCountsAsItsCloseBox) {
    platform.skipPauses = true;
    Recording& hidden = *Runtime::get().open<Recording>();
    Recording& shown = *Runtime::get().open<Recording>();
    hidden.hide();
    destroyedByAnotherClient(*platform.viewOf(hidden));
    // Events are run before the check so that a delayed reaction to the hidden window would show
    // up too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Runtime::get().ending()) << "a hidden window is not what the player plays in";
    destroyedByAnotherClient(*platform.viewOf(shown));
    // The filter may only note the loss; the game starts ending when events are next processed.
    EXPECT_FALSE(Runtime::get().ending()) << "handled inside the window system's own event";
    QCoreApplication::processEvents();
    EXPECT_TRUE(Runtime::get().ending());
}
#endif

TEST_F(QtTest, PauseSleepsInsteadOfSpinningAndEndsOnTheWholeSecond) {
    const double cpu = cpuSeconds();
    const double start = platform.now();
    // The pause ends on a whole second, so it can be shorter than one second; the processor limit
    // below is a fifth of its real length. skipPauses stays off because real sleeping is what is
    // measured.
    const double end = pauseEnd(start, 1);
    Runtime::get().dispatch([] { INTERVAL(1); });
    EXPECT_GE(platform.now(), end);
    EXPECT_LT(platform.now(), end + 0.1);
    EXPECT_LT(cpuSeconds() - cpu, 0.2 * (end - start));
}

TEST_F(QtTest, TimerTicksWhileAPauseRunsAndNeverReentersItsHandler) {
    // A bare window to own the timer, declared first so that it outlives it.
    struct W : Window {
        W() : Window("t", 100, 100, 100, 100) {}
    } w;
    int depth = 0, maxDepth = 0, ticks = 0;
    Timer t(
        w,
        [&] {
            ++ticks;
            maxDepth = std::max(maxDepth, ++depth);
            // Switching between 20 and 21 makes each tick a real change of interval.
            t.setInterval(t.interval() == 20 ? 21 : 20);  // restarting its own timer must not re-enter it
            // The handler waits 100 ms with events running, about five intervals, so further ticks
            // fall due while it is still active. One of them getting in would raise maxDepth to 2.
            platform.waitUntil(platform.now() + 0.1, true);
            --depth;
        },
        20, true);
    // The outer wait runs inside a dispatch, so the ticks counted here come during a pause.
    Runtime::get().dispatch([&] { platform.waitUntil(platform.now() + 0.5, true); });
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(maxDepth, 1);
}

}  // namespace
}  // namespace quobel

int main(int argc, char** argv) {
    quobel::registerGameWindows();
    // Both variables must be set before QApplication is built, since Qt chooses its platform
    // there. They let the tests run without a display or a sound card.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    quobel::installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    // Runs with `app` still alive, as the widgets in the tests need it.
    return RUN_ALL_TESTS();
}
