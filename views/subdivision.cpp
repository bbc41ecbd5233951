#include "views/subdivision.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "core/state/page_moves.h"
#include "core/state/point_scratch.h"
#include "kit/alerts.h"
#include "kit/art_path.h"
#include "kit/bezier.h"
#include "views/owned_lists.h"
#include "views/plane_geometry.h"
#include "views/selection_utils.h"

namespace orv {

using qz::ArtHandle;
using qz::ArtHandles;
using qz::kNoArt;
using qz::BoundsKey;
using qz::Restack;

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::ArtboardSegPoint;
using kit::ArtPath;
using kit::Bezier;

double subdivisionStep(double stored) {
    return (std::isfinite(stored) && stored > 0.0) ? stored : kDefaultSubdivisionStep;
}

namespace {

using Points = std::vector<ArtboardSegPoint>;

// Anchor i absorbs anchor i + 1: the midpoint, i's in handle, i + 1's out.
ArtboardSegPoint absorb(const ArtboardSegPoint& a, const ArtboardSegPoint& b) {
    ArtboardSegPoint m = a;
    m.p = qz::midpoint(a.p, b.p);
    m.out = b.out;
    return m;
}

int verticalSense(const Angle& a) { return qz::classifyAxisAngle(a, qz::AxisAngleMode::VerticalSense); }

// However fine the step, a Bézier is sampled at most this many times: a
// silhouette turn closer than that to another is of no use to a face.
constexpr double kMostSamplesPerBezier = 100000.0;

// The sampling step for a Bézier of length len: the step, or an eighth of
// the length when the step would sample it fewer than eight times.
double samplingStep(double s, double len) {
    const double q = len / s;
    if (!std::isfinite(q) || std::trunc(q) <= 7.0) s = len * 0.125;
    return std::max(s, len / kMostSamplesPerBezier);
}

// The scan of the Béziers, cutting and merging as it goes. The points are
// worked on in memory in one pass: `out` holds the finished anchors, `cur`
// is anchor i and src[next] anchor i + 1, so that a cut or a merge costs as
// much as the points it touches. False when the result would pass the
// host's limit.
bool scanBeziers(Points& pts, bool closed, bool fine, double step) {
    const double sampleBase = fine ? step : step * 100000.0;
    qz::PointScratch outList;
    Points& out = *outList;
    out.reserve(pts.size() + pts.size() / 4);
    ArtboardSegPoint cur = pts.front();
    std::size_t next = 1;
    bool scanning = true;
    bool pushed = false;
    while (scanning) {
        const bool hasNext = next < pts.size();
        if (!hasNext && (!closed || out.empty())) {
            out.push_back(cur);
            pushed = true;
            break;
        }
        // The closing Bézier ends at out.front(), which a cut's push_back may
        // move: reach it afresh after every growth of `out`.
        auto end = [&]() -> ArtboardSegPoint& { return hasNext ? pts[next] : out.front(); };
        Bezier b = Bezier::between(cur, end());
        const bool straight = b.isStraight();
        double len = straight ? b.start.dist(b.end) : b.length();
        if (hasNext && step >= len) {
            cur = absorb(cur, end());
            ++next;
            if (out.size() + 1 + (pts.size() - next) <= 1) scanning = false;
            continue;
        }
        if (!straight && std::isfinite(len) && len > 0.0 && b.isCurved()) {
            Angle a = b.tangentAt(0.0);
            if (a == Angle::fromDegrees(180.0)) a = b.tangentAt(0.00001);
            int c0 = verticalSense(a);
            double s = samplingStep(sampleBase, len);
            double t = 0.0;
            while (true) {
                const double dt = s / len;
                t += dt;
                if (!(t < 1.0)) break;
                const int c1 = verticalSense(b.tangentAt(t));
                if (c1 == c0 || c0 == 0) {
                    c0 = c1;
                    continue;
                }
                double u = -1.0;
                for (int k = 1; k <= 9; ++k) {
                    const double uk = t - dt + k * dt / 10.0;
                    if (verticalSense(b.tangentAt(uk)) != c0) {
                        u = uk;
                        break;
                    }
                }
                if (u < 0.0) continue;
                // Cut: the new anchor gets horizontal handles, and the scan
                // goes on over the second half.
                const auto [first, second] = b.split(u);
                cur.out = first.startHandle;
                ArtboardSegPoint mid(first.end, first.endHandle, second.startHandle, false);
                mid.in.y = mid.p.y;
                mid.out.y = mid.p.y;
                end().in = second.endHandle;
                out.push_back(cur);
                if (out.size() + 1 + (pts.size() - next) > static_cast<std::size_t>(kit::maxSegPoints)) {
                    return false;
                }
                cur = mid;
                b = Bezier::between(cur, end());
                len = b.length();
                if (!(len > 0.0) || !std::isfinite(len)) break;
                if (std::trunc(len / s) <= 7.0) s = std::max(len * 0.125, len / kMostSamplesPerBezier);
                c0 = 0;
                t = 0.0;
            }
        }
        out.push_back(cur);
        if (!hasNext) {  // the closing Bézier was the last
            pushed = true;
            break;
        }
        cur = pts[next++];
    }
    if (!pushed) {
        out.push_back(cur);
        out.insert(out.end(), pts.begin() + static_cast<std::ptrdiff_t>(next), pts.end());
    }
    pts.swap(out);
    return pts.size() <= static_cast<std::size_t>(kit::maxSegPoints);
}

// The fine pass: Béziers (not the closing one) no longer than the step are
// merged into their start anchor.
void mergeShortBeziers(Points& pts, double step) {
    if (pts.size() < 2) return;
    // Most paths have none: nothing is copied before the first.
    std::size_t j = 1;
    while (j < pts.size() && !(step >= Bezier::between(pts[j - 1], pts[j]).length())) ++j;
    if (j == pts.size()) return;
    qz::PointScratch outList;
    Points& out = *outList;
    out.reserve(pts.size());
    out.assign(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(j - 1));
    ArtboardSegPoint cur = pts[j - 1];
    for (; j < pts.size(); ++j) {
        if (step >= Bezier::between(cur, pts[j]).length()) {
            cur = absorb(cur, pts[j]);
            if (out.size() + 1 + (pts.size() - j - 1) <= 1) {
                ++j;
                break;
            }
            continue;
        }
        out.push_back(cur);
        cur = pts[j];
    }
    out.push_back(cur);
    out.insert(out.end(), pts.begin() + static_cast<std::ptrdiff_t>(j), pts.end());
    pts.swap(out);
}

// Whether every Bézier is straight and each but the closing one longer than
// the step: then the scan has nothing to cut or merge, nor the fine pass,
// and the points stay as they are.
bool straightAndLonger(const Points& pts, bool closed, double step) {
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const Bezier b = Bezier::between(pts[i - 1], pts[i]);
        if (!b.isStraight() || step >= b.start.dist(b.end)) return false;
    }
    return !closed || Bezier::between(pts.back(), pts.front()).isStraight();
}

// A closed path starts at its lowest anchor on the page (the first of equals).
// Whether that turned it.
bool startAtLowest(Points& pts) {
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].p.y > pts[lowest].p.y) lowest = i;
    }
    if (lowest == 0) return false;
    // Two copies into a new list cost less than the swaps of a rotation. It
    // keeps the room the list had, which a caller closing the outline uses.
    qz::PointScratch turnedList;
    Points& turned = *turnedList;
    turned.reserve(pts.capacity());
    turned.insert(turned.end(), pts.begin() + static_cast<std::ptrdiff_t>(lowest), pts.end());
    turned.insert(turned.end(), pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(lowest));
    pts.swap(turned);
    return true;
}

}  // namespace

