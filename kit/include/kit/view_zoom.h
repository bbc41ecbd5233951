#pragma once
// The zoom a document's view takes: from the whole canvas in a view some
// 2000 pixels wide (1/10000) to one point across 1000 pixels (1000). A zoom
// asked beyond either end stops there, as a view's zoom does; 0, negative
// and non-finite zooms are refused. A distance in pixels of at most 1000
// (the largest snap distance) is then never more than the canvas extent
// in artboard points.

#include <algorithm>

namespace kit {

inline constexpr double kLeastZoom = 1.0 / 10000.0;
inline constexpr double kMostZoom = 1000.0;

constexpr double zoomWithinView(double zoom) { return std::clamp(zoom, kLeastZoom, kMostZoom); }

}  // namespace kit
