// Joining open paths end to end.

#include "views/path_join.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/state/locked_art.h"
#include "kit/alerts.h"
#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/current_document.h"
#include "views/path_editing.h"
#include "views/plane_geometry.h"
#include "views/selection_utils.h"

namespace qz {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::ArtboardSegPoint;
using kit::ArtPath;

// Deleting a path nulls its entry here and in gOtherOpenPaths instead of erasing it, so both lists
// keep their size and references into them stay valid during a scan. Loops over them have to skip
// empty handles.
ArtHandles gSelectedOpenPaths;
ArtHandles gOtherOpenPaths;

namespace {

ArtPath pathOf(ArtHandle h) { return ArtPath(Art(h)); }

std::vector<ArtboardSegPoint> allPoints(const ArtPath& p) { return p.segPoints(0, p.segPointCount()); }

// A path with at least one segment.
bool hasSegment(ArtHandle h) {
    const ArtPath p = pathOf(h);
    return p.valid() && p.segPointCount() >= 2;
}

// A path a join may change or delete: never art the user cannot change
// (locked or hidden) nor art another owner rebuilds (a plug-in group's
// result art), where a joined line would be lost.
bool joinable(ArtHandle h) { return hasSegment(h) && mayChangeArt(Art(h)); }

struct Ends {
    ArtboardPoint first, last;
    Angle start, end;
};

Ends endsOf(ArtHandle h) {
    Ends e;
    e.first = firstPathPoint(h);
    e.last = lastPathPoint(h);
    pathEndTangents(h, e.start, e.end);
    return e;
}

// Wrapped into -180 to 180, truncated, made positive.
double turnBetween(double fromDegrees, double toDegrees) {
    // fmod leaves a value between -360 and 360, which one correction brings within half a turn:
    // from 350 to 10 gives -340, then 20. Truncation lets a turn of 10.9 degrees pass a tolerance
    // of 10.
    double d = std::fmod(toDegrees - fromDegrees, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return std::abs(std::trunc(d));
}

double inTurn(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to become
    // 270.
    double d = std::fmod(degrees, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

// Tests a square around the point, not a circle, and strictly: with a tolerance of 0 even
// identical points fail.
bool withinEach(const ArtboardPoint& p, const ArtboardPoint& q, double tol) {
    return std::abs(p.x - q.x) < tol && std::abs(p.y - q.y) < tol;
}

// The handle is taken by value because deleteJoinedPath may be given an entry of the list itself,
// which turns null at the first match.
void forget(ArtHandles& list, ArtHandle h) {
    for (ArtHandle& x : list)
        if (x == h) x = kNoArt;
}

void emptyLists() {
    gSelectedOpenPaths.clear();
    gOtherOpenPaths.clear();
}

bool isOpenPath(ArtHandle h) {
    const ArtPath p = pathOf(h);
    return p.valid() && !p.closed();
}

}  // namespace

// The turn is measured along the joined line. Where two like ends meet, one path has to run
// backwards, so b's direction gets half a turn: starts heading 0 and 180 compare as 0 and 360, a
// turn of 0.
double joinTurnAngle(ArtHandle a, ArtHandle b, int code) {
    const Ends ea = endsOf(a), eb = endsOf(b);
    switch (code) {
        case FirstToFirst: return turnBetween(ea.start.degrees(), eb.start.degrees() + 180.0);
        case LastToFirst: return turnBetween(ea.end.degrees(), eb.start.degrees());
        case FirstToLast: return turnBetween(ea.start.degrees(), eb.end.degrees());
        case LastToLast: return turnBetween(ea.end.degrees(), eb.end.degrees() + 180.0);
        default: return 0.0;
    }
}

int matchPathEnds(ArtHandle a, ArtHandle b, double distanceTolerance, double turnTolerance) {
    if (!hasSegment(a) || !hasSegment(b)) return NoJoin;
    const Ends ea = endsOf(a), eb = endsOf(b);
    const std::array<double, 4> d = {ea.first.dist(eb.first), ea.last.dist(eb.first), ea.first.dist(eb.last),
                                     ea.last.dist(eb.last)};
    int code = 1;
    // The strict comparison keeps the lower code on a tie: distances 5, 2, 9, 2 give code 2.
    for (int c = 2; c <= 4; ++c)
        if (d[static_cast<std::size_t>(c - 1)] < d[static_cast<std::size_t>(code - 1)]) code = c;
    // Only the nearest pairing is judged. If it turns too sharply the answer is NoJoin, even where
    // a farther pair of ends would pass. Both limits are inclusive.
    if (d[static_cast<std::size_t>(code - 1)] > distanceTolerance) return NoJoin;
    if (joinTurnAngle(a, b, code) > turnTolerance) return NoJoin;
    return code;
}

bool joinPaths(ArtHandle& a, ArtHandle& b, double distanceTolerance, double turnTolerance, double smoothTolerance,
               double straightTolerance) {
    if (!joinable(a) || !joinable(b)) return false;
    const int code = matchPathEnds(a, b, distanceTolerance, turnTolerance);
    if (code == NoJoin) return false;
    // joinPathEnds expects a's last point to meet b's first. FirstToFirst reverses a, LastToLast
    // reverses b, FirstToLast reverses both, and LastToFirst already runs that way.
    if (code == FirstToFirst || code == FirstToLast) reversePath(a);
    if (code == FirstToLast || code == LastToLast) reversePath(b);
    return joinPathEnds(a, b, smoothTolerance, distanceTolerance, straightTolerance);
}

bool joinPathEnds(ArtHandle& a, ArtHandle& b, double smoothTolerance, double distanceTolerance,
                  double straightTolerance) {
    if (a == b || !joinable(a) || !joinable(b)) return false;
    ArtPath pa = pathOf(a);
    const ArtPath pb = pathOf(b);
    std::vector<ArtboardSegPoint> la = allPoints(pa);
    std::vector<ArtboardSegPoint> lb = allPoints(pb);
    const std::int32_t nA = static_cast<std::int32_t>(la.size());

    // Two straight segments running on in one direction lose their joint.
    const ArtboardPoint aFrom = la[la.size() - 2].p, aTo = la.back().p;
    const ArtboardPoint bFrom = lb[0].p, bTo = lb[1].p;
    bool dropJoint = false;
    // Decided from the original points, before merging moves the anchor. The result is used only
    // if the ends also pass the distance test below.
    if (isSegmentStraight(pa, nA - 2) && isSegmentStraight(pb, 0) && withinEach(aTo, bFrom, distanceTolerance)) {
        const double da = inTurn(aFrom.angle(aTo).degrees()), db = inTurn(bFrom.angle(bTo).degrees());
        // A tolerance of 0 asks for equal headings, since a strict less-than could not hold for
        // it.
        dropJoint = straightTolerance == 0.0 ? da == db : std::abs(da - db) < straightTolerance;
    }

    ArtboardSegPoint& last = la.back();
    ArtboardSegPoint& first = lb.front();
    // With a wider gap both end points stay, and the joined path runs from one to the other.
    if (last.p.dist(first.p) <= distanceTolerance) {
        // mergeSegPoints takes the second point's in handle and the first's out handle, the
        // opposite of what this joint needs. Crossing them over beforehand gives the merged point
        // a's incoming and b's outgoing handle.
        last.out = first.out;
        first.in = last.in;
        last.corner = first.corner = false;
        ArtboardSegPoint merged = mergeSegPoints(last, first);
        smoothSegPoint(merged, SmoothMode::AlongChord, smoothTolerance);
        // Paths of 5 and 4 points leave 4 + 4 = 8 here, or 7 when the joint is dropped as well.
        la.pop_back();
        lb.front() = merged;
        if (dropJoint) lb.erase(lb.begin());
    }

    if (la.size() + lb.size() > static_cast<std::size_t>(kit::maxSegPoints)) {
        kit::alerts::error(kTooManyPointsMessage);
        return false;
    }
    la.insert(la.end(), lb.begin(), lb.end());
    // The point count is raised before the points are written. Path b is deleted only after both
    // calls succeed, so its points are not lost if a cannot take them.
    if (!pa.setSegPointCount(static_cast<std::int32_t>(la.size())) || !pa.setSegPoints(0, la)) return false;
    deleteJoinedPath(b);
    return true;
}

void deleteJoinedPath(ArtHandle& path) {
    if (path.empty()) return;
    Art(path).dispose();
    forget(gSelectedOpenPaths, path);
    forget(gOtherOpenPaths, path);
    path = kNoArt;
}

bool closePathIfEndsMeet(ArtHandle path, double distanceTolerance, double turnTolerance, double smoothTolerance) {
    ArtPath p = pathOf(path);
    if (!p.valid() || p.closed() || p.segPointCount() < 3 || !mayChangeArt(p.art())) return false;
    std::vector<ArtboardSegPoint> pts = allPoints(p);
    if (!withinEach(pts.front().p, pts.back().p, distanceTolerance)) return false;
    // The path is compared with itself, its end direction against its own start, as if it ran on
    // around the closing point.
    if (joinTurnAngle(path, path, LastToFirst) > turnTolerance) return false;
    // With the first point given first, the merge keeps the last point's in handle and the first's
    // out handle, so nothing is crossed over as in joinPathEnds. Five points whose last repeats
    // the first become four.
    ArtboardSegPoint merged = mergeSegPoints(pts.front(), pts.back());
    smoothSegPoint(merged, SmoothMode::AlongChord, smoothTolerance);
    pts.front() = merged;
    pts.pop_back();
    if (!p.setSegPointCount(static_cast<std::int32_t>(pts.size())) || !p.setSegPoints(0, pts)) return false;
    return p.setClosed(true);
}

int nearestPathEnds(ArtHandle a, ArtHandle b) {
    const ArtboardPoint af = firstPathPoint(a), al = lastPathPoint(a);
    const ArtboardPoint bf = firstPathPoint(b), bl = lastPathPoint(b);
    // The middle two pairings stand in the opposite order to JoinCode, so adding 1 to the result
    // does not give a JoinCode.
    const std::array<double, 4> d = {af.dist(bf), af.dist(bl), al.dist(bf), al.dist(bl)};
    return static_cast<int>(std::min_element(d.begin(), d.end()) - d.begin());
}

void joinCollectedPaths(double distanceTolerance, double turnTolerance, double smoothTolerance,
                        double straightTolerance) {
    emptyLists();
    collectOpenPaths(gSelectedOpenPaths, gOtherOpenPaths, true);
    for (ArtHandle& selected : gSelectedOpenPaths) {
        if (selected.empty()) continue;
        // Scan the others again after each join, until a scan joins nothing.
        for (bool joined = true; joined;) {
            joined = false;
            for (ArtHandle& other : gOtherOpenPaths) {
                if (other.empty() || !isOpenPath(other)) continue;
                // Passing such a pair over here keeps joinPathEnds from raising its alert for it.
                if (pathOf(selected).bezierCount() + pathOf(other).bezierCount() > kit::maxSegPoints) continue;
                // A join nulls this copy; the list entry itself is cleared by deleteJoinedPath.
                ArtHandle b = other;
                if (joinPaths(selected, b, distanceTolerance, turnTolerance, smoothTolerance, straightTolerance))
                    joined = true;
            }
        }
        closePathIfEndsMeet(selected, distanceTolerance, turnTolerance, smoothTolerance);
    }
    emptyLists();
}

void joinCollectedPathsAmong(double distanceTolerance, double turnTolerance, double smoothTolerance,
                             double straightTolerance) {
    emptyLists();
    collectOpenPaths(gSelectedOpenPaths, gOtherOpenPaths, true);
    // With fewer than two paths there is nothing to pair, and the selection stays as it was.
    if (gSelectedOpenPaths.size() >= 2) {
        kit::CurrentDocument::deselectAll();
        for (std::size_t i = 0; i < gSelectedOpenPaths.size(); ++i) {
            ArtHandle& a = gSelectedOpenPaths[i];
            if (a.empty()) continue;
            // A join can bring the path's end to one that an earlier scan
            // passed by: scan again until a scan joins nothing.
            for (bool joined = true; joined;) {
                joined = false;
                // Earlier entries need no second look, because their own scans already tried this
                // path.
                for (std::size_t j = i + 1; j < gSelectedOpenPaths.size(); ++j) {
                    ArtHandle b = gSelectedOpenPaths[j];
                    if (b.empty() || !isOpenPath(a)) continue;
                    joined |= joinPaths(a, b, distanceTolerance, turnTolerance, smoothTolerance, straightTolerance);
                }
            }
            closePathIfEndsMeet(a, distanceTolerance, turnTolerance, smoothTolerance);
            Art(a).select();
        }
    }
    emptyLists();
}

void smoothCollectedPath() {
    emptyLists();
    collectOpenPaths(gSelectedOpenPaths, gOtherOpenPaths, true);
    if (!gSelectedOpenPaths.empty() && pathOf(gSelectedOpenPaths.front()).segPointCount() >= 2) {
        ArtPath p = pathOf(gSelectedOpenPaths.front());
        // Only the second point of the first collected path is smoothed. The tolerance of 10
        // admits a change of direction of up to 40 degrees there.
        std::vector<ArtboardSegPoint> pt = p.segPoints(1, 1);
        smoothSegPoint(pt[0], SmoothMode::AlongChord, 10.0);
        p.setSegPoints(1, pt);
    }
    emptyLists();
}

}  // namespace qz
