#include "views/angle_snap.h"

#include <array>
#include <cmath>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/app_prefs.h"

namespace qz {

using kit::Angle;

namespace {

// Two candidate distances closer than this count as equal, so that the
// order of the candidates, not float noise, settles a tie.
constexpr double kTieDegrees = 1e-9;

Angle degrees(double d) { return Angle::fromDegrees(d); }

// The value brought into [-180, 180] by whole turns; 180 and -180 stay.
double foldHalfTurn(double a) {
    double r = std::fmod(a, 360.0);
    if (r > 180.0) r -= 360.0;
    if (r < -180.0) r += 360.0;
    return r;
}

// The first of the candidates strictly within tol of the angle, else 0.
template <std::size_t N>
Angle snapToFirst(const Angle& angle, const std::array<double, N>& candidates, double tolDegrees) {
    for (double c : candidates) {
        if (degrees(c).equalWithinTol(angle, degrees(tolDegrees))) return degrees(c);
    }
    return Angle();
}

}  // namespace

Angle constrainToAxes(const Angle& direction) {
    const auto& view = gGlobals.currentView;
    Angle left = view.leftAxisDirection;
    if (left.fourthQuadrant()) left += Angle::Pi;
    if (left.firstQuadrant()) left = Angle::Pi - left;
    const Angle right = view.rightAxisDirection;

    const std::array<Angle, 6> candidates = {
        right,
        degrees(90.0),
        left,
        right.constrainPiOver2To3PiOver2(),
        degrees(90.0).constrainPiTo2Pi(),
        left.constrainNegPiOver2ToPiOver2(),
    };
    Angle best = candidates[0];
    double bestDistance = candidates[0].delta(direction).degrees();
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const double d = candidates[i].delta(direction).degrees();
        if (d < bestDistance - kTieDegrees) {
            best = candidates[i];
            bestDistance = d;
        }
    }
    return best;
}

Angle constrainAngle(const Angle& reference, const Angle& direction) {
    if (direction.equalWithinTol(reference, degrees(90.0))) return direction;
    return direction + Angle::Pi;
}

Angle snapAngle45(const Angle& angle) {
    return snapToFirst(angle, std::array<double, 4>{0.0, 90.0, 180.0, 270.0}, 45.0);
}

Angle snapAngle30(const Angle& angle) {
    return snapToFirst(angle, std::array<double, 6>{30.0, 90.0, 150.0, 210.0, 270.0, 330.0}, 30.0);
}

std::optional<double> nearestAngleStep(double angle, double base, double step, double window) {
    if (step == 0.0 || window == 0.0) return angle;
    if (!std::isfinite(angle) || !std::isfinite(base) || !std::isfinite(step) || !std::isfinite(window)) {
        return std::nullopt;
    }
    const double s = std::fabs(step);
    const double a = foldHalfTurn(angle);
    const double b = foldHalfTurn(base);
    const double half = window / 2.0;
    const double first = b - 360.0;
    const double last = a + 360.0;

    // The candidates first + j*s rise with j, and so do their windows: the
    // first one whose window reaches up to a is the only one that can hold
    // it. Start one before the computed index and walk a few candidates to
    // absorb rounding in the division.
    double j = std::ceil((a - half - first) / s) - 1.0;
    if (!(j >= 0.0)) j = 0.0;
    if (j > 9.0e15) return std::nullopt;  // the step is too fine to be told apart from the angle
    for (int tries = 0; tries < 4; ++tries, j += 1.0) {
        const double k = first + j * s;
        if (k > last) break;
        if (a < k - half) break;  // windows only move further up
        if (a <= k + half) {
            double r = k;
            if (r > 180.0) r -= 360.0;
            if (r < -180.0) r += 360.0;
            if (r == -180.0) r = 180.0;
            return r;
        }
    }
    return std::nullopt;
}

bool inAngleRange(double value, double bound1, double bound2) {
    const double lo = bound1 < bound2 ? bound1 : bound2;
    const double hi = bound1 < bound2 ? bound2 : bound1;
    return value >= lo && value <= hi;
}

bool isAngleClockwise(double fromDegrees, double toDegrees) {
    double d = std::fmod(toDegrees - fromDegrees, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d < 0.0;
}

bool isAngleBetween(const Angle& angle, const Angle& low, const Angle& high) {
    const double a = angle.normalized().degrees();
    const double lo = low.normalized().degrees();
    const double hi = high.normalized().degrees();
    return a > lo && a < hi;
}

std::pair<bool, double> hostConstrainAngle() {
    double value = 0.0;
    if (!kit::appPrefs::getReal("", "constrain/angle", value)) return {false, 0.0};
    return {true, value};
}

}  // namespace qz

namespace orv {

kit::Angle Plugin::constrainToAxes(const kit::Angle& direction) { return qz::constrainToAxes(direction); }
kit::Angle Plugin::snapAngle45(const kit::Angle& angle) { return qz::snapAngle45(angle); }

}  // namespace orv
