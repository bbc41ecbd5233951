#pragma once
// The walk that turns one path into the groups of an extrusion, shared by
// the one-path extrusion and the shaded extrusion of primitive outlines.
// They differ only in how fill mode 4 colours the panels and the cap, in
// when the path copy's pieces go, and in their guards and placement.

#include <functional>

#include "core/plugin/plugin.h"

namespace orv {

struct WalkShading {
    // Fill mode 4: a panel's style from its piece, the surface style, and
    // whether the piece has the inside on its left (a lobe of a self-crossing
    // path running the other way round), so faces the other way.
    std::function<kit::PathStyle(const kit::Art& piece, const kit::PathStyle& surface, bool insideLeft)> panel;
    // Fill mode 4, not inverted: the cap's style from the surface style.
    std::function<kit::PathStyle(const kit::PathStyle& surface)> cap;
    // Pieces of the path copy deleted once everything is built, not at once.
    bool keepPieces = false;
};

// The direction of the middle segment of a piece stretched horizontally by
// the factor (about the origin), the piece itself left as it was.
kit::Angle middleTangent(const kit::Art& piece, double stretch);

// The source turned by minus the direction and extruded by the depth into
// the group "Orv Extrusion" (or "Orv Inversion"), still in that turned frame;
// the caller places and turns it. An empty art when the source came back as
// it was (a path too large to subdivide, a lone anchor).
kit::Art walkExtrusion(kit::Art source, const kit::Angle& direction, bool invert, bool subdivide,
                             double depth, const WalkShading& shading);

}  // namespace orv
