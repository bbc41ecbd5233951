// The extrude tool's track and press: a drag picks an axis and a depth and
// extrudes the selection live at every step; the mouse-up makes the lasting
// extrusion from what the last step stored, so "Extrude Path" and Transform
// Again can repeat it.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/compound_paint.h"
#include "core/state/globals.h"
#include "kit/art_path.h"
#include "kit/current_document.h"
#include "kit/draw.h"
#include "kit/hit_data.h"
#include "tools/press_frame.h"

namespace orv {

using kit::Angle;
using kit::ArtboardPoint;
using kit::CurrentDocument;
using kit::HitRequestAll;
using kit::HitRequestDefault;

namespace {

// Two axis directions reached through different folds agree within this.
const Angle kAxisTolerance(1e-9);

bool flatView(std::int32_t face) { return face >= 1 && face <= 4; }

std::string fillHints() {
    std::string out;
    if (gGlobals.extrudeFillMode == 2) out += "\nFilled with white";
    if (gGlobals.extrudeFillMode == 3) out += "\nFilled with color";
    if (gGlobals.extrudeApplyWt) out += "\nWith multiple line weights";
    return out;
}

std::string flatViewHelp(std::int32_t face) {
    const char* view = face <= 2 ? "top" : face == 3 ? "left" : "right";
    return std::string(" \nDrag in this ") + view + " view to extrude artwork \nalong an axonometric axis";
}

bool sameDirection(const Angle& a, const Angle& b) { return a.delta(b).radians() < kAxisTolerance.radians(); }

// One of the three axes of the current view, as a flat-view drag reaches it.
enum class Axis { Left, Vertical, Right };

struct Mapped {
    Angle direction;
    double shortening = 1.0;
    Axis axis = Axis::Right;
};

// A drag in a flat view, snapped to right, up, left or down, as a direction
// along an axonometric axis and that axis' shortening.
Mapped mapFlatDrag(std::int32_t face, const Angle& snapped) {
    const auto& v = gGlobals.currentView;
    const Mapped L{v.leftAxisDirection, v.xScaler, Axis::Left};
    const Mapped Lb{v.leftAxisDirection + Angle::Pi, v.xScaler, Axis::Left};
    const Mapped R{v.rightAxisDirection, v.zScaler, Axis::Right};
    const Mapped Rb{v.rightAxisDirection + Angle::Pi, v.zScaler, Axis::Right};
    const Mapped V{v.verticalDirection, v.yScaler, Axis::Vertical};
    const Mapped Vb{v.verticalDirection + Angle::Pi, v.yScaler, Axis::Vertical};
    // Right, up, left, down for faces 1 to 4.
    static const std::array<std::array<int, 4>, 4> rows{{{0, 2, 1, 3}, {2, 1, 3, 0}, {0, 5, 1, 4}, {2, 5, 3, 4}}};
    const std::array<Mapped, 6> pick{L, Lb, R, Rb, V, Vb};
    const long quarter = std::lround(snapped.normalized().degrees() / 90.0) % 4;
    return pick[static_cast<std::size_t>(rows[static_cast<std::size_t>(face - 1)][static_cast<std::size_t>(quarter)])];
}

// Which way an environment view extrudes: its right axis, turned back when
// its A is negative.
Angle extrusionDirection(const qz::qzProjectionView& view) {
    return view.A < 0.0 ? view.rightAxisDirection + Angle::Pi : view.rightAxisDirection;
}

// The first set reference marker within the snap distance of the point in
// x and y alike, in the order left, right, top-left, top-right, axonometric.
ArtboardPoint snapToMarker(const ArtboardPoint& p) {
    const double tol = qzBaseGlobals::divideByViewZoom(gGlobals.snapDist);
    for (const ArtboardPoint& m : {gGlobals.commonLeftPt, gGlobals.commonRightPt, gGlobals.commonTopLeftPt,
                                   gGlobals.commonTopRightPt, gGlobals.commonOrvPt}) {
        if (qz::isUnsetPoint(m)) continue;
        if (std::fabs(m.x - p.x) <= tol && std::fabs(m.y - p.y) <= tol) return m;
    }
    return p;
}

// The guide in the colour the first art the drag extrudes is seen in, as
// its connecting lines are drawn: a compound path's member in the compound
// path's.
kit::PathStyle guideStyle(const std::vector<kit::Art>& taken) {
    for (const kit::Art& art : taken)
        if (art.artType() == kit::ArtTypePath || art.artType() == kit::ArtTypeCompoundPath)
            return Plugin::previewLineStyle(qz::seenStyle(art));
    return Plugin::previewLineStyle(kit::PathStyle());
}

// Puts a setting back however the scope ends.
template <typename T>
struct Restore {
    Restore(T& setting, T during) : ref(setting), saved(setting) { ref = during; }
    ~Restore() { ref = saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    T& ref;
    T saved;
};

}  // namespace

void Plugin::onExtrudeToolTrack() {
    toolCursor.set();
    const auto hit = extrudeTool.hitTest(HitRequestAll, gGlobals.snapDist);
    if (hit && hit->hit()) extrudeTrackCursor.set();
    if (!CurrentDocument::hasSelectedArt()) {
        helpText = "Select art to extrude";
        return;
    }
    helpText = std::string("Drag to extrude artwork along an axis") + fillHints() + "\n" + "Opt" +
               " drag to project art before extruding";
}

void Plugin::onExtrudeToolMouseDown() {
    beginCommand();
    startPress();
    // A miss counts as no record, so a press off the art can start on a
    // marker.
    const auto hit = extrudeTool.hitTest(HitRequestAll, gGlobals.snapDist);
    gGlobals.downPoint = hit && hit->hit() ? hit->point() : snapToMarker(extrudeTool.cursorLocation());
    gGlobals.startPoint = gGlobals.downPoint;
    gGlobals.clearFlags();
    ArtboardPoint cursor = qz::unsetPoint();
    classifyPoint(cursor);
    gGlobals.commonPointsAtDown = {gGlobals.commonTopLeftPt, gGlobals.commonTopRightPt, gGlobals.commonLeftPt,
                                   gGlobals.commonRightPt, gGlobals.commonOrvPt};
    endMouseDown(*this);
}

void Plugin::onExtrudeToolMouseDrag() {
    if (!CurrentDocument::hasSelectedArt()) return;
    // Art the extrusion does not take is neither projected nor shown.
    const std::vector<kit::Art> taken = artToExtrude();
    if (taken.empty()) return;
    moveCursor.set();
    // The step's projections pin on the down point, not on a marker, and
    // leave no copy: the release leaves none.
    Restore<bool> refPts(gGlobals.useRefPts, false);
    Restore<bool> noCopy(gGlobals.copyArt, false);
    startDragStep(*this);
    const bool command = gGlobals.commandKey;
    const bool flat = flatView(faceCode);

    const ArtboardPoint D = gGlobals.downPoint;
    const ArtboardPoint C = hitOr(extrudeTool.hitTest(HitRequestDefault, gGlobals.snapDist), extrudeTool.cursorLocation());
    gGlobals.anchorPoint = C;
    double depth = D.dist(C);
    Angle dir = D.angle(C);
    const Angle a = dir;

    if (gGlobals.didDrag && !command)
        drawGuideLine(gGlobals.startPoint, flat ? snapAngle45(dir) : constrainToAxes(dir), guideStyle(taken));

    Mapped mapped;
    if (flat) {
        mapped = mapFlatDrag(faceCode, snapAngle45(dir));
        dir = mapped.direction;
        depth *= mapped.shortening;
        helpText = flatViewHelp(faceCode);
    }
    gGlobals.startPoint = D;
    gGlobals.currentPoint = C;
    if (!flat) {
        dir = gGlobals.startPoint.angle(gGlobals.currentPoint);
        if (!command) dir = constrainToAxes(dir);
        gGlobals.currentPoint = gGlobals.startPoint.move(gGlobals.startPoint.dist(gGlobals.currentPoint), dir);
        helpText = std::string("Drag to extrude artwork constrain along an axonometric axis.\nPress ") + "Cmd" +
                   " while dragging for free-form angle.";
    }
    helpText += fillHints();
    if (!flat) helpText += std::string("\n") + "Opt" + " drag to project artwork before extruding";

    qz::qzProjectionView E = gGlobals.currentView;
    const auto& v = gGlobals.currentView;
    if (command) {
        E = planeView(ProjectionFreeDirection, dir, false);
        // The free projection reads the environment view: it must be the
        // one this drag turned, or the art goes onto the last drag's face.
        gGlobals.workView = E;
        projectSelected(taken, ProjectionFreeDirection, false, gGlobals.downPoint, E);
        opType = ProjectionFreeDirection;
        if (dir.thirdQuadrant() || dir.fourthQuadrant()) depth = -depth;
    } else if (!flat) {
        ProjectionType type = ProjectToLeft;
        bool negate = a.thirdQuadrant();
        bool reverse = false;
        if (sameDirection(dir.constrainPiTo2Pi(), v.verticalDirection.constrainPiTo2Pi())) {
            type = a.firstQuadrant() || a.fourthQuadrant() ? ProjectToTopRight : ProjectToTopLeft;
            negate = dir.firstQuadrant() || dir.secondQuadrant();
        } else if (sameDirection(dir, v.leftAxisDirection) || sameDirection(dir, v.leftAxisDirection + Angle::Pi)) {
            type = ProjectToRight;
            reverse = true;
            negate = a.fourthQuadrant();
        }
        if (gGlobals.optionKey) {
            qz::qzProjectionView view = gGlobals.currentView;
            projectSelected(taken, type, false, gGlobals.downPoint, view);
        }
        opType = type;
        E = planeView(type, Angle(), reverse);
        if (negate) depth = -depth;
    } else {
        // The axis the drag was mapped to, as the axonometric drags pick it;
        // the depth's sign says which way along it.
        const bool leftSide = faceCode == 1 || faceCode == 3;
        switch (mapped.axis) {
            case Axis::Left: E = planeView(ProjectToRight, Angle(), true); break;
            case Axis::Vertical: E = planeView(leftSide ? ProjectToTopLeft : ProjectToTopRight, Angle(), false); break;
            case Axis::Right: E = planeView(ProjectToLeft, Angle(), false); break;
        }
        if (extrusionDirection(E).delta(dir).degrees() > 90.0) depth = -depth;
    }

    gGlobals.workView = E;
    extrusionViewSet = true;
    extrudeSelected(taken, false, depth);
    opDepth = depth;
    opAngle = dir;
    opProjectFirst = command || (gGlobals.optionKey && !flat);
    opForeshorten = false;
    endDragStep();
}

void Plugin::onExtrudeToolMouseUp() {
    DragKeysOff keysOff(*this);
    gGlobals.anchorPoint = extrudeTool.cursorLocation();
    toolCursor.set();
    {
        Restore<bool> noCopy(gGlobals.copyArt, false);
        // The lasting extrusion lands where the live one was watched: its
        // projection pins on the down point too, not on a marker.
        Restore<bool> refPts(gGlobals.useRefPts, false);
        extrudeWithOptions(gGlobals.downPoint);
    }
    refreshExtrudePanel();
    gGlobals.clearFlags();
    extrudeTool.endInteraction();
    kit::draw::invalidateAllViews();
}

}  // namespace orv
