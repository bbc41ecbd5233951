#include "host/art_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sim::geom {

namespace {

HostPoint lerp(HostPoint a, HostPoint b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

void grow(HostRect& r, HostPoint p) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
}

// Roots in (0, 1) of the derivative of one coordinate of a cubic.
int extremaRoots(double a0, double a1, double a2, double a3, std::array<double, 2>& out) {
    const double a = -a0 + 3 * a1 - 3 * a2 + a3;
    const double b = 2 * (a0 - 2 * a1 + a2);
    const double c = a1 - a0;
    int n = 0;
    auto keep = [&](double t) {
        if (t > 0.0 && t < 1.0) out[static_cast<std::size_t>(n++)] = t;
    };
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12) keep(-c / b);
        return n;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return n;
    const double s = std::sqrt(disc);
    keep((-b + s) / (2 * a));
    keep((-b - s) / (2 * a));
    return n;
}

// Distance of p from the line through a and b (or from a when they meet).
double lineDistance(HostPoint a, HostPoint b, HostPoint p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0.0) return distance(a, p);
    return std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
}

// Flattening step count for crossing tests.
constexpr int kFlatSteps = 64;

}  // namespace

double distance(HostPoint a, HostPoint b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

HostPoint pointAt(const Cubic& c, double t) {
    const double u = 1.0 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return {b0 * c.p0.x + b1 * c.p1.x + b2 * c.p2.x + b3 * c.p3.x,
            b0 * c.p0.y + b1 * c.p1.y + b2 * c.p2.y + b3 * c.p3.y};
}

void split(const Cubic& c, double t, Cubic& left, Cubic& right) {
    const HostPoint a = lerp(c.p0, c.p1, t), b = lerp(c.p1, c.p2, t), d = lerp(c.p2, c.p3, t);
    const HostPoint ab = lerp(a, b, t), bd = lerp(b, d, t);
    const HostPoint m = lerp(ab, bd, t);
    left = {c.p0, a, ab, m};
    right = {m, bd, d, c.p3};
}

HostRect bounds(const Cubic& c) {
    HostRect r{c.p0.x, c.p0.y, c.p0.x, c.p0.y};
    grow(r, c.p3);
    std::array<double, 2> ts{};
    int n = extremaRoots(c.p0.x, c.p1.x, c.p2.x, c.p3.x, ts);
    for (int i = 0; i < n; ++i) grow(r, pointAt(c, ts[static_cast<std::size_t>(i)]));
    n = extremaRoots(c.p0.y, c.p1.y, c.p2.y, c.p3.y, ts);
    for (int i = 0; i < n; ++i) grow(r, pointAt(c, ts[static_cast<std::size_t>(i)]));
    return r;
}

double length(const Cubic& c) {
    // A straight segment measures its chord exactly (the sum below comes a
    // few ulps short, and a 2-point line must not read as shorter).
    if (c.p1 == c.p0 && c.p2 == c.p3) return distance(c.p0, c.p3);
    // Gauss-Legendre over sixteen pieces: well below a micro-point for any
    // curve a drawing holds.
    static constexpr std::array<double, 5> x{0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                             0.9061798459386640};
    static constexpr std::array<double, 5> w{0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                             0.2369268850561891, 0.2369268850561891};
    auto speed = [&](double t) {
        const double u = 1.0 - t;
        const double dx = 3 * u * u * (c.p1.x - c.p0.x) + 6 * u * t * (c.p2.x - c.p1.x) + 3 * t * t * (c.p3.x - c.p2.x);
        const double dy = 3 * u * u * (c.p1.y - c.p0.y) + 6 * u * t * (c.p2.y - c.p1.y) + 3 * t * t * (c.p3.y - c.p2.y);
        return std::hypot(dx, dy);
    };
    constexpr int pieces = 16;
    double sum = 0.0;
    for (int k = 0; k < pieces; ++k) {
        const double a = double(k) / pieces, b = double(k + 1) / pieces;
        const double h = (b - a) / 2, mid = (a + b) / 2;
        for (std::size_t i = 0; i < x.size(); ++i) sum += h * w[i] * speed(mid + h * x[i]);
    }
    return sum;
}

double nearestT(const Cubic& c, HostPoint p, double& dist) {
    constexpr int samples = 64;
    double bestT = 0.0, best = distance(c.p0, p);
    for (int i = 1; i <= samples; ++i) {
        const double t = double(i) / samples;
        const double d = distance(pointAt(c, t), p);
        if (d < best) best = d, bestT = t;
    }
    // Narrow down around the best sample.
    double lo = std::max(0.0, bestT - 1.0 / samples), hi = std::min(1.0, bestT + 1.0 / samples);
    for (int i = 0; i < 60; ++i) {
        const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (distance(pointAt(c, m1), p) < distance(pointAt(c, m2), p))
            hi = m2;
        else
            lo = m1;
    }
    const double t = (lo + hi) / 2;
    const double d = distance(pointAt(c, t), p);
    if (d < best) best = d, bestT = t;
    dist = best;
    return bestT;
}

bool curved(const Cubic& c) {
    constexpr double tol = 0.01;
    return lineDistance(c.p0, c.p3, c.p1) > tol || lineDistance(c.p0, c.p3, c.p2) > tol;
}

int bezierCount(std::span<const HostSegPoint> pts, bool closed) {
    const int n = static_cast<int>(pts.size());
    if (n == 0) return 0;
    return closed ? n : n - 1;
}

bool pathBounds(std::span<const HostSegPoint> pts, bool closed, HostRect& out) {
    if (pts.empty()) return false;
    // A path's points are often cold here (regenerating objects reads each
    // source once): asking for all their lines at once overlaps the waits.
    const auto* bytes = reinterpret_cast<const char*>(pts.data());
    for (std::size_t at = 0; at < pts.size_bytes(); at += 64) __builtin_prefetch(bytes + at);
    // Every anchor lies on the path. A curve stays within the hull of its
    // control points, so only a handle outside the anchors' box can push the
    // bounds out, and only then are its extrema worth solving for. One pass
    // takes the box of the anchors and the box of the handles.
    HostRect r{pts[0].p.x, pts[0].p.y, pts[0].p.x, pts[0].p.y};
    HostRect h{pts[0].in.x, pts[0].in.y, pts[0].in.x, pts[0].in.y};
    for (const HostSegPoint& s : pts) {
        grow(r, s.p);
        grow(h, s.in);
        grow(h, s.out);
    }
    if (h.left >= r.left && h.right <= r.right && h.top >= r.top && h.bottom <= r.bottom) {
        out = r;
        return true;
    }
    const auto inside = [&r](HostPoint p) {
        return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    };
    const int n = bezierCount(pts, closed);
    for (int i = 0; i < n; ++i) {
        const Cubic c = bezierAt(pts, closed, i);
        if (inside(c.p1) && inside(c.p2)) continue;
        r = unite(r, bounds(c));
    }
    out = r;
    return true;
}

double pathLength(std::span<const HostSegPoint> pts, bool closed) {
    double sum = 0.0;
    const int n = bezierCount(pts, closed);
    for (int i = 0; i < n; ++i) sum += length(bezierAt(pts, closed, i));
    return sum;
}

int crossings(std::span<const HostSegPoint> pts, HostPoint p) {
    const int n = static_cast<int>(pts.size());
    if (n < 2) return 0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const Cubic c = bezierAt(pts, true, i);
        const bool straight = c.p1 == c.p0 && c.p2 == c.p3;
        const int steps = straight ? 1 : kFlatSteps;
        HostPoint a = c.p0;
        for (int k = 1; k <= steps; ++k) {
            const HostPoint b = k == steps ? c.p3 : pointAt(c, double(k) / steps);
            if ((a.y > p.y) != (b.y > p.y)) {
                const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (x > p.x) ++count;
            }
            a = b;
        }
    }
    return count;
}

