// Projecting one art object by type, and the selection as a command.

#include "views/art_projection.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/state/canvas_reach.h"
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

// The whole map a type puts art through about the pin: its steps, and for
// reference points the pin they set and the move from one face's point to
// another's. An object's anchor goes where this takes it, as a point of
// plain art would.
TransformMatrix placementMap(const qzProjectionView& view, ProjectionType type, ArtboardPoint pin) {
    const bool refs = gGlobals.useRefPts;
    const bool orvSet = refs && !qz::isUnsetPoint(gGlobals.commonOrvPt);
    const ArtboardPoint* facePt = commonReferencePoint(type);
    const bool faceSet = refs && facePt && !qz::isUnsetPoint(*facePt);
    const auto then = [&pin](const ArtboardPoint& to) { return TransformMatrix::translation(to.x - pin.x, to.y - pin.y); };
    if (isUnprojection(type)) {
        if (orvSet) pin = gGlobals.commonOrvPt;
        const TransformMatrix m = about(pin, projectionMatrix(view, type));
        return faceSet ? m * then(*facePt) : m;
    }
    if (isProjection(type)) {
        if (faceSet) pin = *facePt;
        const TransformMatrix m = about(pin, projectionMatrix(view, type));
        return orvSet ? m * then(gGlobals.commonOrvPt) : m;
    }
    if (type == ProjectionFreeDirection) {
        const Plugin::Decomposition d = Plugin::decomposeProjection(view, ProjectToLeft);
        return about(pin, TransformMatrix::rotation(Angle::fromDegrees(d.firstRotation)) *
                              TransformMatrix::scaling(d.horizontalScale, d.verticalScale) *
                              TransformMatrix::rotation(Angle::fromDegrees(d.secondRotation)));
    }
    return TransformMatrix();
}

// Whether the user locked or hid art in a plug-in group's source art.
bool holdsLockedOrHiddenArt(const Art& group) { return qz::holdsLockedOrHidden(group.pluginGroup().editArt()); }

