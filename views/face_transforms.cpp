// The rotate and scale tools' reach into the selection and angle modules.
#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "views/angle_snap.h"
#include "views/art_projection.h"
#include "views/selection_utils.h"

namespace orv {

// The qz:: qualifier here and in the other same-named forwards is needed: without it the name
// would find this member first and the call would recurse.
kit::ArtboardPoint Plugin::selectionCentre() { return qz::selectionCentre(); }

std::vector<kit::Art> Plugin::selectedArtList() { return qz::selectedArtList(); }

void Plugin::duplicateBelow(const std::vector<kit::Art>& arts) { qz::duplicateBelow(arts); }

void Plugin::rotateArtsAbout(const std::vector<kit::Art>& arts, double degrees,
                             const kit::ArtboardPoint& pivot) {
    qz::rotateArtsByDegrees(arts, degrees, pivot);
}

void Plugin::scaleArtsAbout(const std::vector<kit::Art>& arts, double horizontal, double vertical,
                            const kit::ArtboardPoint& pivot) {
    qz::scaleArts(arts, horizontal, vertical, pivot);
}

std::optional<double> Plugin::nearestAngleStep(double angle, double base, double step, double window) {
    return qz::nearestAngleStep(angle, base, step, window);
}

// Tests the document's current view, not one the caller passes. An empty string means the face is
// not edge-on and the unprojection can go ahead; otherwise the text is the alert to show.
std::string Plugin::edgeOnFaceText(ProjectionType unprojection) {
    return unprojectionCollapses(gGlobals.currentView, unprojection) ? edgeOnFaceMessage(unprojection) : "";
}

}  // namespace orv
