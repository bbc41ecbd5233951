// Costs of the view and path operations that grow with the artwork. One run
// measures each at four sizes and fits how the cost grew: linear work grows
// in proportion to the points, a sort as n log n. The growths are printed
// and checked after the benchmarks run; the program fails when one is out
// of bounds.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/cold_cache.h"
#include "bench/ratio_reporter.h"
#include "bench/working_set.h"
#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "kit/art_path.h"
#include "host/documents.h"
#include "host/host.h"
#include "views/owned_lists.h"
#include "core/state/projection_types.h"

namespace {

using kit::Art;
using kit::ArtboardPoint;
using kit::ArtPath;
using kit::internal::HostSegPoint;

sim::Host& host() {
    static sim::Host* h = [] {
        auto* made = new sim::Host;
        made->documents().newDocument();
        return made;
    }();
    return *h;
}

// An open run of arches: one silhouette turn, hence one cut, per arch.
std::vector<HostSegPoint> arches(int anchors) {
    std::vector<HostSegPoint> pts;
    for (int i = 0; i < anchors; ++i) {
        const double x = i * 30.0;
        HostSegPoint sp;
        sp.p = {x, 0};
        sp.in = {x - 10, -20};
        sp.out = {x + 10, -20};
        pts.push_back(sp);
    }
    pts.front().in = pts.front().p;
    pts.back().out = pts.back().p;
    return pts;
}

// A straight run whose every segment is shorter than the step: all merges.
std::vector<HostSegPoint> dense(int anchors) {
    std::vector<HostSegPoint> pts;
    for (int i = 0; i < anchors; ++i) {
        HostSegPoint sp;
        sp.p = sp.in = sp.out = {i * 0.05, 0};
        pts.push_back(sp);
    }
    return pts;
}

// Runs `op` on a fresh path of the shape in each iteration, the clock read
// around `op` alone; a cold run starts it with the path out of the cache.
template <class Op>
void onFreshPath(benchmark::State& state, std::vector<HostSegPoint> (*shape)(int), bool cold, Op op) {
    gGlobals.extrudeStepVal = 1.0;
    const auto pts = shape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Art art(host().documents().addPath(pts, false));
        if (cold) bench::evictCaches();
        const double start = bench::threadSeconds();
        Art made = op(art);
        state.SetIterationTime(bench::threadSeconds() - start);
        art.dispose();
        if (!made.isEmpty()) made.dispose();
    }
}

Art subdivide(Art& art) {
    ArtPath path(art);
    benchmark::DoNotOptimize(orv::Plugin::projectPathSegments(path, true));
    return Art();
}
Art cutAtMiddle(Art& art) { return Art(orv::splitPathAt(art.hostArtHandle(), ArtPath(art).segPointCount() / 2)); }
Art band(Art& art) { return Art(orv::Plugin::buildPathBand(art, 10)); }

// The sizes straddle the core's own cache (a path of 10,000 anchors and
// what the work makes of it do not fit; one of 1,000 does): each is timed
// cold, and warm beside it.
void BM_SubdivideArches(benchmark::State& state) { onFreshPath(state, arches, true, subdivide); }
void BM_SubdivideArchesWarm(benchmark::State& state) { onFreshPath(state, arches, false, subdivide); }
void BM_MergeDensePolyline(benchmark::State& state) { onFreshPath(state, dense, true, subdivide); }
void BM_MergeDensePolylineWarm(benchmark::State& state) { onFreshPath(state, dense, false, subdivide); }
void BM_CutAtAnchor(benchmark::State& state) { onFreshPath(state, arches, true, cutAtMiddle); }
void BM_CutAtAnchorWarm(benchmark::State& state) { onFreshPath(state, arches, false, cutAtMiddle); }
void BM_Band(benchmark::State& state) { onFreshPath(state, arches, true, band); }
void BM_BandWarm(benchmark::State& state) { onFreshPath(state, arches, false, band); }

void BM_SortByPosition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<qz::ArtHandle> rects;
    for (int i = 0; i < n; ++i) {
        // Left edges repeat so that ties (kept in list order) occur.
        rects.push_back(host().documents().addRect((i * 7919) % 997, i, 5, 5));
    }
    for (auto _ : state) {
        qz::ArtHandles list = rects;
        benchmark::DoNotOptimize(orv::Plugin::sortByPosition(list, qz::BoundsKey::Left, qz::Restack::No));
    }
    for (auto r : rects) Art(r).dispose();
}

constexpr int kPoints = 1000000;

std::vector<ArtboardPoint> points() {
    std::vector<ArtboardPoint> pts;
    pts.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) pts.emplace_back(i % 1000, i / 1000);
    return pts;
}

