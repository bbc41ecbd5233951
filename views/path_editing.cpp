/*
 * Answers questions about the anchors, tangents and nesting of paths, and edits single anchors and
 * segments. An edit reads copies of the points it needs, changes them and writes them back; until
 * that write the art is as it was. Segments are read as cubics through one helper, and the
 * tangents taken from them steer the smoothing and curving edits. Segment i runs from anchor i to
 * the next one, which on a closed path wraps round to anchor 0.
 */
#include "views/path_editing.h"

#include <algorithm>
#include <cmath>

#include "kit/art.h"
#include "kit/bezier.h"
#include "views/plane_geometry.h"

namespace qz {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::ArtboardSegPoint;
using kit::ArtPath;
using kit::Bezier;

namespace {

ArtPath pathOf(ArtHandle h) { return ArtPath(Art(h)); }

bool isPathArt(ArtHandle h) {
    if (h.empty()) return false;
    const Art art(h);
    return art.valid() && art.artType() == kit::ArtTypePath;
}

// On false the caller must not rely on b; the callers that test the result fall back to a default.
bool bezierOf(const ArtPath& path, std::int32_t i, Bezier& b) {
    return path.bezierPoints(i, b.start, b.startHandle, b.endHandle, b.end);
}

bool firstPointOf(ArtHandle h, ArtboardPoint& p) {
    const auto pts = pathOf(h).segPoints(0, 1);
    if (pts.empty()) return false;
    p = pts.front().p;
    return true;
}

}  // namespace

void reversePath(ArtHandle path) {
    if (path.empty()) return;
    pathOf(path).reverse();
}

void pathEndTangents(ArtHandle path, Angle& start, Angle& end) {
    if (path.empty()) return;
    const ArtPath p = pathOf(path);
    Bezier first;
    Bezier last;
    if (!bezierOf(p, 0, first) || !bezierOf(p, p.segPointCount(), last)) return;
    start = first.tangentAt(0.0);
    end = last.tangentAt(1.0);
}

Angle endTangent(const ArtPath& path) {
    Bezier last;
    if (!bezierOf(path, path.segPointCount() - 1, last)) return Angle();
    return last.tangentAt(1.0);
}

// Only the first anchor of the path is tested, so a path that merely crosses an outline can count
// as enclosed. The first match in list order wins, not the tightest one. The path itself may be in
// the list; it is skipped.
std::int64_t findEnclosingPathIndex(ArtHandle path, const ArtHandles& list) {
    ArtboardPoint first;
    if (!isPathArt(path) || list.empty() || !firstPointOf(path, first)) return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == path || !isPathArt(list[i])) continue;
        if (pathOf(list[i]).containsPoint(first)) return static_cast<std::int64_t>(i);
    }
    return -1;
}

ArtHandle findEnclosingPath(ArtHandle path, const ArtHandles& list) {
    const std::int64_t i = findEnclosingPathIndex(path, list);
    return i < 0 ? kNoArt : list[static_cast<std::size_t>(i)];
}

// The same first-anchor test with the roles swapped: here the given path is the outline. The
// result keeps the order of the list.
ArtHandles collectEnclosedPaths(ArtHandle path, const ArtHandles& list) {
    ArtHandles enclosed;
    if (!isPathArt(path) || list.empty()) return enclosed;
    const ArtPath outer = pathOf(path);
    for (const ArtHandle& candidate : list) {
        ArtboardPoint first;
        if (candidate == path || !isPathArt(candidate) || !firstPointOf(candidate, first)) continue;
        if (outer.containsPoint(first)) enclosed.push_back(candidate);
    }
    return enclosed;
}

// Art that is no path gives a default point, which the caller cannot tell from a real anchor at
// that place.
ArtboardPoint firstPathPoint(ArtHandle path) {
    ArtboardPoint p;
    if (isPathArt(path)) firstPointOf(path, p);
    return p;
}

ArtboardPoint lastPathPoint(ArtHandle path) {
    if (!isPathArt(path)) return {};
    const ArtPath p = pathOf(path);
    const auto pts = p.segPoints(p.segPointCount() - 1, 1);
    return pts.empty() ? ArtboardPoint() : pts.front().p;
}

// The far end is reported as the point count, one past the last anchor's index. Equal distances
// also give that end.
std::int32_t nearerEndIndex(ArtHandle path, const ArtboardPoint& p) {
    const ArtboardPoint first = firstPathPoint(path);
    const ArtboardPoint last = lastPathPoint(path);
    if (p.dist(first) < p.dist(last)) return 0;
    return pathOf(path).segPointCount();
}

