// The Extrude panel's "Extrude": the typed angle classified against the
// current view's axes, then the selection extruded along that axis through
// the stored settings, or freely along the angle.

#include <cmath>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "kit/alerts.h"
#include "kit/canvas.h"
#include "kit/current_document.h"
#include "panels/extrude_direction.h"

namespace orv {

using kit::Angle;

namespace {

// The free plane's direction: the angle brought into [0, 180) by whole half-turns.
Angle halfTurnFold(double degrees) {
    double folded = std::fmod(degrees, 180.0);
    if (folded < 0.0) folded += 180.0;
    return Angle::fromDegrees(folded);
}

}  // namespace

void Plugin::onExtrudeButton() {
    beginCommand();
    extrudeButton.unfocus();
    if (!kit::CurrentDocument::exists() || !kit::CurrentDocument::hasSelectedArt()) return;
    writeDocumentData();

    double degrees = 0.0;
    if (!qz::stringToReal(extrudeAngleField.text(), degrees) || !std::isfinite(degrees)) {
        kit::alerts::message("Please enter a valid angle to extrude.");
        return;
    }
    double distance = 0.0;
    if (!qz::stringToFloat(extrudeDistanceField.text(), distance) || !kit::withinCanvas(distance)) {
        kit::alerts::message("Please enter a valid distance to extrude.");
        return;
    }
    if (!depthExtrudes(distance)) return;
    opProjectFirst = projectOrthoCheckbox.checked();
    opForeshorten = foreshortenCheckbox.checked();

    const Angle a = Angle::fromDegrees(degrees);
    const ExtrudeDirection dir = classifyExtrudeAngle(a);
    if (dir.negate) distance = -distance;
    opType = dir.type;

    // A projection this command makes never copies, the free one included.
    const bool savedCopyArt = gGlobals.copyArt;
    gGlobals.copyArt = false;

    qzProjectionView v = gGlobals.currentView;
    bool fits = true;
    switch (dir.type) {
        case ProjectToTopLeft: v = planeView(ProjectToTopLeft, Angle(), false); break;
        case ProjectToRight: v = planeView(ProjectToRight, Angle(), true); break;
        case ProjectToLeft: break;
        default:
            v = planeView(ProjectionFreeDirection, halfTurnFold(degrees), false);
            gGlobals.workView = v;
            if (opProjectFirst) {
                // A refused extrusion changes nothing: its projection is not made either.
                const std::vector<kit::Art> taken = artToExtrude();
                const kit::ArtboardPoint centre = selectionCentre();
                fits = extrusionFits(taken, distance, projectionMap(taken, ProjectionFreeDirection, centre, v));
                if (fits) projectSelected(taken, ProjectionFreeDirection, false, centre, v);
            }
            break;
    }
    opAngle = a;
    opDepth = distance;
    gGlobals.workView = v;
    extrusionViewSet = true;
    // The fields and ticks now show what was used.
    clearPendingExtrusion();

    if (fits && dir.type == ProjectionFreeDirection)
        extrudeSelection(true, distance);
    else if (fits)
        extrudeWithOptions(qz::unsetPoint());
    gGlobals.copyArt = savedCopyArt;
    // The lit label follows the extrusion just made.
    refreshRotationWidgets();
}

}  // namespace orv
