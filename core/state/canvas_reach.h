#pragma once
// Where art may lie: on the host's canvas (kit/canvas.h). A point, box or
// distance past it is refused as an unreadable value is, before anything
// changes: past it the host loses coordinates to rounding, and later
// arithmetic on them overflows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/art.h"
#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"
#include "kit/transform_matrix.h"

namespace qz {

bool onCanvas(const kit::ArtboardPoint& p);
bool onCanvas(const kit::ArtboardRect& r);

// Whether the box, mapped, lies on the canvas. For art inside the box this
// holds of the art too: an affine map keeps it inside its corners' images.
bool mapsOnCanvas(const kit::ArtboardRect& box, const kit::TransformMatrix& map);

// The union of the bounds of the valid art, a layer's group counted by its
// members; none when there is none.
std::optional<kit::ArtboardRect> boundsOf(const std::vector<kit::Art>& arts);

// What the user is told of a command refused so: `undone` says what was
// not done ("moved", "extruded", ...).
std::string offCanvasMessage(const std::string& undone);

// A distance in whole points, truncated: NaN counts as 0 and a value past
// the 32-bit range as its end, so no cast overflows.
std::int32_t wholePoints(double distance);

}  // namespace qz