bool Plugin::projectPathSegments(ArtPath& path, bool fine) {
    Points held;
    return projectPathSegments(path, fine, held);
}

bool Plugin::projectPathSegments(ArtPath& path, bool fine, Points& held) {
    held.clear();
    if (!path.valid()) return true;
    const bool closed = path.closed();
    if (closed && path.bezierCount() > 0) {
        // The probe lies left of the direction of travel: inside means the
        // path runs counterclockwise. A Bézier without length (a repeated
        // anchor) has no normal, so the first one with length is asked.
        const std::int32_t beziers = path.bezierCount();
        Bezier b0;
        for (std::int32_t i = 0; i < beziers; ++i) {
            path.bezierPoints(i, b0.start, b0.startHandle, b0.endHandle, b0.end);
            if (b0.length() > 0.0) break;
        }
        const ArtboardPoint probe = b0.pointAt(0.5).move(0.25, b0.normalAt(0.5));
        if (path.containsPoint(probe)) path.reverse();
    }
    // A closed outline is read with room for one more point, so that a
    // caller opening it at its first anchor need not move the list.
    // The points are worked on in the caller's list, keeping its room.
    const std::int32_t count = std::min(path.segPointCount(), kit::maxSegPoints + 1);
    Points& pts = held;
    pts.reserve(static_cast<std::size_t>(count) + (closed ? 1 : 0));
    path.segPoints(0, count, pts);
    if (pts.size() < 2) return true;
    const std::size_t before = pts.size();
    const double step = subdivisionStep(gGlobals.extrudeStepVal);
    bool changed = false;
    if (straightAndLonger(pts, closed, step)) {
        if (pts.size() > static_cast<std::size_t>(kit::maxSegPoints)) {
            held.clear();
            return false;
        }
    } else {
        changed = true;
        if (!scanBeziers(pts, closed, fine, step)) {  // the path stays as it was
            held.clear();
            return false;
        }
        if (fine) mergeShortBeziers(pts, step);
    }
    if (closed && startAtLowest(pts)) changed = true;
    // Points read and neither cut, merged nor turned are the path's already.
    if (changed) path.setSegPoints(0, pts);
    if (pts.size() < before) path.setSegPointCount(static_cast<std::int32_t>(pts.size()));
    return true;
}

