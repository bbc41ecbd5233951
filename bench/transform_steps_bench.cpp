// Editing a transformation object's steps through the Transformations panel
// at scale: a step chosen in the list, an amount typed and Return, with the
// host's update after it (the record written to the dictionary, the list
// refreshed, the object regenerated). The cost grows in proportion to the
// object's steps from 100 to 1,000, not with their square; one of
// 1,000,000 steps, more than the panel lists, has the edit refused at once,
// no dearer than an edit of 1,000 steps; and making it current costs what
// the steps the panel lists cost, as one of 10,000 does. The growth and the
// ratios are printed and checked after the benchmarks run; the program
// fails when one is out of bounds.
// The list refresh sets all its entries in one exchange with the host:
// filled entry by entry, it would resend the whole list per entry and grow
// with the square of the steps.
//
// And the memory each step typed keeps: the undo history holds what every
// commit changed for its 100 steps, so a commit that rewrote the whole
// record would keep more with every step the object has.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include <string>

#include "bench/ratio_reporter.h"
#include "bench/started_host.h"
#include "core/plugin/plugin.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/panel_driver.h"

namespace {

// The numbers of steps the commit's growth is fitted over.
constexpr long kSteps[] = {100, 200, 500, 1000};

// One document per size, built once: a selected object holding a square and
// `steps` small turns about X, shown in the panel.
sim::DocId document(int steps) {
    static std::map<int, sim::DocId> made;
    sim::Documents& docs = bench::host().documents();
    if (auto it = made.find(steps); it != made.end()) return it->second;
    const sim::DocId id = docs.newDocument(1000, 1000);
    bench::host().application().afterEvent();
    orv::TransformRecord record;
    for (int i = 0; i < steps; ++i) record.steps.push_back({1, 1, 0.5, "0.5°"});
    const sim::ArtRef group = docs.addPluginGroup();
    docs.addRect(400, 400, 100, 100, {}, docs.editArt(group));
    orv::Plugin::instance()->writeObjDict(record, group);
    docs.select(group);
    bench::host().application().afterEvent();
    made[steps] = id;
    return id;
}

void BM_CommitStep(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    sim::Documents& docs = bench::host().documents();
    sim::PanelDriver panel = bench::host().panel("Orvane Transformations");
    panel.show();
    docs.switchTo(document(steps));
    bench::host().application().afterEvent();
    // The last step the panel lists.
    const std::string last =
        "#" + std::to_string(std::min<std::size_t>(static_cast<std::size_t>(steps), orv::Plugin::kMaxListedSteps) - 1);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        panel.choose("#4", last);
        panel.type("#14", odd ? "45" : "46", sim::TypingEnd::returnKey);
    }
}
BENCHMARK(BM_CommitStep)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::withSizes(b, kSteps); })
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3);

// The object made current again: selected after nothing was, its record read
// and listed.
void BM_SelectObject(benchmark::State& state) {
    sim::Documents& docs = bench::host().documents();
    bench::host().panel("Orvane Transformations").show();
    docs.switchTo(document(static_cast<int>(state.range(0))));
    bench::host().application().afterEvent();
    std::vector<sim::ArtRef> selected;
    docs.selectedArt(selected);
    for (auto _ : state) {
        docs.deselectAll();
        bench::host().application().afterEvent();
        for (const sim::ArtRef a : selected) docs.select(a);
        bench::host().application().afterEvent();
    }
}
BENCHMARK(BM_SelectObject)->Arg(1000)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// Steps typed as a user adds them, as many as the history keeps.
constexpr int kTypedSteps = 100;
constexpr double kBytesPerTypedStep = 4096;

struct TypedMemory {
    double bytesPerStep = 0;
    std::size_t steps = 0;
    bool measured = false;
} typedMemory;

std::size_t heapInUse() { return mallinfo2().uordblks; }

void BM_TypedStepsMemory(benchmark::State& state) {
    sim::Documents& docs = bench::host().documents();
    sim::PanelDriver panel = bench::host().panel("Orvane Transformations");
    for (auto _ : state) {
        const sim::DocId id = docs.newDocument(1000, 1000);
        bench::host().application().afterEvent();
        docs.select(docs.addRect(400, 400, 100, 60));
        bench::host().application().afterEvent();
        panel.show();
        panel.click("Create Transformation Object");
        // The first steps grow the lists and the history's own tables.
        for (int i = 0; i < 10; ++i) panel.type("#14", std::to_string(i + 1), sim::TypingEnd::returnKey);
        const std::size_t before = heapInUse();
        for (int i = 0; i < kTypedSteps; ++i)
            panel.type("#14", std::to_string(i % 80 + 5), sim::TypingEnd::returnKey);
        const std::size_t after = heapInUse();
        typedMemory.bytesPerStep = after > before ? double(after - before) / kTypedSteps : 0.0;
        typedMemory.steps = orv::Plugin::instance()->currentRecord.steps.size();
        typedMemory.measured = true;
        docs.close(id);
        bench::host().application().afterEvent();
    }
}
BENCHMARK(BM_TypedStepsMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::checkGrowth(rec, "committing one step", "BM_CommitStep", kSteps, 1.15);
    if (typedMemory.measured) {
        const double ratio = typedMemory.bytesPerStep / kBytesPerTypedStep;
        std::printf("heap kept per step typed: %.0f bytes over %d steps (the object has %zu), against %.0f = %.2f "
                    "(at most 1.0)\n",
                    typedMemory.bytesPerStep, kTypedSteps, typedMemory.steps, kBytesPerTypedStep, ratio);
        ok = ok && typedMemory.steps == kTypedSteps + 10 && ratio <= 1.0;
    }
    ok = bench::check(rec, "one step typed, 1,000,000 steps (refused) against 1,000", "BM_CommitStep/1000",
                      "BM_CommitStep/1000000", 1.2) && ok;
    ok = bench::check(rec, "making an object current, 1,000,000 steps against 10,000", "BM_SelectObject/10000",
                      "BM_SelectObject/1000000", 1.5) && ok;
    bench::tell(rec, "making an object current, 10,000 steps against 1,000", "BM_SelectObject/1000",
                "BM_SelectObject/10000");
    return ok ? 0 : 1;
}
