// Every text of every window fits its control in the fonts this system has: painted labels
// draw no pixel outside their box, and the real child widgets have room for their whole text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <functional>

#include "QtFixture.h"
#include "engine/StageWindow.h"
#include "frontend/Finale.h"
#include "frontend/SettingsDialog.h"
#include "frontend/TitleWindow.h"
#include "qt/ModelView.h"
#include "state/WindowRegistry.h"

namespace quobel {
namespace {

// The smallest rectangle holding every pixel that differs between two images of one size.
QRect differingPixels(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// Width left for the text inside a child widget, as its style lays it out.
int textRoom(QWidget* w) {
    QStyle* style = w->style();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const int frame = e->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        const QMargins m = e->textMargins();
        return e->width() - 2 * frame - 2 * 2 - m.left() - m.right();  // QLineEdit keeps 2 pixels each side
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.rect = b->rect();
    const QStyle::SubElement contents = qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                        : qobject_cast<QCheckBox*>(w)  ? QStyle::SE_CheckBoxContents
                                                                       : QStyle::SE_PushButtonContents;
    return style->subElementRect(contents, &opt, b).width();
}

QString childText(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

class CaptionsFit : public QtFixture {
protected:
    void SetUp() override {
        QtFixture::SetUp();
        platform.skipPauses = true;
    }

    // Every caption of the window against its control.
    void check(Window& w, const char* name) {
        SCOPED_TRACE(name);
        ModelView* v = platform.viewOf(w);
        ASSERT_NE(v, nullptr);
        v->refreshNow();
        const QImage full = v->grab().toImage();
        if (qEnvironmentVariableIsSet("QUOBEL_SHOTS"))  // for a look by eye
            full.save(qEnvironmentVariable("QUOBEL_SHOTS") + "/" + QString(name).replace(' ', '_') + ".png");
        for (int i = 0; i < static_cast<int>(w.controls.size()); ++i) {
            Control& c = w.at(i);
            if (c.kind != ControlKind::Label || c.caption.empty() || !w.shown(i)) continue;
            SCOPED_TRACE(c.name + (c.index >= 0 ? std::to_string(c.index) : "") + " \"" + c.caption + "\"");
            const std::string caption = c.caption;
            c.caption.clear();
            const QImage without = v->grab().toImage();
            c.caption = caption;
            const QRect drawn = differingPixels(full, without);
            const QRect box = v->rectOf(i);
            EXPECT_TRUE(box.contains(drawn))
                << "drawn " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height() << " in "
                << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
        }
        for (QWidget* child : v->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString text = childText(child);
            if (text.isEmpty() || !child->isVisible()) continue;
            SCOPED_TRACE(child->objectName().toStdString() + " \"" + text.toStdString() + "\"");
            const int control = w.find(child->objectName().toStdString());
            ASSERT_GE(control, 0);
            EXPECT_EQ(child->geometry(), v->rectOf(control)) << "the widget left its control's place";
            EXPECT_LE(QFontMetrics(child->font()).horizontalAdvance(text), textRoom(child));
        }
    }
};

TEST_F(CaptionsFit, InEveryWindow) {
    check(*Runtime::get().open<TitleWindow>(), "title");
    check(*Runtime::get().open<SettingsDialog>(), "settings dialog");
    for (int stage = 1; stage <= 5; ++stage) {
        windowRegistry().openStage(stage);
        StageWindow& w = *Runtime::get().findHandle<StageWindow>();
        // The readouts with the widest texts they show in play.
        const std::pair<const char*, const char*> readouts[] = {
            {"LTIME", "10:00"}, {"LTURN", "999"}, {"LFLOOR", "10"}, {"LTRY", "99"}, {"LWAZA", "KAOS WAVE"}};
        for (const auto& [readout, text] : readouts)
            if (const int p = w.find(readout); p >= 0) {
                w.at(p).caption = text;
                w.at(p).foreColor = colors::kBlack;  // the technique's bar starts grey on grey
            }
        check(w, ("stage " + std::to_string(stage)).c_str());
        w.unload();
    }
    GAMEDATA.STIME1 = 3725;
    GAMEDATA.KAISU1 = 99;
    check(*openFinale(), "finale");
}

}  // namespace
}  // namespace quobel
