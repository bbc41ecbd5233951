// The Orv tool's track and press: a drag moves the selection along an axis
// of the view, or by reference from one of the flat views beside it, or
// with Command and nothing selected moves the reference markers; a click
// re-anchors the current transformation object or asks which common point
// the clicked point defines.
#include <memory>
#include <string>

#include "core/state/canvas_reach.h"
#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "kit/current_document.h"
#include "kit/hit_data.h"
#include "tools/orv_moves.h"
#include "tools/press_frame.h"

namespace orv {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::CurrentDocument;
using kit::HitData;
using kit::HitRequestAll;
using kit::HitRequestDefault;

namespace {

// The hint on copying, left out while every move copies anyway.
std::string copyHint(const char* what) { return gGlobals.copyArt ? std::string() : std::string("\n") + "Opt" + what; }

std::string trackHelp() {
    return std::string("Click to define a view marker\n") + "Drag to move a marker\n" +
           "Drag to move artwork in orv view\n" + "Drag in ortho view to move by reference in orv view" +
           copyHint(" drag to copy artwork");
}

std::string referenceDragHelp() {
    return std::string("Press ") + "Cmd" + " to move a reference marker\n" +
           "Drag to move artwork by reference in orv view" + copyHint(" drag to copy artwork by reference");
}

std::string axisDragHelp() {
    return std::string("Drag to move artwork along axis") + copyHint(" drag to copy artwork along axis");
}

std::string commandDragHelp() {
    return gGlobals.useRefPts ? std::string() : std::string("You must enable reference points in order to move them\n");
}

bool inAxonometricView(std::int32_t face) { return face == 0 || face == 5; }

// The common point that marks a face; the mouse-down point for face 0.
ArtboardPoint markerOf(std::int32_t face, const ArtboardPoint& otherwise) {
    switch (face) {
        case 1: return gGlobals.commonTopLeftPt;
        case 2: return gGlobals.commonTopRightPt;
        case 3: return gGlobals.commonLeftPt;
        case 4: return gGlobals.commonRightPt;
        case 5: return gGlobals.commonOrvPt;
        default: return otherwise;
    }
}

// Option copies, and so does every move while "always copy" is on.
bool moveCopies() { return gGlobals.optionKey || gGlobals.copyArt; }

}  // namespace

void Plugin::onOrvToolTrack() {
    helpText = trackHelp();
    ArtboardPoint cursor = orvTool.cursorLocation();
    classifyPoint(cursor);
    const auto hit = orvTool.hitTest(HitRequestAll, gGlobals.snapDist);
    (hit && hit->hit() ? overArtCursor : toolCursor).set();
}

void Plugin::onOrvToolMouseDown() {
    startPress();
    const auto hit = orvTool.hitTest(HitRequestDefault, gGlobals.snapDist);
    gGlobals.startPoint = gGlobals.downPoint = hitOr(hit, orvTool.cursorLocation());
    pressSelection = selectedArtNow();
    if (CurrentDocument::hasSelectedArt()) {
        const ArtboardPoint orv = gGlobals.commonOrvPt;
        if (!qz::isUnsetPoint(orv) && orv != ArtboardPoint(0, 0)) gGlobals.startPoint = orv;
    } else {
        ArtboardPoint cursor = qz::unsetPoint();
        classifyPoint(cursor);
        gGlobals.startPoint = markerOf(faceCode, gGlobals.downPoint);
    }
    toolCursor.set();
    gGlobals.commonPointsAtDown = {gGlobals.commonTopLeftPt, gGlobals.commonTopRightPt, gGlobals.commonLeftPt,
                                   gGlobals.commonRightPt, gGlobals.commonOrvPt};
    endMouseDown(*this);
}

void Plugin::onOrvToolDrag() {
    startDragStep(*this);
    const bool selection = CurrentDocument::hasSelectedArt();
    ArtboardPoint from = gGlobals.downPoint;
    ArtboardPoint to = orvTool.cursorLocation();
    std::unique_ptr<HitData> hit;
    if (orvTool.commandKeyDown()) {
        hit = orvTool.hitTest(HitRequestDefault, 2 * gGlobals.snapDist);
        // The marker picked at mouse-down.
        if (!selection) from = gGlobals.startPoint;
    } else {
        hit = orvTool.hitTest(HitRequestDefault, gGlobals.snapDist);
    }
    to = hitOr(hit, to);

    const double distance = from.dist(to);
    Angle direction = from.angle(to);
    helpText = referenceDragHelp();
    if (gGlobals.shiftKey) {
        direction = direction.nearest45();
        to = from.move(distance, direction);
    } else if (inAxonometricView(faceCode) || !gGlobals.useRefPts) {
        direction = constrainToAxes(direction);
        to = from.move(distance, direction);
        helpText = axisDragHelp();
    }

    if (gGlobals.didDrag && selection && inAxonometricView(faceCode)) drawGuideLine(gGlobals.startPoint, direction);
    gGlobals.currentPoint = to;

    if (gGlobals.commandKey) {
        dragCursor.set();
        helpText = commandDragHelp();
    } else if (selection) {
        (moveCopies() ? copyCursor : moveCursor).set();
    } else {
        toolCursor.set();
    }

    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    if (!inAxonometricView(faceCode)) {
        gGlobals.currentPoint = movedByReference(gGlobals.startPoint, faceCode, dx, dy);
        if (gGlobals.commandKey && !selection)
            moveMarkers(faceCode, dx, dy);
        else
            moveSelection(moveCopies());
    } else if (!gGlobals.commandKey && selection) {
        // Along an axis from the raw cursor location, not the hit.
        gGlobals.startPoint = gGlobals.downPoint;
        gGlobals.currentPoint = orvTool.cursorLocation();
        Angle along = gGlobals.startPoint.angle(gGlobals.currentPoint);
        along = gGlobals.shiftKey ? along.nearest45() : constrainToAxes(along);
        const double length = gGlobals.startPoint.dist(gGlobals.currentPoint);
        gGlobals.currentPoint = gGlobals.startPoint.move(length, along);
        moveWithUndo(qz::wholePoints(length), along);
    }
    endDragStep();
}

void Plugin::onOrvToolMouseUp() {
    DragKeysOff keysOff(*this);
    PressSelectionOff selectionOff(*this);
    toolCursor.set();
    auto hit = orvTool.hitTest(HitRequestDefault, gGlobals.snapDist);
    if (orvTool.commandKeyDown()) hit = orvTool.hitTest(HitRequestDefault, 2 * gGlobals.snapDist);
    gGlobals.clickedPoint = hitOr(hit, orvTool.cursorLocation());

    const double tolerance = qzBaseGlobals::divideByViewZoom(gGlobals.snapDist);
    if (gGlobals.clickedPoint.equalWithinTol(gGlobals.downPoint, tolerance)) {
        Art object(currentRecord.art);
        if (object.valid() && object.artType() == kit::ArtTypePluginGroup) {
            gGlobals.pivotPoint = gGlobals.clickedPoint;
            const ArtboardPoint centre = object.pluginGroup().editArt().bounds().midCenter();
            writeAnchorOffsets(gGlobals.clickedPoint - centre);
        } else {
            showCommonPointDialog(gGlobals.clickedPoint);
        }
    } else {
        readModifierKeys();
        if (gGlobals.didDrag) {
            // This last step is the one that stays, so its move is the one
            // Transform Again repeats.
            gGlobals.didDrag = false;
            stepOrvMove = OrvMove();
            onOrvToolDrag();
            if (stepOrvMove.made) lastOrvMove = stepOrvMove;
            // Markers moved by the press go into the document at once, so
            // the next document change reads them back rather than the old.
            if (markersMovedSinceDown()) writeDocumentData();
        }
    }
    orvTool.endInteraction();
}

}  // namespace orv
