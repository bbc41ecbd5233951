#pragma once
// How "Extrude" reads a typed angle: the axis of the current view it runs
// along either way, if any, and whether the distance turns negative so the
// extrusion goes the way the angle points. The refresh asks it too, to show
// the last extrusion so that pressing "Extrude" again repeats it.

#include "core/plugin/plugin.h"
#include "core/state/globals.h"

namespace orv {

struct ExtrudeDirection {
    ProjectionType type = ProjectionFreeDirection;
    bool negate = false;
};

inline ExtrudeDirection classifyExtrudeAngle(const kit::Angle& a) {
    const qzProjectionView& v = gGlobals.currentView;
    const kit::Angle tol = kit::Angle::fromDegrees(0.01);
    auto along = [&](const kit::Angle& axis) {
        return (a + kit::Angle::Pi).equalWithinTol(axis, tol) || a.equalWithinTol(axis, tol);
    };
    const bool lowerHalf = a.thirdQuadrant() || a.fourthQuadrant();
    if (along(v.verticalDirection)) return {ProjectToTopLeft, a.firstQuadrant() || a.secondQuadrant()};
    if (along(v.leftAxisDirection)) return {ProjectToRight, lowerHalf};
    if (along(v.rightAxisDirection)) return {ProjectToLeft, lowerHalf};
    return {ProjectionFreeDirection, lowerHalf};
}

}  // namespace orv
