// The projection presets at scale: showing a view change in the Projection
// panel matches the view against the presets, which must cost about the
// same with 1,000 presets as with 7; saving and deleting one rewrites the
// stored list, so ten times the presets may cost up to twelve times as
// much. The ratios are printed and checked after the benchmarks run; the
// program fails when one is out of bounds.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratio_reporter.h"
#include "core/plugin/plugin.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"

namespace {

constexpr const char* kProjection = "Orvane Projection";

// A started host with a document, the Projection panel shown and `count`
// presets, none of them the views the benchmarks set.
struct Scene {
    explicit Scene(int count) {
        host.start();
        host.documents().newDocument();
        host.application().afterEvent();
        host.panel(kProjection).show();
        orv::Plugin& plugin = *orv::Plugin::instance();
        plugin.presetMenu.clearEntries();
        for (int i = 0; i < count; ++i)
            plugin.presetMenu.pushEntry(kit::ListEntry("1/" + std::to_string(i + 2), "Preset " + std::to_string(i)));
        plugin.storeProjectionPresets();
    }
    sim::Host host;
};

void BM_ViewChange(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    sim::PanelDriver panel = scene.host.panel(kProjection);
    bool flip = false;
    for (auto _ : state) {
        panel.type("X (Left)", flip ? "20" : "25", sim::TypingEnd::returnKey);
        flip = !flip;
    }
}
BENCHMARK(BM_ViewChange)->Arg(7)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_SaveAndDelete(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    sim::PanelDriver panel = scene.host.panel(kProjection);
    panel.type("X (Left)", "20", sim::TypingEnd::returnKey);
    for (auto _ : state) {
        scene.host.onNextModal(sim::ModalResponse().field("Name this projection preset:", "Kept").ok());
        panel.click("Click to save the current projection as a preset");
        panel.click("Click to delete the current projection preset");
    }
}
BENCHMARK(BM_SaveAndDelete)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec, "View change with 1,000 presets against 7", "BM_ViewChange/7", "BM_ViewChange/1000",
                           1.2);
    ok = bench::check(rec, "Saving and deleting a preset among 1,000 against 100", "BM_SaveAndDelete/100",
                      "BM_SaveAndDelete/1000", 12.0) && ok;
    return ok ? 0 : 1;
}
