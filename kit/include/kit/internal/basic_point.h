#pragma once

#include "kit/angle.h"

namespace kit::internal {

// Plane geometry shared by the artboard and view points; compiled once.
struct XY {
    double x;
    double y;
};
Angle angleBetween(XY from, XY to);
double distanceBetween(XY from, XY to);
XY movedAlong(XY from, double distance, const Angle& angle);
XY rotatedAbout(XY p, const Angle& angle, XY centre);

// The shape of ArtboardPoint and Point: one template so the two coordinate
// spaces stay distinct types (no silent mixing) with one implementation.
template <class P>
class BasicPoint {
public:
    double x = 0.0;
    double y = 0.0;

    constexpr BasicPoint() = default;
    constexpr BasicPoint(double x_, double y_) : x(x_), y(y_) {}

    constexpr bool operator==(const BasicPoint&) const = default;

    // Direction from this point to `to`: -atan2(dy, dx), in [-pi, pi).
    Angle angle(const P& to) const { return angleBetween(xy(), to.xy()); }
    double dist(const P& to) const { return distanceBetween(xy(), to.xy()); }
    // (x + d cos a, y - d sin a), with the kit's snapped trigonometry so that
    // moves along the page axes are exact.
    [[nodiscard]] P move(double distance, const Angle& a) const { return make(movedAlong(xy(), distance, a)); }
    [[nodiscard]] constexpr P offset(double dx, double dy) const { return P(x + dx, y + dy); }
    // Turn by +a (counterclockwise on the page) about centre: about (0, 0),
    // (x, y) -> (x cos a + y sin a, -x sin a + y cos a).
    [[nodiscard]] P rotate(const Angle& a, const P& centre = P()) const { return make(rotatedAbout(xy(), a, centre.xy())); }
    // Both coordinates differ by at most tol.
    constexpr bool equalWithinTol(const P& o, double tol) const {
        return (x > o.x ? x - o.x : o.x - x) <= tol && (y > o.y ? y - o.y : o.y - y) <= tol;
    }

    constexpr P operator-() const { return P(-x, -y); }
    constexpr P& operator+=(const P& o) { x += o.x; y += o.y; return self(); }
    constexpr P& operator-=(const P& o) { x -= o.x; y -= o.y; return self(); }
    constexpr P& operator*=(double f) { x *= f; y *= f; return self(); }
    constexpr P& operator/=(double f) { x /= f; y /= f; return self(); }
    friend constexpr P operator+(P a, const P& b) { return a += b; }
    friend constexpr P operator-(P a, const P& b) { return a -= b; }
    friend constexpr P operator*(P a, double f) { return a *= f; }
    friend constexpr P operator*(double f, P a) { return a *= f; }
    friend constexpr P operator/(P a, double f) { return a /= f; }

    constexpr XY xy() const { return {x, y}; }

private:
    constexpr P& self() { return static_cast<P&>(*this); }
    static constexpr P make(XY v) { return P(v.x, v.y); }
};

}  // namespace kit::internal
