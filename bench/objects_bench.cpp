// Transformation objects at scale: regenerating every object after a view
// change costs in proportion to their number, and a view change in a
// document without objects costs no more for its other art. The ratios are
// printed and checked after the benchmarks run; the program fails when one
// is out of bounds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <vector>

#include "bench/cold_cache.h"
#include "bench/ratio_reporter.h"
#include "bench/working_set.h"
#include "bench/started_host.h"
#include "core/plugin/plugin.h"
#include "host/application.h"
#include "host/documents.h"

namespace {

std::vector<sim::HostPoint> polygon(int n, double cx, double cy, double radius) {
    std::vector<sim::HostPoint> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        pts.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return pts;
}

// One document per size, built once: `objects` objects of orientation 5
// each holding a 100-anchor path, and `paths` loose paths.
sim::DocId document(int objects, int paths) {
    static std::map<std::pair<int, int>, sim::DocId> made;
    sim::Documents& docs = bench::host().documents();
    if (auto it = made.find({objects, paths}); it != made.end()) return it->second;
    const sim::DocId id = docs.newDocument(4000, 4000);
    bench::host().application().afterEvent();
    orv::TransformRecord record;
    record.orientation = orv::OrientationOrvLeft;
    record.steps.push_back({2, 1, 10.0, "10"});
    for (int i = 0; i < objects; ++i) {
        const sim::ArtRef group = docs.addPluginGroup();
        docs.addPolygon(polygon(100, 40.0 * (i % 90), 40.0 * (i / 90), 15), true, {}, docs.editArt(group));
        orv::Plugin::instance()->writeObjDict(record, group);
    }
    for (int i = 0; i < paths; ++i) docs.addPolygon(polygon(4, 4.0 * (i % 900), 4.0 * (i / 900), 1.5), true);
    bench::host().application().afterEvent();
    made[{objects, paths}] = id;
    return id;
}

// A cold run times the view change with the document out of the cache;
// the clock is then read around the view change alone.
void viewChanges(benchmark::State& state, int objects, int paths, bool cold) {
    sim::Documents& docs = bench::host().documents();
    const sim::DocId id = document(objects, paths);
    docs.switchTo(id);
    bench::host().application().afterEvent();
    bench::noteWorkingSet(bench::sizeName("BM_RegenerateObjects", objects), bench::documentBytes(*docs.current()));
    double turn = 30;
    for (auto _ : state) {
        if (cold) bench::evictCaches();
        turn = turn == 30 ? 35 : 30;
        const double start = bench::threadSeconds();
        orv::Plugin::instance()->setViewFromTiltTurn(30, turn);
        bench::host().application().afterEvent();
        state.SetIterationTime(bench::threadSeconds() - start);
    }
}

void BM_RegenerateObjects(benchmark::State& state) { viewChanges(state, static_cast<int>(state.range(0)), 0, true); }
BENCHMARK(BM_RegenerateObjects)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30)->Repetitions(8);

// The same, each view change right after the last one, the document as warm as it gets.
void BM_RegenerateObjectsWarm(benchmark::State& state) {
    viewChanges(state, static_cast<int>(state.range(0)), 0, false);
}
BENCHMARK(BM_RegenerateObjectsWarm)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30)->Repetitions(8);

void BM_ViewChange(benchmark::State& state) { viewChanges(state, 0, static_cast<int>(state.range(0)), false); }
BENCHMARK(BM_ViewChange)->Arg(0)->Arg(10000)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::checkColdOrWarm(rec, "regenerating objects after a view change", "BM_RegenerateObjects/100",
                                     "BM_RegenerateObjects/1000", 12.0, bench::noted("BM_RegenerateObjects/100"),
                                     bench::ownCacheBytes());
    bench::perItem(rec, "one object regenerated cold", "BM_RegenerateObjects/1000", 1000);
    ok = bench::check(rec, "a view change without objects", "BM_ViewChange/0", "BM_ViewChange/10000", 1.2) && ok;
    return ok ? 0 : 1;
}
