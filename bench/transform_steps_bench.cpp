// Editing a transformation object's steps through the Transformations panel
// at scale: a step chosen in the list, an amount typed and Return, with the
// host's update after it (the record written to the dictionary, the list
// refreshed, the object regenerated). An object of 1,000 steps must cost
// about ten times one of 100, not a hundred. The ratio is printed and
// checked after the benchmarks run; the program fails when it is out of
// bounds. The list refresh sets all its entries in one exchange with the
// host: filled entry by entry, it would resend the whole list per entry and
// grow with the square of the steps.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/ratio_reporter.h"
#include "bench/started_host.h"
#include "core/plugin/plugin.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/panel_driver.h"

namespace {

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
    const std::string last = "#" + std::to_string(steps - 1);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        panel.choose("#4", last);
        panel.type("#14", odd ? "45" : "46", sim::TypingEnd::returnKey);
    }
}
BENCHMARK(BM_CommitStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    const bool ok =
        bench::check(rec, "committing one step", "BM_CommitStep/100", "BM_CommitStep/1000", 12.0);
    return ok ? 0 : 1;
}
