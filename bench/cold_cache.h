#pragma once
// A benchmark whose sizes straddle the processor's caches measures the
// caches, not the code: a small document stays in the core's own cache
// between runs and a large one cannot. Reading a buffer larger than any
// cache before each timed run starts every size from memory alike, as a
// one-off action on a document does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace bench {

inline void evictCaches() {
    constexpr std::size_t kBytes = std::size_t(128) << 20;
    constexpr std::size_t kPerLine = 64 / sizeof(std::uint64_t);
    static const std::vector<std::uint64_t> buffer(kBytes / sizeof(std::uint64_t), 1);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < buffer.size(); i += kPerLine) sum += buffer[i];
    benchmark::DoNotOptimize(sum);
}

}  // namespace bench