// A missing segment gives 0, the same as a real tangent of 0 degrees.
double segmentTangentDegrees(const ArtPath& path, std::int32_t n, double t) {
    Bezier b;
    if (!bezierOf(path, n, b)) return 0.0;
    return b.tangentAt(t).degrees();
}

bool isSegmentStraight(const ArtPath& path, std::int32_t n) {
    // An index above the limit stands for the last segment. A segment that cannot be read counts
    // as straight.
    if (n > kit::maxSegPoints - 1) n = path.bezierCount() - 1;
    Bezier b;
    if (!bezierOf(path, n, b)) return true;
    return !b.isCurved();
}

// Gives 0 only for a straight segment lying along a page axis; curved, slanted and missing
// segments all give -1.
int segmentStartClass(const ArtPath& path, std::int32_t n) {
    Bezier b;
    if (path.bezierCount() == 0 || !bezierOf(path, n, b) || b.isCurved()) return -1;
    switch (classifyAxisAngle(b.tangentAt(0.0), AxisAngleMode::Direction)) {
        case 3:
        case 5:
        case 7:
        case 9: return 0;  // within 0.01 degree of a page axis
        default: return -1;
    }
}

// The pair is the direction of arrival and the direction of departure. A lone anchor takes both
// from its handles. At index 0 and at the last index the same tangent is given twice, on closed
// paths too, so smoothPointAt finds no turn there.
std::pair<Angle, Angle> tangentsAtSegPoint(const ArtPath& path, std::int32_t n) {
    const std::int32_t count = path.segPointCount();
    if (count == 1) {
        const auto pt = path.segPoints(0, 1).front();
        return {pt.in.angle(pt.p), pt.p.angle(pt.out)};
    }
    Bezier before;
    Bezier after;
    if (n <= 0) {
        bezierOf(path, 0, after);
        return {after.tangentAt(0.0), after.tangentAt(0.0)};
    }
    if (n >= count - 1) {
        bezierOf(path, count - 1, before);
        return {before.tangentAt(1.0), before.tangentAt(1.0)};
    }
    bezierOf(path, n - 1, before);
    bezierOf(path, n, after);
    return {before.tangentAt(1.0), after.tangentAt(0.0)};
}

ArtboardSegPoint segPointOf(ArtHandle path, std::int32_t n) {
    if (path.empty() || n < 0) return {};
    const auto pts = pathOf(path).segPoints(n, 1);
    return pts.empty() ? ArtboardSegPoint() : pts.front();
}

// Out-of-range indices are pulled in: with 5 anchors, 9 reads anchor 4 and -2 reads anchor 0.
// segPointOf gives a default point for a negative index instead.
ArtboardSegPoint segPointAtClamped(ArtHandle path, std::int32_t n) {
    const ArtboardSegPoint none(ArtboardPoint(0.0, 0.0));
    if (path.empty()) return none;
    const ArtPath p = pathOf(path);
    const std::int32_t count = p.segPointCount();
    if (count == 0) return none;
    if (n >= count) n = count - 1;
    if (n < 0) n = 0;
    return p.segPoints(n, 1).front();
}

bool appendCornerPoint(ArtHandle path, const ArtboardPoint& p, bool retract) {
    if (!isPathArt(path)) return false;
    ArtPath ap = pathOf(path);
    const std::int32_t count = ap.segPointCount();
    if (count >= kit::maxSegPoints) return false;
    if (retract && count > 0) {
        auto last = ap.segPoints(count - 1, 1);
        // The old last anchor's outgoing handle shapes the new segment; drawn back onto the
        // anchor, it no longer bends it.
        last.front().out = last.front().p;
        ap.setSegPoints(count - 1, last);
    }
    return ap.setSegPoints(count, {ArtboardSegPoint(p)});
}

bool prependCornerPoint(ArtHandle path, const ArtboardPoint& p, bool retract) {
    if (!isPathArt(path)) return false;
    ArtPath ap = pathOf(path);
    const std::int32_t count = ap.segPointCount();
    if (count >= kit::maxSegPoints) return false;
    // Writing at index 0 overwrites, so the whole list is read, extended at the front and written
    // back one place further on. The limit is checked first because the path grows by one.
    auto pts = ap.segPoints(0, count);
    if (retract && !pts.empty()) pts.front().in = pts.front().p;
    pts.insert(pts.begin(), ArtboardSegPoint(p));
    return ap.setSegPoints(0, pts);
}

bool moveSegPointTo(ArtHandle path, std::int32_t n, const ArtboardPoint& p) {
    if (!isPathArt(path) || n < 0) return false;
    ArtPath ap = pathOf(path);
    auto pts = ap.segPoints(n, 1);
    if (pts.empty()) return false;
    ArtboardSegPoint& sp = pts.front();
    // The offset is taken before the anchor changes. Both handles move by it, so they keep their
    // length and direction.
    const ArtboardPoint offset = p - sp.p;
    sp.p = p;
    sp.in += offset;
    sp.out += offset;
    return ap.setSegPoints(n, pts);
}

