// The rotate and scale tools' reach into the selection and angle modules.
#include "core/plugin/plugin.h"
#include "views/angle_snap.h"
#include "views/selection_utils.h"

namespace orv {

hdi::core::ArtboardPoint Plugin::selectionCentre() { return qz::selectionCentre(); }

void Plugin::duplicateSelectionBelow() { qz::duplicateSelectionBelow(); }

void Plugin::rotateSelectionAbout(double degrees, const hdi::core::ArtboardPoint& pivot) {
    qz::rotateSelectedArtByDegrees(degrees, pivot, false, false);
}

void Plugin::scaleSelectionAbout(double horizontal, double vertical, const hdi::core::ArtboardPoint& pivot) {
    qz::scaleSelectedArt(horizontal, vertical, pivot, false, false);
}

std::optional<double> Plugin::nearestAngleStep(double angle, double base, double step, double window) {
    return qz::nearestAngleStep(angle, base, step, window);
}

}  // namespace orv
