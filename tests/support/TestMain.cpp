// Test entry point shared by the Qt-free tests.
#include <gtest/gtest.h>

#include "app/GameWindows.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    quobel::registerGameWindows();
    return RUN_ALL_TESTS();
}
