#pragma once

#include "kit/artboard_point.h"

namespace kit {

// One anchor of a path: the anchor p, its in and out handles, and whether it
// is a corner. A handle is retracted when it equals the anchor exactly.
struct ArtboardSegPoint {
    ArtboardPoint p;
    ArtboardPoint in;
    ArtboardPoint out;
    bool corner = false;

    constexpr ArtboardSegPoint() = default;
    constexpr ArtboardSegPoint(const ArtboardPoint& p_, const ArtboardPoint& in_, const ArtboardPoint& out_,
                               bool corner_ = false)
        : p(p_), in(in_), out(out_), corner(corner_) {}
    // A corner anchor with both handles retracted.
    constexpr explicit ArtboardSegPoint(const ArtboardPoint& anchor) : p(anchor), in(anchor), out(anchor), corner(true) {}

    constexpr bool operator==(const ArtboardSegPoint&) const = default;
    constexpr bool inRetracted() const { return in == p; }
    constexpr bool outRetracted() const { return out == p; }
};

}  // namespace kit
