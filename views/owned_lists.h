#pragma once
// The clean-up of the owned lists the kit's queries hand over, and cutting
// paths at anchors and hits.

#include <cstdint>
#include <vector>

#include "kit/art.h"
#include "kit/artboard_point.h"
#include "kit/hit_data.h"
#include "core/state/art_handles.h"

namespace orv {

// Destroys every kit object of the list (the host art itself stays) and
// leaves the list empty; null entries are skipped.
void deleteArtList(kit::ArtList& list);

template <class T>
void deleteBezierList(std::vector<T*>& list) {
    for (T* item : list) delete item;
    list.clear();
}

// A hit turned into an anchor index: the anchor hit, or the anchor a segment
// hit inserts (the curve keeps its shape). -1 for the free ends of an open
// path (index 0 at t = 0, the last index at t = 1; the host reports anchor
// hits with t = 0, so its last anchor counts as an anchor), other kinds of
// hit, and hits that name no segment of the path. A segment hit whose
// parameter snaps onto an end of its segment names the anchor there (and
// the free end of an open path gives -1) without splitting anything.
std::int32_t segmentHitIndex(const kit::HitData& hit);

// At anchor k: a closed path is opened there (it then starts and ends at
// that anchor; null is returned); an open path is cut in two, the given art
// keeping anchors 0..k and a duplicate above it anchors k..n, whose handle is
// returned and which is selected with it. Null, and nothing changed, for art
// that is not a path, k = 0 or k = n on an open path, an anchor index outside
// the path, or a closed path that cannot take its closing point again.
qz::ArtHandle splitPathAt(qz::ArtHandle path, std::int32_t k);

// Cuts the hit path at the hit point; a closed path is opened there first.
// Returns the piece cut off, or null; pieces shorter than 0.01 pt are deleted.
qz::ArtHandle cutPathAtHit(const kit::HitData& hit);

// Splits every path hit at the point (within the snap distance): open paths
// are cut in two, closed ones opened. With onlySelected, only selected paths.
void splitPathsAtPoint(const kit::ArtboardPoint& point, bool onlySelected);

}  // namespace orv
