/*
 * Measures and edits vector path art, and shades CMYK colours by factor or angle. Most path
 * functions take an art handle, check it with isPathArt, and open a path facet over it with
 * pathOf. Edits then follow one pattern: read segment points by value, change the copies, and
 * write them back with setSegPoints, so a change that is not written back is lost. Segment
 * questions go through bezierOf, which fills a Bezier whose tangents, length or curvature give the
 * answer. The draw functions at the end create new art from points and angles and return its
 * handle, or the null handle where no arc can be built.
 */
#include "views/path_geometry.h"

#include <algorithm>
#include <cmath>

#include "hdi/core/art.h"
#include "hdi/core/bezier.h"
#include "views/angle_snap.h"

namespace qz {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::ArtColor;
using hdi::core::ArtPath;
using hdi::core::Bezier;

namespace {

// Shared by classifyAxisAngle and segmentStartClass, both comparing with a strict less-than, so a
// deviation of exactly 0.01 is no longer near.
constexpr double kNearDegrees = 0.01;

// Makes no check of its own; callers test the handle first, with isPathArt or at least for null.
ArtPath pathOf(ArtHandle h) { return ArtPath(Art(h)); }

// The order matters: null is ruled out before an Art is built, and the type is asked only of art
// that is still valid.
bool isPathArt(ArtHandle h) {
    if (h.empty()) return false;
    const Art art(h);
    return art.valid() && art.artType() == hdi::core::ArtTypePath;
}

// When this returns false, b must not be used as a segment; callers turn that into their own
// default.
bool bezierOf(const ArtPath& path, std::int32_t i, Bezier& b) {
    return path.bezierPoints(i, b.start, b.startHandle, b.endHandle, b.end);
}

// Shortest distance in degrees between a normalised angle and a direction.
double arcTo(double normalised, double target) {
    // Going the other way round is shorter once the difference passes 180: 359.995 against 0 gives
    // 359.995, which becomes 0.005.
    const double d = std::fabs(normalised - target);
    return d > 180.0 ? 360.0 - d : d;
}

// Leaves p as it was when the path has no points, so callers can preset a default. The handle must
// already have passed isPathArt.
bool firstPointOf(ArtHandle h, ArtboardPoint& p) {
    const auto pts = pathOf(h).segPoints(0, 1);
    if (pts.empty()) return false;
    p = pts.front().p;
    return true;
}

}  // namespace

ArtboardPoint midpoint(const ArtboardPoint& p, const ArtboardPoint& q) {
    return ArtboardPoint((p.x + q.x) / 2.0, (p.y + q.y) / 2.0);
}

// The exact test for 1 comes first so that an unchanged colour keeps its own colour model. A
// factor of 1.25 gives g = 1.5: each channel grows by half and black gains a further 0.5. The last
// return is reached only by a factor that is not a number, since every comparison with it is
// false.
ArtColor adjustColor(const ArtColor& colour, double factor) {
    if (factor == 1.0) return colour;
    const auto c = colour.channels(ArtColor::ModelCMYK);
    if (factor < 1.0) return ArtColor::cmyk(c[0] * factor, c[1] * factor, c[2] * factor, c[3] * factor);
    if (factor > 1.0) {
        const double g = 2.0 * factor - 1.0;
        return ArtColor::cmyk(c[0] * g, c[1] * g, c[2] * g, c[3] * g + (g - 1.0));
    }
    return ArtColor::cmyk(c[0], c[1], c[2], c[3]);
}

ArtColor shadeColorForAngle(const ArtColor& colour, double degrees) {
    const double magnitude = std::fabs(degrees);
    const double d = magnitude > 90.0 ? 0.0 : 90.0 - magnitude;
    // The two sides of zero differ: 45 gives 0.5 + 45/90 = 1, -45 gives 0.5 + 45/210, about 0.714.
    // Just above 0 the factor nears 1.5, while 0 itself takes the second branch and gets about
    // 0.929.
    const double factor = degrees > 0.0 ? 0.5 + d / 90.0 : 0.5 + d / 210.0;
    const auto c = colour.channels(ArtColor::ModelCMYK);
    // Converted beforehand because adjustColor hands a colour back untouched at factor 1, and the
    // result here must be CMYK even then.
    const ArtColor converted = ArtColor::cmyk(c[0], c[1], c[2], c[3]);
    return adjustColor(converted, factor);
}

int classifyAxisAngle(Angle angle, int mode) {
    int raw = 0;
    const double deg = angle.degrees();
    if (std::isfinite(deg)) {
        double n = std::fmod(deg, 360.0);
        if (n < 0.0) n += 360.0;
        // Adding 360 to a tiny negative remainder can round to exactly 360, which would otherwise
        // fall outside the half-open range.
        if (n >= 360.0) n -= 360.0;
        // The axis tests must precede the quadrant tests: 89.995 is also below 90 and would
        // otherwise be coded 4 instead of 5.
        if (arcTo(n, 0.0) < kNearDegrees) {
            raw = 3;
        } else if (arcTo(n, 180.0) < kNearDegrees) {
            raw = 7;
        } else if (arcTo(n, 90.0) < kNearDegrees) {
            raw = 5;
        } else if (arcTo(n, 270.0) < kNearDegrees) {
            raw = 9;
        } else if (n < 90.0) {
            raw = 4;
        } else if (n < 180.0) {
            raw = 6;
        } else if (n < 270.0) {
            raw = 8;
        } else {
            raw = 10;
        }
    }
    if (mode == 0) return raw;
    if (mode != 1 && mode != 2) return 0;
    // Rows: raw codes 3..10; columns: vertical sense, horizontal sense.
    static constexpr int senses[8][2] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};
    // Must stay ahead of the table lookup, since raw 0 would index row -3. As an example of the
    // lookup, 45 degrees has raw code 4, so row 1 gives -1 in mode 1 and 1 in mode 2.
    if (raw == 0) return 2;
    return senses[raw - 3][mode - 1];
}

