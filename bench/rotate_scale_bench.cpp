// The rotate tool at scale. A track with the pivot set, and the draw pass
// after it, ask only whether anything is selected, so they cost the same
// with 10,000 selected paths as with 100. A drag turning a few paths on a
// face costs what those paths cost, whatever else the document holds. The
// ratios are printed and checked after the benchmarks run; the program
// fails when one is out of bounds.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

// A started host with n rectangles in rows of 100, the rotate tool chosen.
struct Scene {
    Scene(int paths, bool selectAll) {
        host.start();
        host.documents().newDocument(4000, 4000);
        for (int i = 0; i < paths; ++i) {
            const auto art = host.documents().addRect(20.0 * (i % 100), 20.0 * (i / 100), 10, 10);
            if (selectAll) host.documents().select(art);
        }
        host.application().afterEvent();
        host.selectTool("OrvRotateTool");
    }
    sim::Host host;
};

void BM_RotateTrackAndDraw(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), true);
    // The click sets the pivot, so the tracks after it need no centre.
    scene.host.click(-500, -500);
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) scene.host.mouseMove(-400 + (++step % 50), -400);
    }
}
BENCHMARK(BM_RotateTrackAndDraw)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_RotateDragOf1000Events(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), false);
    for (int i = 0; i < 3; ++i)
        scene.host.documents().select(scene.host.documents().addRect(-300 + 30.0 * i, -300, 20, 10));
    scene.host.application().afterEvent();
    scene.host.click(-400, -400);
    for (auto _ : state) {
        scene.host.mouseDown(-300, -400);
        for (int i = 1; i <= 1000; ++i) scene.host.mouseDrag(-300 - 0.1 * i, -400 - 0.1 * i);
        scene.host.mouseUp(-400, -500);
    }
}
BENCHMARK(BM_RotateDragOf1000Events)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec, "rotate tool track and draw pass", "BM_RotateTrackAndDraw/100",
                           "BM_RotateTrackAndDraw/10000", 1.5);
    ok = bench::check(rec, "rotate drag of 1,000 events", "BM_RotateDragOf1000Events/100",
                      "BM_RotateDragOf1000Events/10000", 2.0) &&
         ok;
    return ok ? 0 : 1;
}
