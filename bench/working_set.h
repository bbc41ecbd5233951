#pragma once
// Which of a ratio's two sizes fit the core's own cache. A ratio timed
// from cold caches (bench/cold_cache.h) is the fair one where only the
// smaller size fits; where the smaller outgrows the cache too, both sizes
// run from memory warm or cold alike, and the warm pair is the one checked.
// A benchmark notes what its sizes hold; the check reads it.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>

#include "host/document.h"

namespace bench {

// The level-2 cache the processor reports, 1 MiB when it reports none.
inline std::size_t ownCacheBytes() {
    const long bytes = sysconf(_SC_LEVEL2_CACHE_SIZE);
    return bytes > 0 ? static_cast<std::size_t>(bytes) : std::size_t(1) << 20;
}

// What a document holds: its art's slots, their points, its dictionaries.
inline std::size_t documentBytes(const sim::Document& doc) {
    return doc.slotCount() * sizeof(sim::Node) + doc.pointBytes() + doc.storeSlotCount() * sizeof(sim::Store);
}

// The most each benchmark (by name, as the Recorder keeps it) was noted to hold.
inline std::map<std::string, std::size_t>& workingSets() {
    static std::map<std::string, std::size_t> noted;
    return noted;
}

inline void noteWorkingSet(const std::string& name, std::size_t bytes) {
    std::size_t& most = workingSets()[name];
    most = std::max(most, bytes);
}

// The name the Recorder keeps for a benchmark of one size: "base/size".
inline std::string sizeName(const std::string& base, long size) { return base + "/" + std::to_string(size); }

// What the smaller size of a ratio was noted to hold (0 when not noted).
inline std::size_t noted(const std::string& name) {
    const auto it = workingSets().find(name);
    return it == workingSets().end() ? 0 : it->second;
}

}  // namespace bench