ArtHandle Plugin::splitPathSegments(ArtHandle path, std::int32_t k) { return splitPathAt(path, k); }

ArtHandle Plugin::buildPathBand(Art& art, double d) {
    if (art.isEmpty() || !art.valid() || art.artType() != kit::ArtTypePath) return kNoArt;
    ArtPath given(art);
    const std::int32_t n = given.segPointCount();
    if (given.closed() || n < 1 || 2 * n > kit::maxSegPoints) return kNoArt;
    return buildPathBand(art, given.segPoints(0, n), d);
}

namespace {

// The outline moved back by d and reversed, as the host's move and reverse
// would leave it: the band's first half.
void movedBackAndReversed(std::span<const ArtboardSegPoint> outline, double d, Points& pts) {
    pts.reserve(2 * outline.size());
    for (std::size_t i = outline.size(); i-- > 0;) {
        const ArtboardSegPoint s = qz::movedAcross(outline[i], -d);
        pts.emplace_back(s.p, s.out, s.in, s.corner);
    }
}

// The band's first half followed by the outline, its four ends made
// corners, written into the band, which closes.
void writeBand(ArtPath& path, Points& pts, std::span<const ArtboardSegPoint> outline) {
    const std::size_t half = pts.size();
    pts.insert(pts.end(), outline.begin(), outline.end());
    const std::size_t last = pts.size() - 1;
    pts[0].in = pts[0].p;
    pts[half - 1].out = pts[half - 1].p;
    pts[half].in = pts[half].p;
    pts[last].out = pts[last].p;
    for (std::size_t i : {std::size_t{0}, half - 1, half, last}) pts[i].corner = true;
    path.setSegPoints(0, pts);
    path.setClosed(true);
}

bool bandable(const Art& art) { return !art.isEmpty() && art.valid() && art.artType() == kit::ArtTypePath; }

}  // namespace

