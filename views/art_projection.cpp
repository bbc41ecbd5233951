// Projecting one art object by type, and the selection as a command.

#include "views/art_projection.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "core/state/globals.h"
#include "core/state/locked_art.h"
#include "core/state/transform_record.h"
#include "core/plugin/plugin.h"
#include "kit/alerts.h"
#include "kit/art_path.h"
#include "kit/current_document.h"
#include "core/state/projection_types.h"
#include "views/selection_utils.h"

namespace orv {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::TransformMatrix;

namespace {

// The transform of the kit for a map about a pin.
TransformMatrix about(const ArtboardPoint& pin, const TransformMatrix& m) {
    return TransformMatrix::translation(-pin.x, -pin.y) * m * TransformMatrix::translation(pin.x, pin.y);
}

// The map of a view and type, worked out once for a run of art projected
// alike: composing it takes several sines and cosines.
const TransformMatrix& projectionMatrix(const qzProjectionView& v, ProjectionType type) {
    using Key = std::array<double, 8>;
    static Key lastKey{};
    static ProjectionType lastType{};
    static std::optional<TransformMatrix> last;
    const Key key{v.A, v.B, v.C, v.H0, v.J0, v.Q0, v.R0, v.S0};
    // Alike to the bit, so a zero's sign is kept as the steps would keep it.
    if (!last || std::memcmp(key.data(), lastKey.data(), sizeof key) != 0 || type != lastType) {
        last = PointProjection(v, type).matrix();
        lastKey = key;
        lastType = type;
    }
    return *last;
}

int childOptions(bool children) { return children ? kit::TransformChildren : kit::TransformObjects; }

// Rotation that cancels a projection type's first turn, so that a circle
// enters the squash with its anchors on the page axes.
double ellipsePreRotation(const qzProjectionView& v, ProjectionType type) {
    switch (type) {
        case ProjectToTopLeft: return 90.0 - v.S0;
        case ProjectToTopRight: return -v.S0;
        case ProjectToLeft:
        case ProjectionFreeDirection: return 90.0 - v.Q0;
        case ProjectToRight: return -v.R0;
        default: return 0.0;
    }
}

// Turns an unprojected circle so that its first and third anchors lie on
// one horizontal line, the first to the right.
void alignCircle(Art& art) {
    const std::vector<kit::ArtboardSegPoint> pts = art.path().segPoints(0, 3);
    if (pts.size() <= 2) return;
    const Angle a = pts[2].p.angle(pts[0].p);
    art.rotate(-a, false);
}

// Set when the host refused a transform of the projection under way, so
// the user hears of it once, not once for every piece of art.
bool gTransformRefused = false;

void note(bool transformed) {
    if (!transformed) gTransformRefused = true;
}

const char* faceName(ProjectionType type) {
    switch (type) {
        case UnprojectFromTopLeft: return "Top (Left)";
        case UnprojectFromTopRight: return "Top (Right)";
        case UnprojectFromLeft: return "Left";
        case UnprojectFromRight: return "Right";
        default: return "";
    }
}

}  // namespace

bool unprojectionCollapses(const qzProjectionView& view, ProjectionType type) {
    if (!isUnprojection(type)) return false;
    for (const ProjectionStep& step : projectionSteps(view, type))
        if (step.kind == ProjectionStep::Scale && (step.sx == 0.0 || step.sy == 0.0 || !std::isfinite(step.sx) ||
                                                  !std::isfinite(step.sy)))
            return true;
    return false;
}

std::string edgeOnFaceMessage(ProjectionType type) {
    return std::string("The current view shows the ") + faceName(type) +
           " face edge-on, so art cannot be unprojected from it. Choose another view first.";
}

void Plugin::projectArtByType(Art art, ProjectionType type, qzProjectionView view, ArtboardPoint origin,
                              bool children) {
    // Without a point given, an object keeps its anchor where it is, so
    // objects projected together keep their layout and an object's move
    // steps do not shift it further at every projection.
    ArtboardPoint target = origin;
    if (art.artType() == kit::ArtTypePluginGroup && reanchorObject(art, type, view, target)) return;
    ArtboardPoint pin = origin;
    if (qz::isUnsetPoint(pin)) pin = art.bounds().midCenter();

    const bool circle = gGlobals.rotateEllipses && art.path().isCircle();
    const bool refs = gGlobals.useRefPts;
    const bool orvSet = !qz::isUnsetPoint(gGlobals.commonOrvPt);
    const ArtboardPoint* facePt = commonReferencePoint(type);
    const bool faceSet = facePt && !qz::isUnsetPoint(*facePt);
    const int options = childOptions(children);

    if (isUnprojection(type)) {
        // An edge-on face would flatten the art beyond recovery.
        if (unprojectionCollapses(view, type)) return;
        if (refs && orvSet) pin = gGlobals.commonOrvPt;
        note(art.transform(about(pin, projectionMatrix(view, type)), options));
        if (gGlobals.rotateEllipses && art.path().isCircle()) alignCircle(art);
        if (refs && faceSet) art.move(*facePt, pin, children);
    } else if (isProjection(type)) {
        if (refs && faceSet) pin = *facePt;
        if (circle) art.rotate(Angle::fromDegrees(ellipsePreRotation(view, type)), false);
        TransformMatrix m = about(pin, projectionMatrix(view, type));
        if (refs && orvSet)
            m = m * TransformMatrix::translation(gGlobals.commonOrvPt.x - pin.x, gGlobals.commonOrvPt.y - pin.y);
        note(art.transform(m, options));
    } else if (type == ProjectionFreeDirection) {
        if (circle) art.rotate(Angle::fromDegrees(ellipsePreRotation(view, type)), false);
        projectArtDecomposed(art, ProjectToLeft, view, pin, false);
    }
}

void Plugin::projectArtCurrentView(Art art, ProjectionType type, ArtboardPoint origin, bool children) {
    projectArtByType(art, type, gGlobals.currentView, origin, children);
}

void Plugin::projectSelection(ProjectionType type, bool copy, ArtboardPoint origin, qzProjectionView& view) {
    using kit::CurrentDocument;
    if (!CurrentDocument::exists() || !CurrentDocument::hasSelectedArt()) return;
    projectSelected(qz::selectedArtList(), type, copy, origin, view);
}

void Plugin::projectSelected(const std::vector<Art>& selection, ProjectionType type, bool copy,
                             ArtboardPoint origin, qzProjectionView& view) {
    using kit::CurrentDocument;
    if (!CurrentDocument::exists() || !CurrentDocument::hasSelectedArt()) return;
    if (type == ProjectionFreeDirection) view = gGlobals.workView;
    if (unprojectionCollapses(view, type)) {
        kit::alerts::error(edgeOnFaceMessage(type));
        return;
    }

    // The list is the selection as it stands: its centre needs no second list.
    const ArtboardPoint pin = qz::isUnsetPoint(origin) ? qz::selectionCentre(selection) : origin;
    const bool copyMode = copy || gGlobals.copyArt;
    gTransformRefused = false;

    // Art projected with its members, whose members are left out. A path
    // holds no art, so it is never taken.
    qz::TakenWhole projectedWhole;
    for (Art art : selection) {
        if (!art.valid()) continue;
        if (!projectedWhole.empty() && projectedWhole.holds(art.parent().hostArtHandle())) {
            if (art.artType() != kit::ArtTypePath) projectedWhole.take(art.hostArtHandle());
            continue;
        }
        // A layer's group is a group: the type is asked first, as it is asked anyway.
        const auto artType = art.artType();
        if (!art.selected() || (artType == kit::ArtTypeGroup && art.isLayerGroup())) continue;

        bool children = false;
        switch (artType) {
            case kit::ArtTypeGroup:
                if (!art.fullySelected()) continue;
                projectedWhole.take(art.hostArtHandle());
                children = true;
                break;
            case kit::ArtTypeCompoundPath:
                // Without a copy its member paths, listed next, are projected
                // one by one about the same pin; so they are when it holds
                // locked or hidden art, which the host does not list.
                if (!copyMode || qz::holdsLockedOrHidden(art)) continue;
                projectedWhole.take(art.hostArtHandle());
                break;
            case kit::ArtTypePluginGroup:
                if (hasObjDict(art)) projectedWhole.take(art.hostArtHandle());
                break;
            default: break;
        }

        if (copyMode) {
            if (art.artType() == kit::ArtTypeCompoundPath) {
                art.duplicate(art, kit::PlaceBelow).deselect();
                children = true;
            } else if (art.artType() == kit::ArtTypePluginGroup) {
                copyPluginGroup(art);
            } else {
                art.duplicate(art, kit::PlaceBelow).deselect();
            }
        }

        // Each object is re-anchored on its own, not about the selection.
        const bool object = art.artType() == kit::ArtTypePluginGroup && hasObjDict(art);
        projectArtByType(art, type, view, object ? origin : pin, children);
    }
    if (gTransformRefused)
        kit::alerts::error("The art could not be projected: the host refused the transformation, "
                                 "which lies beyond what a document can hold.");

    opType = type;
    opCopy = copy;
    opPivot = !qz::isUnsetPoint(origin);
    setUndoText(kProjectUndoText, kProjectRedoText);
}

void Plugin::copyPluginGroup(Art object) {
    if (!hasObjDict(object)) {
        // Another plug-in's group: rebuilding it as one of ours would change
        // what the copy is and lose its result art, so it is copied whole.
        object.duplicate(object, kit::PlaceBelow).deselect();
        return;
    }
    Art copy(kit::ArtTypePluginGroup, kit::PlaceAbove, &object);
    if (copy.isEmpty()) return;
    writeObjDict(readObjDict(object.hostArtHandle()), copy.hostArtHandle());

    const Art target = copy.pluginGroup().editArt();
    for (kit::ArtIterator it(object.pluginGroup().editArt().firstChild()); !it.atEnd(); ++it)
        it.art().duplicate(target, kit::PlaceInsideOnBottom).deselect();
    copy.deselect();
}

}  // namespace orv
