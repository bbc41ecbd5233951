#pragma once

#include <numbers>

namespace kit {

// A direction or amount of turn, held in radians.
//
// Page convention (every kit angle): 0 points along +x, 90 degrees up the page,
// 180 along -x, 270 (or -90) down the page; the page's y grows downward.
//
// Arithmetic never normalises: a tangent in [-180, 180) plus 90 degrees lies in
// [-90, 270), and turns() is degrees / 360 as stored. Only the comparisons,
// quadrants and folds look at the value taken in [0, 360).
//
// Kit choices:
// - Trigonometry: a NaN argument counts as 0 and +-infinity as +-DBL_MAX, so no
//   NaN leaves the kit's trig. Elsewhere infinity also counts as +-DBL_MAX, but
//   a NaN angle stays "no direction": it equals nothing (itself included), is
//   within no tolerance, has quadrant 0 and folds, rounds and normalises to NaN.
//   Bezier::tangentAt gives such an angle for a segment that is a single point.
// - == is "exact" up to float noise: both values taken in [0, 360) agree within
//   a relative 2.220446049250313e-15. Quadrant boundaries and the fold bounds
//   use the same test, so 90 degrees built from degrees is in the second
//   quadrant and folds to exactly -90 into [-90, 90), whatever rounding the
//   conversion did.
// - nearest45() rounds halves away from zero (22.5 -> 45, -22.5 -> -45).
// - asin/acos clamp their argument to [-1, 1] rather than returning NaN.
class Angle {
public:
    enum Unit : int { Radians = 1, Degrees = 2, Gradians = 3, Turns = 4 };

    static const Angle Pi;
    static constexpr double defaultTolerance = 1e-10;

    constexpr Angle() = default;
    constexpr explicit Angle(double radians) : rad_(radians) {}
    Angle(double value, Unit unit);

    static Angle fromDegrees(double degrees) { return Angle(degrees, Degrees); }

    constexpr double radians() const { return rad_; }
    constexpr double degrees() const { return rad_ * (180.0 / std::numbers::pi); }
    double gradians() const;
    double turns() const;
    double value(Unit unit) const;

    // The value taken in [0, 2 pi).
    [[nodiscard]] Angle normalized() const;

    // "Exact" equality (see above); -180 == 180 and 0 == 360.
    bool operator==(const Angle& other) const;

    // Both taken in [0, 360): they match when they differ, directly or across
    // the full turn, by strictly less than tol. A difference equal to tol up to
    // float noise is not less, so ties behave alike all round the circle.
    bool equalWithinTol(const Angle& other, const Angle& tol) const;
    // Shortest-arc absolute difference, in [0, pi].
    [[nodiscard]] Angle delta(const Angle& other) const;

    [[nodiscard]] Angle nearest45() const;

    // Quadrant of the value taken in [0, 360): 1 for [0, 90), 2 for [90, 180),
    // 3 for [180, 270), 4 for [270, 360). Lower bounds inclusive; a value a
    // hair below 0 (within 0.0001 radians of 360) is in the fourth. 0 for NaN.
    int quadrant() const;
    bool firstQuadrant() const { return quadrant() == 1; }
    bool secondQuadrant() const { return quadrant() == 2; }
    bool thirdQuadrant() const { return quadrant() == 3; }
    bool fourthQuadrant() const { return quadrant() == 4; }

    // Folds by whole half turns into [90, 270), [180, 360) and [-90, 90).
    [[nodiscard]] Angle constrainPiOver2To3PiOver2() const;
    [[nodiscard]] Angle constrainPiTo2Pi() const;
    [[nodiscard]] Angle constrainNegPiOver2ToPiOver2() const;

    // Trigonometry with a tolerance: a result whose magnitude is below tol is
    // exactly 0 (for the inverse functions, tol is in radians). Nothing is
    // snapped near 1.
    double sin(double tol = defaultTolerance) const;
    double cos(double tol = defaultTolerance) const;
    double tan(double tol = defaultTolerance) const;
    static Angle asin(double value, double tol = defaultTolerance);
    static Angle acos(double value, double tol = defaultTolerance);
    static Angle atan(double value, double tol = defaultTolerance);
    static Angle atan2(double y, double x, double tol = defaultTolerance);

    constexpr Angle operator-() const { return Angle(-rad_); }
    constexpr Angle& operator+=(const Angle& o) { rad_ += o.rad_; return *this; }
    constexpr Angle& operator-=(const Angle& o) { rad_ -= o.rad_; return *this; }
    constexpr Angle& operator*=(double f) { rad_ *= f; return *this; }
    constexpr Angle& operator/=(double f) { rad_ /= f; return *this; }
    friend constexpr Angle operator+(Angle a, const Angle& b) { return a += b; }
    friend constexpr Angle operator-(Angle a, const Angle& b) { return a -= b; }
    friend constexpr Angle operator*(Angle a, double f) { return a *= f; }
    friend constexpr Angle operator*(double f, Angle a) { return a *= f; }
    friend constexpr Angle operator/(Angle a, double f) { return a /= f; }

private:
    double rad_ = 0.0;
};

inline constexpr Angle Angle::Pi{std::numbers::pi};

}  // namespace kit

namespace kit::geo {
using Angle = kit::Angle;
}
