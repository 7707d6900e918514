// Timing of one enemies' phase on a crowded stage-1 board, on the virtual clock.
#include <benchmark/benchmark.h>

#include "engine/StageWindow.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel {
namespace {

// Enemies on every other cell of rows 1 to 12, none in the player's column.
void crowd(StageWindow& w) {
    for (int y = 1; y < w.BAN.rows(); ++y)
        for (int x = 0; x < w.BAN.columns(); ++x) {
            for (Layer l : {ZKOMA, ZIDO, ZCHR, ZGEN}) w.BAN(x, y, l) = 0;
            if (y <= 12 && x != w.JBNX && (x + y) % 2 == 0) {
                w.BAN(x, y, ZKOMA) = KOMA_UO;
                w.BAN(x, y, ZCHR) = chr::UO;
                w.BAN(x, y, ZIDO) = (x + y) % 4 == 0 ? 0 : 1;  // some asleep
            }
        }
    w.BAN(w.JBNX, w.JBNY, ZKOMA) = KOMA_JBN;
    w.BAN(w.JBNX, w.JBNY, ZCHR) = chr::JBN;
}

void BM_EnemiesPhaseCrowded(benchmark::State& state) {
    test::VirtualPlatform vp;
    GAMEDATA.setDefaults();
    GAMEDATA.MEDIADIR = test::mediaFolder();
    auto& w = *Runtime::get().open<StageWindow>(1);
    w.TURN = 1;
    for (auto _ : state) {
        state.PauseTiming();
        crowd(w);
        state.ResumeTiming();
        Runtime::get().dispatch([&] { w.Command1_Click(); });
        benchmark::DoNotOptimize(w.BAN(0, 1, ZKOMA));
    }
}
BENCHMARK(BM_EnemiesPhaseCrowded)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quobel

BENCHMARK_MAIN();