bool pathContains(std::span<const HostSegPoint> pts, HostPoint p) {
    if (pts.empty()) return false;
    // The curve lies within its control points' box: a point outside that box
    // is outside the path, with no extrema to solve. Once points lie on every
    // side of it, only the crossings can tell.
    bool left = false, right = false, above = false, below = false;
    for (const HostSegPoint& s : pts) {
        for (const HostPoint& q : {s.p, s.in, s.out}) {
            left |= q.x <= p.x;
            right |= q.x >= p.x;
            above |= q.y <= p.y;
            below |= q.y >= p.y;
        }
        if (left && right && above && below) return crossings(pts, p) % 2 == 1;
    }
    return false;
}

bool isCircle(std::span<const HostSegPoint> pts, bool closed) {
    if (!closed || pts.size() != 4) return false;
    HostPoint centres[4];
    for (int i = 0; i < 4; ++i) {
        const Cubic c = bezierAt(pts, true, i);
        if (!curved(c)) return false;
        // Centre of the circle through the start, the middle and the end.
        const HostPoint a = c.p0, b = pointAt(c, 0.5), e = c.p3;
        const double d = 2 * (a.x * (b.y - e.y) + b.x * (e.y - a.y) + e.x * (a.y - b.y));
        if (std::abs(d) < 1e-12) return false;
        const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, e2 = e.x * e.x + e.y * e.y;
        centres[i] = {(a2 * (b.y - e.y) + b2 * (e.y - a.y) + e2 * (a.y - b.y)) / d,
                      (a2 * (e.x - b.x) + b2 * (a.x - e.x) + e2 * (b.x - a.x)) / d};
    }
    for (int i = 1; i < 4; ++i)
        if (std::abs(centres[i].x - centres[0].x) > 1.0 || std::abs(centres[i].y - centres[0].y) > 1.0) return false;
    return true;
}

HostRect unite(const HostRect& a, const HostRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace sim::geom
