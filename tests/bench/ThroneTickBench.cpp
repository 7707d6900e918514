// Timing of one one-second tick of the throne room with a full board: the enemies' phase
// with a technique, the slot check and the clock, on the virtual clock.
#include <benchmark/benchmark.h>

#include "stages/Stage5Window.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

struct Throne : Stage5Window {
    using Stage5Window::clockTick;
};

// Enemies on every cell of rows 1 to 12 but the player's column; the player in row 13.
void fill(Throne& w) {
    for (int y = 1; y < w.BAN.rows(); ++y)
        for (int x = 0; x < w.BAN.columns(); ++x) {
            for (Layer l : {ZKOMA, ZIDO, ZCHR, ZGEN}) w.BAN(x, y, l) = 0;
            if (y <= 12 && x != 0) {
                w.BAN(x, y, ZKOMA) = KOMA_UO;
                w.BAN(x, y, ZCHR) = chr::UO_304;
                w.BAN(x, y, ZIDO) = 1;
            }
        }
    w.JBNX = 0;
    w.JBNY = 13;
    w.BAN(0, 13, ZKOMA) = KOMA_JBN;
    w.BAN(0, 13, ZCHR) = chr::JBN;
    w.ELAPSED = 0;
    w.waza.reset();  // every tick casts
}

void BM_ThroneTickFullBoard(benchmark::State& state) {
    test::VirtualPlatform vp;
    GAMEDATA.setDefaults();
    GAMEDATA.MEDIADIR = test::mediaFolder();
    auto& w = *Runtime::get().open<Throne>();
    while (w.TMODE != TMODE_CLOCK) vp.runFor(0.1);
    w.Timer1.setEnabled(false);  // ticks come from the loop below only
    for (auto _ : state) {
        state.PauseTiming();
        fill(w);
        vp.queueDraw(0.25);  // "DEAD LINE": a new enemy in every column
        state.ResumeTiming();
        Runtime::get().dispatch([&] { w.clockTick(); });
        benchmark::DoNotOptimize(w.BAN(1, 1, ZKOMA));
    }
}
BENCHMARK(BM_ThroneTickFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quobel

BENCHMARK_MAIN();
