#pragma once

#include "kit/point.h"

namespace kit {

// A segment point in view coordinates, for drawing: anchor and handles, no
// corner flag.
struct SegPoint {
    Point p;
    Point in;
    Point out;

    constexpr SegPoint() = default;
    constexpr SegPoint(const Point& p_, const Point& in_, const Point& out_) : p(p_), in(in_), out(out_) {}
    constexpr explicit SegPoint(const Point& anchor) : p(anchor), in(anchor), out(anchor) {}

    constexpr bool operator==(const SegPoint&) const = default;
};

}  // namespace kit
