// A Qt platform installed into the runtime for each test, with default game data and our media.
#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <functional>

#include "qt/QtPlatform.h"
#include "state/GameData.h"
#include "state/Runtime.h"

namespace quobel {

// The real Qt platform, whose pauses can be made to take no time: the clock jumps to their end
// (a pause with events still lets pending events run once). onHardPause runs at the start of
// every wait without events.
struct TestQtPlatform : QtPlatform {
    bool skipPauses = false;
    std::function<void()> onHardPause;
    double now() override { return QtPlatform::now() + skew_; }
    void waitUntil(double deadline, bool processEvents) override {
        if (!processEvents && onHardPause) onHardPause();
        if (!skipPauses) return QtPlatform::waitUntil(deadline, processEvents);
        if (processEvents) QtPlatform::processPendingEvents();
        skew_ += std::max(0.0, deadline - now());
    }

private:
    double skew_ = 0;
};

class QtFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::get().install(&platform);
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = QUOBEL_MEDIA_DIR;
    }
    void TearDown() override { Runtime::get().install(nullptr); }
    TestQtPlatform platform;
};

}  // namespace quobel
