#pragma once
// Host art handles as the plug-in passes them around: the raw handle behind
// a kit Art, compared by identity, and plain lists of them.

#include <cstdint>
#include <functional>
#include <vector>

#include "kit/art.h"

namespace qz {

using ArtHandle = kit::ArtHandle;
using ArtHandles = std::vector<ArtHandle>;

// The null handle.
inline constexpr ArtHandle kNoArt{};

// For sets of handles.
struct ArtHandleHash {
    std::size_t operator()(const ArtHandle& h) const {
        return std::hash<std::uint64_t>{}(h.node) ^ (static_cast<std::size_t>(h.doc) << 1);
    }
};

// The edge or centre of the visible bounds a list of art is ordered by.
enum class BoundsKey : int {
    Top = 1,
    Left = 2,
    Bottom = 3,
    Right = 4,
    HorizontalCentre = 5,
    VerticalCentre = 6,
};

// Whether an ordered list is restacked in its order: each art from the
// second on placed directly above, or below, the one before it.
enum class Restack { No, EachAbove, EachBelow };

}  // namespace qz
