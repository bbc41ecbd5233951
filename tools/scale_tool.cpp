// The scale tool: the selection scaled on one face of the view about a
// pivot by the ratio of the cursor's distances from it, in both directions
// or (by where the drag starts, or with Shift by its direction) in one; an
// Option click opens "Scale Art on Axis". A cross on the face shows it.
#include <cmath>
#include <optional>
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

std::string idleHelp() { return std::string("Select art to scale\n") + "Opt" + " to toggle axonometric planes"; }

std::string readyHelp() {
    return std::string("Drag to scale art on the indicated plane\n") + "Opt" + " to toggle axonometric planes" +
           "\nShift drag to constrain scaling";
}

// The face's first plane code; the next two are its horizontal and
// vertical handles.
std::int32_t firstCode(face::Face f) { return f == face::Right ? 1 : f == face::Left ? 4 : 7; }

// Closer than this to the pivot's level counts as level: unprojecting a
// point drawn level with the pivot leaves it a hair off, which would
// otherwise scale by millions.
constexpr double kLevel = 1e-4;

// A distance ratio from the pivot, 1 when either distance is 0; never
// negative, so crossing the pivot does not mirror.
double ratio(double pivot, double from, double to) {
    const double a = std::fabs(pivot - from), b = std::fabs(pivot - to);
    return a < kLevel || b < kLevel ? 1.0 : b / a;
}

enum class Handle { None, Horizontal, Vertical };

Handle handleOf(double degrees) {
    if (degrees == 0.0 || degrees == 180.0 || degrees == -180.0) return Handle::Horizontal;
    if (degrees == 90.0 || degrees == -90.0) return Handle::Vertical;
    return Handle::None;
}

// With Shift the drag's own direction picks the handle; without, the
// direction from the pivot to the start, within 2.5 degrees on the right
// face and exactly on the others.
Handle chooseHandle(face::Face f, const ArtboardPoint& pivot, const ArtboardPoint& a, const ArtboardPoint& b) {
    if (gGlobals.shiftKey) {
        const std::optional<double> step = Plugin::nearestAngleStep(a.angle(b).degrees(), 0, 90, 90);
        if (!step) return Handle::None;
        return *step == 0.0 || *step == 180.0 ? Handle::Horizontal : Handle::Vertical;
    }
    const double toStart = pivot.angle(a).degrees();
    if (f != face::Right) return handleOf(toStart);
    const std::optional<double> step = Plugin::nearestAngleStep(toStart, 0, 90, 5);
    return step ? handleOf(*step) : Handle::None;
}

}  // namespace

void Plugin::onScaleToolSelect() {
    face::selectFaceTool(*this);
    toolPlane = toolPlane >= 7 && toolPlane <= 9 ? 7 : toolPlane >= 4 && toolPlane <= 6 ? 4 : 1;
}

void Plugin::onScaleToolTrack() {
    const bool stepped = face::startTrack(*this);
    if (!face::hasSelection()) {
        helpText = idleHelp();
        if (stepped) kit::draw::invalidateAllViews();
        return;
    }
    helpText = readyHelp();
    const face::Face f = face::of(toolPlane);
    toolPlane = firstCode(f);
    face::chooseRadio(scaleFaceRadios, f);
    const ArtboardPoint pivot = face::pivotOrCentre();
    const double radius = face::guideRadius();
    guidePoints.clear();
    for (int k = 0; k < 4; ++k) {
        const ArtboardPoint end = pivot.move(radius, Angle::fromDegrees(90.0 * k));
        guidePoints.push_back(qz::artboardToViewPoint(projectPointByType(end, pivot, face::projection(f))));
    }
    if (stepped) kit::draw::invalidateAllViews();
}

void Plugin::onScaleToolMouseDown() {
    if (!face::hasSelection()) return;
    // A press with no track before it finds no pivot yet and takes the
    // selection's centre.
    face::pressAt(*this, face::hitOrCursor(scaleTool));
}

