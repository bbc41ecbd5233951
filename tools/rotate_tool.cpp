// The rotate tool: the selection turned on one face of the view about a
// pivot, by a drag (Shift in 15-degree steps, Option on a copy) or through
// "Rotate Art on Axis" after an Option click; Option while the cursor moves
// steps the face, and a protractor on the face shows it.
#include <cmath>
#include <string>

#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "core/plugin/plugin.h"
#include "kit/alerts.h"
#include "kit/draw.h"
#include "tools/face_plane.h"
#include "tools/off_canvas.h"
#include "tools/press_frame.h"
#include "tools/view_drawing.h"

namespace orv {

using kit::Angle;
using kit::ArtboardPoint;

namespace {

std::string idleHelp() { return std::string("Select art to rotate") + "\n" + "Opt" + " to toggle axonometric planes"; }

std::string readyHelp() {
    return std::string("Drag to rotate art on a plane\nPress ") + "Opt" + " to toggle axonometric planes" +
           "\nShift drag to constrain rotation by 15\u00B0";
}

// Spoke lengths: the quarters full, the odd eighths half, the rest a quarter.
double spokeLength(int degrees, double radius) {
    // The order of the tests matters: 90 is also a multiple of 45, so the quarters must be caught
    // first or they would be drawn half length.
    if (degrees % 90 == 0) return radius;
    if (degrees % 45 == 0) return radius / 2;
    return radius / 4;
}

// The angle brought into (-180, 180], so a drag across the leftward
// direction reads as the small turn it is.
double halfTurnRange(double degrees) {
    // A start at 170 and an end at -170 differ by -340, which becomes 20. An exact half turn can
    // come out as -180 (540 does), so the next line folds it to 180.
    degrees = std::remainder(degrees, 360.0);
    return degrees == -180.0 ? 180.0 : degrees;
}

}  // namespace

void Plugin::onRotateToolSelect() {
    face::selectFaceTool(*this);
    // Plane 8 is a waiting value: onRotateToolDrag refuses it, and a track that finds a selection
    // turns it into 7.
    if (toolPlane != 1 && toolPlane != 4 && toolPlane != 7) toolPlane = 8;
}

void Plugin::onRotateToolTrack() {
    const bool stepped = face::startTrack(*this);
    if (stepped) face::chooseRadio(rotateFaceRadios, face::of(toolPlane));
    if (!face::hasSelection()) {
        helpText = idleHelp();
        if (stepped) kit::draw::invalidateAllViews();
        return;
    }
    helpText = readyHelp();
    const ArtboardPoint pivot = face::pivotOrCentre();
    const double radius = face::guideRadius();
    const ProjectionType type = face::projection(face::of(toolPlane));
    const kit::Point pivotInView = qz::artboardToViewPoint(pivot);
    // The list is rebuilt as 24 pairs, a spoke's tip followed by the pivot, 48 points in all. Each
    // tip is laid out flat around the pivot and then projected, so the even 15-degree steps follow
    // the face.
    guidePoints.clear();
    for (int k = 0; k < 24; ++k) {
        const int degrees = 15 * k;
        const ArtboardPoint tip = pivot.move(spokeLength(degrees, radius), Angle::fromDegrees(degrees));
        guidePoints.push_back(qz::artboardToViewPoint(projectPointByType(tip, pivot, type)));
        guidePoints.push_back(pivotInView);
    }
    if (toolPlane != 1 && toolPlane != 4) toolPlane = 7;
    if (stepped) kit::draw::invalidateAllViews();
}

void Plugin::onRotateToolMouseDown() {
    if (!face::hasSelection()) return;
    const auto hit = rotateTool.hitTest(kit::HitRequestAll, gGlobals.snapDist);
    face::pressAt(*this, hit && hit->hit() ? hit->point() : rotateTool.cursorLocation());
}

void Plugin::onRotateToolDrag() {
    if (!face::startDrag(*this, rotateTool)) return;
    if (toolPlane != 1 && toolPlane != 4 && toolPlane != 7) return;
    const face::Face f = face::of(toolPlane);
    const ArtboardPoint& pivot = gGlobals.pivotPoint;
    // Both ends are taken back to the flat face before their angles are compared, so the turn is
    // measured in the face's own plane and not as it looks on the artboard.
    const ArtboardPoint a = projectPointByType(gGlobals.startPoint, pivot, face::unprojection(f));
    const ArtboardPoint b = projectPointByType(gGlobals.anchorPoint, pivot, face::unprojection(f));
    double degrees = halfTurnRange((pivot.angle(b) - pivot.angle(a)).degrees());
    // The modifier keys are read here, so this must come before shiftKey and optionKey are used
    // below.
    startDragStep(*this);
    // Snapping goes to the nearest step: 52 gives 45 and 53 gives 60.
    if (gGlobals.shiftKey) degrees = std::round(degrees / 15.0) * 15.0;
    const bool copy = gGlobals.optionKey;
    helpText += "Rotating " + qz::formatDegrees(5, degrees);
    rotateOnPlane(face::projection(f), copy, degrees);
    endDragStep();
}

void Plugin::onRotateToolMouseUp() {
    // Both guards stand before the first return, so every way out removes the drag keys and drops
    // the press's selection.
    DragKeysOff keysOff(*this);
    PressSelectionOff selectionOff(*this);
    if (!face::hasSelection()) return;
    gGlobals.anchorPoint = rotateTool.cursorLocation();
    if (face::isClick(gGlobals.anchorPoint)) {
        if (rotateTool.optionKeyDown()) {
            face::askWithDialog(*this, rotateTool, rotateDialog);
            return;
        }
        gGlobals.pivotClicked = 1;
        gGlobals.pivotPoint = gGlobals.downPoint;
        optionLatch = true;
        // The track call below invalidates only when the face has stepped, so a new pivot needs
        // its own redraw.
        kit::draw::invalidateAllViews();
        onRotateToolTrack();
    } else {
        gGlobals.pivotClicked = 0;
        gGlobals.clickedPoint = face::hitOrCursor(rotateTool);
        // The release runs one last drag step, but only if a drag step came before it. The refusal
        // is cleared first, so what is told afterwards belongs to this final step.
        if (gGlobals.didDrag) {
            gGlobals.didDrag = false;
            noteRefusal(Refusal::None);
            onRotateToolDrag();
            tellObjectRefusal("rotated");
        }
    }
    face::endPress(*this, rotateTool);
}

void Plugin::rotateOnPlane(std::int32_t operation, bool copy, double degrees) {
    // The last argument marks a turn that changes nothing, such as 0, 360 or -720. Such a turn
    // skips rotateArtsAbout but is still finished and recorded.
    face::Transform transform(*this, operation, copy,
                              kit::TransformMatrix::rotation(kit::Angle::fromDegrees(degrees)),
                              std::fmod(degrees, 360.0) == 0.0);
    if (!transform.ready()) return;
    if (!transform.still()) rotateArtsAbout(transform.arts(), degrees, transform.pivot());
    transform.finish("Undo Orv Rotate", "Redo Orv Rotate");
    // Reached only when the transform was ready; otherwise the previous angle and lastRotate stay
    // as they were.
    opDegrees = degrees;
    lastRotate = {operation, copy};
}

void Plugin::onRotateDialogOK() {
    beginCommand();
    const bool copy = rotateCopyCheckbox.state() == 1;
    double degrees = 0.0;
    // Text such as an infinity may parse as a number, so the value must also be finite.
    const bool readable = qz::stringToReal(rotateAngleField.text(), degrees) && std::isfinite(degrees);
    settleAxisDialogField(rotateAngleField, heldRotateText, readable);
    face::Face f = face::Top;
    if (!face::chosenFace(rotateFaceRadios, f)) {
        kit::alerts::error("Cannot determine which axis to rotate on.");
    } else if (!readable) {
        kit::alerts::error("The rotation angle must be a number. Nothing was rotated.");
    } else if (!face::edgeOnRefused(f)) {
        // The typed angle is neither folded nor snapped: 450 is passed on and recorded as 450.
        rotateOnPlane(face::projection(f), copy, degrees);
        tellRefusal("rotated");
        toolPlane = f == face::Right ? 1 : f == face::Left ? 4 : 7;
        opType = face::projection(f);
    }
    // The pivot and flags are reset on every outcome, errors included, so none carries over to the
    // next press.
    gGlobals.pivotPoint = qz::unsetPoint();
    gGlobals.clearFlags();
}

}  // namespace orv