// What a plug-in group counts by in the selection's centre: an object by
// the box about its anchor, so one projected alone keeps its anchor.
kit::ArtboardRect layoutBox(const Art& art) {
    const std::optional<kit::ArtboardRect> box = Plugin::instance()->objectBox(art);
    return box ? *box : art.bounds();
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
    if (art.artType() == kit::ArtTypePluginGroup) {
        // Without a point given an object keeps its anchor where it is.
        ArtboardPoint target = qz::unsetPoint();
        if (const std::optional<kit::ArtboardRect> box = objectBox(art)) {
            const ArtboardPoint anchor = box->midCenter();
            target = placementMap(view, type, qz::isUnsetPoint(origin) ? anchor : origin).apply(anchor);
        }
        if (reanchorObject(art, type, view, target)) return;
    }
    ArtboardPoint pin = origin;
    if (qz::isUnsetPoint(pin)) pin = art.bounds().midCenter();

    const bool circle = gGlobals.rotateEllipses && art.path().isCircle();
    const int options = childOptions(children);

    if (isUnprojection(type)) {
        // An edge-on face would flatten the art beyond recovery.
        if (unprojectionCollapses(view, type)) return;
        note(art.transform(placementMap(view, type, pin), options));
        // Turned about its own centre, which the move to the face's point
        // has already taken along.
        if (gGlobals.rotateEllipses && art.path().isCircle()) alignCircle(art);
    } else if (isProjection(type)) {
        if (circle) art.rotate(Angle::fromDegrees(ellipsePreRotation(view, type)), false);
        note(art.transform(placementMap(view, type, pin), options));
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

kit::TransformMatrix Plugin::projectionMap(const std::vector<Art>& selection, ProjectionType type,
                                           ArtboardPoint origin, const qzProjectionView& view) {
    const ArtboardPoint pin = qz::isUnsetPoint(origin) ? qz::selectionCentre(selection, layoutBox) : origin;
    const qzProjectionView& used = type == ProjectionFreeDirection ? gGlobals.workView : view;
    // Where the art goes, the move between reference points included.
    return placementMap(used, type, pin);
}

void Plugin::projectSelected(const std::vector<Art>& selection, ProjectionType type, bool copy,
                             ArtboardPoint origin, qzProjectionView& view, bool objectsToo) {
    using kit::CurrentDocument;
    if (!CurrentDocument::exists() || !CurrentDocument::hasSelectedArt() || selection.empty()) return;
    if (type == ProjectionFreeDirection) view = gGlobals.workView;
    if (unprojectionCollapses(view, type)) {
        kit::alerts::error(edgeOnFaceMessage(type));
        return;
    }

    // The list is the selection as it stands: its centre needs no second list.
    const ArtboardPoint pin = qz::isUnsetPoint(origin) ? qz::selectionCentre(selection, layoutBox) : origin;
    // A face seen nearly edge-on stretches what is unprojected from it past
    // the canvas, and a reference point can carry it there: refused whole, as
    // every other command that would. The art goes where the whole map takes
    // it, the move between the points included.
    if (const std::optional<kit::ArtboardRect> box = qz::boundsOf(selection)) {
        if (!qz::mapsOnCanvas(*box, projectionMap(selection, type, pin, view))) {
            kit::alerts::error(qz::offCanvasMessage(isUnprojection(type) ? "unprojected" : "projected"));
            return;
        }
    }
    const bool copyMode = copy || gGlobals.copyArt;
    gTransformRefused = false;

    // A group holding a plug-in group that is not transformed as plain art
    // is not projected whole: that would squash a transformation object's
    // source art, or move another plug-in's group that holds art the user
    // locked or hid. Its members, listed next, are projected one by one
    // about the same pin. Members follow their group in the list, so the
    // list is searched once, from the first group on, and not at all
    // without a group.
    std::optional<std::unordered_set<qz::ArtHandle, qz::ArtHandleHash>> holdingKept;
    const auto holdsKept = [&](std::size_t from, const Art& group) {
        if (!holdingKept) {
            holdingKept.emplace();
            for (std::size_t i = from; i < selection.size(); ++i) {
                const Art& art = selection[i];
                if (art.artType() != kit::ArtTypePluginGroup) continue;
                if (!hasObjDict(art) && !holdsLockedOrHiddenArt(art)) continue;
                for (Art up = art.parent(); !up.isEmpty() && !up.isLayerGroup(); up = up.parent())
                    if (!holdingKept->insert(up.hostArtHandle()).second) break;
            }
        }
        return holdingKept->contains(group.hostArtHandle());
    };

    // Art projected with its members, whose members are left out. A path
    // holds no art, so it is never taken.
    qz::TakenWhole projectedWhole;
    for (std::size_t at = 0; at < selection.size(); ++at) {
        Art art = selection[at];
        if (!art.valid()) continue;
        if (!projectedWhole.empty() && projectedWhole.holds(art.parent().hostArtHandle())) {
            if (art.artType() != kit::ArtTypePath) projectedWhole.take(art.hostArtHandle());
            continue;
        }
        // A layer's group is a group: the type is asked first, as it is asked anyway.
        const auto artType = art.artType();
        if (!art.selected() || (artType == kit::ArtTypeGroup && art.isLayerGroup())) continue;

        // In copy mode a compound path is copied whole, never through a
        // member: a copy would land inside it, one more contour of it.
        if (copyMode && artType == kit::ArtTypePath && art.parent().artType() == kit::ArtTypeCompoundPath) continue;

        bool children = false;
        switch (artType) {
            case kit::ArtTypeGroup:
                if (!art.fullySelected() || holdsKept(at, art)) continue;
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
                projectedWhole.take(art.hostArtHandle());
                if (hasObjDict(art)) {
                    if (!objectsToo) continue;
                    break;
                }
                // Another plug-in's group is plain art: what it draws is its
                // source and result art, which move with it. Holding art the
                // user cannot select, it is left as it is.
                if (holdsLockedOrHiddenArt(art)) continue;
                children = true;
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

        projectArtByType(art, type, view, pin, children);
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
