// The face views built from views turned about a model axis, the decomposed
// left-face projection and the offset of a view point.

#include "views/face_views.h"

#include "core/plugin/plugin.h"
#include "core/state/degree_trig.h"
#include "core/state/globals.h"
#include "core/state/projection_types.h"
#include "core/state/projection_view.h"

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;

namespace {

// A free direction is measured on the top face of the current view, whatever
// view is turned.
qzProjectionView turnedToFace(const qzProjectionView& view, const qzProjectionView& current, orv::ProjectionType type,
                              const Angle& direction, bool reverse) {
    const ArtboardPoint unset = qz::unsetPoint();
    switch (type) {
        case orv::ProjectToTopLeft: return qzProjectionView::rotated(view, 1, unset, -90.0);
        case orv::ProjectToTopRight:
            return qzProjectionView::rotated(qzProjectionView::rotated(view, 1, unset, -90.0), 3, unset, 90.0);
        case orv::ProjectToLeft: return view;
        case orv::ProjectToRight: return qzProjectionView::rotated(view, 2, unset, 90.0);
        default: break;
    }
    // A free direction: measure it on the top face and turn about Y by it.
    const ArtboardPoint ahead = ArtboardPoint(0.0, 0.0).move(100.0, direction);
    const ArtboardPoint flat = orv::PointProjection(qzProjectionView::current(current), orv::UnprojectFromTopRight)(
        ahead, ArtboardPoint(0.0, 0.0));
    double degrees = ArtboardPoint(0.0, 0.0).angle(flat).degrees();
    if (reverse) degrees += 180.0;
    return qzProjectionView::rotated(view, 2, unset, degrees);
}

}  // namespace

namespace orv {

double Plugin::faceAngleOffset(const qzProjectionView& view, int axis) { return qz::faceAngleOffset(view, axis); }

FaceViews faceViews(const qzProjectionView& current, double lightTilt, double lightTurn, ProjectionType type,
                    const Angle& direction, bool reverse) {
    return {turnedToFace(current, current, type, direction, reverse),
            turnedToFace(qzProjectionView(lightTilt, lightTurn, 0.0), current, type, direction, reverse)};
}

qzProjectionView Plugin::planeView(ProjectionType type, const Angle& direction, bool reverse) {
    const FaceViews turned =
        faceViews(gGlobals.currentView, gGlobals.lightTilt, gGlobals.lightTurn, type, direction, reverse);
    gGlobals.lightView = turned.light;
    return turned.view;
}

Plugin::Decomposition Plugin::decomposeProjection(const qzProjectionView& v, ProjectionType type) {
    Decomposition d;
    // Only the left face is ever decomposed; any other type leaves art as it is.
    if (type != ProjectToLeft) return d;
    d.firstRotation = foldTurnStrict(v.Q - 90.0);
    d.horizontalScale = sinDeg(v.A);
    d.verticalScale = 1.0;
    double second = v.H + v.spin;
    if ((v.S > 90.0 && v.S <= 270.0) || (v.S > -270.0 && v.S <= -90.0)) second += 180.0;
    d.secondRotation = foldTurnStrict(second);
    return d;
}

void Plugin::projectArtDecomposed(Art& art, ProjectionType type, const qzProjectionView& view, const ArtboardPoint& pin,
                                  bool options) {
    const Decomposition d = decomposeProjection(view, type);
    art.rotate(Angle::fromDegrees(d.firstRotation), pin, options);
    art.scale(d.horizontalScale, d.verticalScale, pin, options);
    if (d.secondRotation != 0.0) art.rotate(Angle::fromDegrees(d.secondRotation), pin, options);
}

kit::Point Plugin::projectPoint(const kit::Point& base, const Angle& direction, double distance) {
    return kit::Point(0.0, 0.0).move(distance, direction) + base;
}

}  // namespace orv
