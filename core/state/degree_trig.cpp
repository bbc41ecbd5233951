/*
 * Computes trigonometry in degrees by cleaning the argument, converting it to radians, calling the
 * standard library and snapping tiny results to 0. The reciprocals build on the snapped functions,
 * so an exact comparison is enough to catch a zero denominator.
 */
#include "core/state/degree_trig.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orv {

namespace {

double sanitized(double x) {
    if (std::isnan(x)) return 0.0;
    if (std::isinf(x)) return std::copysign(std::numeric_limits<double>::max(), x);
    return x;
}

double snapped(double r) { return std::fabs(r) < kTrigTolerance ? 0.0 : r; }

// Cosine of 90 degrees comes out near 6e-17 and is snapped to 0 before it gets here, so secDeg(90)
// gives 0 and not a huge number.
double reciprocal(double d) { return d == 0.0 ? 0.0 : 1.0 / d; }

}  // namespace

double degToRad(double degrees) { return sanitized(degrees) * (std::numbers::pi / 180.0); }
double radToDeg(double radians) { return sanitized(radians) * (180.0 / std::numbers::pi); }

double sinDeg(double degrees) { return snapped(std::sin(degToRad(degrees))); }
double cosDeg(double degrees) { return snapped(std::cos(degToRad(degrees))); }
double tanDeg(double degrees) { return snapped(std::tan(degToRad(degrees))); }

double cscDeg(double degrees) {
    if (sanitized(degrees) == 0.0) return 0.0;
    return reciprocal(sinDeg(degrees));
}

double secDeg(double degrees) { return reciprocal(cosDeg(degrees)); }

double cotDeg(double degrees) {
    if (sanitized(degrees) == 0.0) return 0.0;
    return reciprocal(tanDeg(degrees));
}

double asinDeg(double value) {
    return radToDeg(snapped(std::asin(std::clamp(sanitized(value), -1.0, 1.0))));
}

double atanDeg(double value) { return radToDeg(snapped(std::atan(sanitized(value)))); }

double foldTurnStrict(double a) {
    if (a > 360.0) return a - 360.0;
    if (a < -360.0) return a + 360.0;
    return a;
}

double foldTurnInclusive(double a) {
    // At exactly 360 this gives 0, where the strict fold keeps 360; 725 gives 365 in both.
    if (a >= 360.0) return a - 360.0;
    if (a <= -360.0) return a + 360.0;
    return a;
}

}  // namespace orv
