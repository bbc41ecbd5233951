#pragma once
// Plane geometry of the host's paths: cubic Béziers over the seam's plain
// points. Kept apart from the kit's value types so the host stands on its own.

#include <span>
#include <vector>

#include "kit/internal/document_host.h"

namespace sim::geom {

using kit::internal::HostMatrix;
using kit::internal::HostPoint;
using kit::internal::HostRect;
using kit::internal::HostSegPoint;

struct Cubic {
    HostPoint p0, p1, p2, p3;
};

HostPoint pointAt(const Cubic& c, double t);
void split(const Cubic& c, double t, Cubic& left, Cubic& right);
// Exact bounds of the curve (its extrema), not of its control points.
HostRect bounds(const Cubic& c);
double length(const Cubic& c);
// Parameter and distance of the curve point nearest to p.
double nearestT(const Cubic& c, HostPoint p, double& distance);
// The control points do not all lie on the chord.
bool curved(const Cubic& c);

// Béziers of a path: n for a closed path of n points, n - 1 for an open one.
int bezierCount(std::span<const HostSegPoint> pts, bool closed);
// Inline: crossing counts and bounds ask it once per segment.
inline Cubic bezierAt(std::span<const HostSegPoint> pts, bool /*closed*/, int i) {
    const auto k = static_cast<std::size_t>(i);
    const auto& a = pts[k];
    const auto& b = pts[k + 1 == pts.size() ? 0 : k + 1];
    return {a.p, a.out, b.in, b.p};
}

// Bounds of the path's curves; false when it has no points.
bool pathBounds(std::span<const HostSegPoint> pts, bool closed, HostRect& out);
double pathLength(std::span<const HostSegPoint> pts, bool closed);
// Even-odd parity of crossings with the path taken as closed; the curves
// are flattened finely enough that the answer is exact away from the edge.
bool pathContains(std::span<const HostSegPoint> pts, HostPoint p);
// Crossings of a rightward ray from p with the path taken as closed (for
// compound paths, summed over the members).
int crossings(std::span<const HostSegPoint> pts, HostPoint p);
bool isCircle(std::span<const HostSegPoint> pts, bool closed);

// Inline: it runs for every point of every path a transform moves.
inline HostPoint apply(const HostMatrix& m, HostPoint p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}
HostRect unite(const HostRect& a, const HostRect& b);
double distance(HostPoint a, HostPoint b);

}  // namespace sim::geom