bool hasRetractedHandles(const ArtboardSegPoint& point) { return point.in == point.p && point.p == point.out; }

ArtboardSegPoint mergeSegPoints(const ArtboardSegPoint& first, const ArtboardSegPoint& second) {
    ArtboardSegPoint m;
    m.p = midpoint(first.p, second.p);
    // The new anchor replaces a handle only when both points have it retracted; otherwise the
    // stored handle is copied at its absolute position, not shifted along with the anchor.
    m.in = (first.inRetracted() && second.inRetracted()) ? m.p : second.in;
    m.out = (first.outRetracted() && second.outRetracted()) ? m.p : first.out;
    m.corner = false;
    return m;
}

void smoothSegPoint(ArtboardSegPoint& point, int mode, double toleranceDegrees) {
    // A retracted handle has no direction to compare, so such a point is left alone in every mode,
    // including those that only touch the corner flag.
    if (point.in == point.p || point.p == point.out) return;
    const Angle a1 = point.in.angle(point.p);
    const Angle a2 = point.p.angle(point.out);
    // The quarter of the difference is what the tolerance is held against: a tolerance of 5
    // accepts directions up to 20 degrees apart.
    const double d = a1.delta(a2).degrees() / 4.0;
    const Angle chord = point.in.angle(point.out);
    // Written as a negated comparison so that a value that is not a number on either side also
    // leaves the point unchanged.
    if (!(toleranceDegrees >= std::fabs(d))) return;
    // Both lengths are taken before a handle moves; the aligning modes change directions only and
    // keep these lengths.
    const double inLength = point.p.dist(point.in);
    const double outLength = point.p.dist(point.out);
    switch (mode) {
        case 1:
            // The out handle stays and the in handle is swung to lie opposite it; mode 3 does the
            // reverse.
            point.in = point.p.move(inLength, point.out.angle(point.p));
            point.corner = false;
            break;
        case 2:
            // The chord was taken from the original handles, so moving the in handle first does
            // not disturb the direction used for the out handle. The negative length puts the in
            // handle behind the anchor.
            point.in = point.p.move(-inLength, chord);
            point.out = point.p.move(outLength, chord);
            point.corner = false;
            break;
        case 3:
            point.out = point.p.move(outLength, point.in.angle(point.p));
            point.corner = false;
            break;
        case 4:
            point.in = point.p;
            point.out = point.p;
            point.corner = true;
            break;
        case 5: point.corner = false; break;
        case 6: point.corner = true; break;
        case 7: point.corner = !point.corner; break;
        default: break;
    }
}

