// A compound path of many parts given depth as a user gives it, by a drag
// of the extrude tool and by the Extrude panel's "Extrude": a plate with
// 10,000 to 100,000 square holes, whose cost grows in proportion to the
// parts. Every size makes more art than any cache holds (a plate of 1,000
// holes makes a few megabytes, which would stay in the cache while the act
// runs, and the growth would measure the cache). The growths are printed
// and checked after the benchmarks run; the program fails when one is out
// of bounds.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "bench/cold_cache.h"
#include "bench/ratio_reporter.h"
#include "bench/started_host.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"

namespace {

constexpr const char* kExtrude = "Orvane Extrude";
// The numbers of holes the growths are fitted over.
constexpr long kHoles[] = {10000, 20000, 50000, 100000};

void holeCounts(benchmark::internal::Benchmark* b) {
    bench::withSizes(b, kHoles);
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);
}

// A fresh document holding one selected compound path: a plate with
// `holes` 10-point square holes in rows of 100. The last document is
// closed first, so documents do not pile up.
void freshPlate(sim::Host& host, int holes) {
    auto& docs = host.documents();
    for (sim::DocId id : docs.documentIds()) docs.close(id);
    // The memory of the last plate goes back to the system, so every act
    // finds the heap as a fresh run of the program does, whichever size ran
    // before it.
    malloc_trim(0);
    docs.newDocument(4000, 4000);
    const int rows = (holes + 99) / 100;
    const sim::ArtRef plate = docs.addCompound();
    docs.addRect(0, 0, 20.0 * 100 + 10, 20.0 * rows + 10, {}, plate);
    for (int i = 0; i < holes; ++i) docs.addRect(10 + 20.0 * (i % 100), 10 + 20.0 * (i / 100), 10, 10, {}, plate);
    docs.select(plate);
    host.application().afterEvent();
}

// The clock is read around the user's act alone, begun from cold caches:
// only the smaller plate would stay in the cache between runs. It is the
// thread's processor time, as every benchmark's: the wall clock also
// counts the time other work had the core, and read seconds of it where
// the act took one.
template <class Act>
void timed(benchmark::State& state, Act act) {
    bench::evictCaches();
    const double start = bench::threadSeconds();
    act();
    state.SetIterationTime(bench::threadSeconds() - start);
}

void BM_ExtrudeToolDrag(benchmark::State& state) {
    sim::Host& host = bench::host();
    for (auto _ : state) {
        freshPlate(host, static_cast<int>(state.range(0)));
        host.selectTool("OrvExtrudeTool");
        timed(state, [&] {
            host.mouseDown(3000, 3000);
            host.mouseDrag(3010, 3006);
            host.mouseDrag(3020, 3012);
            host.mouseUp(3020, 3012);
        });
    }
}
BENCHMARK(BM_ExtrudeToolDrag)->Apply(holeCounts);

void BM_ExtrudeButton(benchmark::State& state) {
    sim::Host& host = bench::host();
    host.panel(kExtrude).show();
    sim::PanelDriver panel = host.panel(kExtrude);
    for (auto _ : state) {
        freshPlate(host, static_cast<int>(state.range(0)));
        panel.type("Angle", "30", sim::TypingEnd::returnKey);
        panel.type("Distance to extrude", "20", sim::TypingEnd::returnKey);
        timed(state, [&] { panel.click("Extrude"); });
    }
}
BENCHMARK(BM_ExtrudeButton)->Apply(holeCounts);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::checkGrowth(rec, "a compound path of many parts, extrude tool", "BM_ExtrudeToolDrag", kHoles, 1.15);
    ok = bench::checkGrowth(rec, "a compound path of many parts, Extrude panel", "BM_ExtrudeButton", kHoles, 1.15) && ok;
    return ok ? 0 : 1;
}
