// The projection command on a large selection against a bare affine pass
// over the same points that keeps a copy of them first, as undo must, its
// growth with the number of paths, and the cost of writing the document
// data, which should not grow with the art. The projection and the bare
// passes are timed from cold caches, as a command chosen after other work
// finds the document, and warm beside; the cold times are checked against
// the pass keeping a copy, and for the growth the times
// bench/working_set.h picks. The ratios are printed and checked after the
// benchmarks run; the program fails when one is out of bounds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "bench/cold_cache.h"
#include "bench/ratio_reporter.h"
#include "bench/working_set.h"
#include "bench/started_host.h"
#include "core/state/globals.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "kit/transform_matrix.h"
#include "views/document_data.h"

namespace {

using kit::internal::HostSegPoint;

constexpr int kAnchors = 100;
// The numbers of paths the projection's growth is fitted over.
constexpr long kPaths[] = {1000, 2000, 5000, 10000};

using bench::host;

// A fresh document holding `paths` closed zigzags of 100 anchors, all
// selected; their handles returned.
std::vector<sim::ArtRef> openDocumentWith(int paths) {
    sim::Documents& docs = host().documents();
    for (sim::DocId id : docs.documentIds()) docs.close(id);
    docs.newDocument(20000, 20000);
    host().application().afterEvent();
    std::vector<sim::ArtRef> made;
    for (int k = 0; k < paths; ++k) {
        std::vector<HostSegPoint> pts;
        const double ox = (k % 100) * 150.0, oy = (k / 100) * 150.0;
        for (int i = 0; i < kAnchors; ++i) {
            HostSegPoint sp;
            sp.p = sp.in = sp.out = {ox + i, oy + (i % 2) * 10.0};
            pts.push_back(sp);
        }
        made.push_back(docs.addPath(pts, true));
        docs.select(made.back());
    }
    host().application().afterEvent();
    return made;
}

// The same selection projected again and again; a cold run starts each
// projection with the document out of the cache, as a command chosen after
// other work finds it.
void projectAgain(benchmark::State& state, bool cold) {
    openDocumentWith(static_cast<int>(state.range(0)));
    bench::noteWorkingSet(bench::sizeName("BM_ProjectSelectionMenu", state.range(0)),
                          bench::documentBytes(*host().documents().current()));
    for (auto _ : state) {
        if (cold) bench::evictCaches();
        const double start = bench::threadSeconds();
        host().chooseMenu("Axonometric", "Project to Left");
        state.SetIterationTime(bench::threadSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kAnchors);
}
void BM_ProjectSelectionMenu(benchmark::State& state) { projectAgain(state, true); }
void BM_ProjectSelectionMenuWarm(benchmark::State& state) { projectAgain(state, false); }
void projectionSizes(benchmark::internal::Benchmark* b) {
    bench::withSizes(b, kPaths);
    b->Iterations(10)->Repetitions(8)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ProjectSelectionMenu)->Apply(projectionSizes);
BENCHMARK(BM_ProjectSelectionMenuWarm)->Apply(projectionSizes);

// The first projection of art just made, whose bounds nobody has asked for:
// the selection's centre costs a pass over the points first.
void BM_ProjectNewArt(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        openDocumentWith(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        host().chooseMenu("Axonometric", "Project to Left");
    }
}
BENCHMARK(BM_ProjectNewArt)->Arg(10000)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Every point a path holds: each anchor with its two handles.
void bareAffine(benchmark::State& state, bool cold) {
    std::vector<kit::ArtboardPoint> pts(static_cast<std::size_t>(state.range(0)) * kAnchors * 3);
    for (std::size_t i = 0; i < pts.size(); ++i) pts[i] = {double(i % 150), double(i / 150)};
    kit::TransformMatrix m(0.70711, 0.40825, 0.0, 0.8165, 3.0, 4.0);
    for (auto _ : state) {
        if (cold) bench::evictCaches();
        const double start = bench::threadSeconds();
        for (auto& p : pts) p = m.apply(p);
        benchmark::DoNotOptimize(pts.data());
        state.SetIterationTime(bench::threadSeconds() - start);
    }
}
// The same pass with a copy of each path's points kept first, as a history
// that copies each path a command changes would: the honest limit of a
// projection, whose history keeps the points in the same pass.
void BM_BareAffineKeepingACopy(benchmark::State& state) {
    const std::size_t perPath = std::size_t(kAnchors) * 3;
    std::vector<kit::ArtboardPoint> pts(static_cast<std::size_t>(state.range(0)) * perPath);
    for (std::size_t i = 0; i < pts.size(); ++i) pts[i] = {double(i % 150), double(i / 150)};
    std::vector<kit::ArtboardPoint> kept(pts.size());
    kit::TransformMatrix m(0.70711, 0.40825, 0.0, 0.8165, 3.0, 4.0);
    for (auto _ : state) {
        bench::evictCaches();
        const double start = bench::threadSeconds();
        for (std::size_t at = 0; at < pts.size(); at += perPath) {
            std::copy_n(pts.begin() + static_cast<std::ptrdiff_t>(at), perPath,
                        kept.begin() + static_cast<std::ptrdiff_t>(at));
            for (std::size_t i = at; i < at + perPath; ++i) pts[i] = m.apply(pts[i]);
        }
        benchmark::DoNotOptimize(pts.data());
        benchmark::DoNotOptimize(kept.data());
        state.SetIterationTime(bench::threadSeconds() - start);
    }
}
BENCHMARK(BM_BareAffineKeepingACopy)->Arg(10000)->Iterations(10)->Repetitions(8)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareAffine(benchmark::State& state) { bareAffine(state, true); }
void BM_BareAffineWarm(benchmark::State& state) { bareAffine(state, false); }
BENCHMARK(BM_BareAffine)->Arg(10000)->Iterations(10)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareAffineWarm)->Arg(10000)->Iterations(10)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteDocumentData(benchmark::State& state) {
    openDocumentWith(static_cast<int>(state.range(0)));
    for (auto _ : state) qz::writeDocumentData();
}
BENCHMARK(BM_WriteDocumentData)->Arg(10)->Arg(10000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::keepLargeBlocksOnHeap();
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec,
                           "projecting 10,000 paths of 100 anchors from the menu, against a bare affine pass keeping "
                           "a copy of the points, as undo must",
                           "BM_BareAffineKeepingACopy/10000", "BM_ProjectSelectionMenu/10000", 1.5);
    bench::tell(rec, "projecting from the menu, against the bare pass alone", "BM_BareAffine/10000",
                "BM_ProjectSelectionMenu/10000");
    bench::tell(rec, "the same, warm", "BM_BareAffineWarm/10000", "BM_ProjectSelectionMenuWarm/10000");
    bench::tell(rec, "a bare affine pass keeping a copy of the points, against the bare pass", "BM_BareAffine/10000",
                "BM_BareAffineKeepingACopy/10000");
    bench::tell(rec, "the first projection of 10,000 paths just made, against a bare affine pass", "BM_BareAffineWarm/10000",
                "BM_ProjectNewArt/10000");
    ok = bench::checkGrowthColdOrWarm(rec, "projecting from the menu", "BM_ProjectSelectionMenu", kPaths, 1.15,
                                      bench::noted("BM_ProjectSelectionMenu/1000"), bench::ownCacheBytes()) &&
         ok;
    bench::perItem(rec, "one path projected cold", "BM_ProjectSelectionMenu/10000", 10000);
    ok = bench::check(rec, "writing the document data, 10,000 paths against 10", "BM_WriteDocumentData/10",
                      "BM_WriteDocumentData/10000", 1.2) && ok;
    return ok ? 0 : 1;
}
