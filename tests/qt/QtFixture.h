// A Qt platform installed into the runtime for each test, with default game data and our media.
#pragma once
#include <gtest/gtest.h>

#include "qt/QtPlatform.h"
#include "state/GameData.h"
#include "state/Runtime.h"

namespace quobel {

class QtFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::get().install(&platform);
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = QUOBEL_MEDIA_DIR;
    }
    void TearDown() override { Runtime::get().install(nullptr); }
    QtPlatform platform;
};

}  // namespace quobel
