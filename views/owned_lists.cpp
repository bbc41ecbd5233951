/*
 * Turns hits on paths into anchor indices and opens or cuts the paths there. Finding the index may
 * itself insert an anchor, so the path can change before the split begins. The split then works on
 * copied points: a closed path is rewritten from the chosen anchor, an open one shares its points
 * with a duplicate. Hits go stale once a path is opened or split, so cutting tests the point
 * again.
 */
#include "views/owned_lists.h"

#include <algorithm>

#include "core/state/globals.h"
#include "kit/art_path.h"
#include "kit/current_document.h"

namespace orv {

using qz::ArtHandle;
using qz::kNoArt;

using kit::Art;
using kit::ArtboardPoint;
using kit::ArtboardSegPoint;
using kit::ArtPath;

namespace {

bool isPath(const Art& art) { return !art.isEmpty() && art.valid() && art.artType() == kit::ArtTypePath; }

// A hit as the kit's per-art test reports it.
struct RawHit {
    Art art;
    int type = kit::HitNone;
    std::int32_t index = -1;
    double t = 0.0;
};

// Call this once per hit: a hit inside a segment splits the curve, and the hit's index and
// parameter then describe the path as it was.
std::int32_t hitIndex(const RawHit& hit) {
    if (!isPath(hit.art)) return -1;
    ArtPath path(hit.art);
    const std::int32_t n = path.bezierCount();
    const std::int32_t i = hit.index;
    double t = hit.t;
    if (t < 0.001) t = 0.0;
    if (t > 0.999) t = 1.0;
    if (!path.closed() && ((i == 0 && t == 0.0) || (i == n && t == 1.0))) return -1;
    if (hit.type == kit::HitAnchor) {
        return (i >= 0 && i < path.segPointCount()) ? i : -1;
    }
    if (hit.type == kit::HitSegment) {
        if (i < 0 || i >= n) return -1;
        // A parameter snapped onto an end means the anchor there: splitting
        // at it would stack a second anchor on the first.
        if (t == 0.0) return i;
        // On a closed path of 4 anchors the end of segment 3 is anchor 0, hence the remainder.
        if (t == 1.0) return (!path.closed() && i == n - 1) ? -1 : (i + 1) % path.segPointCount();
        if (!path.splitBezier(i, t)) return -1;
        return i + 1;
    }
    return -1;
}

}  // namespace

void deleteArtList(kit::ArtList& list) { deleteBezierList(list); }

std::int32_t segmentHitIndex(const kit::HitData& hit) {
    if (!hit.hit()) return -1;
    return hitIndex({hit.art(), hit.hitType(), hit.segPointIndex(), hit.t()});
}

ArtHandle splitPathAt(ArtHandle handle, std::int32_t k) {
    Art art(handle);
    if (!isPath(art)) return kNoArt;
    ArtPath path(art);
    const std::int32_t count = path.segPointCount();
    if (path.closed()) {
        const std::int32_t n = count;
        if (k < 0 || k >= n || n + 1 > kit::maxSegPoints) return kNoArt;
        std::vector<ArtboardSegPoint> pts = path.segPoints(0, n);
        std::rotate(pts.begin(), pts.begin() + k, pts.end());
        // With 4 anchors and k = 2 the order becomes 2, 3, 0, 1, 2, so the former closing segment
        // is now an ordinary one.
        pts.push_back(pts.front());
        path.setClosed(false);
        art.setShowCenter(false);
        path.setSegPoints(0, pts);
        path.setSegPointCount(n + 1);
        return kNoArt;
    }
    const std::int32_t n = count - 1;
    if (k <= 0 || k >= n) return kNoArt;
    // The tail and the duplicate are taken before the path is shortened. With 6 anchors and k = 2
    // the path keeps 0 to 2 and the tail holds 2 to 5; both have the cut anchor.
    const std::vector<ArtboardSegPoint> tail = path.segPoints(k, n - k + 1);
    Art piece = art.duplicate(art, kit::PlaceAbove);
    path.setSegPointCount(k + 1);
    art.select();
    if (piece.isEmpty()) return kNoArt;
    ArtPath piecePath(piece);
    piecePath.setSegPoints(0, tail);
    piecePath.setSegPointCount(static_cast<std::int32_t>(tail.size()));
    piece.select();
    return piece.hostArtHandle();
}

ArtHandle cutPathAtHit(const kit::HitData& hit) {
    if (!hit.hit()) return kNoArt;
    Art art = hit.art();
    if (!isPath(art)) return kNoArt;
    ArtPath path(art);
    if (path.segPointCount() == 0) {
        art.dispose();
        return kNoArt;
    }
    const ArtboardPoint at = hit.point();
    if (path.closed()) {
        const std::int32_t k = segmentHitIndex(hit);
        if (k >= 0) splitPathAt(art.hostArtHandle(), k);
    }
    RawHit again;
    again.art = art;
    // Opening renumbers the anchors, so the index comes from a new test. If that reports a free
    // end, nothing more is cut: either hitIndex gives -1 or splitPathAt refuses the index.
    if (!art.hitTest(at, 2.0, again.type, again.index, again.t)) return kNoArt;
    const std::int32_t k = hitIndex(again);
    if (k < 0) return kNoArt;
    Art piece(splitPathAt(art.hostArtHandle(), k));
    constexpr double kShortest = 0.01;
    if (!piece.isEmpty() && ArtPath(piece).length() < kShortest) {
        piece.dispose();
        piece = Art();
    }
    // The given path may be deleted here too, even when a piece is returned.
    if (ArtPath(art).length() < kShortest) art.dispose();
    return piece.hostArtHandle();
}

void splitPathsAtPoint(const ArtboardPoint& point, bool onlySelected) {
    kit::ArtList list = kit::CurrentDocument::artAtPoint(point, kit::HitRequestAll);
    const double tolerance = qzBaseGlobals::divideByViewZoom(gGlobals.snapDist);
    for (Art* entry : list) {
        if (entry == nullptr) continue;
        RawHit hit;
        hit.art = *entry;
        if (!isPath(hit.art) || !hit.art.hitTest(point, tolerance, hit.type, hit.index, hit.t)) continue;
        // This must come before hitIndex, which could insert an anchor into an unselected path.
        if (onlySelected && !hit.art.selected()) continue;
        const std::int32_t k = hitIndex(hit);
        if (k >= 0) splitPathAt(hit.art.hostArtHandle(), k);
    }
    deleteArtList(list);
}

}  // namespace orv
