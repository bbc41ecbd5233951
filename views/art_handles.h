#pragma once
// Host art handles as the plug-in passes them around: the raw handle behind
// a kit Art, compared by identity, and plain lists of them.

#include <cstdint>
#include <functional>
#include <vector>

#include "hdi/core/art.h"

namespace qz {

using ArtHandle = hdi::core::internal::ArtRef;
using ArtHandles = std::vector<ArtHandle>;

// The null handle.
inline constexpr ArtHandle kNoArt{};

// For sets of handles.
struct ArtHandleHash {
    std::size_t operator()(const ArtHandle& h) const {
        return std::hash<std::uint64_t>{}(h.node) ^ (static_cast<std::size_t>(h.doc) << 1);
    }
};

}  // namespace qz

namespace orv {
using qz::ArtHandle;
using qz::ArtHandles;
using qz::kNoArt;
}  // namespace orv
