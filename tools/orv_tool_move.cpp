// The Orv tool's moves: the selection moved (or copied) from startPoint to
// currentPoint as one undoable step, and the reference markers moved
// together, each in the geometry of its own view.
#include <array>
#include <memory>
#include <optional>

#include "core/state/canvas_reach.h"
#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/current_document.h"
#include "tools/off_canvas.h"
#include "tools/orv_moves.h"

namespace orv {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::ArtPath;
using kit::CurrentDocument;

namespace {

constexpr const char* kMoveUndoText = "Undo Orv Move";
constexpr const char* kMoveRedoText = "Redo Orv Move";

bool isFullySelectedGroup(const Art& art) {
    return art.artType() == kit::ArtTypeGroup && !art.isLayerGroup() && art.fullySelected();
}

// Whether the art moves with a container the same pass moves whole, so
// moving it too would move it twice.
bool movesWithParent(const Art& art) {
    const Art parent = art.parent();
    if (isFullySelectedGroup(parent)) return true;
    const int type = art.artType();
    const int parentType = parent.artType();
    if (type == kit::ArtTypePath) return parentType == kit::ArtTypeCompoundPath && parent.fullySelected();
    if (type == kit::ArtTypeGroup)
        return (parentType == kit::ArtTypeCompoundPath || parentType == kit::ArtTypePluginGroup) &&
               parent.fullySelected();
    return false;
}

// Moves the anchors a partly selected path has selected, with their handles.
void moveSelectedAnchors(const Art& art, const ArtboardPoint& by) {
    ArtPath path(art);
    auto points = path.segPoints(0, path.segPointCount());
    bool changed = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (path.segPointSelection(static_cast<std::int32_t>(i)) != kit::SegPointAnchorSelected) continue;
        points[i].p += by;
        points[i].in += by;
        points[i].out += by;
        changed = true;
    }
    if (changed) path.setSegPoints(0, points);
}

// One selected art: a copy left below it when asked, then the move.
void moveWhole(Art& art, const ArtboardPoint& from, const ArtboardPoint& to, bool copy, bool children) {
    if (copy) {
        Art duplicate = art.duplicate(art, kit::PlaceBelow);
        duplicate.deselect();
    }
    art.move(to, from, children);
}

// Each of the five common points as a linear map of the drag (dx, dy),
// per face: x = a dx + b dy, y = c dx + d dy. The axonometric point moves
// as art does instead.
struct Offset {
    double a, b, c, d;
};
using FaceOffsets = std::array<Offset, 4>;  // top-left, top-right, left, right
constexpr std::array<FaceOffsets, 4> kMarkerOffsets{{
    {{{1, 0, 0, 1}, {0, -1, 1, 0}, {1, 0, 0, 0}, {0, -1, 0, 0}}},   // top seen from the left
    {{{0, 1, -1, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}, {1, 0, 0, 0}}},    // top seen from the right
    {{{1, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}, {0, 0, 0, 1}}},     // left
    {{{0, 0, -1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 1}}},    // right
}};

std::array<ArtboardPoint*, 5> commonPoints() {
    return {&gGlobals.commonTopLeftPt, &gGlobals.commonTopRightPt, &gGlobals.commonLeftPt, &gGlobals.commonRightPt,
            &gGlobals.commonOrvPt};
}

}  // namespace

ArtboardPoint movedByReference(const ArtboardPoint& from, std::int32_t face, double dx, double dy) {
    const qzProjectionView& v = gGlobals.currentView;
    switch (face) {
        case 1: return from.move(dx * v.xScaler, v.leftAxisDirection).move(-dy * v.zScaler, v.rightAxisDirection);
        case 2: return from.move(dy * v.xScaler, v.leftAxisDirection).move(dx * v.zScaler, v.rightAxisDirection);
        case 3: return from.move(dx * v.xScaler, v.leftAxisDirection).move(dy * v.yScaler, v.verticalDirection);
        case 4: return from.move(dx * v.zScaler, v.rightAxisDirection).move(dy * v.yScaler, v.verticalDirection);
        default: return from;
    }
}

