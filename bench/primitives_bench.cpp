// A cube costs the same in a document of 10,000 unselected paths as in an
// empty one: making it touches only what it makes. The ratio is printed
// and checked after the benchmarks run; the program fails when it is out
// of bounds.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/started_host.h"
#include "core/plugin/plugin.h"
#include "host/application.h"
#include "host/documents.h"

namespace {

// One document per size, built once, of `paths` 10-point squares.
sim::DocId document(int paths) {
    static std::map<int, sim::DocId> made;
    sim::Documents& docs = bench::host().documents();
    if (auto it = made.find(paths); it != made.end()) return it->second;
    const sim::DocId id = docs.newDocument(4000, 4000);
    for (int i = 0; i < paths; ++i) docs.addRect(20.0 * (i % 100), 20.0 * (i / 100), 10, 10);
    bench::host().application().afterEvent();
    made[paths] = id;
    return id;
}

void BM_Cube(benchmark::State& state) {
    sim::Documents& docs = bench::host().documents();
    docs.switchTo(document(static_cast<int>(state.range(0))));
    bench::host().application().afterEvent();
    orv::Plugin& plugin = *orv::Plugin::instance();
    plugin.primitiveSize = 72.0;
    // The cube is taken back after each run, so every run starts from the
    // same document; the take-back costs what the cube made, and no walk
    // over the document's other art comes between two runs.
    for (auto _ : state) {
        docs.mark();
        const double start = bench::threadSeconds();
        plugin.createCubePrimitive();
        state.SetIterationTime(bench::threadSeconds() - start);
        docs.takeBack();
        docs.endMark();
    }
}
BENCHMARK(BM_Cube)->Arg(0)->Arg(10000)->UseManualTime()->Repetitions(8);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    return bench::check(rec, "a cube among unselected paths", "BM_Cube/0", "BM_Cube/10000", 1.2) ? 0 : 1;
}
