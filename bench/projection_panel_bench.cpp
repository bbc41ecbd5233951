// The tilt dial's drag at scale: each drag step sets the view and shows it
// in the Projection panel, so a step must cost about what the plug-in's own
// view setting costs, the same at every step of a long drag, and the same
// whatever the document holds. The ratios are printed and checked after the
// benchmarks run; the program fails when one is out of bounds.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "bench/rect_rows.h"
#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "host/application.h"
#include "host/host.h"
#include "host/panel_driver.h"

namespace {

// The numbers of steps each way the drag's growth is fitted over.
constexpr long kSteps[] = {100, 200, 500, 1000};

constexpr const char* kTiltDial = "Drag this dial to adjust the tilt setting";

// A started host with the Projection panel shown and a document of n
// rectangles in rows of 100.
struct Scene {
    explicit Scene(int paths) {
        bench::startWithRectRows(host, paths);
        host.application().afterEvent();
        host.panel("Orvane Projection").show();
    }
    sim::Host host;
};

// Down 50 points and back up, in `steps` steps each way.
void dragThroughHost(Scene& scene, int steps) {
    sim::PanelDriver panel = scene.host.panel("Orvane Projection");
    panel.drag(kTiltDial, 5, 5, 5, 55, steps);
    panel.drag(kTiltDial, 5, 55, 5, 5, steps);
}

// A drag of n steps each way in an empty document.
void BM_TiltDialDragThroughHost(benchmark::State& state) {
    Scene scene(0);
    const int steps = static_cast<int>(state.range(0));
    for (auto _ : state) dragThroughHost(scene, steps);
}
BENCHMARK(BM_TiltDialDragThroughHost)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::withSizes(b, kSteps); })
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// 1,000 steps each way in a document of n paths.
void BM_TiltDialDragInDocument(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) dragThroughHost(scene, 1000);
}
BENCHMARK(BM_TiltDialDragInDocument)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same points handed to the plug-in's dial arithmetic directly.
void BM_TiltDialDragDirect(benchmark::State& state) {
    Scene scene(0);
    orv::Plugin& plugin = *orv::Plugin::instance();
    const int steps = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double start = gGlobals.currentView.C;
        for (int i = 1; i <= steps; ++i) plugin.dragTiltDial(start, 5, 5 + 50.0 * i / steps);
        const double back = gGlobals.currentView.C;
        for (int i = 1; i <= steps; ++i) plugin.dragTiltDial(back, 55, 55 - 50.0 * i / steps);
    }
}
BENCHMARK(BM_TiltDialDragDirect)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec, "Tilt dial step through the host against the plug-in's own",
                           "BM_TiltDialDragDirect/1000", "BM_TiltDialDragThroughHost/1000", 1.5);
    ok = bench::checkGrowth(rec, "Tilt dial drag, by its steps", "BM_TiltDialDragThroughHost", kSteps, 1.15) && ok;
    ok = bench::check(rec, "Tilt dial drag in 10,000 paths against none", "BM_TiltDialDragInDocument/0",
                      "BM_TiltDialDragInDocument/10000", 1.2) && ok;
    return ok ? 0 : 1;
}
