#include "solids/path_crossings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "kit/bezier.h"

namespace orv {

namespace {

using kit::ArtboardPoint;
using kit::ArtboardSegPoint;
using kit::Bezier;

// A curved segment is looked at as this many chords: enough to find where
// it crosses, and the anchor lands within a chord's bow of the crossing.
constexpr int kChordsPerCurve = 16;
// A chord over more cells of the grid than this is tested against every
// chord instead of filling the grid.
constexpr std::int64_t kMostCells = 16;
// A crossing this near an end of its segment lies on the segment's anchor.
constexpr double kAtAnchor = 1e-9;

struct Chord {
    std::size_t segment;
    double t0, t1;
    ArtboardPoint a, b;
};

struct Crossing {
    std::size_t segment;
    double t;
    bool operator<(const Crossing& o) const { return segment != o.segment ? segment < o.segment : t < o.t; }
};

double cross(const ArtboardPoint& u, const ArtboardPoint& v) { return u.x * v.y - u.y * v.x; }

// Whether the outline, handles and all, turns one way only and once round:
// then it cannot cross itself (each curve keeps within its handles, which
// lie on the convex outline). Most outlines are so, and are let through
// in one pass with nothing allocated.
bool convex(const std::vector<ArtboardSegPoint>& pts) {
    const std::size_t n = pts.size();
    int turn = 0, rises = 0, lastRise = 0, firstRise = 0;
    ArtboardPoint prev, first;
    bool started = false;
    ArtboardPoint at = pts[0].p;
    const auto edgeTo = [&](const ArtboardPoint& q) {
        const ArtboardPoint d = q - at;
        if (d.x == 0.0 && d.y == 0.0) return true;
        at = q;
        if (started) {
            const double c = cross(prev, d);
            const int s = c > 0.0 ? 1 : c < 0.0 ? -1 : 0;
            if (s != 0 && turn != 0 && s != turn) return false;
            if (s != 0) turn = s;
        } else {
            first = d;
            started = true;
        }
        prev = d;
        // The direction goes once round: its rise changes sign twice at most.
        const int rise = d.y > 0.0 ? 1 : d.y < 0.0 ? -1 : 0;
        if (rise != 0) {
            if (lastRise != 0 && rise != lastRise) ++rises;
            if (firstRise == 0) firstRise = rise;
            lastRise = rise;
        }
        return true;
    };
    for (std::size_t k = 0; k < n; ++k) {
        const ArtboardSegPoint& next = pts[(k + 1) % n];
        if (!edgeTo(pts[k].out) || !edgeTo(next.in) || !edgeTo(next.p)) return false;
    }
    if (!started) return true;
    // The turn from the last edge back into the first.
    const double c = cross(prev, first);
    if ((c > 0.0 && turn < 0) || (c < 0.0 && turn > 0)) return false;
    if (lastRise != 0 && firstRise != 0 && lastRise != firstRise) ++rises;
    return rises <= 2;
}

std::vector<Chord> chordsOf(const std::vector<ArtboardSegPoint>& pts) {
    std::vector<Chord> chords;
    const std::size_t n = pts.size();
    chords.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Bezier b = Bezier::between(pts[k], pts[(k + 1) % n]);
        const int m = b.isStraight() ? 1 : kChordsPerCurve;
        ArtboardPoint from = b.start;
        for (int j = 1; j <= m; ++j) {
            const double t = static_cast<double>(j) / m;
            const ArtboardPoint to = j == m ? b.end : b.pointAt(t);
            if (!(to == from)) chords.push_back({k, static_cast<double>(j - 1) / m, t, from, to});
            from = to;
        }
    }
    return chords;
}

// Calls `visit` with each pair of chords whose boxes may meet, once: chords
// are filed in a grid of about one cell per chord, and a pair is taken in
// the first cell the two share, so an outline costs in proportion to its
// chords.
template <typename Visit>
void forEachNearPair(const std::vector<Chord>& chords, Visit&& visit) {
    if (chords.size() < 2) return;
    double left = chords[0].a.x, right = left, top = chords[0].a.y, bottom = top;
    for (const Chord& c : chords) {
        left = std::min({left, c.a.x, c.b.x});
        right = std::max({right, c.a.x, c.b.x});
        top = std::min({top, c.a.y, c.b.y});
        bottom = std::max({bottom, c.a.y, c.b.y});
    }
    const auto side = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::sqrt(static_cast<double>(chords.size()))));
    const double cellW = (right - left) / static_cast<double>(side), cellH = (bottom - top) / static_cast<double>(side);
    const auto index = [side](double v, double origin, double cell) -> std::int64_t {
        if (!(cell > 0.0)) return 0;
        const double i = std::floor((v - origin) / cell);
        return i <= 0.0 ? 0 : i >= static_cast<double>(side - 1) ? side - 1 : static_cast<std::int64_t>(i);
    };
    struct Span {
        std::int64_t x0, x1, y0, y1;
        bool wide;
    };
    std::vector<Span> spans(chords.size());
    // The cells' chords in one list, each cell's from its start on.
    std::vector<std::uint32_t> starts(static_cast<std::size_t>(side * side) + 1, 0);
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const Chord& c = chords[i];
        Span& s = spans[i];
        s.x0 = index(std::min(c.a.x, c.b.x), left, cellW);
        s.x1 = index(std::max(c.a.x, c.b.x), left, cellW);
        s.y0 = index(std::min(c.a.y, c.b.y), top, cellH);
        s.y1 = index(std::max(c.a.y, c.b.y), top, cellH);
        s.wide = (s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > kMostCells;
        if (s.wide) continue;
        for (std::int64_t y = s.y0; y <= s.y1; ++y)
            for (std::int64_t x = s.x0; x <= s.x1; ++x) ++starts[static_cast<std::size_t>(y * side + x) + 1];
    }
    for (std::size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
    std::vector<std::uint32_t> filed(starts.back());
    std::vector<std::uint32_t> fill(starts.begin(), starts.end() - 1);
    for (std::uint32_t i = 0; i < chords.size(); ++i) {
        const Span& s = spans[i];
        if (s.wide) continue;
        for (std::int64_t y = s.y0; y <= s.y1; ++y)
            for (std::int64_t x = s.x0; x <= s.x1; ++x) filed[fill[static_cast<std::size_t>(y * side + x)]++] = i;
    }
    for (std::int64_t y = 0; y < side; ++y)
        for (std::int64_t x = 0; x < side; ++x) {
            const std::size_t cell = static_cast<std::size_t>(y * side + x);
            for (std::uint32_t a = starts[cell]; a < starts[cell + 1]; ++a)
                for (std::uint32_t b = a + 1; b < starts[cell + 1]; ++b) {
                    const Span& p = spans[filed[a]];
                    const Span& q = spans[filed[b]];
                    if (std::max(p.x0, q.x0) == x && std::max(p.y0, q.y0) == y)
                        visit(std::min(filed[a], filed[b]), std::max(filed[a], filed[b]));
                }
        }
    for (std::uint32_t w = 0; w < chords.size(); ++w) {
        if (!spans[w].wide) continue;
        for (std::uint32_t j = 0; j < chords.size(); ++j)
            if (j != w && (!spans[j].wide || j > w)) visit(std::min(w, j), std::max(w, j));
    }
}

