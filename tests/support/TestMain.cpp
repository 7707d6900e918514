// Test entry point shared by the Qt-free tests; it also takes the soak tests' seed.
#include <gtest/gtest.h>

#include "app/GameWindows.h"
#include "support/SoakSeeds.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    quobel::test::takeSoakArguments(argc, argv);
    quobel::registerGameWindows();
    return RUN_ALL_TESTS();
}
