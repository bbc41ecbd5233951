// Making transformation objects one after another, as a session script
// does it: each object's art picked by name, the rest deselected, and
// "Create Transformation Object" clicked in the Transformations panel.
// Every object costs the same whatever the document already holds, so
// the time grows in proportion to the number of objects, from 1,000 to
// 10,000. The growth is printed and checked after the benchmarks run; the
// program fails when it is out of bounds.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratio_reporter.h"
#include "bench/started_host.h"
#include "host/app/session_script.h"
#include "host/application.h"
#include "host/documents.h"

namespace {

constexpr long kObjects[] = {1000, 2000, 5000, 10000};

// Runs a script on the shared host; false with the error given to `state`.
bool run(benchmark::State& state, const std::string& text) {
    sim::SessionScript script;
    std::string error;
    if (!script.parse(text, error) || !script.run(bench::host(), error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void BM_CreateObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string art = "new-document 4000 4000\npanel \"Orvane Transformations\" show\n";
    std::string objects;
    for (int i = 0; i < n; ++i) {
        const std::string name = "r" + std::to_string(i);
        art += "rect " + name + " " + std::to_string(20 * (i % 150)) + " " + std::to_string(20 * (i / 150)) +
               " 10 10\n";
        objects += "deselect\nselect " + name + "\npanel \"Orvane Transformations\" click \"Create Transformation Object\"\n";
    }
    sim::Documents& docs = bench::host().documents();
    for (auto _ : state) {
        state.PauseTiming();
        for (sim::DocId id : docs.documentIds()) docs.close(id);
        bench::host().application().afterEvent();
        if (!run(state, art)) break;
        state.ResumeTiming();
        if (!run(state, objects)) break;
    }
    state.SetItemsProcessed(state.iterations() * n);
}
// A repetition is a single pass, so a burst of load from elsewhere spoils a
// whole one: six leave the best of each size a fair chance.
BENCHMARK(BM_CreateObjects)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::withSizes(b, kObjects); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(6);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    const bool ok = bench::checkGrowth(rec, "making transformation objects", "BM_CreateObjects", kObjects, 1.15);
    return ok ? 0 : 1;
}
