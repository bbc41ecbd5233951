#include "kit/angle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kit {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double twoPi = 2 * std::numbers::pi;
constexpr double exactRelative = 2.220446049250313e-15;

// Infinity counts as the largest double everywhere.
double finite(double v) {
    if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
    return v;
}

// The trigonometry's rule for awkward arguments: NaN is 0 as well.
double sane(double v) { return std::isnan(v) ? 0.0 : finite(v); }

double snap(double v, double tol) { return std::fabs(v) < tol ? 0.0 : v; }

bool nearlyEqual(double a, double b) {
    // A NaN on either side fails the test whatever the larger magnitude is
    // taken to be, so a plain max serves where fmax would cost a call.
    const double fa = std::fabs(a), fb = std::fabs(b);
    return std::fabs(a - b) <= exactRelative * (fa < fb ? fb : fa);
}

// In [0, 2 pi]; exactly 2 pi only for tiny negative values, which the callers
// treat as 0 or as just below the full turn as they need. NaN stays NaN.
double wrap(double r) {
    // Within one turn either way fmod is the identity: skip its cost, since
    // every angle a tangent gives lies there.
    if (r > -twoPi && r < twoPi) return r < 0 ? r + twoPi : r;
    double n = std::fmod(finite(r), twoPi);
    if (n < 0) n += twoPi;
    return n;
}

double unitFactor(Angle::Unit unit) {
    switch (unit) {
        case Angle::Degrees: return pi / 180.0;
        case Angle::Gradians: return pi / 200.0;
        case Angle::Turns: return twoPi;
        case Angle::Radians: break;
    }
    return 1.0;
}

// Folds r by whole half turns into [low, low + pi); a value that lands on a
// bound up to float noise takes the lower bound.
Angle fold(double r, double low) {
    r = finite(r);
    if (r >= low && r < low + pi) return Angle(r);
    double f = std::fmod(r - low, pi);
    if (f < 0) f += pi;
    f += low;
    if (f >= low + pi || nearlyEqual(f, low + pi)) f -= pi;
    if (f < low) f = nearlyEqual(f, low) ? low : f + pi;
    return Angle(f);
}

}  // namespace

Angle::Angle(double value, Unit unit) : rad_(value * unitFactor(unit)) {}

double Angle::gradians() const { return rad_ * (200.0 / pi); }
double Angle::turns() const { return rad_ / twoPi; }
double Angle::value(Unit unit) const { return rad_ / unitFactor(unit); }

Angle Angle::normalized() const {
    const double n = wrap(rad_);
    return Angle(n >= twoPi ? 0.0 : n);
}

bool Angle::operator==(const Angle& other) const {
    const double a = normalized().rad_, b = other.normalized().rad_;
    // 0 and a value a hair below the full turn are the same direction.
    return nearlyEqual(a, b) || nearlyEqual(a + twoPi, b) || nearlyEqual(a, b + twoPi);
}

bool Angle::equalWithinTol(const Angle& other, const Angle& tol) const {
    const double diff = std::fabs(normalized().rad_ - other.normalized().rad_);
    // Strictly less, and a difference equal to the tolerance up to the noise
    // of values in [0, 2 pi) is not less: 45 is no nearer to 30 than 225 is to 210.
    const double noise = exactRelative * twoPi;
    auto below = [&](double d) { return d < tol.rad_ - noise; };
    return below(diff) || below(twoPi - diff);
}

Angle Angle::delta(const Angle& other) const {
    const double diff = std::fabs(normalized().rad_ - other.normalized().rad_);
    return Angle(diff > pi ? twoPi - diff : diff);
}

Angle Angle::nearest45() const {
    const double steps = finite(degrees()) / 45.0;
    const double whole = std::trunc(steps);
    // A half step that the degree conversion left a hair short still rounds away from zero.
    const bool tie = nearlyEqual(std::fabs(steps - whole), 0.5);
    const double k = tie ? whole + std::copysign(1.0, steps) : std::round(steps);
    return Angle(k * 45.0, Degrees);
}

int Angle::quadrant() const {
    const double n = wrap(rad_);
    if (std::isnan(n)) return 0;
    // Lower bounds are inclusive, with float noise forgiven as in ==: a value
    // a hair below the bound over its quadrant is in the next. The bounds lie
    // too far apart for a value to be near any other.
    static constexpr double bound[3] = {0.5 * pi, pi, 1.5 * pi};
    const int q = n >= bound[2] ? 4 : n >= bound[1] ? 3 : n >= bound[0] ? 2 : 1;
    return q < 4 && nearlyEqual(n, bound[q - 1]) ? q + 1 : q;
}

Angle Angle::constrainPiOver2To3PiOver2() const { return fold(rad_, 0.5 * pi); }
Angle Angle::constrainPiTo2Pi() const { return fold(rad_, pi); }
Angle Angle::constrainNegPiOver2ToPiOver2() const { return fold(rad_, -0.5 * pi); }

double Angle::sin(double tol) const { return snap(std::sin(sane(rad_)), tol); }
double Angle::cos(double tol) const { return snap(std::cos(sane(rad_)), tol); }
double Angle::tan(double tol) const { return snap(std::tan(sane(rad_)), tol); }

Angle Angle::asin(double value, double tol) { return Angle(snap(std::asin(std::clamp(sane(value), -1.0, 1.0)), tol)); }
Angle Angle::acos(double value, double tol) { return Angle(snap(std::acos(std::clamp(sane(value), -1.0, 1.0)), tol)); }
Angle Angle::atan(double value, double tol) { return Angle(snap(std::atan(sane(value)), tol)); }
Angle Angle::atan2(double y, double x, double tol) { return Angle(snap(std::atan2(sane(y), sane(x)), tol)); }

}  // namespace kit
