// The extrude tool's drag at scale: every drag event shows the selection's
// wireframe at the new depth, so one event must cost well under one
// "Extrude Path" of the same selection, and grow in proportion to the
// paths. The ratios are printed and checked after the benchmarks
// run; the program fails when one is out of bounds.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "bench/started_host.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

using bench::host;

constexpr long kSquares[] = {1000, 2000, 5000, 10000};

// A fresh document of n selected 10-point squares in rows of 100, with the
// extrude tool chosen.
void selectedSquares(int n) {
    sim::Documents& docs = host().documents();
    for (sim::DocId id : docs.documentIds()) docs.close(id);
    docs.newDocument(4000, 4000);
    for (int i = 0; i < n; ++i) docs.select(docs.addRect(20.0 * (i % 100), 20.0 * (i / 100), 10, 10));
    host().application().afterEvent();
    host().selectTool("OrvExtrudeTool");
    host().mouseMove(5, 5);
}

// One press, each iteration one drag event, between two depths along the
// same axis.
void BM_ExtrudeDragEvent(benchmark::State& state) {
    selectedSquares(static_cast<int>(state.range(0)));
    host().mouseDown(5, 5);
    host().mouseDrag(45, -18);
    bool far = false;
    for (auto _ : state) {
        far = !far;
        host().mouseDrag(far ? 65 : 45, far ? -28 : -18);
    }
    host().mouseUp(45, -18);
}
BENCHMARK(BM_ExtrudeDragEvent)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::withSizes(b, kSquares); })
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

// "Extrude Path" on the same selection, repeating a drag made first; each
// extrusion gets a fresh document (untimed).
void BM_ExtrudePathMenu(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    selectedSquares(n);
    host().mouseDown(5, 5);
    host().mouseDrag(45, -18);
    host().mouseUp(45, -18);
    for (auto _ : state) {
        state.PauseTiming();
        selectedSquares(n);
        state.ResumeTiming();
        host().chooseMenu("Axonometric", "Extrude Path");
    }
}
BENCHMARK(BM_ExtrudePathMenu)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec, "one extrude drag event against one \"Extrude Path\", 10,000 squares",
                           "BM_ExtrudePathMenu/10000", "BM_ExtrudeDragEvent/10000", 0.5);
    ok = bench::checkGrowth(rec, "one extrude drag event", "BM_ExtrudeDragEvent", kSquares, 1.15) && ok;
    return ok ? 0 : 1;
}
