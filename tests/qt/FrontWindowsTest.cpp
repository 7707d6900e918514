// The front windows drawn by the Qt view: their colours, pictures and real controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "QtFixture.h"
#include "frontend/Finale.h"
#include "frontend/SettingsDialog.h"
#include "frontend/TitleWindow.h"
#include "qt/ModelView.h"
#include "qt/QtPlatform.h"
#include "state/GameData.h"
#include "state/Runtime.h"

namespace quobel {
namespace {

class FrontWindows : public QtFixture {
protected:
    // Grabs the window; with QUOBEL_SHOTS set, also saves it there for a look by eye.
    QImage shot(Window& w, const char* name) {
        ModelView* v = platform.viewOf(w);
        EXPECT_NE(v, nullptr);
        if (!v) return {};
        v->refreshNow();
        QImage img = v->grab().toImage();
        if (qEnvironmentVariableIsSet("QUOBEL_SHOTS"))
            img.save(qEnvironmentVariable("QUOBEL_SHOTS") + "/" + name + ".png");
        return img;
    }
    QColor at(const QImage& img, int xTwips, int yTwips) {
        return QColor(img.pixel(ModelView::px(xTwips), ModelView::px(yTwips)));
    }
};

TEST_F(FrontWindows, SettingsDialogTakesTypingIntoItsTextBox) {
    auto& dialog = *Runtime::get().open<SettingsDialog>();
    dialog.show();
    QImage img = shot(dialog, "settings");
    EXPECT_EQ(at(img, 30, 2000), QColor(0, 0, 0xC0));   // dark blue
    EXPECT_EQ(at(img, 100, 400), QColor(255, 255, 0));  // the yellow band
    ModelView* v = platform.viewOf(dialog);
    auto* box = v->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, "7");
    EXPECT_EQ(GAMEDATA.TLIMIT, 7);
    auto checks = v->findChildren<QCheckBox*>();
    ASSERT_EQ(checks.size(), 2);
    QTest::mouseClick(checks[1], Qt::LeftButton);
    EXPECT_EQ(GAMEDATA.OTOSI + GAMEDATA.GUIDEFLG, 1);
}

TEST_F(FrontWindows, SettingsDialogOpensWithTheTimeBoxReadyToType) {
    auto& dialog = *Runtime::get().open<SettingsDialog>();
    ModelView* v = platform.viewOf(dialog);
    ASSERT_NE(v, nullptr);
    auto* box = v->findChild<QLineEdit*>("TIMET");
    auto* start = v->findChild<QPushButton*>("Command1");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(v->focusWidget(), box);
    EXPECT_EQ(box->selectedText(), "3");
    // Keys go where the window sends them: a digit replaces the 3, the next one reaches START.
    QTest::keyClick(v->windowHandle(), Qt::Key_7);
    EXPECT_EQ(box->text(), "7");
    EXPECT_EQ(GAMEDATA.TLIMIT, 7);
    EXPECT_EQ(v->focusWidget(), start);
    QTest::keyClick(v->windowHandle(), Qt::Key_5);
    EXPECT_EQ(box->text(), "7");
    EXPECT_EQ(GAMEDATA.TLIMIT, 7);
}

// What the player types, and what the box and the game hold afterwards: a refused time becomes
// "3" in the box as well as in the game, even where the box showed "3" before the key.
TEST_F(FrontWindows, TimeBoxShowsTheLimitTheGameStores) {
    struct Case {
        const char* keys;
        int caret;  // where the caret stands before typing; -1 = the text is selected
        const char* text;
        int16_t limit;
    };
    const Case cases[] = {
        {"0", -1, "3", 3}, {"abc", -1, "3", 3}, {"-5", -1, "3", 3}, {"1", 1, "3", 3}, {"7", -1, "7", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typing ") + c.keys + (c.caret < 0 ? " over the selection" : " after the 3"));
        GAMEDATA.TLIMIT = 5;  // so that storing 3 shows
        auto dialog = Runtime::get().open<SettingsDialog>();
        ModelView* v = platform.viewOf(*dialog);
        ASSERT_NE(v, nullptr);
        auto* box = v->findChild<QLineEdit*>("TIMET");
        ASSERT_NE(box, nullptr);
        if (c.caret >= 0) {
            box->deselect();
            box->setCursorPosition(c.caret);
        }
        for (const char* k = c.keys; *k; ++k) QTest::keyClick(v->windowHandle(), *k);
        EXPECT_EQ(box->text().toStdString(), c.text);
        EXPECT_EQ(dialog->ctl("TIMET").caption, c.text);
        EXPECT_EQ(GAMEDATA.TLIMIT, c.limit);
        EXPECT_EQ(v->focusWidget(), v->findChild<QPushButton*>("Command1"));
        Runtime::get().dispatch([&] { dialog->unload(); });
    }
}

// A check box or option button whose control refuses the click: the game sets it and puts it
// back within the one event, and the widget shows what the control holds.
TEST_F(FrontWindows, ChildWidgetsShowTheirControlsAfterAnEventThatPutThemBack) {
    struct Refusing : Window {
        Refusing() : Window("refusing", 3000, 1500, 3000, 1500) {
            for (ControlKind kind : {ControlKind::CheckBox, ControlKind::OptionButton}) {
                Control c;
                c.name = kind == ControlKind::CheckBox ? "check" : "option";
                c.kind = kind;
                c.caption = "refused";  // a press on the text counts as one on the box
                c.left = kind == ControlKind::CheckBox ? 120 : 1500;
                c.top = 120;
                c.width = 1200;
                c.height = 300;
                add(c);
            }
        }
        void load() override { show(); }
        int clicks = 0;
        void valueClicked(int control) override {
            ++clicks;
            const int was = at(control).value;
            setValue(control, was ? 0 : 1);
            setValue(control, was);
        }
    };
    platform.skipPauses = true;
    auto w = Runtime::get().open<Refusing>();
    ModelView* v = platform.viewOf(*w);
    ASSERT_NE(v, nullptr);
    for (const char* name : {"check", "option"}) {
        SCOPED_TRACE(name);
        auto* button = v->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->isChecked());
        const int clicks = w->clicks;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(w->clicks, clicks + 1);
        EXPECT_EQ(w->at(w->find(name)).value, 0);
        EXPECT_FALSE(button->isChecked());
    }
}

TEST_F(FrontWindows, TitleIsDrawnTheSameOnEveryPaint) {
    platform.skipPauses = true;
    auto& title = *Runtime::get().open<TitleWindow>();
    ModelView* v = platform.viewOf(title);
    ASSERT_NE(v, nullptr);
    const QImage first = v->screen()->grabWindow(v->winId()).toImage();  // the frame shown on opening
    v->repaint();
    const QImage second = v->screen()->grabWindow(v->winId()).toImage();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first, second);
    EXPECT_EQ(v->grab().toImage(), v->grab().toImage());
}

TEST_F(FrontWindows, FinaleShowsItsRecordsOnRed) {
    platform.skipPauses = true;
    GAMEDATA.CLEAR1 = 1;
    GAMEDATA.STIME1 = 3725;
    GAMEDATA.KAISU1 = 3;
    Finale& f = *openFinale();
    QImage img = shot(f, "finale");
    EXPECT_EQ(at(img, 4800, 4500), QColor(255, 0, 0));   // the red field
    EXPECT_EQ(at(img, 300, 3000), QColor(255, 255, 0));  // the yellow band on the left
    EXPECT_EQ(f.ctl("LSTIME", 1).caption, "62:05");
}

TEST_F(FrontWindows, TitleIsCyanWithItsYellowOval) {
    platform.skipPauses = true;
    auto& title = *Runtime::get().open<TitleWindow>();
    QImage img = shot(title, "title");
    EXPECT_EQ(at(img, 60, 2000), QColor(0, 255, 255));
    EXPECT_EQ(at(img, 1000, 1400), QColor(255, 255, 0));
}

}  // namespace
}  // namespace quobel
