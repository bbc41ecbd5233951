// Costs of the view and path operations that grow with the artwork. One run
// measures each at two sizes and prints how the cost grew: linear work on
// ten times the points should cost about ten times as much.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

void preparePath(benchmark::State& state, std::vector<HostSegPoint> (*shape)(int)) {
    gGlobals.extrudeStepVal = 1.0;
    const auto pts = shape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Art art(host().documents().addPath(pts, false));
        state.ResumeTiming();
        ArtPath path(art);
        benchmark::DoNotOptimize(orv::Plugin::projectPathSegments(path, true));
        state.PauseTiming();
        art.dispose();
        state.ResumeTiming();
    }
}

void BM_SubdivideArches(benchmark::State& state) { preparePath(state, arches); }
void BM_MergeDensePolyline(benchmark::State& state) {
    gGlobals.extrudeStepVal = 1.0;
    preparePath(state, dense);
}

// The cut and the band are timed together with making and deleting their
// path: each is a single pass, too short to time on its own.
void BM_CutAtAnchor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto pts = arches(n);
    for (auto _ : state) {
        Art art(host().documents().addPath(pts, false));
        Art piece(orv::splitPathAt(art.hostArtHandle(), n / 2));
        art.dispose();
        piece.dispose();
    }
}

void BM_Band(benchmark::State& state) {
    const auto pts = arches(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Art art(host().documents().addPath(pts, false));
        Art band(orv::Plugin::buildPathBand(art, 10));
        art.dispose();
        band.dispose();
    }
}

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

BENCHMARK(BM_SubdivideArches)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeDensePolyline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutAtAnchor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Band)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByPosition)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectPointPerCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectPointsPrecomputed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareAffine)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // Keep large blocks on the heap: otherwise every path of more than a few
    // thousand points is mapped and unmapped afresh, and the page faults,
    // not the work, decide the ratios.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    auto ratio = [&](const std::string& big, const std::string& small) {
        const auto b = t.find(big), s = t.find(small);
        return (b == t.end() || s == t.end() || s->second == 0) ? 0.0 : b->second / s->second;
    };
    std::printf("\nGrowth from 1,000 to 10,000 (linear is about 10, the limit 12; n log n about 13):\n");
    for (const char* name : {"BM_SubdivideArches", "BM_MergeDensePolyline", "BM_CutAtAnchor", "BM_Band",
                             "BM_SortByPosition"}) {
        std::printf("  %-24s x%.1f\n", name, ratio(std::string(name) + "/10000", std::string(name) + "/1000"));
    }
    std::printf("Point projection of 1,000,000 points against a bare 2x2 affine loop:\n");
    std::printf("  %-24s x%.1f\n", "per call (current view)", ratio("BM_ProjectPointPerCall", "BM_BareAffine"));
    std::printf("  %-24s x%.1f\n", "precomputed per view", ratio("BM_ProjectPointsPrecomputed", "BM_BareAffine"));
    benchmark::Shutdown();
    return 0;
}