bool moveLastPointTo(ArtHandle path, const ArtboardPoint& p) {
    if (!isPathArt(path)) return false;
    ArtPath ap = pathOf(path);
    const std::int32_t count = ap.segPointCount();
    if (count == 0) return false;
    // The last point is replaced by a new one, so its old handles are lost, unlike in
    // moveSegPointTo.
    return ap.setSegPoints(count - 1, {ArtboardSegPoint(p)});
}

bool insertPointInSegment(ArtHandle path, std::int32_t n, double t) {
    if (!isPathArt(path) || n < 0) return false;
    ArtPath ap = pathOf(path);
    if (n >= ap.bezierCount()) return false;
    return ap.splitBezier(n, t);
}

// Only the two handles facing the segment are drawn in; the outer ones stay, so the neighbouring
// segments keep their shape. An index outside the path is pulled to the nearest segment.
bool straightenSegment(ArtHandle path, std::int32_t n) {
    if (!isPathArt(path)) return false;
    ArtPath ap = pathOf(path);
    const std::int32_t beziers = ap.bezierCount();
    if (beziers == 0) return false;
    if (n >= beziers) n = beziers - 1;
    if (n < 0) n = 0;
    const std::int32_t count = ap.segPointCount();
    const std::int32_t next = (n + 1) % count;
    auto a = ap.segPoints(n, 1);
    a.front().out = a.front().p;
    a.front().corner = true;
    ap.setSegPoints(n, a);
    // Read only after the first write: if next is n itself, on a path of one anchor, this copy
    // must already hold the change above.
    auto b = ap.segPoints(next, 1);
    b.front().in = b.front().p;
    b.front().corner = true;
    return ap.setSegPoints(next, b);
}

