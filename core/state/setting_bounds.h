#pragma once
// The values a setting may take, as the widget that sets it checks them.
// The preference file's values go through the same checks, and one that
// fails them gives the setting its default.

#include <cstdint>

#include "kit/canvas.h"
#include "kit/path_style.h"

namespace qz {

// The cursor snap distance, screen pixels: up to about a view's width. At
// the least zoom (kit/view_zoom.h) it then reaches across the canvas and
// no farther.
inline constexpr double kMostSnapPixels = 1000.0;

constexpr bool usableSnapDistance(double pixels) { return pixels > 0.0 && pixels <= kMostSnapPixels; }

// An outline or detail stroke width, points: above 0 and no wider than the
// widest stroke the host takes.
constexpr bool usableStrokeWidth(double points) { return points > 0.0 && points <= kit::kMaxStrokeWidth; }

// The subdivision step, points; the document's own copy is read so too.
constexpr bool usableStepLength(double points) { return points > 0.0 && points <= kit::kCanvasExtent; }

// The fill radios set 1 to 4; 0, the default, acts as 3.
constexpr bool usableFillMode(double mode) {
    return mode >= 0.0 && mode <= 4.0 && mode == static_cast<double>(static_cast<std::int32_t>(mode));
}

}  // namespace qz
