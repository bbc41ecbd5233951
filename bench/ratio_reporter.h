#pragma once
// Keeps the best time per iteration of each benchmark's repetitions (on a
// busy machine the best run is the one least disturbed by others), and
// prints and checks the ratio of a large size's time to a small one's.
//
// The time is the benchmark thread's processor time, not the wall clock's:
// on a machine shared with other work the wall clock also counts the time
// others had the core. A benchmark that times itself (UseManualTime) reads
// threadSeconds() for the same reason.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Processor time the calling thread has used, in seconds.
inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Large blocks stay on the heap: otherwise each is mapped afresh and its
// page faults, at the mercy of what the allocator last freed, decide a ratio.
inline void keepLargeBlocksOnHeap() {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            std::string name = r.benchmark_name();
            name = name.substr(0, name.find("/repeats:"));
            name = name.substr(0, name.find("/iterations:"));
            const double t =
                r.run_name.time_type == "manual_time" ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
            auto [it, fresh] = times.try_emplace(name, t);
            if (!fresh) it->second = std::min(it->second, t);
            perSecond[name] = benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // A time of `name` times this is in microseconds.
    double toMicroseconds(const std::string& name) const {
        const auto it = perSecond.find(name);
        return it == perSecond.end() ? 0.0 : 1e6 / it->second;
    }
    std::map<std::string, double> times;
    // Each benchmark's time unit, as units in a second.
    std::map<std::string, double> perSecond;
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

// Prints large / small with no bound: a figure for the reader, not a check.
inline void tell(const Recorder& rec, const char* what, const std::string& small, const std::string& large) {
    const auto s = rec.times.find(small), l = rec.times.find(large);
    if (s == rec.times.end() || l == rec.times.end()) return;
    std::printf("%s: %s / %s = %.2f (told, not checked)\n", what, large.c_str(), small.c_str(), l->second / s->second);
}

// Prints a benchmark's time per iteration divided among `items`, in
// microseconds: what one item costs.
inline void perItem(const Recorder& rec, const char* what, const std::string& name, double items) {
    const auto t = rec.times.find(name);
    if (t == rec.times.end()) return;
    // Times are kept in the benchmark's own unit; the name's run knows it.
    std::printf("%s: %.3f us each (%s over %.0f)\n", what, t->second * rec.toMicroseconds(name) / items,
                name.c_str(), items);
}

// A ratio timed from cold caches and warm (`Warm` after each name): the
// cold pair is checked while the smaller size fits in `cacheBytes`, the
// warm pair once it holds more (`smallBytes`, 0 when not noted); the other
// is told. The one cold item's cost is told too.
inline bool checkColdOrWarm(const Recorder& rec, const std::string& what, const std::string& small,
                            const std::string& large, double limit, std::size_t smallBytes, std::size_t cacheBytes) {
    const bool warm = smallBytes > cacheBytes;
    std::printf("%s: the smaller size holds %zu KB, the core's cache %zu KB, so the %s pair is checked\n",
                what.c_str(), smallBytes >> 10, cacheBytes >> 10, warm ? "warm" : "cold");
    const auto name = [&](const std::string& base, bool warmRun) {
        const std::size_t slash = base.find('/');
        return warmRun ? base.substr(0, slash) + "Warm" + base.substr(slash) : base;
    };
    const bool ok = check(rec, (what + (warm ? ", warm" : ", cold")).c_str(), name(small, warm), name(large, warm), limit);
    tell(rec, (what + (warm ? ", cold" : ", warm")).c_str(), name(small, !warm), name(large, !warm));
    return ok;
}

// Each size a growth is fitted over, as the benchmark's arguments.
template <std::size_t N>
void withSizes(benchmark::internal::Benchmark* b, const long (&sizes)[N]) {
    for (const long size : sizes) b->Arg(size);
}

// The exponent of a least-squares fit of log(time) on log(size) over every
// size of `base` ("base/size"): 1 where the cost grows in proportion. One
// ratio of two sizes reads a burst of load on either as growth; a fit over
// several sizes, each its best repetition, does not. False when a size was
// not run (left out by a filter); `times` lists each size's figure, in
// microseconds for a time.
template <std::size_t N>
bool fitGrowth(const Recorder& rec, const std::string& base, const long (&sizes)[N], double& exponent,
               std::string& times) {
    static_assert(N >= 3, "a growth is fitted over three sizes or more");
    double xs[N], ys[N], mx = 0, my = 0;
    times.clear();
    for (std::size_t i = 0; i < N; ++i) {
        const std::string name = base + "/" + std::to_string(sizes[i]);
        const auto t = rec.times.find(name);
        if (t == rec.times.end()) return false;
        xs[i] = std::log(static_cast<double>(sizes[i]));
        ys[i] = std::log(t->second);
        mx += xs[i] / N;
        my += ys[i] / N;
        char one[64];
        std::snprintf(one, sizeof one, "%s%ld: %.4g", i ? ", " : "", sizes[i], t->second * rec.toMicroseconds(name));
        times += one;
    }
    double sxy = 0, sxx = 0;
    for (std::size_t i = 0; i < N; ++i) {
        sxy += (xs[i] - mx) * (ys[i] - my);
        sxx += (xs[i] - mx) * (xs[i] - mx);
    }
    exponent = sxy / sxx;
    return true;
}

// Prints the fitted exponent of `base`'s growth and its figures at each
// size (`unit` names them); false when it passes the limit. A benchmark
// left out by a filter passes.
template <std::size_t N>
bool checkGrowth(const Recorder& rec, const std::string& what, const std::string& base, const long (&sizes)[N],
                 double limit, const char* unit = "us") {
    double exponent = 0;
    std::string times;
    if (!fitGrowth(rec, base, sizes, exponent, times)) return true;
    std::printf("%s: grows as size^%.3f from %ld to %ld (at most %.2f); %s %s\n", what.c_str(), exponent, sizes[0],
                sizes[N - 1], limit, unit, times.c_str());
    return exponent <= limit;
}

// The same, printed for the reader without a bound.
template <std::size_t N>
void tellGrowth(const Recorder& rec, const std::string& what, const std::string& base, const long (&sizes)[N]) {
    double exponent = 0;
    std::string times;
    if (!fitGrowth(rec, base, sizes, exponent, times)) return;
    std::printf("%s: grows as size^%.3f from %ld to %ld (told, not checked); us %s\n", what.c_str(), exponent,
                sizes[0], sizes[N - 1], times.c_str());
}

// A growth timed from cold caches (`base`) and warm (`base` + "Warm"): the
// cold fit is checked while the smallest size fits in `cacheBytes`, the
// warm one once it holds more (`smallBytes`, 0 when not noted); the other
// is told. The one cold item's cost at the largest size is told too.
template <std::size_t N>
bool checkGrowthColdOrWarm(const Recorder& rec, const std::string& what, const std::string& base,
                           const long (&sizes)[N], double limit, std::size_t smallBytes, std::size_t cacheBytes) {
    const bool warm = smallBytes > cacheBytes;
    std::printf("%s: the smallest size holds %zu KB, the core's cache %zu KB, so the %s times are checked\n",
                what.c_str(), smallBytes >> 10, cacheBytes >> 10, warm ? "warm" : "cold");
    const bool ok = checkGrowth(rec, what + (warm ? ", warm" : ", cold"), warm ? base + "Warm" : base, sizes, limit);
    tellGrowth(rec, what + (warm ? ", cold" : ", warm"), warm ? base : base + "Warm", sizes);
    return ok;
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
