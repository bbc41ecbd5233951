// The host's documents at scale: the drag take-back must cost what the drag
// changed, not what the document holds, and the selected-art list must grow
// linearly with the art (timed from cold caches and warm, see
// bench/working_set.h for which is checked).
// After the benchmarks run, the ratios are printed and checked; the program
// fails when one is out of bounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "kit/art.h"
#include "kit/current_document.h"
#include "kit/internal/host_seam.h"
#include "host/documents.h"
#include "bench/cold_cache.h"
#include "bench/ratio_reporter.h"
#include "bench/working_set.h"

namespace {

// The numbers of paths the selected-art list's growth is fitted over.
constexpr long kListed[] = {10000, 20000, 50000, 100000};

using kit::Art;
using kit::ArtboardPoint;

// Documents of n paths: groups of ten rectangles, all installed as the
// kit's documents side.
struct Scene {
    explicit Scene(int paths) {
        kit::internal::installSeam({&docs, nullptr});
        docs.newDocument();
        for (int g = 0; g < paths / 10; ++g) {
            const auto group = docs.addGroup();
            for (int i = 0; i < 10; ++i) docs.addRect(g, i, 5, 5, {}, group);
        }
        moved = Art(docs.addRect(-10, -10, 5, 5));
    }
    ~Scene() { kit::internal::installSeam({}); }
    sim::Documents docs;
    Art moved;
};

void BM_TakeBackAfterDrag(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    double x = 0;
    for (auto _ : state) {
        scene.docs.mark();
        scene.moved.move(ArtboardPoint(x += 1, 0), ArtboardPoint(0, 0), false);
        scene.docs.takeBack();
    }
    scene.docs.endMark();
}
BENCHMARK(BM_TakeBackAfterDrag)->Arg(100)->Arg(100000)->Repetitions(5);

void selectedArtList(benchmark::State& state, bool cold) {
    Scene scene(static_cast<int>(state.range(0)));
    kit::CurrentDocument::currentLayer().group().select();
    bench::noteWorkingSet(bench::sizeName("BM_SelectedArtList", state.range(0)), bench::documentBytes(*scene.docs.current()));
    for (auto _ : state) {
        if (cold) bench::evictCaches();
        const double start = bench::threadSeconds();
        auto list = kit::CurrentDocument::selectedArt();
        benchmark::DoNotOptimize(list.data());
        for (Art* a : list) delete a;
        state.SetIterationTime(bench::threadSeconds() - start);
    }
}
void BM_SelectedArtList(benchmark::State& state) { selectedArtList(state, true); }
void listSizes(benchmark::internal::Benchmark* b) {
    bench::withSizes(b, kListed);
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30)->Repetitions(8);
}
BENCHMARK(BM_SelectedArtList)->Apply(listSizes);

void BM_SelectedArtListWarm(benchmark::State& state) { selectedArtList(state, false); }
BENCHMARK(BM_SelectedArtListWarm)->Apply(listSizes);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec, "take-back after a drag", "BM_TakeBackAfterDrag/100", "BM_TakeBackAfterDrag/100000", 2.0);
    ok = bench::checkGrowthColdOrWarm(rec, "selected-art list", "BM_SelectedArtList", kListed, 1.15,
                                      bench::noted("BM_SelectedArtList/10000"), bench::ownCacheBytes()) &&
         ok;
    bench::perItem(rec, "one path listed cold", "BM_SelectedArtList/100000", 100000);
    return ok ? 0 : 1;
}
