#pragma once
// The kit's way to the documents side of the host, and conversions between
// the kit's value types and the seam's plain structs.

#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"
#include "kit/artboard_seg_point.h"
#include "kit/internal/document_host.h"
#include "kit/internal/host_seam.h"

namespace kit::internal {

// Null when no host is installed.
inline DocumentHost* documents() { return seam().documents; }

inline HostPoint toHost(const ArtboardPoint& p) { return {p.x, p.y}; }
inline ArtboardPoint fromHost(const HostPoint& p) { return ArtboardPoint(p.x, p.y); }
inline HostSegPoint toHost(const ArtboardSegPoint& s) { return {toHost(s.p), toHost(s.in), toHost(s.out), s.corner}; }
inline ArtboardSegPoint fromHost(const HostSegPoint& s) {
    return ArtboardSegPoint(fromHost(s.p), fromHost(s.in), fromHost(s.out), s.corner);
}
inline ArtboardRect fromHost(const HostRect& r) { return ArtboardRect::fromEdges(r.left, r.top, r.right, r.bottom); }

}  // namespace kit::internal
