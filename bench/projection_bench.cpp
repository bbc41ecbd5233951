// The projection command on a large selection against a bare affine pass
// over the same points, its growth with the number of paths, and the cost
// of writing the document data, which should not grow with the art.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "kit/current_document.h"
#include "kit/transform_matrix.h"
#include "host/application.h"
#include "host/documents.h"
#include "bench/started_host.h"
#include "host/host.h"
#include "views/document_data.h"

namespace {

using kit::internal::HostSegPoint;

constexpr int kAnchors = 100;

using bench::host;

// A fresh document holding `paths` closed zigzags of 100 anchors, all selected.
void openDocumentWith(int paths) {
    sim::Documents& docs = host().documents();
    docs.newDocument(20000, 20000);
    host().application().afterEvent();
    for (int k = 0; k < paths; ++k) {
        std::vector<HostSegPoint> pts;
        const double ox = (k % 100) * 150.0, oy = (k / 100) * 150.0;
        for (int i = 0; i < kAnchors; ++i) {
            HostSegPoint sp;
            sp.p = sp.in = sp.out = {ox + i, oy + (i % 2) * 10.0};
            pts.push_back(sp);
        }
        docs.select(docs.addPath(pts, true));
    }
}

void BM_ProjectSelectionMenu(benchmark::State& state) {
    openDocumentWith(static_cast<int>(state.range(0)));
    for (auto _ : state) host().chooseMenu("Axonometric", "Project to Left");
    state.SetItemsProcessed(state.iterations() * state.range(0) * kAnchors);
}
BENCHMARK(BM_ProjectSelectionMenu)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every point a path holds: each anchor with its two handles.
void BM_BareAffine(benchmark::State& state) {
    std::vector<kit::ArtboardPoint> pts(static_cast<std::size_t>(state.range(0)) * kAnchors * 3);
    for (std::size_t i = 0; i < pts.size(); ++i) pts[i] = {double(i % 150), double(i / 150)};
    kit::TransformMatrix m(0.70711, 0.40825, 0.0, 0.8165, 3.0, 4.0);
    for (auto _ : state) {
        for (auto& p : pts) p = m.apply(p);
        benchmark::DoNotOptimize(pts.data());
    }
}
BENCHMARK(BM_BareAffine)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteDocumentData(benchmark::State& state) {
    openDocumentWith(static_cast<int>(state.range(0)));
    for (auto _ : state) qz::writeDocumentData();
}
BENCHMARK(BM_WriteDocumentData)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration for the ratios printed at the end.
class Times : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Large blocks stay on the heap, so page faults do not decide the ratios.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    Times times;
    benchmark::RunSpecifiedBenchmarks(&times);
    const auto& t = times.perIteration;
    const auto ms = [&](const std::string& name) {
        const auto it = t.find(name);
        return it == t.end() ? 0.0 : it->second;
    };
    const auto ratio = [&](const std::string& a, const std::string& b) { return ms(b) == 0 ? 0.0 : ms(a) / ms(b); };
    std::printf("\nProjecting 10,000 paths of 100 anchors from the menu, against a bare affine pass: x%.1f (aim 10)\n",
                ratio("BM_ProjectSelectionMenu/10000/iterations:3", "BM_BareAffine/10000"));
    std::printf("Growth from 1,000 to 10,000 paths: x%.1f (linear about 10, at most 12)\n",
                ratio("BM_ProjectSelectionMenu/10000/iterations:3", "BM_ProjectSelectionMenu/1000/iterations:3"));
    std::printf("Writing the document data with 10,000 paths against 10: x%.1f (flat is about 1)\n",
                ratio("BM_WriteDocumentData/10000", "BM_WriteDocumentData/10"));
    benchmark::Shutdown();
    return 0;
}