void reversePath(ArtHandle path) {
    if (path.empty()) return;
    pathOf(path).reverse();
}

void pathEndTangents(ArtHandle path, Angle& start, Angle& end) {
    if (path.empty()) return;
    const ArtPath p = pathOf(path);
    Bezier first;
    Bezier last;
    // Both segments are read before either output is written, so the outputs change together or
    // not at all. The point count is always past the last segment index and therefore reads as the
    // last segment, on open and closed paths alike.
    if (!bezierOf(p, 0, first) || !bezierOf(p, p.segPointCount(), last)) return;
    start = first.tangentAt(0.0);
    end = last.tangentAt(1.0);
}

Angle endTangent(const ArtPath& path) {
    Bezier last;
    // On an open path count - 1 is one past the last segment and reads as the last; on a closed
    // path it is the closing segment itself. Without a segment the result is a default angle.
    if (!bezierOf(path, path.segPointCount() - 1, last)) return Angle();
    return last.tangentAt(1.0);
}

// List order decides, not nesting depth: when several paths hold the point, the earliest in the
// list is returned even if a later one encloses it more tightly. Null, gone and non-path entries
// are skipped.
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

ArtHandles collectEnclosedPaths(ArtHandle path, const ArtHandles& list) {
    ArtHandles enclosed;
    if (!isPathArt(path) || list.empty()) return enclosed;
    const ArtPath outer = pathOf(path);
    for (const ArtHandle& candidate : list) {
        ArtboardPoint first;
        if (candidate == path || !isPathArt(candidate) || !firstPointOf(candidate, first)) continue;
        // Only the candidate's first point is tested, so a path that starts inside and runs out
        // across the outline still counts as enclosed.
        if (outer.containsPoint(first)) enclosed.push_back(candidate);
    }
    return enclosed;
}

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

// The far end is reported as the count, one past the last point's index: a path of five points
// gives 0 or 5, never 4. A tie, as on a path whose ends coincide, gives the count.
std::int32_t nearerEndIndex(ArtHandle path, const ArtboardPoint& p) {
    const ArtboardPoint first = firstPathPoint(path);
    const ArtboardPoint last = lastPathPoint(path);
    if (p.dist(first) < p.dist(last)) return 0;
    return pathOf(path).segPointCount();
}

// Both angles are changed in place even when the result is 0, so a second call with the same
// variables works on the already changed values. For A = 30, B = 40 and side 10 they become 60 and
// 70, and the result is 10 sin 70 / sin 50, about 12.27.
double sineRuleSide(double& aDegrees, double& bDegrees, double side) {
    const double a = aDegrees;
    aDegrees = 2.0 * a;
    bDegrees = bDegrees + a;
    const double denominator = Angle::fromDegrees(180.0 - aDegrees - bDegrees).sin();
    // Angles that add up to a whole number of half turns close no triangle.
    if (denominator == 0.0) return 0.0;
    return static_cast<float>(side * Angle::fromDegrees(bDegrees).sin() / denominator);
}

double segmentTangentDegrees(const ArtPath& path, std::int32_t n, double t) {
    Bezier b;
    // A missing segment gives 0, which is also a real direction; a caller that must tell them
    // apart has to check the segment count first.
    if (!bezierOf(path, n, b)) return 0.0;
    return b.tangentAt(t).degrees();
}

