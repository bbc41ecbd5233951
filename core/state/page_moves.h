#pragma once
// A move across the page made in memory. It is computed as the host's
// translation computes it (the full matrix product), so that a point moved
// here matches one the host moved, bit for bit, and art built from points
// in memory looks exactly as art the host moved.

#include "kit/artboard_seg_point.h"

namespace qz {

inline kit::ArtboardPoint movedAcross(const kit::ArtboardPoint& p, double dx) {
    return kit::ArtboardPoint(1.0 * p.x + 0.0 * p.y + dx, 0.0 * p.x + 1.0 * p.y + 0.0);
}

inline kit::ArtboardSegPoint movedAcross(const kit::ArtboardSegPoint& s, double dx) {
    return kit::ArtboardSegPoint(movedAcross(s.p, dx), movedAcross(s.in, dx), movedAcross(s.out, dx), s.corner);
}

}  // namespace qz
