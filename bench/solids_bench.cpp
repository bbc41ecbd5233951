// Extrusion at scale: many paths cost in proportion to their number, one
// polygon a bounded multiple of a bare pass over its points, and a zigzag's
// cost grows with its anchors, not with their square. After the benchmarks
// run, the ratios are printed and checked; the program fails when one is
// out of bounds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/cold_cache.h"
#include "bench/ratio_reporter.h"
#include "bench/working_set.h"
#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "kit/art.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;

// The numbers of paths, and of a zigzag's anchors, the growths are fitted over.
constexpr long kPaths[] = {100, 200, 500, 1000};
constexpr long kAnchors[] = {100, 200, 500, 1000};

void fitted(benchmark::internal::Benchmark* b, const long (&sizes)[4]) {
    bench::withSizes(b, sizes);
    b->UseManualTime()->Iterations(30)->Repetitions(8);
}

struct Session {
    Session() {
        host.start();
        host.documents().newDocument();
        qz::gGlobals.extrudeApplyWt = true;
        qz::gGlobals.extrudeBackFaces = false;
        qz::gGlobals.extrudeFillMode = 3;
    }
    ~Session() { host.stop(); }
    sim::Host host;
};

Session& session() {
    static Session s;
    return s;
}

std::vector<sim::HostPoint> polygon(int n, double radius) {
    std::vector<sim::HostPoint> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        pts.push_back({300 + radius * std::cos(a), 300 + radius * std::sin(a)});
    }
    return pts;
}

std::vector<sim::HostPoint> zigzag(int n) {
    std::vector<sim::HostPoint> pts;
    for (int i = 0; i < n - 1; ++i) pts.push_back({10.0 * i, i % 2 ? 0.0 : 20.0});
    pts.push_back({10.0 * (n - 2), 100.0});
    return pts;
}

// The clock is read around the extrusions alone, once each side, not
// around the making and disposing of their paths too. A cold run starts
// the extrusions with the paths out of the cache.
void extrudeAll(benchmark::State& state, int paths, const std::vector<sim::HostPoint>& shape, bool cold = false) {
    auto& docs = session().host.documents();
    for (auto _ : state) {
        std::vector<Art> made;
        for (int i = 0; i < paths; ++i) made.emplace_back(docs.addPolygon(shape, true));
        if (cold) bench::evictCaches();
        const double start = bench::threadSeconds();
        for (Art& a : made) {
            Art outer(orv::Plugin::extrudePath(a, Angle::fromDegrees(30), false, true, 20));
            benchmark::DoNotOptimize(outer);
            a = outer;
        }
        state.SetIterationTime(bench::threadSeconds() - start);
        for (Art& a : made) a.dispose();
    }
}

void BM_ExtrudePaths(benchmark::State& state) {
    extrudeAll(state, static_cast<int>(state.range(0)), polygon(4, 20), true);
}
BENCHMARK(BM_ExtrudePaths)->Apply([](benchmark::internal::Benchmark* b) { fitted(b, kPaths); })->Unit(benchmark::kMillisecond);

// The same with the paths just made, still in the cache.
void BM_ExtrudePathsWarm(benchmark::State& state) {
    extrudeAll(state, static_cast<int>(state.range(0)), polygon(4, 20));
}
BENCHMARK(BM_ExtrudePathsWarm)->Apply([](benchmark::internal::Benchmark* b) { fitted(b, kPaths); })->Unit(benchmark::kMillisecond);

// One polygon and one move cost too little to time alone: the timer's own
// calls would weigh in. Both are done this many times an iteration.
constexpr int kBatch = 20;

void BM_ExtrudePolygon(benchmark::State& state) { extrudeAll(state, kBatch, polygon(100, 100)); }
BENCHMARK(BM_ExtrudePolygon)->UseManualTime()->Repetitions(3);

// The same polygon moved: one affine pass over its 300 points.
void BM_AffinePass(benchmark::State& state) {
    auto& docs = session().host.documents();
    Art a(docs.addPolygon(polygon(100, 100), true));
    double x = 0;
    for (auto _ : state) {
        const double start = bench::threadSeconds();
        for (int i = 0; i < kBatch; ++i) a.move(ArtboardPoint(x += 1, 0), ArtboardPoint(0, 0), false);
        state.SetIterationTime(bench::threadSeconds() - start);
    }
    a.dispose();
}
BENCHMARK(BM_AffinePass)->UseManualTime()->Repetitions(3);

void BM_ExtrudeZigzag(benchmark::State& state) { extrudeAll(state, 1, zigzag(static_cast<int>(state.range(0))), true); }
BENCHMARK(BM_ExtrudeZigzag)->Apply([](benchmark::internal::Benchmark* b) { fitted(b, kAnchors); });

void BM_ExtrudeZigzagWarm(benchmark::State& state) { extrudeAll(state, 1, zigzag(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_ExtrudeZigzagWarm)->Apply([](benchmark::internal::Benchmark* b) { fitted(b, kAnchors); });

// What a fresh document holds once `paths` copies of the shape are extruded.
std::size_t extrudedBytes(int paths, const std::vector<sim::HostPoint>& shape) {
    auto& docs = session().host.documents();
    const sim::DocId before = docs.currentDocument(), id = docs.newDocument();
    for (int i = 0; i < paths; ++i) {
        Art a(docs.addPolygon(shape, true));
        orv::Plugin::extrudePath(a, Angle::fromDegrees(30), false, true, 20);
    }
    const std::size_t bytes = bench::documentBytes(*docs.current());
    docs.close(id);
    docs.switchTo(before);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    bench::noteWorkingSet("BM_ExtrudePaths/100", extrudedBytes(100, polygon(4, 20)));
    bench::noteWorkingSet("BM_ExtrudeZigzag/100", extrudedBytes(1, zigzag(100)));
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    const std::size_t cache = bench::ownCacheBytes();
    bool ok = bench::checkGrowthColdOrWarm(rec, "extruding paths", "BM_ExtrudePaths", kPaths, 1.15,
                                           bench::noted("BM_ExtrudePaths/100"), cache);
    bench::perItem(rec, "one path extruded cold", "BM_ExtrudePaths/1000", 1000);
    ok = bench::check(rec, "a 100-anchor polygon against a move", "BM_AffinePass", "BM_ExtrudePolygon", 50.0) && ok;
    ok = bench::checkGrowthColdOrWarm(rec, "a zigzag", "BM_ExtrudeZigzag", kAnchors, 1.15,
                                      bench::noted("BM_ExtrudeZigzag/100"), cache) &&
         ok;
    bench::perItem(rec, "one zigzag anchor extruded cold", "BM_ExtrudeZigzag/1000", 1000);
    return ok ? 0 : 1;
}
