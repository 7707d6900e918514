// One full repaint of a crowded stage window on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "engine/StageWindow.h"
#include "qt/ModelView.h"
#include "qt/QtPlatform.h"
#include "state/Runtime.h"

namespace quobel {
namespace {

void BM_FullRepaintOfStageWindow(benchmark::State& state) {
    QtPlatform platform;
    Runtime::get().install(&platform);
    StageWindow w(1);
    // Every other cell holds an enemy, and the emblems are lit.
    for (int i = 0; i < w.BAN.cellCount(); ++i) w.CHARSET(static_cast<int16_t>(i), i % 2 ? chr::UO : chr::BLANK);
    for (int s = 1; s <= kEmblemCount; ++s) w.at(w.emblemImage(s)).picture = Picture{"KOMA" + std::to_string(s), 1};
    ModelView view(w);
    view.show();
    QApplication::processEvents();
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&target);  // runs the paint handler in full
        benchmark::ClobberMemory();
    }
    view.detach();
    Runtime::get().install(nullptr);
}
BENCHMARK(BM_FullRepaintOfStageWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quobel

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quobel::installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