// Where two chords cross, as the part of each travelled: each from its
// start up to but not including its end, so a crossing at a joint of
// chords counts once. None for chords that run parallel.
std::optional<std::pair<double, double>> meeting(const Chord& p, const Chord& q) {
    const ArtboardPoint r = p.b - p.a, s = q.b - q.a, w = q.a - p.a;
    const double d = cross(r, s);
    if (!(std::fabs(d) > 1e-12 * std::hypot(r.x, r.y) * std::hypot(s.x, s.y))) return std::nullopt;
    const double t = cross(w, s) / d, u = cross(w, r) / d;
    if (t < 0.0 || t >= 1.0 || u < 0.0 || u >= 1.0) return std::nullopt;
    return std::pair{t, u};
}

}  // namespace

std::vector<bool> splitAtCrossings(std::vector<ArtboardSegPoint>& outline, std::size_t most,
                                   const std::function<bool(const ArtboardPoint&)>& inside) {
    const std::size_t n = outline.size();
    if (n < 3 || convex(outline)) return {};
    const std::vector<Chord> chords = chordsOf(outline);
    std::vector<Crossing> crossings;
    const std::size_t last = chords.size() - 1;
    forEachNearPair(chords, [&](std::uint32_t i, std::uint32_t j) {
        // Neighbours meet only at the anchor they share.
        if (j == i + 1 || (i == 0 && j == last)) return;
        const Chord& p = chords[i];
        const Chord& q = chords[j];
        if (const auto at = meeting(p, q)) {
            crossings.push_back({p.segment, p.t0 + at->first * (p.t1 - p.t0)});
            crossings.push_back({q.segment, q.t0 + at->second * (q.t1 - q.t0)});
        }
    });
    if (crossings.empty()) return {};
    std::sort(crossings.begin(), crossings.end());

    // Past each crossing the inside changes sides: the parity of the
    // crossings passed so far, for each segment of the split outline.
    std::vector<ArtboardSegPoint> out;
    out.reserve(n + crossings.size());
    std::vector<bool> parity;
    parity.reserve(n + crossings.size());
    bool passed = false;
    std::optional<ArtboardPoint> carriedIn;
    std::size_t c = 0;
    for (std::size_t k = 0; k < n; ++k) {
        ArtboardSegPoint anchor = outline[k];
        if (carriedIn) anchor.in = *std::exchange(carriedIn, std::nullopt);
        Bezier rest = Bezier::between(outline[k], outline[(k + 1) % n]);
        const bool straight = rest.isStraight();
        for (; c < crossings.size() && crossings[c].segment == k && crossings[c].t <= kAtAnchor; ++c) passed = !passed;
        out.push_back(anchor);
        parity.push_back(passed);
        double from = 0.0;
        bool split = false;
        for (; c < crossings.size() && crossings[c].segment == k && crossings[c].t < 1.0 - kAtAnchor; ++c) {
            const double t = crossings[c].t;
            passed = !passed;
            // Two crossings at one place (three strands meeting): one anchor.
            if (t - from <= kAtAnchor) {
                parity.back() = passed;
                continue;
            }
            if (straight) {
                const ArtboardPoint p = rest.start + (rest.end - rest.start) * ((t - from) / (1.0 - from));
                out.emplace_back(p);
                rest = Bezier::line(p, rest.end);
            } else {
                const auto [first, second] = rest.split((t - from) / (1.0 - from));
                out.back().out = first.startHandle;
                out.emplace_back(first.end, first.endHandle, second.startHandle, false);
                rest = second;
                split = true;
            }
            parity.push_back(passed);
            from = t;
        }
        if (split) carriedIn = rest.endHandle;
        for (; c < crossings.size() && crossings[c].segment == k; ++c) passed = !passed;
    }
    if (carriedIn) out.front().in = *carriedIn;
    if (out.size() > most) return {};

    // One point beside the longest segment tells which side its inside is.
    const std::size_t m = out.size();
    std::size_t longest = 0;
    double longestChord = -1.0;
    for (std::size_t k = 0; k < m; ++k) {
        const double d = out[k].p.dist(out[(k + 1) % m].p);
        if (d > longestChord) longestChord = d, longest = k;
    }
    const Bezier b = Bezier::between(out[longest], out[(longest + 1) % m]);
    const double aside = std::min(0.25, longestChord / 8.0);
    const ArtboardPoint middle = b.pointAt(0.5);
    const bool leftThere = inside(middle.move(aside, b.normalAt(0.5)));
    std::vector<bool> insideLeft(m);
    for (std::size_t k = 0; k < m; ++k) insideLeft[k] = (parity[k] != parity[longest]) != leftThere;
    outline.swap(out);
    return insideLeft;
}

}  // namespace orv