ArtHandle Plugin::buildPathBand(Art& art, std::span<const ArtboardSegPoint> outline, double d) {
    if (!bandable(art)) return kNoArt;
    ArtPath given(art);
    const std::size_t count = outline.size();
    if (given.closed() || count < 1 || count != static_cast<std::size_t>(given.segPointCount()) ||
        2 * count > static_cast<std::size_t>(kit::maxSegPoints))
        return kNoArt;
    const std::int32_t n = static_cast<std::int32_t>(count);
    // Selected anchors must turn with the outline: only the host's reverse
    // carries their marks along.
    const bool marked = art.selected();
    Art band = art.duplicate(art, kit::PlaceBelow);
    if (band.isEmpty()) return kNoArt;
    ArtPath path(band);
    qz::PointScratch ptsList;
    Points& pts = *ptsList;
    if (marked) {
        band.move(ArtboardPoint(-d, 0.0), ArtboardPoint(0.0, 0.0), false);
        path.reverse();
        pts.reserve(2 * count);
        path.segPoints(0, n, pts);
    } else {
        movedBackAndReversed(outline, d, pts);
    }
    writeBand(path, pts, outline);
    if (marked) path.setSegPointCount(2 * n);
    return band.hostArtHandle();
}

ArtHandle Plugin::buildPathBandBeforePoints(Art& art, std::span<const ArtboardSegPoint> outline, double d,
                                            const Art& prep, int paintOrder) {
    if (!bandable(art)) return kNoArt;
    ArtPath given(art);
    if (given.closed() || outline.empty() || given.segPointCount() != 0 ||
        2 * outline.size() > static_cast<std::size_t>(kit::maxSegPoints))
        return kNoArt;
    // An empty path has no anchor to mark: the band is made in memory.
    Art band = art.duplicate(prep, paintOrder);
    if (band.isEmpty()) return kNoArt;
    ArtPath path(band);
    qz::PointScratch ptsList;
    Points& pts = *ptsList;
    movedBackAndReversed(outline, d, pts);
    writeBand(path, pts, outline);
    return band.hostArtHandle();
}

ArtHandle Plugin::projectPathArt(Art& art, double d) {
    if (art.isEmpty() || !art.valid() || art.artType() != kit::ArtTypePath) return art.hostArtHandle();
    const Angle dir = gGlobals.workView.rightAxisDirection;
    const bool flip = (gGlobals.workView.A < 0.0) != (d < 0.0);
    const double depth = std::fabs(d);
    const ArtboardPoint zero(0.0, 0.0);

    ArtPath path(art);
    const Points source = path.segPoints(0, path.segPointCount());
    const kit::PathStyle line = previewLineStyle(path.pathStyle());
    art.rotate(-dir, zero, false);
    if (!projectPathSegments(path, true)) {
        path.setSegPoints(0, source);
        kit::alerts::error(kProjectionTooLargeMessage);
        return art.hostArtHandle();
    }

    Art copy = art.duplicate(art, kit::PlaceAbove);
    copy.move(ArtboardPoint(depth, 0.0), zero, false);
    Art group(kit::ArtTypeGroup, kit::PlaceBelow, &art);
    art.reorder(group, kit::PlaceInsideOnTop);
    copy.reorder(group, kit::PlaceInsideOnTop);
    const Points anchors = ArtPath(copy).segPoints(0, ArtPath(copy).segPointCount());
    for (const ArtboardSegPoint& a : anchors) {
        ArtPath(Art::newLine(a.p, a.p.offset(-depth, 0.0), &group, kit::PlaceInsideOnTop)).setPathStyle(line);
    }
    if (flip) group.move(ArtboardPoint(-depth, 0.0), zero, true);
    group.rotate(dir, zero, true);
    return group.hostArtHandle();
}

ArtHandles Plugin::sortByPosition(ArtHandles& list, BoundsKey key, Restack restack) {
    return qz::sortByPosition(list, key, restack);
}

}  // namespace orv
