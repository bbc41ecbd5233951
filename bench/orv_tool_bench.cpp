// The Orv tool's drag at scale: each drag event moves the one selected path
// from where it was at mouse-down, so a press must cost what the path and
// the drag change, whatever else the document holds. The ratio is printed
// and checked after the benchmarks run; the program fails when it is out of
// bounds.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "bench/rect_rows.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

// A started host with a document of n rectangles in rows of 100, one more
// rectangle selected, and the Orv tool chosen.
struct Scene {
    explicit Scene(int paths) {
        bench::startWithRectRows(host, paths);
        host.documents().select(host.documents().addRect(-300, -300, 40, 20));
        host.application().afterEvent();
        host.selectTool("OrvTool");
        host.mouseMove(-500, -500);
    }
    sim::Host host;
};

void BM_OrvDragOf1000Events(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.host.mouseDown(-500, -500);
        for (int i = 1; i <= 1000; ++i) scene.host.mouseDrag(-500 + 0.3 * i, -500 - 0.5 * i);
        scene.host.mouseUp(-500 + 300, -500 - 500);
    }
}
BENCHMARK(BM_OrvDragOf1000Events)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    const bool ok = bench::check(rec, "Orv tool drag of 1,000 events", "BM_OrvDragOf1000Events/100",
                                 "BM_OrvDragOf1000Events/10000", 1.5);
    return ok ? 0 : 1;
}
