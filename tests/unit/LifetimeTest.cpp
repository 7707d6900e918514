// A window destroyed while its own timer tick or a pause inside it runs: nothing may touch
// the window, its controls or its timer afterwards (the sanitizer build catches a stray write).
#include <gtest/gtest.h>

#include "engine/StageWindow.h"
#include "state/GameData.h"
#include "state/Pause.h"
#include "state/Runtime.h"
#include "state/Timer.h"
#include "support/VirtualPlatform.h"

namespace quobel::test {
namespace {

// A window whose timer unloads it from inside its own tick, after a pause.
struct SelfClosing : Window {
    SelfClosing()
        : Window("self", 100, 100, 100, 100),
          timer(
              *this, [this] { tick(); }, 100, true) {}
    void tick() {
        ++ticks;
        INTERVAL(1);
        unload();
    }
    Timer timer;
    int ticks = 0;
};

TEST(Lifetime, ATickThatUnloadsItsOwnWindowLeavesNothingBehind) {
    VirtualPlatform vp;
    auto handle = Runtime::get().open<SelfClosing>();
    ASSERT_TRUE(handle);
    vp.runFor(3);
    EXPECT_FALSE(handle) << "the window outlived its unload";
    EXPECT_TRUE(Runtime::get().windows().empty());
    EXPECT_FALSE(Runtime::get().ending());
}

TEST(Lifetime, EndingTheProgramDuringAPauseInsideATickLeavesNothingBehind) {
    // The boss casts with a one-second pause inside the first intro tick; a close box pressed
    // then ends the program while that tick is still running.
    struct Case {
        const char* how;
        double at;
    };
    for (const Case c : {Case{"close box", 1002.5}, Case{"quit question", 1002.6}}) {
        SCOPED_TRACE(c.how);
        VirtualPlatform vp;
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = mediaFolder();
        auto w = Runtime::get().open<StageWindow>(1);
        ASSERT_TRUE(w);
        vp.answerer = [](const std::string&, const std::string&) { return true; };
        StageWindow* raw = w.get();
        if (std::string(c.how) == "close box")
            vp.at(c.at, [&vp, raw] { vp.closeBox(*raw); });
        else
            vp.at(c.at, [raw] { raw->NLVL_Click(); });
        vp.runFor(5);
        EXPECT_TRUE(Runtime::get().ending());
        EXPECT_FALSE(w);
        EXPECT_TRUE(Runtime::get().windows().empty());
    }
}

}  // namespace
}  // namespace quobel::test
