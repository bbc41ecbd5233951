// The rotate and scale tools' reach into the selection and angle modules.
#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "views/angle_snap.h"
#include "views/art_projection.h"
#include "views/selection_utils.h"

namespace orv {

hdi::core::ArtboardPoint Plugin::selectionCentre() { return qz::selectionCentre(); }

std::vector<hdi::core::Art> Plugin::selectedArtList() { return qz::selectedArtList(); }

void Plugin::duplicateBelow(const std::vector<hdi::core::Art>& arts) { qz::duplicateBelow(arts); }

void Plugin::rotateArtsAbout(const std::vector<hdi::core::Art>& arts, double degrees,
                             const hdi::core::ArtboardPoint& pivot) {
    qz::rotateArtsByDegrees(arts, degrees, pivot);
}

void Plugin::scaleArtsAbout(const std::vector<hdi::core::Art>& arts, double horizontal, double vertical,
                            const hdi::core::ArtboardPoint& pivot) {
    qz::scaleArts(arts, horizontal, vertical, pivot);
}

std::optional<double> Plugin::nearestAngleStep(double angle, double base, double step, double window) {
    return qz::nearestAngleStep(angle, base, step, window);
}

std::string Plugin::edgeOnFaceText(ProjectionType unprojection) {
    return unprojectionCollapses(gGlobals.currentView, unprojection) ? edgeOnFaceMessage(unprojection) : "";
}

}  // namespace orv
