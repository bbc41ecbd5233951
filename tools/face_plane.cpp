/*
 * Rotates or scales the selected art in the plane of one face of the axonometric view. A plane
 * code picks the face, and the face picks its icon, its projection and the unprojection that
 * reverses it. Tracks, presses and drags share the pivot and press points in gGlobals and the
 * plugin's toolPlane, optionLatch and pressSelection. Building a Transform makes its checks before
 * it changes art; the caller then maps the flat art itself and calls finish, which projects it
 * back.
 */
#include "tools/face_plane.h"

#include "core/state/canvas_reach.h"
#include "core/state/globals.h"
#include "kit/alerts.h"
#include "kit/current_document.h"
#include "kit/host_app.h"
#include "tools/off_canvas.h"
#include "tools/press_frame.h"

namespace orv::face {

// Codes below 1 also give Top, so a toolPlane of 0 shows the top face until the cycle's first step
// sets it to 1.
Face of(std::int32_t plane) {
    if (plane >= 1 && plane <= 3) return Right;
    if (plane >= 4 && plane <= 6) return Left;
    return Top;
}

std::int64_t icon(Face f) {
    // Indexed by the enum's value, so this table and the two below must keep the order Right,
    // Left, Top.
    static constexpr std::int64_t icons[] = {22012, 22016, 22020};
    return icons[f];
}

ProjectionType projection(Face f) {
    static constexpr ProjectionType types[] = {ProjectToRight, ProjectToLeft, ProjectToTopRight};
    return types[f];
}

ProjectionType unprojection(Face f) {
    static constexpr ProjectionType types[] = {UnprojectFromRight, UnprojectFromLeft, UnprojectFromTopRight};
    return types[f];
}

ProjectionType unprojectionOfOperation(std::int32_t operation) {
    switch (operation) {
        case ProjectToRight: return UnprojectFromRight;
        case ProjectToLeft: return UnprojectFromLeft;
        case ProjectToTopRight: return UnprojectFromTopRight;
        // Transform takes ProjectionNone to mean no face: it then skips both projections and maps
        // the art directly on the page.
        default: return ProjectionNone;
    }
}

namespace {

// The Option plane cycle, one step per press and release of Option: true
// when this track stepped toolPlane to the next face.
bool stepCycle(Plugin& p) {
    // Option held down only opens the latch. The step comes on the first track after the key is
    // up, which closes the latch so that later tracks do not step again.
    if (gGlobals.optionKey) {
        p.optionLatch = false;
        return false;
    }
    if (p.optionLatch) return false;
    p.optionLatch = true;
    // Goes to the first code of the next face, wherever in its group the code stands: 0 gives 1, 2
    // gives 4, 5 gives 7, and 7 or more wraps to 1.
    if (p.toolPlane < 1)
        p.toolPlane = 1;
    else if (p.toolPlane <= 3)
        p.toolPlane = 4;
    else if (p.toolPlane <= 6)
        p.toolPlane = 7;
    else
        p.toolPlane = 1;
    return true;
}

}  // namespace

void chooseRadio(kit::RadioButton (&radios)[3], Face f) {
    // The radios run Left, Top, Right.
    const int chosen = f == Left ? 0 : f == Top ? 1 : 2;
    for (int i = 0; i < 3; ++i) radios[i].setChosen(i == chosen);
}

bool chosenFace(kit::RadioButton (&radios)[3], Face& f) {
    // Tested in the order Left, Right, Top.
    if (radios[0].chosen()) {
        f = Left;
    } else if (radios[2].chosen()) {
        f = Right;
    } else if (radios[1].chosen()) {
        f = Top;
    } else {
        // f is left as the caller had it, so it means nothing unless the result is true.
        return false;
    }
    return true;
}

bool edgeOnRefused(Face f) {
    // An empty text means the face can be used. Transform makes the same test without an alert or
    // a noted refusal, so the user learns of it only here.
    const std::string why = Plugin::edgeOnFaceText(unprojection(f));
    if (why.empty()) return false;
    kit::alerts::error(why);
    return true;
}

bool hasSelection() {
    return kit::CurrentDocument::exists() && kit::CurrentDocument::hasSelectedArt();
}

kit::ArtboardPoint hitOrCursor(const kit::Tool& tool) {
    const std::unique_ptr<kit::HitData> hit = tool.hitTest(kit::HitRequestAll, gGlobals.snapDist);
    return hit ? hit->point() : tool.cursorLocation();
}

double guideRadius() { return qzBaseGlobals::divideByViewZoom(0.25 * kit::mainScreenSize().width); }

// The centre is stored in gGlobals, so later calls return that same point even after the art has
// moved, until the pivot is unset again.
const kit::ArtboardPoint& pivotOrCentre() {
    if (qz::isUnsetPoint(gGlobals.pivotPoint)) gGlobals.pivotPoint = Plugin::selectionCentre();
    return gGlobals.pivotPoint;
}

bool isClick(const kit::ArtboardPoint& at) {
    return at.equalWithinTol(gGlobals.downPoint, qzBaseGlobals::divideByViewZoom(gGlobals.snapDist));
}

void selectFaceTool(Plugin& p) {
    p.beginCommand();
    p.onLineToolSelect();
    gGlobals.pivotClicked = 0;
    gGlobals.pivotPoint = qz::unsetPoint();
    // A closed latch keeps the first track from stepping the face before Option has been pressed.
    p.optionLatch = true;
}

bool startTrack(Plugin& p) {
    p.toolCursor.set();
    p.readModifierKeys();
    // Needs the modifier keys just read, and must come before the icon is chosen, or the cursor
    // would show the previous face.
    const bool stepped = stepCycle(p);
    p.cursorIcon = icon(of(p.toolPlane));
    return stepped;
}

void askWithDialog(Plugin& p, const kit::Tool& tool, kit::ModalDialog& dialog) {
    gGlobals.pivotPoint = gGlobals.downPoint;
    p.toolCursor.set();
    tool.endInteraction();
    gGlobals.pivotClicked = 0;
    // Letting go of Option while the dialog is up must not count as a step of the cycle.
    p.optionLatch = true;
    dialog.show();
}

void pressAt(Plugin& p, const kit::ArtboardPoint& down) {
    p.pressSelection = Plugin::selectedArtList();
    gGlobals.downPoint = gGlobals.startPoint = gGlobals.anchorPoint = down;
    // Called for its side effect: it fills an unset pivot before pressPivot copies it.
    if (gGlobals.pivotClicked != 1) pivotOrCentre();
    p.pressPivot = gGlobals.pivotPoint;
    startPress();
    endMouseDown(p);
}

bool startDrag(Plugin& p, const kit::Tool& tool) {
    if (!hasSelection()) return false;
    p.dragCursor.set();
    // Each step starts again from the pivot of the press, so a change made to it during one step
    // does not carry into the next.
    if (p.pressSelection) gGlobals.pivotPoint = p.pressPivot;
    gGlobals.anchorPoint = hitOrCursor(tool);
    return true;
}

void endPress(Plugin& p, const kit::Tool& tool) {
    p.toolCursor.set();
    tool.endInteraction();
    p.optionLatch = true;
    gGlobals.clearFlags();
}

Transform::Transform(Plugin& plugin, std::int32_t operation, bool copy, const kit::TransformMatrix& map, bool still)
    : plugin_(plugin), operation_(operation), copy_(copy), still_(still && !copy) {
    // Clears the previous reason first, so that an early return below is not reported as an old
    // refusal.
    noteRefusal(Refusal::None);
    if (!hasSelection()) return;
    const ProjectionType flat = unprojectionOfOperation(operation);
    // Flattening a face seen edge-on would collapse the art onto a line.
    if (flat != ProjectionNone && !Plugin::edgeOnFaceText(flat).empty()) return;
    pivot_ = qz::isUnsetPoint(gGlobals.pivotPoint) ? Plugin::selectionCentre() : gGlobals.pivotPoint;
    if (plugin.pressSelection) {
        // Points into the plugin's own list, so pressSelection must not be reset or replaced while
        // this object lives. Otherwise arts_ keeps pointing at asked_.
        arts_ = &*plugin.pressSelection;
    } else {
        asked_ = Plugin::selectedArtList();
    }
    page_ = pageMap(flat, map);
    if (const std::optional<kit::ArtboardRect> box = qz::boundsOf(*arts_); box && !qz::mapsOnCanvas(*box, page_)) {
        noteRefusal(Refusal::OffCanvas);
        return;
    }
    // An object is turned through its source art, which its projections
    // would only re-anchor; one seen edge-on cannot show the turn at all.
    for (const kit::Art& art : *arts_) {
        if (!art.valid() || !art.selected() || !plugin.hasObjDict(art)) continue;
        if (!plugin.objectMapsOnPage(art, page_)) {
            noteRefusal(Refusal::EdgeOnObject);
            return;
        }
        objects_.push_back(art);
    }
    ready_ = true;
    // Duplicated before the unprojection, so the duplicates keep the art's look on the page while
    // arts_ still lists the art to be transformed.
    if (copy) Plugin::duplicateBelow(*arts_);
    useRefPts_ = gGlobals.useRefPts;
    copyArt_ = gGlobals.copyArt;
    gGlobals.useRefPts = false;
    gGlobals.copyArt = false;
    if (flat != ProjectionNone && !still_) {
        qzProjectionView view = gGlobals.currentView;
        plugin_.projectSelected(*arts_, flat, false, pivot_, view, false);
    }
}

// The whole way the art goes, composed: off the face, the map, back on.
kit::TransformMatrix Transform::pageMap(ProjectionType flat, const kit::TransformMatrix& map) const {
    const auto about = [&](const kit::TransformMatrix& m) {
        // The left factor acts first. With the pivot at (10, 0) and a scale of 2, the point (15,
        // 0) goes to (5, 0), then (10, 0), then (20, 0).
        return kit::TransformMatrix::translation(-pivot_.x, -pivot_.y) * m *
               kit::TransformMatrix::translation(pivot_.x, pivot_.y);
    };
    kit::TransformMatrix whole = about(map);
    if (flat != ProjectionNone) {
        const qzProjectionView& view = gGlobals.currentView;
        whole = about(PointProjection(view, flat).matrix()) * whole *
                about(PointProjection(view, static_cast<ProjectionType>(operation_)).matrix());
    }
    return whole;
}

Transform::~Transform() {
    // The two settings were saved only if the constructor got that far; restoring them otherwise
    // would overwrite the user's values with false.
    if (!ready_) return;
    gGlobals.useRefPts = useRefPts_;
    gGlobals.copyArt = copyArt_;
}

void Transform::finish(const std::string& undo, const std::string& redo) {
    if (!ready_) return;
    if (!still_)
        for (const kit::Art& object : objects_) plugin_.mapObjectOnPage(object, page_);
    if (unprojectionOfOperation(operation_) != ProjectionNone && !still_) {
        qzProjectionView view = gGlobals.currentView;
        plugin_.projectSelected(*arts_, static_cast<ProjectionType>(operation_), false, pivot_, view, false);
    }
    // Reached only when ready, so a refused transformation leaves the previously recorded
    // operation in place.
    Plugin::setUndoText(undo, redo);
    plugin_.setTransformAgainTarget();
    plugin_.opType = operation_;
    plugin_.opCopy = copy_;
}

}  // namespace orv::face
