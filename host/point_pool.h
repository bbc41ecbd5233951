#pragma once
// Memory for large point lists, kept when freed and handed to the next list
// of its size class. A path's points often outgrow the allocator's quick
// caches, and there each allocation and free takes its slow path; extrusion
// makes and frees many such lists of like sizes.
//
// Classes step by a quarter of a power of two; a block is kept in the class
// of its size rounded down and handed to a list it holds. What the pool
// keeps is bounded: blocks past kMaxPooled are never kept, each class keeps
// a few, and all together at most kMaxKept bytes, so disposing of huge or
// many paths pins no memory. Each thread has its own pool.

#include <cstddef>

namespace sim::pointpool {

inline constexpr std::size_t kMinPooled = 1024;
inline constexpr std::size_t kMaxPooled = std::size_t(256) << 10;
inline constexpr std::size_t kPerClass = 8;
inline constexpr std::size_t kMaxKept = std::size_t(2) << 20;

// Memory for `bytes` (kMinPooled..kMaxPooled); give it back with the same
// count. The block may be larger than asked.
void* take(std::size_t bytes);
void give(void* p, std::size_t bytes);
// Bytes the calling thread's pool holds.
std::size_t keptBytes();

}  // namespace sim::pointpool
