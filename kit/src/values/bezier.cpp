/*
 * Geometry of one cubic segment held as two end points and two handles. The points, derivatives
 * and polygon length worked out by the helpers feed the tangent, length, bounds, nearest-point and
 * circle queries, while splitting, fitting and transforming build new segments. The methods are
 * const and cache nothing, so they can be called in any order. Parameters run from 0 at the start
 * to 1 at the end and are clamped to that range, except in fitThrough, which refuses values
 * outside it. The page's y grows downward while angles grow towards smaller y, so directions go
 * through internal::angleBetween.
 */
#include "kit/bezier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "kit/transform_matrix.h"

namespace kit {
namespace {

using internal::XY;

// NaN needs its own test: its comparisons are all false, so std::clamp would hand it back
// unchanged.
double clamp01(double t) { return std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0); }

XY sub(const ArtboardPoint& a, const ArtboardPoint& b) { return {a.x - b.x, a.y - b.y}; }
// Positive when b points clockwise of a as seen on the page, since y grows downward.
double cross(XY a, XY b) { return a.x * b.y - a.y * b.x; }
double norm(XY a) { return std::sqrt(a.x * a.x + a.y * a.y); }
ArtboardPoint lerp(const ArtboardPoint& a, const ArtboardPoint& b, double t) {
    return ArtboardPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

// Direction of a vector on the page, in [-pi, pi).
Angle direction(XY v) { return internal::angleBetween({0, 0}, v); }

// Weights the three legs of the control polygon, at t = 0.5 by 0.75, 1.5 and 0.75. At t = 0 only
// the first leg counts, so a handle lying on its end point makes the derivative vanish there.
XY derivative(const Bezier& z, double t) {
    const double u = 1 - t;
    const XY d0 = sub(z.startHandle, z.start), d1 = sub(z.endHandle, z.startHandle), d2 = sub(z.end, z.endHandle);
    const double k0 = 3 * u * u, k1 = 6 * u * t, k2 = 3 * t * t;
    return {k0 * d0.x + k1 * d1.x + k2 * d2.x, k0 * d0.y + k1 * d1.y + k2 * d2.y};
}

XY secondDerivative(const Bezier& z, double t) {
    const double u = 1 - t;
    const XY a = {z.endHandle.x - 2 * z.startHandle.x + z.start.x, z.endHandle.y - 2 * z.startHandle.y + z.start.y};
    const XY b = {z.end.x - 2 * z.endHandle.x + z.startHandle.x, z.end.y - 2 * z.endHandle.y + z.startHandle.y};
    return {6 * (u * a.x + t * b.x), 6 * (u * a.y + t * b.y)};
}

// Never shorter than the curve itself, which makes it a fitting scale for tolerances; 0 when all
// four points coincide.
double polygonLength(const Bezier& z) {
    return z.start.dist(z.startHandle) + z.startHandle.dist(z.endHandle) + z.endHandle.dist(z.end);
}

// Arc length as the integral of the speed: 8-point Gauss-Legendre on halves
// of the parameter range until the halves agree with the whole.
double gaussSpeed(const Bezier& z, double a, double b) {
    // The nodes lie symmetrically about the middle, so one of each pair is stored and the loop
    // samples both sides.
    static constexpr double node[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                       0.9602898564975363};
    static constexpr double weight[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                         0.1012285362903763};
    // Maps the rule from [-1, 1] onto [a, b]. The weights of all eight samples add up to 2, so a
    // constant speed of 30 over [0, 1] gives 60 * 0.5 = 30.
    const double half = (b - a) / 2, mid = (a + b) / 2;
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += weight[i] * (norm(derivative(z, mid - half * node[i])) + norm(derivative(z, mid + half * node[i])));
    return sum * half;
}

// The caller passes in the estimate it already has for the range, so each level computes only the
// two halves. Halving tol keeps the sum of the allowed errors within the first one.
double arcLength(const Bezier& z, double a, double b, double whole, double tol, int depth) {
    const double m = (a + b) / 2, left = gaussSpeed(z, a, m), right = gaussSpeed(z, m, b);
    // The depth limit ends the halving where the estimates cannot agree, as may happen around a
    // cusp.
    if (depth >= 24 || std::fabs(left + right - whole) <= tol) return left + right;
    return arcLength(z, a, m, left, tol / 2, depth + 1) + arcLength(z, m, b, right, tol / 2, depth + 1);
}

// Whether the polygon a -> h -> o turns at h, measured over length len from a.
// A leg h -> o too short to have a direction takes the direction to far.
bool turnsAt(const ArtboardPoint& a, const ArtboardPoint& h, const ArtboardPoint& o, const ArtboardPoint& far,
             double len) {
    const ArtboardPoint& next = h.dist(o) > Bezier::curveTolerance ? o : far;
    // Without a usable next point there is no second direction to compare, which counts as
    // straight.
    if (h.dist(next) <= Bezier::curveTolerance) return false;
    // Lays len along both directions and compares the tips, so the turn is judged as a distance on
    // the page: 0.01 radians over a length of 100 moves the tip by about 1.
    return a.move(len, a.angle(h)).dist(a.move(len, h.angle(next))) > Bezier::curveTolerance;
}

// Roots in (0, 1) of the derivative of one coordinate (a quadratic).
int extremaParameters(double p0, double p1, double p2, double p3, std::array<double, 2>& out) {
    // A third of the derivative, written as a t^2 + b t + c; the factor 3 does not move the roots.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    int n = 0;
    // The ends are left out because bounds starts from them already.
    auto keep = [&](double t) {
        if (t > 0 && t < 1) out[n++] = t;
    };
    const double scale = std::fabs(a) + std::fabs(b) + std::fabs(c);
    if (scale == 0) return 0;
    // With almost no quadratic part, dividing by 2a would blow up, so the linear equation is
    // solved. Coordinates 0, 1, 1, 0 give a = 0, b = -2, c = 1 and the root 0.5.
    if (std::fabs(a) <= 1e-12 * scale) {
        if (std::fabs(b) > 1e-12 * scale) keep(-c / b);
        return n;
    }
    // A negative discriminant means the coordinate runs one way throughout. A double root is kept
    // twice, which still fits the two slots and does no harm to a min or max.
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return 0;
    const double s = std::sqrt(disc);
    keep((-b + s) / (2 * a));
    keep((-b - s) / (2 * a));
    return n;
}

}  // namespace

ArtboardPoint Bezier::pointAt(double t) const {
    t = clamp01(t);
    const double u = 1 - t;
    const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
    return ArtboardPoint(k0 * start.x + k1 * startHandle.x + k2 * endHandle.x + k3 * end.x,
                         k0 * start.y + k1 * startHandle.y + k2 * endHandle.y + k3 * end.y);
}

Angle Bezier::curveTangentAt(double t) const {
    t = clamp01(t);
    const double size = polygonLength(*this);
    if (size == 0) return Angle(std::numeric_limits<double>::quiet_NaN());
    // The ends are handled apart because the derivative is zero there when the handle is
    // retracted. Comparing exactly works, since clamping yields exactly 0 or 1.
    if (t == 0.0 || t == 1.0) {
        // From an end towards the first control point that is clearly away
        // from it; a segment shorter than that still has its own direction.
        const bool atStart = t == 0.0;
        const ArtboardPoint& anchor = atStart ? start : end;
        const ArtboardPoint* toward[3] = {&startHandle, &endHandle, &end};
        if (!atStart) toward[0] = &endHandle, toward[1] = &startHandle, toward[2] = &start;
        const ArtboardPoint* far = nullptr;
        for (const ArtboardPoint* q : toward)
            if (anchor.dist(*q) > tangentRetractTolerance) {
                far = q;
                break;
            }
        if (!far)
            for (const ArtboardPoint* q : toward)
                if (anchor.dist(*q) > 0) {
                    far = q;
                    break;
                }
        if (!far) return Angle(std::numeric_limits<double>::quiet_NaN());
        // Both cases point along the direction of travel, so at the end the angle runs from the
        // far point into the anchor.
        return atStart ? anchor.angle(*far) : far->angle(anchor);
    }
    const XY d = derivative(*this, t);
    if (norm(d) > 1e-12 * (1 + size)) return direction(d);
    // A cusp: the derivative vanishes, the chord through it still has a direction.
    const double h = 1e-4;
    // pointAt clamps its argument, so close to an end the chord simply becomes shorter on that
    // side.
    return pointAt(t - h).angle(pointAt(t + h));
}

// A quarter turn towards smaller y: where the tangent points right, the normal points up the page.
Angle Bezier::normalAt(double t) const { return tangentAt(t) + Angle(std::numbers::pi / 2); }

// The tolerance follows the size of the segment: a polygon of length 300 allows an error of 3e-8.
double Bezier::curveLength() const {
    const double poly = polygonLength(*this);
    return poly == 0 ? 0.0 : arcLength(*this, 0, 1, gaussSpeed(*this, 0, 1), 1e-10 * poly, 0);
}

// Looks for a bend at each handle, seen from its own end. A handle within curveTolerance of its
// end is skipped, as it has no reliable direction.
bool Bezier::handlesTurn() const {
    const double startLen = start.dist(startHandle), endLen = end.dist(endHandle);
    const bool startOut = startLen > curveTolerance, endOut = endLen > curveTolerance;
    if (startOut && turnsAt(start, startHandle, endHandle, end, startLen)) return true;
    return endOut && turnsAt(end, endHandle, startHandle, start, endLen);
}

// Repeated interpolation of the control points. With x at 0, 10, 20, 30 and t = 0.5 the halves get
// 0, 5, 10, 15 and 15, 20, 25, 30. Both share the same mid and keep the original outer ends, so no
// gap can open.
std::pair<Bezier, Bezier> Bezier::split(double t) const {
    t = clamp01(t);
    const ArtboardPoint a = lerp(start, startHandle, t), b = lerp(startHandle, endHandle, t),
                        c = lerp(endHandle, end, t);
    const ArtboardPoint ab = lerp(a, b, t), bc = lerp(b, c, t);
    const ArtboardPoint mid = lerp(ab, bc, t);
    return {Bezier(start, a, ab, mid), Bezier(mid, bc, c, end)};
}

// Boxes the curve, not its handles: y values 0, 1, 1, 0 reach only 0.75. The ends come first, then
// the points where x or y turns back.
ArtboardRect Bezier::bounds() const {
    double l = std::min(start.x, end.x), r = std::max(start.x, end.x);
    double tp = std::min(start.y, end.y), b = std::max(start.y, end.y);
    std::array<double, 2> ts{};
    for (int i = 0, n = extremaParameters(start.x, startHandle.x, endHandle.x, end.x, ts); i < n; ++i) {
        const double x = pointAt(ts[i]).x;
        l = std::min(l, x);
        r = std::max(r, x);
    }
    for (int i = 0, n = extremaParameters(start.y, startHandle.y, endHandle.y, end.y, ts); i < n; ++i) {
        const double y = pointAt(ts[i]).y;
        tp = std::min(tp, y);
        b = std::max(b, y);
    }
    return ArtboardRect::fromEdges(l, tp, r, b);
}

// Samples first because Newton alone could settle on a different, farther approach of the curve.
// On equal distances the smaller t wins.
double Bezier::nearestT(const ArtboardPoint& p) const {
    constexpr int samples = 32;
    double best = 0, bestDist = p.dist(start);
    for (int i = 1; i <= samples; ++i) {
        const double t = double(i) / samples, d = p.dist(pointAt(t));
        if (d < bestDist) best = t, bestDist = d;
    }
    // Newton on (B(t) - p) . B'(t) = 0 from the best sample.
    double t = best;
    for (int i = 0; i < 12; ++i) {
        const XY e = sub(pointAt(t), p), d1 = derivative(*this, t), d2 = secondDerivative(*this, t);
        const double f = e.x * d1.x + e.y * d1.y, df = d1.x * d1.x + d1.y * d1.y + e.x * d2.x + e.y * d2.y;
        // Here the squared distance is not curving upward, so a Newton step could head for a
        // maximum.
        if (df <= 0) break;
        const double next = clamp01(t - f / df);
        if (std::fabs(next - t) < 1e-14) break;
        t = next;
    }
    // Refinement may end farther away than it began; the sample is then the answer.
    return p.dist(pointAt(t)) <= bestDist ? t : best;
}

// The circle with the curve's own curvature at t. For d1 = (3, 0) and d2 = (0, 6), k is 18, so the
// centre lies 1.5 below the point and the radius is 27 / 18 = 1.5. The sign of k picks the side. A
// standstill or a curvature of at most 1e-12 gives no circle.
std::optional<Bezier::CircleFit> Bezier::circleFitAt(double t) const {
    t = clamp01(t);
    const XY d1 = derivative(*this, t), d2 = secondDerivative(*this, t);
    const double speed = norm(d1), k = cross(d1, d2);
    if (speed == 0 || std::fabs(k) <= 1e-12 * speed * speed * speed) return std::nullopt;
    const double f = (speed * speed) / k;
    const ArtboardPoint at = pointAt(t);
    return CircleFit{ArtboardPoint(at.x - f * d1.y, at.y + f * d1.x), speed * speed * speed / std::fabs(k)};
}

// Keeps the ends and the handle directions and solves for the two handle lengths that put the
// curve on p at t. From (0, 0) heading right to (8, 8) with its handle pointing up, p = (7, 1) at
// 0.5 gives both lengths as 8. At t = 0 or 1 the handles have no influence, hence the open range.
std::optional<Bezier> Bezier::fitThrough(const ArtboardPoint& p, double t) const {
    if (!(t > 0 && t < 1)) return std::nullopt;
    auto unit = [](const ArtboardPoint& from, const ArtboardPoint& to, const ArtboardPoint& other) {
        // A retracted handle borrows the direction to the opposite end. If that coincides too, the
        // zero vector makes det zero and the fit is refused.
        XY v = sub(to, from);
        if (norm(v) == 0) v = sub(other, from);
        const double n = norm(v);
        return n == 0 ? XY{0, 0} : XY{v.x / n, v.y / n};
    };
    const XY u = unit(start, startHandle, end), v = unit(end, endHandle, start);
    const double s = 1 - t, c0 = s * s * s, c1 = 3 * s * s * t, c2 = 3 * s * t * t, c3 = t * t * t;
    const XY rhs = {p.x - (c0 + c1) * start.x - (c2 + c3) * end.x, p.y - (c0 + c1) * start.y - (c2 + c3) * end.y};
    const double det = cross(u, v);
    if (std::fabs(det) < 1e-12) return std::nullopt;
    const double a = cross(rhs, v) / (c1 * det), b = cross(u, rhs) / (c2 * det);
    // A negative length would flip a handle to the other side of its end and change the tangent.
    if (a < 0 || b < 0 || !std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
    return Bezier(start, start.offset(a * u.x, a * u.y), end.offset(b * v.x, b * v.y), end);
}

// An affine map of a cubic is the cubic of the mapped control points, so moving the four points
// suffices.
Bezier Bezier::transformed(const TransformMatrix& m) const {
    return Bezier(m.apply(start), m.apply(startHandle), m.apply(endHandle), m.apply(end));
}

}  // namespace kit
