#pragma once

#include <limits>
#include <optional>
#include <utility>

#include "kit/angle.h"
#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"
#include "kit/artboard_seg_point.h"

namespace kit {

class TransformMatrix;

// One cubic segment in artboard coordinates: start, start handle, end handle,
// end. Bezier i of a path runs from anchor i over out(i) and in(i + 1) to
// anchor i + 1. Every parameter t is clamped to [0, 1].
class Bezier {
public:
    ArtboardPoint start;
    ArtboardPoint startHandle;
    ArtboardPoint endHandle;
    ArtboardPoint end;

    // A handle within this distance of its anchor gives no direction to the tangent.
    static constexpr double tangentRetractTolerance = 0.0001;
    // Handles within this distance count as retracted for isCurved, and the
    // control polygon must turn by more than this (measured over a handle
    // length) for the curve to count as curved.
    static constexpr double curveTolerance = 0.01;

    constexpr Bezier() = default;
    constexpr Bezier(const ArtboardPoint& s, const ArtboardPoint& sh, const ArtboardPoint& eh, const ArtboardPoint& e)
        : start(s), startHandle(sh), endHandle(eh), end(e) {}
    // The segment from a to b: a.p, a.out, b.in, b.p.
    static constexpr Bezier between(const ArtboardSegPoint& a, const ArtboardSegPoint& b) {
        return Bezier(a.p, a.out, b.in, b.p);
    }
    // A straight segment with retracted handles.
    static constexpr Bezier line(const ArtboardPoint& a, const ArtboardPoint& b) { return Bezier(a, a, b, b); }

    constexpr bool operator==(const Bezier&) const = default;

    ArtboardPoint pointAt(double t) const;

    // Direction of travel at t, in [-pi, pi). At t = 0 it is the direction from
    // the start to the start handle, or to the end handle when the start handle
    // lies within tangentRetractTolerance of the start, or to the end when both
    // do (and the mirror rule at t = 1); a segment shorter than that takes the
    // first control point that differs at all. Inside, the derivative; where
    // that vanishes (a cusp), the chord through the neighbouring points.
    // A segment that is a single point has no direction: NaN (see angle.h).
    Angle tangentAt(double t) const {
        // A straight segment runs along its chord everywhere.
        if (isStraight()) return start == end ? Angle(std::numeric_limits<double>::quiet_NaN()) : start.angle(end);
        return curveTangentAt(t);
    }
    // tangentAt(t) + 90 degrees, not folded back: in [-90, 270) degrees.
    Angle normalAt(double t) const;

    // Arc length in points (adaptive, to about 1e-9 relative); a segment
    // whose handles lie on its anchors is its chord exactly.
    double length() const {
        // Exactly the chord, without the numeric sum.
        return isStraight() ? start.dist(end) : curveLength();
    }

    // Both handles exactly on their anchors.
    constexpr bool isStraight() const { return startHandle == start && endHandle == end; }

    // Whether the control polygon turns. The first corner (start -> start
    // handle against start handle -> end handle) is measured over the start
    // handle's length; when the start handle is retracted (within
    // curveTolerance) the test is made at the end instead (end -> end handle
    // against end handle -> start handle, over the end handle's length). Both
    // retracted: straight.
    // Kit choices beyond that: when the first corner does not turn, the
    // second corner (start handle -> end handle against end handle -> end) is
    // tested too, so a curve whose last leg bends is not called straight; and
    // a leg of zero length between the handles takes the direction to the far
    // anchor, so coincident handles on the chord stay straight.
    bool isCurved() const { return !isStraight() && handlesTurn(); }

    // The two halves at t; together they trace this curve exactly.
    std::pair<Bezier, Bezier> split(double t) const;

    // Exact geometric bounds of the curve (not of its control points).
    ArtboardRect bounds() const;

    // Parameter of the point on the curve nearest to p.
    double nearestT(const ArtboardPoint& p) const;

    // The osculating circle at t; nothing where the curve is straight there or
    // has no direction.
    struct CircleFit {
        ArtboardPoint centre;
        double radius = 0.0;
    };
    std::optional<CircleFit> circleFitAt(double t) const;

    // The same ends and handle directions, with handle lengths chosen so that
    // the curve passes through p at parameter t. Nothing when t is not inside
    // (0, 1), the directions are parallel, or a handle would have to point
    // backwards. A retracted handle takes the direction towards the other end.
    std::optional<Bezier> fitThrough(const ArtboardPoint& p, double t) const;

    [[nodiscard]] Bezier transformed(const TransformMatrix& m) const;
    [[nodiscard]] Bezier reversed() const { return Bezier(end, endHandle, startHandle, start); }

private:
    // The answers for a segment with a handle off its anchor.
    Angle curveTangentAt(double t) const;
    double curveLength() const;
    bool handlesTurn() const;
};

}  // namespace kit
