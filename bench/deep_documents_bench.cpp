// Deep and many documents: the growth of projecting a group nested 1,000
// to 10,000 deep (cold and warm, see bench/working_set.h) and of the SVG
// of 10,000 to 100,000 paths, the SVG of 100,000 rectangles against a bare
// std::to_chars pass over the same numbers, peak memory after 1,000 and
// 10,000 document switches, a switch with 10 and with 10,000 documents
// open (from the host and from a script's switch-document lines), and the
// peak memory of a projection in copy mode whose 19 copies each carry a
// stamp nested 100,000 deep. The ratios are printed and checked; the
// program fails when one is out of bounds.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/cold_cache.h"
#include "bench/ratio_reporter.h"
#include "bench/working_set.h"
#include "host/application.h"
#include "host/documents.h"
#include "bench/started_host.h"
#include "core/state/globals.h"
#include "host/app/session_script.h"
#include "host/host.h"
#include "host/panel_driver.h"
#include "host/svg_writer.h"
#include "kit/art.h"
#include "kit/dictionary.h"
#include "views/art_stamp.h"

namespace {

// The depths of nesting and the numbers of paths the growths are fitted over.
constexpr long kDepths[] = {1000, 2000, 5000, 10000};
constexpr long kSvgPaths[] = {10000, 20000, 50000, 100000};

using bench::host;

// Output that goes nowhere, as cheap as a stream can be.
class NullBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int overflow(int c) override { return c; }
};

// Each projection is timed from cold caches and warm; bench/working_set.h
// picks the pair checked.
void projectNested(benchmark::State& state, bool cold) {
    sim::Documents& docs = host().documents();
    docs.newDocument(2000, 2000);
    host().application().afterEvent();
    std::string text;
    for (int i = 0; i < state.range(0); ++i) text += "group g {\n";
    text += "rect leaf 100 100 40 20\n";
    for (int i = 0; i < state.range(0); ++i) text += "}\n";
    if (!docs.load(text).empty()) state.SkipWithError("fixture refused");
    docs.select(docs.layerGroup(0));
    host().application().afterEvent();
    bench::noteWorkingSet(bench::sizeName("BM_ProjectNested", state.range(0)), bench::documentBytes(*docs.current()));
    for (auto _ : state) {
        if (cold) bench::evictCaches();
        const double start = bench::threadSeconds();
        host().chooseMenu("Axonometric", "Project to Left");
        state.SetIterationTime(bench::threadSeconds() - start);
    }
    docs.close(docs.currentDocument());
    host().application().afterEvent();
}
void BM_ProjectNested(benchmark::State& state) { projectNested(state, true); }
void BM_ProjectNestedWarm(benchmark::State& state) { projectNested(state, false); }
void nestedDepths(benchmark::internal::Benchmark* b) {
    bench::withSizes(b, kDepths);
    b->Iterations(20)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ProjectNested)->Apply(nestedDepths);
BENCHMARK(BM_ProjectNestedWarm)->Apply(nestedDepths);

// A document of n rectangles, none on the plug-in's side.
sim::Documents& rectangles(int n) {
    static std::map<int, sim::Documents*> made;
    auto& docs = made[n];
    if (!docs) {
        docs = new sim::Documents;
        docs->newDocument(20000, 20000);
        for (int k = 0; k < n; ++k) docs->addRect((k % 300) * 61.25, (k / 300) * 41.5, 40.125, 20.0625);
    }
    return *docs;
}

void BM_WriteSvg(benchmark::State& state) {
    const sim::Document& doc = *rectangles(static_cast<int>(state.range(0))).current();
    NullBuffer nowhere;
    std::ostream out(&nowhere);
    for (auto _ : state) sim::writeSvg(out, doc);
}
// Five repetitions of each size, where three let one burst of load
// elsewhere bend the fit (1.13 once, 1.02 the next run).
BENCHMARK(BM_WriteSvg)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::withSizes(b, kSvgPaths); })
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// The numbers of BM_WriteSvg/100000 (each corner of each rectangle, the page
// size twice), formatted with four decimals into a buffer.
void BM_BareToChars(benchmark::State& state) {
    std::vector<double> numbers;
    for (int k = 0; k < state.range(0); ++k) {
        const double l = (k % 300) * 61.25, t = (k / 300) * 41.5, r = l + 40.125, b = t + 20.0625;
        numbers.insert(numbers.end(), {l, t, r, t, r, b, l, b, l, t});
    }
    std::string out;
    for (auto _ : state) {
        out.clear();
        char buf[64];
        for (double v : numbers) {
            out.append(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4).ptr);
            out += ' ';
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BareToChars)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_SwitchDocuments(benchmark::State& state) {
    sim::Documents& docs = host().documents();
    std::vector<sim::DocId> opened;
    for (int i = 0; i < state.range(0); ++i) {
        opened.push_back(docs.newDocument());
        host().application().afterEvent();
    }
    std::size_t k = 0;
    for (auto _ : state) {
        docs.switchTo(opened[k++ % 2]);
        host().application().afterEvent();
    }
    for (sim::DocId id : opened) docs.close(id);
    host().application().afterEvent();
}
BENCHMARK(BM_SwitchDocuments)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// A script's switch-document lines, back and forth between the first two
// of n open documents.
void BM_SwitchDocumentLine(benchmark::State& state) {
    sim::Documents& docs = host().documents();
    std::vector<sim::DocId> opened;
    for (int i = 0; i < state.range(0); ++i) {
        opened.push_back(docs.newDocument());
        host().application().afterEvent();
    }
    std::string text;
    for (int i = 0; i < 100; ++i) text += i % 2 ? "switch-document 1\n" : "switch-document 2\n";
    sim::SessionScript script;
    std::string error;
    if (!script.parse(text, error)) state.SkipWithError(error.c_str());
    for (auto _ : state)
        if (!script.run(host(), error)) state.SkipWithError(error.c_str());
    for (sim::DocId id : opened) docs.close(id);
    host().application().afterEvent();
}
BENCHMARK(BM_SwitchDocumentLine)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(3);

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Peak memory after 1,000 and after 10,000 switches between two documents.
std::pair<long, long> switchMemory() {
    sim::Documents& docs = host().documents();
    const sim::DocId a = docs.newDocument(), b = docs.newDocument();
    host().application().afterEvent();
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            docs.switchTo(i % 2 ? a : b);
            host().application().afterEvent();
        }
        return peakKilobytes();
    };
    const long after1000 = run(1000);
    const long after10000 = run(9000);
    docs.close(a);
    docs.close(b);
    host().application().afterEvent();
    return {after1000, after10000};
}

