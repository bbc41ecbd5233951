// The Orv tool's drag at scale: each drag event moves the one selected path
// from where it was at mouse-down, so a press must cost what the path and
// the drag change, whatever else the document holds; and many presses leave
// the memory as it was after the first few. The ratios are printed and
// checked after the benchmarks run; the program fails when one is out of
// bounds.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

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

void press(Scene& scene) {
    scene.host.mouseDown(-500, -500);
    for (int i = 1; i <= 1000; ++i) scene.host.mouseDrag(-500 + 0.3 * i, -500 - 0.5 * i);
    scene.host.mouseUp(-500 + 300, -500 - 500);
}

void BM_OrvDragOf1000Events(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) press(scene);
}
BENCHMARK(BM_OrvDragOf1000Events)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Peak memory after 16 and after 160 presses of 1,000 drag events each.
std::pair<long, long> pressMemory() {
    Scene scene(100);
    for (int i = 0; i < 16; ++i) press(scene);
    const long after16 = peakKilobytes();
    for (int i = 16; i < 160; ++i) press(scene);
    return {after16, peakKilobytes()};
}

}  // namespace

int main(int argc, char** argv) {
    // First, while the process is small, so that the peak is the presses'.
    const auto [after16, after160] = pressMemory();
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec, "Orv tool drag of 1,000 events", "BM_OrvDragOf1000Events/100",
                           "BM_OrvDragOf1000Events/10000", 1.5);
    const double memory = static_cast<double>(after160) / static_cast<double>(after16);
    std::printf("peak memory after 160 / 16 presses of 1,000 Orv tool drag events: %ld KB / %ld KB = %.2f (at most 1.05)\n",
                after160, after16, memory);
    ok = memory <= 1.05 && ok;
    return ok ? 0 : 1;
}