bool isSegmentStraight(const ArtPath& path, std::int32_t n) {
    if (n > hdi::core::maxSegPoints - 1) n = path.bezierCount() - 1;
    Bezier b;
    if (!bezierOf(path, n, b)) return true;
    // Reached only for a segment that could be read; one that could not has already been reported
    // as straight.
    return !b.isCurved();
}

int segmentStartClass(const ArtPath& path, std::int32_t n) {
    Bezier b;
    if (path.bezierCount() == 0 || !bezierOf(path, n, b) || b.isCurved()) return -1;
    double deg = std::fmod(b.tangentAt(0.0).degrees(), 360.0);
    // No guard is needed here against rounding up to 360, because arcTo measures 360 as lying 0
    // away from the 0 axis.
    if (deg < 0.0) deg += 360.0;
    for (double axis : {0.0, 90.0, 180.0, 270.0}) {
        if (arcTo(deg, axis) < kNearDegrees) return 0;
    }
    return -1;
}

std::pair<Angle, Angle> tangentsAtSegPoint(const ArtPath& path, std::int32_t n) {
    const std::int32_t count = path.segPointCount();
    // A lone point has no segment to take a tangent from, so its own handles supply the
    // directions.
    if (count == 1) {
        const auto pt = path.segPoints(0, 1).front();
        return {pt.in.angle(pt.p), pt.p.angle(pt.out)};
    }
    Bezier before;
    Bezier after;
    // The first point uses only the segment that leaves it, so both directions are equal and the
    // turn between them is 0.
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

ArtboardSegPoint segPointAtClamped(ArtHandle path, std::int32_t n) {
    const ArtboardSegPoint none(ArtboardPoint(0.0, 0.0));
    if (path.empty()) return none;
    const ArtPath p = pathOf(path);
    const std::int32_t count = p.segPointCount();
    // Must come before the clamping, which would turn any index into 0 and then read the front of
    // an empty list.
    if (count == 0) return none;
    if (n >= count) n = count - 1;
    if (n < 0) n = 0;
    return p.segPoints(n, 1).front();
}

bool appendCornerPoint(ArtHandle path, const ArtboardPoint& p, bool retract) {
    if (!isPathArt(path)) return false;
    ArtPath ap = pathOf(path);
    const std::int32_t count = ap.segPointCount();
    // The limit is tested before the neighbour's handle is retracted, so a refused call has not
    // already altered the path.
    if (count >= hdi::core::maxSegPoints) return false;
    if (retract && count > 0) {
        auto last = ap.segPoints(count - 1, 1);
        last.front().out = last.front().p;
        ap.setSegPoints(count - 1, last);
    }
    // Writing at index count, one past the last point, is what lengthens the path.
    return ap.setSegPoints(count, {ArtboardSegPoint(p)});
}

bool prependCornerPoint(ArtHandle path, const ArtboardPoint& p, bool retract) {
    if (!isPathArt(path)) return false;
    ArtPath ap = pathOf(path);
    const std::int32_t count = ap.segPointCount();
    if (count >= hdi::core::maxSegPoints) return false;
    // Writing at index 0 replaces points rather than shifting them, so the whole list is read,
    // extended at the front and written back one point longer.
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
    // Taken before the anchor is overwritten. Handles are stored as absolute positions, so they
    // need the same offset or the curve would change shape around the point.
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
    return ap.setSegPoints(count - 1, {ArtboardSegPoint(p)});
}

bool insertPointInSegment(ArtHandle path, std::int32_t n, double t) {
    if (!isPathArt(path) || n < 0) return false;
    ArtPath ap = pathOf(path);
    // Checked here because an index past the last segment would be read as the last one, and the
    // wrong segment could be split.
    if (n >= ap.bezierCount()) return false;
    return ap.splitBezier(n, t);
}

bool straightenSegment(ArtHandle path, std::int32_t n) {
    if (!isPathArt(path)) return false;
    ArtPath ap = pathOf(path);
    const std::int32_t beziers = ap.bezierCount();
    if (beziers == 0) return false;
    if (n >= beziers) n = beziers - 1;
    if (n < 0) n = 0;
    const std::int32_t count = ap.segPointCount();
    // Wraps only for the closing segment of a closed path: with four points, segment 3 ends at
    // point 0. On an open path the clamped n is at most count - 2, so next is simply n + 1.
    const std::int32_t next = (n + 1) % count;
    auto a = ap.segPoints(n, 1);
    a.front().out = a.front().p;
    a.front().corner = true;
    ap.setSegPoints(n, a);
    // Read after the first write, so that if both ends are the same point the earlier change is
    // kept. The handles facing away from the segment are not touched.
    auto b = ap.segPoints(next, 1);
    b.front().in = b.front().p;
    b.front().corner = true;
    return ap.setSegPoints(next, b);
}

namespace {

// Handle length as a share of the segment it belongs to.
double handleShare(double turnDegrees) { return std::fabs(turnDegrees) >= 120.0 ? 0.66 : 0.3905; }

double segmentLength(const ArtPath& path, std::int32_t i) {
    Bezier b;
    return bezierOf(path, i, b) ? b.length() : 0.0;
}

// Signed turn from a to b in (-180, 180].
double turnBetween(const Angle& a, const Angle& b) {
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
    // Half the signed turn is added instead of averaging the two angles: 350 and 10 give 360, the
    // true bisector, where an average would give 180, the opposite direction.
    const Angle along = in + Angle::fromDegrees(turn / 2.0);
    const bool closed = path.closed();
    // The end of an open path has no segment on its outer side; the length 0 then puts that handle
    // on the anchor. On a closed path, point 0 takes the closing segment as its incoming one. Both
    // lengths are measured before the point is changed, because new handles would alter them.
    const double inLength = (n > 0 || closed) ? segmentLength(path, n > 0 ? n - 1 : count - 1) : 0.0;
    const double outLength = (n < count - 1 || closed) ? segmentLength(path, n) : 0.0;
    auto pts = path.segPoints(n, 1);
    ArtboardSegPoint& sp = pts.front();
    sp.in = sp.p.move(-handleShare(turn) * inLength, along);
    sp.out = sp.p.move(handleShare(turn) * outLength, along);
    sp.corner = false;
    return path.setSegPoints(n, pts);
}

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
    // The index is wrapped only on a closed path; the left-hand test keeps an open path's end
    // segment from taking an unrelated segment as its neighbour.
    const bool hasBefore = (n > 0 || closed) && bezierOf(path, n > 0 ? n - 1 : beziers - 1, before);
    const bool hasAfter = (n + 1 < beziers || closed) && bezierOf(path, (n + 1) % beziers, after);
    const Angle startDir = hasBefore ? before.tangentAt(1.0) : chord;
    const Angle endDir = hasAfter ? after.tangentAt(0.0) : chord;
    const double turn = turnBetween(startDir, endDir);
    double startLength = 0.0, endLength = 0.0;
    // Handle length depends on the segment as it stands. A straight one uses a share of its chord:
    // 100 long with a turn of 60 gives 39.05. A curved one uses the circle fitted at its middle,
    // so radius 100 with a turn of 90 gives about 55.2 and a turn of 45 half that. Without a fit,
    // half the chord is used.
    if (!b.isCurved()) {
        startLength = endLength = handleShare(turn) * b.start.dist(b.end);
    } else if (const auto fit = b.circleFitAt(0.5)) {
        startLength = endLength = 0.5522847498307935 * (std::fabs(turn) / 90.0) * fit->radius;
    } else {
        startLength = endLength = b.start.dist(b.end) / 2.0;
    }
    auto a = path.segPoints(n, 1);
    a.front().out = a.front().p.move(startLength, startDir);
    a.front().corner = false;
    path.setSegPoints(n, a);
    auto z = path.segPoints(next, 1);
    z.front().in = z.front().p.move(-endLength, endDir);
    z.front().corner = false;
    return path.setSegPoints(next, z);
}

bool deleteSegPoint(ArtHandle handle, std::int32_t n) {
    if (!isPathArt(handle) || n < 0) return false;
    ArtPath path = pathOf(handle);
    const std::int32_t count = path.segPointCount();
    if (n >= count) return false;
    // Removing a point here would leave at most one, which forms no segment, so the whole art goes
    // and the handle must not be used afterwards.
    if (count < 3) return Art(handle).dispose();
    auto pts = path.segPoints(0, count);
    const bool closed = path.closed();
    // An end point of an open path joins nothing, so it is dropped and the remaining points keep
    // their handles.
    if (!closed && (n == 0 || n == count - 1)) {
        pts.erase(pts.begin() + n);
    } else {
        const std::size_t i = static_cast<std::size_t>(n);
        // The size is added before subtracting because the index is unsigned and 0 - 1 would wrap
        // to a huge value. With at least three points, prev, i and next are all different.
        const std::size_t prev = (i + pts.size() - 1) % pts.size();
        const std::size_t next = (i + 1) % pts.size();
        const Bezier first = Bezier::between(pts[prev], pts[i]);
        const Bezier second = Bezier::between(pts[i], pts[next]);
        if (first.isCurved() || second.isCurved()) {
            const double l1 = first.length();
            const double l2 = second.length();
            // The removed anchor is placed on the joined curve in proportion to the old lengths:
            // 30 before and 90 after give t = 0.25. Two segments of no length fall back to the
            // middle.
            const double t = (l1 + l2) > 0.0 ? l1 / (l1 + l2) : 0.5;
            const Bezier joined(pts[prev].p, pts[prev].out, pts[next].in, pts[next].p);
            if (const auto fit = joined.fitThrough(pts[i].p, t)) {
                pts[prev].out = fit->startHandle;
                pts[next].in = fit->endHandle;
            }
        }
        pts.erase(pts.begin() + n);
    }
    // The list is one shorter than the path, so this write leaves the old last point in place; the
    // count set next cuts it off. Both calls are needed, in this order.
    path.setSegPoints(0, pts);
    return path.setSegPointCount(count - 1);
}

bool isRightOfHitSegment(const ArtboardPoint& p, const hdi::core::HitData& hit) {
    if (!hit.hit() || !isPathArt(hit.art().aiArtHandle())) return false;
    Bezier b;
    if (!bezierOf(ArtPath(hit.art()), hit.segPointIndex(), b)) return false;
    const Angle normal = b.normalAt(hit.t());
    // Two probe points lie equally far on either side of the hit point, and p belongs to the side
    // of the nearer one. The distance of 144 does not affect the answer, and a point exactly on
    // the tangent line gives false.
    const ArtboardPoint n = hit.point().move(144.0, normal);
    const ArtboardPoint m = hit.point().move(-144.0, normal);
    return p.dist(n) > p.dist(m);
}

ArtHandle drawConstrainedLine(const ArtboardPoint& p, const ArtboardPoint& q, const Angle& direction) {
    const Angle along = constrainAngle(p.angle(q), direction);
    // The length of p to q is kept while the direction changes, so the line generally does not end
    // at q.
    return Art::newLine(p, p.move(p.dist(q), along)).aiArtHandle();
}

ArtHandle drawSnappedLine(const ArtboardPoint& p, const ArtboardPoint& q, double baseDegrees, double stepDegrees) {
    const double raw = p.angle(q).degrees();
    const double snapped = nearestAngleStep(raw, baseDegrees, stepDegrees, stepDegrees).value_or(raw);
    return Art::newLine(p, p.move(p.dist(q), Angle::fromDegrees(snapped))).aiArtHandle();
}

ArtHandle drawTangentArc(const ArtboardPoint& p, const ArtboardPoint& q, const Angle& tangent, double snapStepDegrees,
                         bool marks) {
    if (p == q) return kNoArt;
    const Angle normal = tangent - Angle::fromDegrees(90.0);
    // The angle between the normal and the chord p to q. The centre, p and q form an isosceles
    // triangle, so half the chord equals the radius times the cosine of this angle: a chord of 100
    // at 60 degrees gives a radius of 100.
    const double theta = p.angle(q).delta(normal).degrees();
    if (theta == 0.0 || theta == 180.0) return kNoArt;
    const double cosTheta = std::cos(theta * M_PI / 180.0);
    if (std::fabs(cosTheta) < 1e-12) return kNoArt;  // straight ahead: the radius would be endless
    const double radius = (p.dist(q) / 2.0) / cosTheta;
    // The radius is still signed here. Beyond 90 degrees the cosine is negative, and moving by a
    // negative length puts the centre on the other side of p, where q lies; only later steps use
    // the absolute value.
    const ArtboardPoint centre = p.move(radius, normal);
    const double r = std::fabs(radius);

    ArtboardPoint end = q;
    const double fromDeg = centre.angle(p).degrees();
    if (snapStepDegrees != 0.0) {
        const double swept = centre.angle(q).degrees() - fromDeg;
        const double snapped =
            nearestAngleStep(swept, tangent.degrees(), snapStepDegrees, snapStepDegrees).value_or(swept);
        // Turning p about the centre keeps the end on the same circle, so the tangent at p still
        // holds. From here on end is used in place of q.
        end = p.rotate(Angle::fromDegrees(snapped), centre);
    }
    // An end left of the tangent curves the arc left: counterclockwise.
    const bool counterclockwise = !isAngleClockwise(tangent.degrees(), p.angle(end).degrees());
    // The direct difference may run the wrong way round, so it is brought to the sign of the
    // chosen direction: from 350 to 20 is -330, which becomes 30 counterclockwise.
    double sweep = std::fmod(centre.angle(end).degrees() - fromDeg, 360.0);
    if (counterclockwise && sweep <= 0.0) sweep += 360.0;
    if (!counterclockwise && sweep >= 0.0) sweep -= 360.0;

    // Cubic pieces of at most a quarter turn each.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0 - 1e-9)));
    const double step = sweep / pieces;
    // The usual cubic approximation of an arc, 4/3 r tan(step / 4); dividing by 720 both converts
    // to radians and takes the quarter. Radius 100 and a step of 90 give about 55.2.
    const double handle = r * 4.0 / 3.0 * std::tan(std::fabs(step) * M_PI / 720.0);
    std::vector<ArtboardSegPoint> pts;
    // Runs to pieces inclusive because n pieces need n + 1 anchors. Handles point along the
    // direction of travel, and the two outermost are retracted as no segment uses them.
    for (int i = 0; i <= pieces; ++i) {
        const Angle at = Angle::fromDegrees(fromDeg + step * i);
        const ArtboardPoint anchor = centre.move(r, at);
        const Angle along = at + Angle::fromDegrees(step > 0.0 ? 90.0 : -90.0);
        ArtboardSegPoint sp(anchor, anchor.move(-handle, along), anchor.move(handle, along), false);
        if (i == 0) sp.in = anchor;
        if (i == pieces) sp.out = anchor;
        pts.push_back(sp);
    }
    // The computed first anchor can differ from p by rounding; the arc has to start at p exactly.
    pts.front().p = p;
    Art arc = Art::newLine(p, end);
    ArtPath path(arc);
    // The line only provides the art; its two points are overwritten, and as there are at least
    // two new points none of the old ones remain.
    path.setSegPoints(0, pts);
    // The marks are separate art: only the arc's handle is returned, so a caller cannot reach them
    // through the result.
    if (marks) {
        Art::newEllipse(p, 3.0, 3.0);
        Art::newLine(p, p.move(720.0, tangent));
    }
    return arc.aiArtHandle();
}

}  // namespace qz