// Peak memory before and after a projection in copy mode from the
// Projection panel (Option-click) of an 18-sided polygon whose stamp nests
// 100,000 deep, stroke widths applied so that its 18 outline pieces stay:
// 19 copies of the path.
std::pair<long, long> deepStampMemory() {
    sim::Documents& docs = host().documents();
    docs.newDocument(1000, 1000);
    host().application().afterEvent();
    std::string star = "path star";
    for (int i = 0; i < 18; ++i)
        star += " " + std::to_string(200 + 60 * std::cos(i * M_PI / 9)) + "," +
                std::to_string(200 + 60 * std::sin(i * M_PI / 9));
    docs.load(star + " closed fill=gray(0.5)\nselect star");
    kit::Dictionary stamp;
    kit::Art(docs.artByName("star")).dictionary().setDictEntry(orv::stamp::kEntry, stamp);
    for (int i = 0; i < 100000; ++i) {
        kit::Dictionary inner;
        stamp.setDictEntry("inner", inner);
        stamp = inner;
    }
    stamp.setIntegerEntry("bottom", 7);
    host().application().afterEvent();
    const long before = peakKilobytes();
    qz::gGlobals.extrudeApplyWt = true;
    host().panel("Orvane Projection").show();
    host().setModifiers(2);
    host().panel("Orvane Projection").click("Click to project selected art to left plane, shift-click to unproject");
    host().setModifiers(0);
    const long after = peakKilobytes();
    qz::gGlobals.extrudeApplyWt = false;
    docs.close(docs.currentDocument());
    host().application().afterEvent();
    return {before, after};
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // First, while the process is small, so that the peak is the switches'.
    const auto [after1000, after10000] = switchMemory();
    const auto [beforeCopies, afterCopies] = deepStampMemory();
    // Every document is built on a fresh heap, so the SVG's growth is the
    // writer's, not the heap's after the other benchmarks.
    for (const long n : kSvgPaths) rectangles(static_cast<int>(n));
    bench::Recorder rec;
    benchmark::RunSpecifiedBenchmarks(&rec);
    benchmark::Shutdown();
    std::printf("\n");
    bool ok = bench::checkGrowthColdOrWarm(rec, "projecting nested groups", "BM_ProjectNested", kDepths, 1.15,
                                           bench::noted("BM_ProjectNested/1000"), bench::ownCacheBytes());
    bench::perItem(rec, "one level of nesting projected cold", "BM_ProjectNested/10000", 10000);
    ok = bench::checkGrowth(rec, "SVG of many paths", "BM_WriteSvg", kSvgPaths, 1.15) && ok;
    // The writer does more than format numbers: told, with no bound.
    bench::tell(rec, "SVG against bare to_chars", "BM_BareToChars/100000", "BM_WriteSvg/100000");
    ok = bench::check(rec, "a switch among many documents", "BM_SwitchDocuments/10", "BM_SwitchDocuments/10000", 2.0) && ok;
    const double memory = static_cast<double>(after10000) / static_cast<double>(after1000);
    std::printf("peak memory after 10,000 / 1,000 document switches: %ld KB / %ld KB = %.2f (at most 1.2)\n",
                after10000, after1000, memory);
    ok = memory <= 1.2 && ok;
    ok = bench::check(rec, "a switch-document line among many documents", "BM_SwitchDocumentLine/10",
                      "BM_SwitchDocumentLine/10000", 2.0) && ok;
    const double copies = static_cast<double>(afterCopies) / static_cast<double>(beforeCopies);
    std::printf("peak memory after 19 copies of a stamp 100,000 deep / before them: %ld KB / %ld KB = %.2f (at most "
                "1.5, and at most 256 MB)\n",
                afterCopies, beforeCopies, copies);
    ok = copies <= 1.5 && afterCopies <= 256 * 1024 && ok;
    return ok ? 0 : 1;
}
