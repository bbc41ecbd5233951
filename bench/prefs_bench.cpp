// The cost of reading a preference file at the size limit (1 MiB) against
// a bare nlohmann-json parse of the same bytes already in memory. The store
// reads the file, checks its depth and keeps its key order; it should cost
// at most twice the bare parse.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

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
BENCHMARK(BM_StoreOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BareParse(benchmark::State& state) {
    const std::string& text = textOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_BareParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    auto ratio = [&](const std::string& a, const std::string& b) {
        const auto x = t.find(a), y = t.find(b);
        return (x == t.end() || y == t.end() || y->second == 0) ? 0.0 : x->second / y->second;
    };
    std::printf("\nReading a 1 MiB preference file against a bare parse of its bytes (the limit is 2):\n");
    std::printf("  %-24s x%.2f\n", "many keys", ratio("BM_StoreOpen/0", "BM_BareParse/0"));
    std::printf("  %-24s x%.2f\n", "one long string", ratio("BM_StoreOpen/1", "BM_BareParse/1"));
    benchmark::Shutdown();
    return 0;
}
