#pragma once
// The host's canvas. No page is larger, and no point, distance, width or size
// of art lies beyond it: past it the host loses coordinates to rounding, and
// later arithmetic on them overflows.

namespace kit {

// Points from the origin, either way, that the canvas holds.
inline constexpr double kCanvasExtent = 10'000'000.0;

// A finite value no larger than the canvas.
constexpr bool withinCanvas(double v) { return v >= -kCanvasExtent && v <= kCanvasExtent; }

}  // namespace kit
