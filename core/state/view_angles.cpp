#include "core/state/view_angles.h"

#include <cmath>

#include "core/state/degree_trig.h"

namespace qz {

// The host reads a typed number in single precision: a bound typed as the
// fields show it is within the bound. Only values near a bound are rounded.
bool belowLeastAxisAngle(double degrees) {
    if (!(degrees < kLeastAxisAngle)) return std::isnan(degrees);
    return degrees <= 0.0 || static_cast<float>(degrees) < static_cast<float>(kLeastAxisAngle);
}

bool aboveMostAxisAngle(double degrees) {
    if (!(degrees > kMostAxisAngle)) return std::isnan(degrees);
    return degrees >= 90.0 || static_cast<float>(degrees) > static_cast<float>(kMostAxisAngle);
}

bool storableViewAngle(double degrees) {
    if (!(degrees > 0.0 && degrees < 90.0)) return false;
    const double stored = static_cast<float>(degrees);
    return stored > 0.0 && stored < 90.0;
}

void tiltTurnOfAxes(double x, double z, double& tilt, double& turn) {
    using namespace orv;
    // The arc sine clamps a product above 1, which gives a tilt of 90.
    tilt = asinDeg(std::sqrt(tanDeg(x) * tanDeg(z)));
    turn = atanDeg(std::sqrt(cotDeg(x) * tanDeg(z)));
}

bool axisPairMakesView(double x, double z) {
    if (belowLeastAxisAngle(x) || belowLeastAxisAngle(z) || !(x + z < 90.0)) return false;
    double tilt = 0.0, turn = 0.0;
    tiltTurnOfAxes(x, z, tilt, turn);
    return storableViewAngle(tilt) && storableViewAngle(turn);
}

}  // namespace qz
