// The cost of reading a preference file at the size limit (1 MiB) against
// a bare nlohmann-json parse of the same bytes already in memory. The store
// reads the file, checks its depth and keeps its key order; it should cost
// at most twice the bare parse. The ratios are printed and checked after
// the benchmarks run; the program fails when one is out of bounds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/ratio_reporter.h"
#include "kit/preferences.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLimit = std::size_t{1} << 20;

// Many keys of every kind of value, just under the limit.
std::string manyKeys() {
    std::string text = "{";
    for (int i = 0; text.size() < kLimit - 200; ++i) {
        const std::string key = "\"key" + std::to_string(i) + "\": ";
        switch (i % 4) {
            case 0: text += key + std::to_string(i * 0.25) + ", "; break;
            case 1: text += key + "\"text of entry " + std::to_string(i) + "\", "; break;
            case 2: text += key + "[1, 2.5, true, null], "; break;
            default: text += key + "{\"a\": false, \"b\": [\"x\"]}, "; break;
        }
    }
    return text + "\"last\": 0}";
}

// One long string: the reading itself, not the tree.
std::string oneLongString() { return "{\"pad\": \"" + std::string(kLimit - 20, 'x') + "\"}"; }

const std::string& fileOf(const std::string& name, const std::string& text) {
    static std::map<std::string, std::string> paths;
    auto& path = paths[name];
    if (path.empty()) {
        path = (fs::temp_directory_path() / ("orvane-prefs-bench-" + name + ".json")).string();
        std::ofstream(path, std::ios::binary) << text;
    }
    return path;
}

const std::string& textOf(int shape) {
    static const std::string texts[] = {manyKeys(), oneLongString()};
    return texts[shape];
}

void BM_StoreOpen(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const std::string& path = fileOf(std::to_string(shape), textOf(shape));
    for (auto _ : state) {
        kit::Preferences store;
        if (!store.open(path)) state.SkipWithError("the file did not open");
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(BM_StoreOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_BareParse(benchmark::State& state) {
    const std::string& text = textOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_BareParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    bench::keepLargeBlocksOnHeap();
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    bool ok = bench::check(rec, "reading a 1 MiB preference file of many keys, against a bare parse",
                           "BM_BareParse/0", "BM_StoreOpen/0", 2.0);
    ok = bench::check(rec, "reading a 1 MiB preference file of one long string, against a bare parse",
                      "BM_BareParse/1", "BM_StoreOpen/1", 2.0) && ok;
    return ok ? 0 : 1;
}