void moveMarkers(std::int32_t face, double dx, double dy) {
    if (face < 1 || face > 4) return;
    const auto points = commonPoints();
    const FaceOffsets& offsets = kMarkerOffsets[static_cast<std::size_t>(face - 1)];
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ArtboardPoint at = gGlobals.commonPointsAtDown[i];
        if (qz::isUnsetPoint(at)) continue;
        if (i == 4) {
            *points[i] = movedByReference(at, face, dx, dy);
        } else {
            const Offset& o = offsets[i];
            *points[i] = at.offset(o.a * dx + o.b * dy, o.c * dx + o.d * dy);
        }
    }
    // A marker past the canvas would take every point it places with it:
    // such a move leaves all five where the press found them.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!qz::isUnsetPoint(*points[i]) && !qz::onCanvas(*points[i])) {
            for (std::size_t j = 0; j < points.size(); ++j) *points[j] = gGlobals.commonPointsAtDown[j];
            return;
        }
}

bool markersMovedSinceDown() {
    const auto points = commonPoints();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (*points[i] != gGlobals.commonPointsAtDown[i]) return true;
    return false;
}

std::vector<Art> selectedArtNow() {
    std::vector<Art> out;
    kit::ArtList list = CurrentDocument::selectedArt();
    out.reserve(list.size());
    for (Art* art : list) {
        if (art) out.push_back(*art);
        delete art;
    }
    return out;
}

void Plugin::moveSelection(bool copy) {
    noteOffCanvas(false);
    if (!CurrentDocument::exists() || !CurrentDocument::hasSelectedArt()) return;
    const ArtboardPoint from = gGlobals.startPoint;
    const ArtboardPoint to = gGlobals.currentPoint;
    std::vector<Art> asked;
    if (!pressSelection) asked = selectedArtNow();
    const std::vector<Art>& arts = pressSelection ? *pressSelection : asked;
    const std::optional<kit::ArtboardRect> box = qz::boundsOf(arts);
    if (box && !qz::mapsOnCanvas(*box, kit::TransformMatrix::translation(to.x - from.x, to.y - from.y))) {
        noteOffCanvas(true);
        return;
    }
    for (Art art : arts) {
        if (!art.valid() || art.isLayerGroup()) continue;
        switch (art.artType()) {
            case kit::ArtTypePath:
                if (!ArtPath(art).allSegPointsSelected())
                    moveSelectedAnchors(art, to - from);
                else if (!movesWithParent(art))
                    moveWhole(art, from, to, copy, false);
                break;
            case kit::ArtTypeCompoundPath:
            case kit::ArtTypePluginGroup:
                if (art.fullySelected() && !movesWithParent(art)) moveWhole(art, from, to, copy, true);
                break;
            case kit::ArtTypeGroup:
                if (art.fullySelected() && !movesWithParent(art)) moveWhole(art, from, to, copy, true);
                break;
            default:
                if (!movesWithParent(art)) moveWhole(art, from, to, copy, false);
                break;
        }
    }

    setUndoText(kMoveUndoText, kMoveRedoText);
    setTransformAgainTarget();
    opDistance = from.dist(to);
    opAngle = from.angle(to);
    opCopy = copy;
    stepOrvMove = OrvMove{from, to, copy, true};
}

void Plugin::moveWithUndo(std::int32_t distance, Angle direction) {
    setUndoText(kMoveUndoText, kMoveRedoText);
    setTransformAgainTarget();
    opDistance = distance;
    opAngle = direction;
    opCopy = gGlobals.optionKey;
    moveSelection(gGlobals.optionKey || gGlobals.copyArt);
}

void Plugin::moveCommonPoints(const ArtboardPoint& point) {
    moveMarkers(faceCode, point.x - gGlobals.downPoint.x, point.y - gGlobals.downPoint.y);
}

}  // namespace orv
