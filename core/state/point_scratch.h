#pragma once
// A list of segment points lent for the length of one call. An extrusion
// reads and writes several lists of a path's points; each of a long path's
// lists is too big for the allocator's fast path, so their memory is kept
// between calls. A list is taken from the thread's store and given back
// empty when the scratch ends: a call made while another holds lists (a
// nested or re-entered one) just takes others, or fresh ones.

#include <cstddef>
#include <utility>
#include <vector>

#include "kit/artboard_seg_point.h"

namespace qz {

class PointScratch {
public:
    using Points = std::vector<kit::ArtboardSegPoint>;

    PointScratch() {
        auto* kept = store();
        if (kept->empty()) return;
        list_ = std::move(kept->back());
        kept->pop_back();
    }
    ~PointScratch() {
        list_.clear();
        auto* kept = store();
        // A path's list is at most a few MB; past this it is let go rather
        // than held for the rest of the session.
        if (kept->size() < kMostKept && list_.capacity() != 0 && list_.capacity() <= kMostPointsKept)
            kept->push_back(std::move(list_));
    }
    PointScratch(const PointScratch&) = delete;
    PointScratch& operator=(const PointScratch&) = delete;

    Points& operator*() { return list_; }
    Points* operator->() { return &list_; }

private:
    static constexpr std::size_t kMostKept = 8;
    static constexpr std::size_t kMostPointsKept = 1u << 14;

    static std::vector<Points>* store() {
        thread_local std::vector<Points> kept = [] {
            std::vector<Points> v;
            v.reserve(kMostKept);
            return v;
        }();
        return &kept;
    }

    Points list_;
};

}  // namespace qz
