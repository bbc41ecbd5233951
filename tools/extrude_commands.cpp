// The lasting extrusion of the selection with the stored settings, as the
// extrude tool's mouse-up, "Extrude Path" and Transform Again ask for it.
#include <algorithm>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "kit/alerts.h"
#include "kit/current_document.h"

namespace orv {

namespace {

constexpr const char* kExtrudeUndoText = "Undo Extrude";
constexpr const char* kExtrudeRedoText = "Redo Extrude";

}  // namespace

bool Plugin::depthExtrudes(double depth) {
    if (depth != 0.0) return true;
    kit::alerts::message("Please drag or enter a distance other than 0 to extrude.");
    return false;
}

void Plugin::followViewUntilSet() {
    if (extrusionViewSet) return;
    gGlobals.workView = gGlobals.currentView;
    opAngle = gGlobals.currentView.rightAxisDirection;
}

void Plugin::extrudeWithOptions(kit::ArtboardPoint origin) {
    // Nothing to extrude changes nothing and leaves no step to undo: art the
    // extrusion does not take is not projected either.
    const std::vector<kit::Art> taken = artToExtrude();
    if (taken.empty()) return;
    followViewUntilSet();
    // The projection takes an unset origin as the selection's centre.
    double depth = opDepth;
    if (opForeshorten) {
        const qz::qzProjectionView& current = gGlobals.currentView;
        switch (opType) {
            case ProjectToLeft: depth *= current.zScaler; break;
            case ProjectToTopLeft:
            case ProjectToTopRight: depth *= current.yScaler; break;
            case ProjectToRight: depth *= current.xScaler; break;
            default: depth *= gGlobals.workView.zScaler; break;
        }
    }
    if (!depthExtrudes(depth)) return;
    const auto type = static_cast<ProjectionType>(opType);
    qz::qzProjectionView view = gGlobals.currentView;
    // A refused extrusion changes nothing: its projection is not made either.
    if (!extrusionFits(taken, depth, opProjectFirst ? projectionMap(taken, type, origin, view) : kit::TransformMatrix()))
        return;
    if (opProjectFirst) projectSelected(taken, type, false, origin, view);
    const qz::ArtHandles made = extrudeSelected(taken, true, depth);
    if (std::none_of(made.begin(), made.end(), [](const qz::ArtHandle& h) { return !h.empty(); }) && !opProjectFirst)
        return;
    setUndoText(kExtrudeUndoText, kExtrudeRedoText);
    setTransformAgainTarget();
}

void Plugin::onExtrudePathMenu() {
    beginCommand();
    if (!kit::CurrentDocument::exists() || !kit::CurrentDocument::hasSelectedArt()) return;
    extrudeWithOptions(qz::unsetPoint());
}

}  // namespace orv