namespace {

// Handle length as a share of the segment it belongs to.
double handleShare(double turnDegrees) { return std::fabs(turnDegrees) >= 120.0 ? 0.66 : 0.3905; }

// A segment that cannot be read has length 0, which leaves the handle on its anchor.
double segmentLength(const ArtPath& path, std::int32_t i) {
    Bezier b;
    return bezierOf(path, i, b) ? b.length() : 0.0;
}

// Signed turn from a to b in (-180, 180].
double turnBetween(const Angle& a, const Angle& b) {
    // From 170 to -170 degrees the difference is -340, which becomes a turn of 20. A half turn
    // comes out as 180 in either direction.
    double d = std::fmod(b.degrees() - a.degrees(), 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

}  // namespace

bool smoothPointAt(ArtHandle handle, std::int32_t n) {
    if (!isPathArt(handle) || n < 0) return false;
    ArtPath path = pathOf(handle);
    const std::int32_t count = path.segPointCount();
    if (n >= count) return false;
    const auto [in, out] = tangentsAtSegPoint(path, n);
    const double turn = turnBetween(in, out);
    // Half the signed turn is added to the arrival direction, because averaging the degrees fails
    // across the wrap: 170 and -170 give 180 here, not 0.
    const Angle along = in + Angle::fromDegrees(turn / 2.0);
    const bool closed = path.closed();
    // At the free end of an open path there is no segment on one side, so that handle collapses
    // onto the anchor. At anchor 0 of a closed path the segment before is the closing one.
    const double inLength = (n > 0 || closed) ? segmentLength(path, n > 0 ? n - 1 : count - 1) : 0.0;
    const double outLength = (n < count - 1 || closed) ? segmentLength(path, n) : 0.0;
    auto pts = path.segPoints(n, 1);
    ArtboardSegPoint& sp = pts.front();
    // Both handles lie on one line, so the anchor is smooth, but their lengths differ. For a turn
    // of 90 degrees between segments 100 and 40 long they are 39.05 and 15.62.
    sp.in = sp.p.move(-handleShare(turn) * inLength, along);
    sp.out = sp.p.move(handleShare(turn) * outLength, along);
    sp.corner = false;
    return path.setSegPoints(n, pts);
}

// Bends the segment so that it leaves and arrives in the directions of its neighbours. The
// directions and lengths are worked out from the old shape before anything is written.
bool curveSegment(ArtHandle handle, std::int32_t n) {
    if (!isPathArt(handle)) return false;
    ArtPath path = pathOf(handle);
    const std::int32_t beziers = path.bezierCount();
    if (beziers == 0) return false;
    n = std::clamp(n, 0, beziers - 1);
    const std::int32_t count = path.segPointCount();
    const std::int32_t next = (n + 1) % count;
    Bezier b;
    bezierOf(path, n, b);
    const bool closed = path.closed();
    // The neighbours' directions at this segment's ends; the chord where
    // there is no neighbour.
    const Angle chord = b.start.angle(b.end);
    Bezier before, after;
    const bool hasBefore = (n > 0 || closed) && bezierOf(path, n > 0 ? n - 1 : beziers - 1, before);
    const bool hasAfter = (n + 1 < beziers || closed) && bezierOf(path, (n + 1) % beziers, after);
    const Angle startDir = hasBefore ? before.tangentAt(1.0) : chord;
    const Angle endDir = hasAfter ? after.tangentAt(0.0) : chord;
    const double turn = turnBetween(startDir, endDir);
    double startLength = 0.0, endLength = 0.0;
    if (!b.isCurved()) {
        startLength = endLength = handleShare(turn) * b.start.dist(b.end);
    } else if (const auto fit = b.circleFitAt(0.5)) {
        // The handle length of a circular quarter turn, scaled in proportion to the turn: with
        // radius 10, 90 degrees gives 5.52 and 45 gives 2.76. No turn gives handles of no length.
        startLength = endLength = 0.5522847498307935 * (std::fabs(turn) / 90.0) * fit->radius;
    } else {
        startLength = endLength = b.start.dist(b.end) / 2.0;
    }
    auto a = path.segPoints(n, 1);
    a.front().out = a.front().p.move(startLength, startDir);
    a.front().corner = false;
    path.setSegPoints(n, a);
    auto z = path.segPoints(next, 1);
    // The incoming handle lies behind the anchor, hence the negative distance.
    z.front().in = z.front().p.move(-endLength, endDir);
    z.front().corner = false;
    return path.setSegPoints(next, z);
}

bool deleteSegPoint(ArtHandle handle, std::int32_t n) {
    if (!isPathArt(handle) || n < 0) return false;
    ArtPath path = pathOf(handle);
    const std::int32_t count = path.segPointCount();
    if (n >= count) return false;
    // Fewer than two anchors would be left, so the whole art is deleted and the handle must not be
    // used afterwards.
    if (count < 3) return Art(handle).dispose();
    auto pts = path.segPoints(0, count);
    const bool closed = path.closed();
    if (!closed && (n == 0 || n == count - 1)) {
        // A free end takes its segment with it, and the remaining anchors need no new handles.
        pts.erase(pts.begin() + n);
    } else {
        const std::size_t i = static_cast<std::size_t>(n);
        // Adding the size first keeps the unsigned index from going below zero: for anchor 0 of 5
        // this gives 4.
        const std::size_t prev = (i + pts.size() - 1) % pts.size();
        const std::size_t next = (i + 1) % pts.size();
        const Bezier first = Bezier::between(pts[prev], pts[i]);
        const Bezier second = Bezier::between(pts[i], pts[next]);
        if (first.isCurved() || second.isCurved()) {
            const double l1 = first.length();
            const double l2 = second.length();
            // The removed anchor's place on the joined curve is estimated from the lengths: 30
            // before it and 10 after it give 0.75. Two segments of no length give the middle.
            const double t = (l1 + l2) > 0.0 ? l1 / (l1 + l2) : 0.5;
            const Bezier joined(pts[prev].p, pts[prev].out, pts[next].in, pts[next].p);
            // The neighbours' handles are changed so that the joined curve still passes through
            // the removed anchor. Without a fit they stay as they are.
            if (const auto fit = joined.fitThrough(pts[i].p, t)) {
                pts[prev].out = fit->startHandle;
                pts[next].in = fit->endHandle;
            }
        }
        // Erased last, since prev, next and n count positions in the full list.
        pts.erase(pts.begin() + n);
    }
    path.setSegPoints(0, pts);
    // The write covers one point fewer than the path has, so the old last point is still there
    // until the count is cut.
    return path.setSegPointCount(count - 1);
}

bool isRightOfHitSegment(const ArtboardPoint& p, const kit::HitData& hit) {
    if (!hit.hit() || !isPathArt(hit.art().hostArtHandle())) return false;
    Bezier b;
    if (!bezierOf(ArtPath(hit.art()), hit.segPointIndex(), b)) return false;
    const Angle normal = b.normalAt(hit.t());
    const ArtboardPoint n = hit.point().move(144.0, normal);
    const ArtboardPoint m = hit.point().move(-144.0, normal);
    // The two probes are equally far from the hit, so this tells on which side of the tangent line
    // there p lies: true for the side away from the normal, false on the line itself. Far from the
    // hit the curve may bend away from that line, and the answer still follows the line.
    return p.dist(n) > p.dist(m);
}

}  // namespace qz
