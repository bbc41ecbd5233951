#pragma once
// Keeps the best time per iteration of each benchmark's repetitions (on a
// busy machine the best run is the one least disturbed by others), and
// prints and checks the ratio of a large size's time to a small one's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            std::string name = r.benchmark_name();
            name = name.substr(0, name.find("/repeats:"));
            name = name.substr(0, name.find("/iterations:"));
            auto [it, fresh] = times.try_emplace(name, r.GetAdjustedRealTime());
            if (!fresh) it->second = std::min(it->second, r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Prints large / small; false when it passes the limit. A benchmark left out
// by a filter passes.
inline bool check(const Recorder& rec, const char* what, const std::string& small, const std::string& large,
                  double limit) {
    const auto s = rec.times.find(small), l = rec.times.find(large);
    if (s == rec.times.end() || l == rec.times.end()) return true;
    const double ratio = l->second / s->second;
    std::printf("%s: %s / %s = %.2f (at most %.1f)\n", what, large.c_str(), small.c_str(), ratio, limit);
    return ratio <= limit;
}

// Runs the benchmarks the command line asks for into `rec`. Repetitions
// run in a random order across benchmarks, so a burst of load from
// elsewhere on the machine falls on both sides of a ratio alike; the
// command line may still say otherwise.
inline void runAll(int argc, char** argv, Recorder& rec) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    args.push_back(nullptr);
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&rec);
    benchmark::Shutdown();
}

}  // namespace bench