// One call per point with the current view, as the tools' guides project.
void BM_ProjectPointPerCall(benchmark::State& state) {
    gGlobals.setDefaultView();
    const auto pts = points();
    const ArtboardPoint origin(100, 200);
    orv::ViewProjectionCache cache;
    for (auto _ : state) {
        double sum = 0;
        for (const auto& p : pts) {
            const ArtboardPoint q = cache.of(gGlobals.currentView, orv::ProjectToLeft)(p, origin);
            sum += q.x + q.y;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_ProjectPointsPrecomputed(benchmark::State& state) {
    gGlobals.setDefaultView();
    const auto pts = points();
    const ArtboardPoint origin(100, 200);
    for (auto _ : state) {
        const orv::PointProjection project(qzProjectionView::current(gGlobals.currentView), orv::ProjectToLeft);
        double sum = 0;
        for (const auto& p : pts) {
            const ArtboardPoint q = project(p, origin);
            sum += q.x + q.y;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_BareAffine(benchmark::State& state) {
    const auto pts = points();
    const double a = 0.7071, b = 0.4082, c = 0.0, d = 0.8165, ox = 100, oy = 200;
    for (auto _ : state) {
        double sum = 0;
        for (const auto& p : pts) {
            const double dx = p.x - ox, dy = p.y - oy;
            sum += (a * dx + c * dy + ox) + (b * dx + d * dy + oy);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The numbers of anchors, and of points sorted, the growths are fitted over.
constexpr long kAnchors[] = {1000, 2000, 5000, 10000};

void pathSizes(benchmark::internal::Benchmark* b) {
    bench::withSizes(b, kAnchors);
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(5);
}
#define PATH_BENCHMARK(name) BENCHMARK(name)->Apply(pathSizes)
PATH_BENCHMARK(BM_SubdivideArches);
PATH_BENCHMARK(BM_SubdivideArchesWarm);
PATH_BENCHMARK(BM_MergeDensePolyline);
PATH_BENCHMARK(BM_MergeDensePolylineWarm);
PATH_BENCHMARK(BM_CutAtAnchor);
PATH_BENCHMARK(BM_CutAtAnchorWarm);
PATH_BENCHMARK(BM_Band);
PATH_BENCHMARK(BM_BandWarm);
BENCHMARK(BM_SortByPosition)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::withSizes(b, kAnchors); })
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(BM_ProjectPointPerCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectPointsPrecomputed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareAffine)->Unit(benchmark::kMillisecond);

// What a fresh document holds once `op` has run on a path of the shape.
template <class Op>
std::size_t bytesAfter(std::vector<HostSegPoint> (*shape)(int), int anchors, Op op) {
    sim::Documents& docs = host().documents();
    const sim::DocId before = docs.currentDocument(), id = docs.newDocument();
    Art art(docs.addPath(shape(anchors), false));
    op(art);
    const std::size_t bytes = bench::documentBytes(*docs.current());
    docs.close(id);
    docs.switchTo(before);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    bench::keepLargeBlocksOnHeap();
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    // Linear work grows in proportion to the points.
    struct PathRatio {
        std::string what;
        std::vector<HostSegPoint> (*shape)(int);
        Art (*op)(Art&);
    };
    bool ok = true;
    for (const PathRatio& r : {PathRatio{"BM_SubdivideArches", arches, subdivide},
                               PathRatio{"BM_MergeDensePolyline", dense, subdivide},
                               PathRatio{"BM_CutAtAnchor", arches, cutAtMiddle}, PathRatio{"BM_Band", arches, band}}) {
        ok = bench::checkGrowthColdOrWarm(rec, r.what + ", 1,000 to 10,000 anchors", r.what, kAnchors, 1.15,
                                          bytesAfter(r.shape, 1000, r.op), bench::ownCacheBytes()) &&
             ok;
        bench::perItem(rec, (r.what + ", one anchor cold").c_str(), r.what + "/10000", 10000);
    }
    // A sort: n log n, whose fitted exponent from 1,000 to 10,000 is about 1.1.
    ok = bench::checkGrowth(rec, "sorting by position", "BM_SortByPosition", kAnchors, 1.2) && ok;
    bench::tell(rec, "1,000,000 points projected one call each with the current view, against a bare affine loop",
                "BM_BareAffine", "BM_ProjectPointPerCall");
    bench::tell(rec, "1,000,000 points projected with the map worked out once, against a bare affine loop",
                "BM_BareAffine", "BM_ProjectPointsPrecomputed");
    return ok ? 0 : 1;
}
