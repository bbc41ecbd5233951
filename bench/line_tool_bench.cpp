// The line tool at scale: a press of 1,000 drags (a hit test and a rubber
// band each, taken back before the next) must cost what each drag changes,
// whatever the document holds. The ratio is printed and checked after the
// benchmarks run; the program fails when it is out of bounds.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "bench/rect_rows.h"
#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

// A started host with a document of n rectangles in rows of 100 and the
// line tool chosen.
struct Scene {
    explicit Scene(int paths) {
        bench::startWithRectRows(host, paths);
        host.application().afterEvent();
        host.selectTool("OrvDrawTool");
    }
    sim::Host host;
};

void BM_LineOf1000Drags(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.host.mouseDown(-45, -45);
        for (int i = 1; i <= 1000; ++i) scene.host.mouseDrag(-45 + i, -45 - (i % 7));
        scene.host.mouseUp(-45 + 1000, -45);
        // Each press starts from the same document.
        orv::Plugin::instance()->lastLineUID.art().dispose();
    }
}
BENCHMARK(BM_LineOf1000Drags)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(10);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    const bool ok =
        bench::check(rec, "line tool, press of 1,000 drags", "BM_LineOf1000Drags/100", "BM_LineOf1000Drags/10000", 1.5);
    return ok ? 0 : 1;
}
