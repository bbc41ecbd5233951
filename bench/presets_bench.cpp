// The projection presets at scale: showing a view change in the Projection
// panel matches the view against the presets, which must cost about the
// same with 1,000 presets as with 7; saving and deleting one rewrites the
// stored list, so its cost grows in proportion to the presets; and saving
// presets one after another grows in proportion to their number, so
// nothing but the stored list itself grows with the presets saved before.
// The growths are fitted over 100 to 1,000 presets; they and the ratio are
// printed and checked after the benchmarks run; the program fails when one
// is out of bounds.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/ratio_reporter.h"
#include "core/plugin/plugin.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"

namespace {

// The numbers of presets the growths are fitted over.
constexpr long kPresets[] = {100, 200, 500, 1000};

namespace fs = std::filesystem;

constexpr const char* kProjection = "Orvane Projection";

// A started host with a document, the Projection panel shown and `count`
// presets, none of them the views the benchmarks set; its preference file
// in `folder` when one is given.
struct Scene {
    explicit Scene(int count, const std::string& folder = {}) {
        if (!folder.empty()) host.application().setPreferencesFolder(folder);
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
// Eight repetitions of each, where five let one burst of load elsewhere put
// the ratio at 1.18 in one run of three (1.00 and 1.09 in the others).
BENCHMARK(BM_ViewChange)->Arg(7)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(8);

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
BENCHMARK(BM_SaveAndDelete)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::withSizes(b, kPresets); })
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

// A folder in memory-backed storage where the system has one, so that a
// file written at once costs its bytes rather than the disk's delay, which
// would hide them; removed with it.
struct MemoryFolder {
    MemoryFolder() {
        std::string pattern = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()).string() +
                              "/orvane-presets-XXXXXX";
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~MemoryFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;
    std::string path;
};

// Presets saved one after another as a user names view after view: a new
// view typed into the X field, the save label clicked and the name given.
void BM_SavePresetsInARow(benchmark::State& state) {
    MemoryFolder folder;
    Scene scene(0, folder.path);
    sim::PanelDriver panel = scene.host.panel(kProjection);
    orv::Plugin& plugin = *orv::Plugin::instance();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            panel.type("X (Left)", std::to_string(1 + 0.01 * i), sim::TypingEnd::returnKey);
            scene.host.onNextModal(
                sim::ModalResponse().field("Name this projection preset:", "View " + std::to_string(i)).ok());
            panel.click("Click to save the current projection as a preset");
        }
        state.PauseTiming();
        plugin.presetMenu.clearEntries();
        plugin.storeProjectionPresets();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SavePresetsInARow)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::withSizes(b, kPresets); })
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec, "View change with 1,000 presets against 7", "BM_ViewChange/7", "BM_ViewChange/1000",
                           1.2);
    ok = bench::checkGrowth(rec, "Saving and deleting a preset among others", "BM_SaveAndDelete", kPresets, 1.15) && ok;
    ok = bench::checkGrowth(rec, "Saving presets in a row", "BM_SavePresetsInARow", kPresets, 1.15) && ok;
    return ok ? 0 : 1;
}
