#pragma once
// The host's own shapes, shared by the kit's constructors and the host's
// fixtures so both draw them alike.
// Ellipses: four curved segments with handles of k = 0.5522847498307935,
// anchors on the page axes, the leftmost first and then clockwise on the
// page (y down). Rectangles: four corners from the top-left, clockwise.

#include <vector>

#include "kit/internal/document_host.h"

namespace kit::internal {

inline constexpr double ellipseHandleFactor = 0.5522847498307935;

inline std::vector<HostSegPoint> ellipsePoints(double cx, double cy, double width, double height) {
    const double rx = width / 2, ry = height / 2;
    const double kx = ellipseHandleFactor * rx, ky = ellipseHandleFactor * ry;
    return {{{cx - rx, cy}, {cx - rx, cy + ky}, {cx - rx, cy - ky}, false},
            {{cx, cy - ry}, {cx - kx, cy - ry}, {cx + kx, cy - ry}, false},
            {{cx + rx, cy}, {cx + rx, cy - ky}, {cx + rx, cy + ky}, false},
            {{cx, cy + ry}, {cx + kx, cy + ry}, {cx - kx, cy + ry}, false}};
}

inline HostSegPoint cornerPoint(double x, double y) { return {{x, y}, {x, y}, {x, y}, true}; }

inline std::vector<HostSegPoint> rectPoints(double left, double top, double width, double height) {
    return {cornerPoint(left, top), cornerPoint(left + width, top), cornerPoint(left + width, top + height),
            cornerPoint(left, top + height)};
}

}  // namespace kit::internal
