// The gizmo of the current object's current axis: a ring around the axis as
// the object's view shows it and the axis itself, at a fixed size on the
// screen, in view coordinates for the annotator.

#include <cmath>

#include "core/plugin/plugin.h"
#include "core/state/degree_trig.h"
#include "core/state/globals.h"
#include "kit/current_document.h"
#include "kit/draw.h"
#include "kit/host_app.h"

namespace orv {

using kit::Angle;
using kit::ArtboardPoint;
using kit::Point;
using kit::SegPoint;
using qz::gGlobals;

namespace {

constexpr double kCircle = 0.5522847498307935;
// A ring seen closer than this to edge-on is left out (degrees).
constexpr double kEdgeOn = 2.0;

std::vector<SegPoint> unitCircle() {
    const double k = kCircle;
    return {SegPoint(Point(0, 1), Point(-k, 1), Point(k, 1)), SegPoint(Point(1, 0), Point(1, k), Point(1, -k)),
            SegPoint(Point(0, -1), Point(k, -1), Point(-k, -1)), SegPoint(Point(-1, 0), Point(-1, -k), Point(-1, k)),
            SegPoint(Point(0, 1), Point(-k, 1), Point(k, 1))};
}

// Scaled by (sx, sy) about (0, 0), turned by the angle as the page turns it
// (y down), then moved onto the centre.
Point placed(const Point& p, double sx, double sy, const Angle& a, const Point& centre) {
    const double x = p.x * sx, y = p.y * sy;
    const double c = std::cos(a.radians()), s = std::sin(a.radians());
    return Point(centre.x + x * c + y * s, centre.y - x * s + y * c);
}

}  // namespace

void Plugin::buildTransformGizmos(const qzProjectionView& view, ArtboardPoint centre) {
    for (auto& points : gizmoAxisPoints) points.clear();
    for (auto& ring : gizmoRings) ring.clear();
    if (currentRecord.art == qz::kNoArt) {
        kit::draw::invalidateAllViews();
        return;
    }
    if (!currentObjectValid()) return;

    const int axis = gGlobals.transformAxis;
    if (qz::isUnsetPoint(centre)) {
        const kit::Art object(currentRecord.art);
        centre = object.pluginGroup().editArt().bounds().midCenter() + currentRecord.anchorOffset +
                 currentRecord.moveOffset;
        gGlobals.pivotPoint = centre;
    }
    const kit::DocumentView documentView = kit::CurrentDocument::currentView();
    const Point viewCentre = documentView.artboardToView(centre);
    const double r = 0.1 * kit::HostApp::mainScreenSize().height;

    if (axis < 1 || axis > 3) return;
    const double tested = axis == 1 ? view.B : axis == 2 ? view.C : view.A;
    const Angle ringDirection = axis == 1   ? view.leftAxisDirection
                                : axis == 2 ? view.verticalDirection
                                            : view.rightAxisDirection;
    const Angle armDirection = axis == 2 ? Angle(ringDirection.radians() + M_PI) : ringDirection;
    const double arm = r * cosDeg(tested);
    const std::size_t slot = static_cast<std::size_t>(axis - 1);

    if (tested > kEdgeOn || tested < -kEdgeOn) {
        const double minor = r * sinDeg(tested);
        for (const SegPoint& sp : unitCircle())
            gizmoRings[slot].push_back(SegPoint(placed(sp.p, minor, r, ringDirection, viewCentre),
                                                placed(sp.in, minor, r, ringDirection, viewCentre),
                                                placed(sp.out, minor, r, ringDirection, viewCentre)));
    }
    // Measured on the screen: the move is made on the artboard by the
    // length over the zoom.
    const double zoom = documentView.zoom() > 0.0 ? documentView.zoom() : 1.0;
    const Point end = documentView.artboardToView(centre.move(arm / zoom, armDirection));
    const Point opposite(2.0 * viewCentre.x - end.x, 2.0 * viewCentre.y - end.y);
    gizmoAxisPoints[slot] = {opposite, viewCentre, end};
    annotator.enable();
}

void Plugin::updateTransformPreview() { buildTransformGizmos(previewView, qz::unsetPoint()); }

}  // namespace orv