void Plugin::onScaleToolDrag() {
    if (!face::startDrag(*this, scaleTool)) return;
    startDragStep(*this);
    const bool copy = gGlobals.optionKey;
    const face::Face f = face::of(toolPlane);
    const ArtboardPoint& pivot = gGlobals.pivotPoint;
    const ArtboardPoint a = projectPointByType(gGlobals.startPoint, pivot, face::unprojection(f));
    const ArtboardPoint b = projectPointByType(gGlobals.anchorPoint, pivot, face::unprojection(f));
    cursorIcon = face::icon(f);
    static constexpr const char* faceTexts[] = {"Scaling right face", "Scaling left face", "Scaling top face"};
    helpText = faceTexts[f];

    const Handle handle = chooseHandle(f, pivot, a, b);
    if (handle == Handle::Horizontal) toolPlane = firstCode(f) + 1;
    if (handle == Handle::Vertical) toolPlane = firstCode(f) + 2;

    const double h = ratio(pivot.x, a.x, b.x);
    const double v = ratio(pivot.y, a.y, b.y);
    const std::int32_t code = toolPlane - firstCode(f);
    const bool horizontal = code != 2, vertical = code != 1;
    if (horizontal) helpText += (f == face::Top ? "\nScale X: " : "\nScale H: ") + qz::formatPercent(-1, h);
    if (vertical) helpText += (f == face::Top ? "\nScale Z: " : "\nScale V: ") + qz::formatPercent(-1, v);
    scaleOnPlane(face::projection(f), copy, horizontal ? h : 1.0, vertical ? v : 1.0);
    endDragStep();
}

void Plugin::onScaleToolMouseUp() {
    DragKeysOff keysOff(*this);
    PressSelectionOff selectionOff(*this);
    if (!face::hasSelection()) return;
    gGlobals.anchorPoint = face::hitOrCursor(scaleTool);
    if (face::isClick(gGlobals.anchorPoint)) {
        if (scaleTool.optionKeyDown()) {
            face::askWithDialog(*this, scaleTool, scaleDialog);
            gGlobals.clearFlags();
            return;
        }
        gGlobals.pivotClicked = 1;
        gGlobals.pivotPoint = gGlobals.downPoint;
        kit::draw::invalidateAllViews();
        onScaleToolTrack();
        return;
    }
    gGlobals.pivotClicked = 0;
    gGlobals.clickedPoint = gGlobals.anchorPoint;
    if (gGlobals.didDrag) {
        gGlobals.didDrag = false;
        noteRefusal(Refusal::None);
        onScaleToolDrag();
        tellObjectRefusal("scaled");
    }
    face::endPress(*this, scaleTool);
}

void Plugin::scaleOnPlane(std::int32_t operation, bool copy, double horizontal, double vertical) {
    face::Transform transform(*this, operation, copy, kit::TransformMatrix::scaling(horizontal, vertical),
                              horizontal == 1.0 && vertical == 1.0);
    if (!transform.ready()) return;
    if (!transform.still()) scaleArtsAbout(transform.arts(), horizontal, vertical, transform.pivot());
    transform.finish("Undo Orv Scale", "Redo Orv Scale");
    opScaleH = horizontal;
    opScaleV = vertical;
    lastScale = {operation, copy};
}

namespace {

// A percentage field read as a factor; none for a text that is no finite
// number or for 0 %, which would flatten the art beyond recovery.
std::optional<double> readFactor(const kit::TextField& field) {
    double percent = 0.0;
    if (!qz::stringToReal(field.text(), percent) || !std::isfinite(percent) || percent == 0.0) return std::nullopt;
    return percent * 0.01;
}

}  // namespace

void Plugin::onScaleDialogOK() {
    beginCommand();
    const bool copy = scaleCopyCheckbox.state() == 1;
    const std::optional<double> h = readFactor(scaleHorizontalField);
    const std::optional<double> v = readFactor(scaleVerticalField);
    settleAxisDialogField(scaleHorizontalField, heldScaleTexts[0], h.has_value());
    settleAxisDialogField(scaleVerticalField, heldScaleTexts[1], v.has_value());
    face::Face f = face::Top;
    bool refused = false;
    if (!face::chosenFace(scaleFaceRadios, f)) {
        kit::alerts::error("Cannot determine which axis to scale on.");
    } else if (!h || !v) {
        kit::alerts::error("Each scale must be a number other than 0 %. Nothing was scaled.");
    } else if (!face::edgeOnRefused(f)) {
        scaleOnPlane(face::projection(f), copy, *h, *v);
        refused = tellRefusal("scaled");
        toolPlane = firstCode(f);
        opType = face::projection(f);
    }
    gGlobals.pivotPoint = qz::unsetPoint();
    gGlobals.clearFlags();
    // Typed factors are kept for Transform Again even when no face was
    // chosen; unreadable ones never are, nor those that were refused.
    if (h && v && !refused) {
        opScaleH = *h;
        opScaleV = *v;
    }
}

}  // namespace orv
