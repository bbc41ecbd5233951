// Geometry of a document's art: transformations, bounds and the path
// operations that change points.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "host/art_geometry.h"
#include "host/document.h"

namespace sim {

namespace {

using kit::internal::SegSelectIn;
using kit::internal::SegSelectOut;
using kit::internal::TransformChildren;
using kit::internal::TransformFillGradients;

// Turns a gradient fill with the art: its origin moves, its direction and
// length follow the matrix's linear part, so a move alone leaves them as
// they were. One of length 0, which spans its path's box, keeps that length
// and still turns its direction.
kit::ArtColor transformedGradient(const kit::ArtColor& c, const HostMatrix& m) {
    const HostPoint o2 = geom::apply(m, {c.gradientOriginX(), c.gradientOriginY()});
    if (m.a == 1.0 && m.b == 0.0 && m.c == 0.0 && m.d == 1.0)
        return kit::ArtColor::gradient(c.gradientStyle(), o2.x, o2.y, c.gradientAngle(), c.gradientLength());
    const double rad = c.gradientAngle() * M_PI / 180.0;
    const double reach = c.gradientLength() > 0.0 ? c.gradientLength() : 1.0;
    // Page angles run counterclockwise with y down.
    const double dx = reach * std::cos(rad), dy = -reach * std::sin(rad);
    const double tx = m.a * dx + m.c * dy, ty = m.b * dx + m.d * dy;
    const double len = std::hypot(tx, ty);
    const double angle = len > 0 ? std::atan2(-ty, tx) * 180.0 / M_PI : c.gradientAngle();
    return kit::ArtColor::gradient(c.gradientStyle(), o2.x, o2.y, angle, c.gradientLength() > 0.0 ? len : 0.0);
}

// Maps every point through m, and finds the path's new bounds on the way:
// the anchors' box, when no handle lies outside it (which needs no extrema
// solved). A point is worked on as one pair of lanes, x and y, so that the
// boxes cost a packed minimum and maximum a point; each lane computes what
// geom::apply does, in the same order. With `keep`, where each point lay is
// also written there, in the same pass: anchors alone while every handle so
// far lay on its anchor, spread to anchors and handles at the first that did
// not; the result says which.
template <bool Keeping>
PointsJournal::Stride transformPoints(PointList& pts, const HostMatrix& m, HostRect& box, bool& boxKnown,
                                      HostPoint* keep) {
    using Pair = double __attribute__((vector_size(16)));
    const Pair col1{m.a, m.b}, col2{m.c, m.d}, shift{m.tx, m.ty};
    const auto apply = [&](HostPoint& q) {
        const Pair r = col1 * q.x + col2 * q.y + shift;
        q = {r[0], r[1]};
        return r;
    };
    const auto lower = [](Pair a, Pair b) { return a < b ? a : b; };
    const auto upper = [](Pair a, Pair b) { return a > b ? a : b; };
    constexpr double inf = std::numeric_limits<double>::infinity();
    Pair anchorLo{inf, inf}, anchorHi{-inf, -inf}, handleLo = anchorLo, handleHi = anchorHi;
    const auto move = [&](HostSegPoint& s) {
        const Pair p = apply(s.p), in = apply(s.in), out = apply(s.out);
        anchorLo = lower(p, anchorLo);
        anchorHi = upper(p, anchorHi);
        handleLo = lower(lower(in, out), handleLo);
        handleHi = upper(upper(in, out), handleHi);
    };
    PointsJournal::Stride stride = PointsJournal::WithHandles;
    if constexpr (Keeping) {
        // To the bit, so that undo gives back the very handles.
        const auto onAnchor = [](const HostPoint& h, const HostPoint& p) { return std::memcmp(&h, &p, sizeof p) == 0; };
        const std::size_t n = pts.size();
        std::size_t i = 0;
        for (; i < n && onAnchor(pts[i].in, pts[i].p) && onAnchor(pts[i].out, pts[i].p); ++i) {
            keep[i] = pts[i].p;
            move(pts[i]);
        }
        if (i == n) {
            stride = PointsJournal::AnchorsOnly;
        } else {
            // From the last back, so no anchor is overwritten before it is read.
            for (std::size_t j = i; j-- > 0;) {
                const HostPoint a = keep[j];
                keep[3 * j] = keep[3 * j + 1] = keep[3 * j + 2] = a;
            }
            for (; i < n; ++i) {
                keep[3 * i] = pts[i].p;
                keep[3 * i + 1] = pts[i].in;
                keep[3 * i + 2] = pts[i].out;
                move(pts[i]);
            }
        }
    } else {
        for (HostSegPoint& s : pts) move(s);
    }
    boxKnown = !pts.empty() && handleLo[0] >= anchorLo[0] && handleLo[1] >= anchorLo[1] &&
               handleHi[0] <= anchorHi[0] && handleHi[1] <= anchorHi[1];
    if (boxKnown) box = {anchorLo[0], anchorLo[1], anchorHi[0], anchorHi[1]};
    return stride;
}

}  // namespace

// --- geometry ---

Node* Document::transformPath(NodeId id, const HostMatrix& m) {
    const std::size_t s = slotOf(id);
    Node& node = slot(id);
    if (!keeping() || journalOn_ || openNodes_.kept(s) || node.pts.empty()) {
        edit(id);
        transformPoints<false>(node.pts, m, node.box, node.boxKnown, nullptr);
        return &node;
    }
    touch(id);
    ++changes_;
    HostPoint* keepAt = openPoints_.kept(s) ? nullptr : openPoints_.keep(s, id, node.pts.size());
    if (keepAt) openPoints_.settle(transformPoints<true>(node.pts, m, node.box, node.boxKnown, keepAt));
    else transformPoints<false>(node.pts, m, node.box, node.boxKnown, nullptr);
    return &node;
}

bool Document::transform(NodeId n, const HostMatrix& m, int flags) {
    if (!find(n)) return false;
    Stack stack(*this, n);
    std::vector<NodeId>& todo = stack.items;
    while (!todo.empty()) {
        const NodeId id = todo.back();
        todo.pop_back();
        const Node* node = find(id);
        if (!node) continue;
        if (node->type == kPath) {
            const bool turnsGradient = (flags & TransformFillGradients) && node->style().fill.color.isGradient();
            // The fill changes with the points: undo needs the whole path
            // kept, not its points alone.
            if (turnsGradient) edit(id);
            Node* p = transformPath(id, m);
            if (turnsGradient) {
                kit::PathStyle s = p->style();
                s.fill.color = transformedGradient(s.fill.color, m);
                p->setStyle(shareStyle(s));
            }
            continue;
        }
        if (!(flags & TransformChildren)) continue;
        if (node->type == kPluginGroup) {
            todo.push_back(node->result);
            todo.push_back(node->edit);
            continue;
        }
        for (NodeId c = node->last; c; c = find(c)->prev) todo.push_back(c);
    }
    return true;
}

bool Document::bounds(NodeId n, bool visible, HostRect& out) const {
    bool found = false;
    Stack stack(*this, n);
    std::vector<NodeId>& todo = stack.items;
    while (!todo.empty()) {
        const Node* node = find(todo.back());
        todo.pop_back();
        if (!node || (visible && node->hidden)) continue;
        if (node->type == kPath) {
            if (!node->boxKnown && !(node->boxKnown = geom::pathBounds(node->pts, node->closed, node->box))) continue;
            out = found ? geom::unite(out, node->box) : node->box;
            found = true;
        } else if (node->type == kPluginGroup) {
            todo.push_back(node->result);
        } else {
            for (NodeId c = node->first; c; c = find(c)->next) todo.push_back(c);
        }
    }
    return found;
}

bool Document::pointsToFill(NodeId n, int index, std::size_t count, HostSegPoint*& room) {
    const Node* node = find(n);
    if (!node || node->type != kPath) return false;
    const auto have = static_cast<long long>(node->pts.size());
    if (index < 0 || index > have || count > static_cast<std::size_t>(kMaxPoints) ||
        static_cast<long long>(index) + static_cast<long long>(count) > kMaxPoints)
        return false;
    Node* p = edit(n);
    const std::size_t end = static_cast<std::size_t>(index) + count;
    if (end > p->pts.size()) {
        p->pts.growUnset(end);
        p->sel.resize(end, 0);
    }
    room = p->pts.data() + index;
    return true;
}

bool Document::setPoints(NodeId n, int index, const std::vector<HostSegPoint>& pts) {
    HostSegPoint* room = nullptr;
    if (!pointsToFill(n, index, pts.size(), room)) return false;
    std::copy(pts.begin(), pts.end(), room);
    return true;
}

bool Document::setPointCount(NodeId n, int count) {
    const Node* node = find(n);
    if (!node || node->type != kPath || count < 0 || count > kMaxPoints) return false;
    Node* p = edit(n);
    HostSegPoint fill;
    if (!p->pts.empty()) fill = p->pts.back();
    fill.in = fill.out = fill.p;
    const auto size = static_cast<std::size_t>(count);
    if (size < p->pts.size() && std::any_of(p->sel.begin() + count, p->sel.end(), [](auto s) { return s != 0; }))
        noteSelection();
    p->pts.resize(size, fill);
    p->sel.resize(size, 0);
    p->recountSelection();
    return true;
}

bool Document::reversePath(NodeId n) {
    const Node* node = find(n);
    if (!node || node->type != kPath) return false;
    Node* p = edit(n);
    std::reverse(p->pts.begin(), p->pts.end());
    std::reverse(p->sel.begin(), p->sel.end());
    for (auto& s : p->pts) std::swap(s.in, s.out);
    for (auto& s : p->sel)
        if (s == SegSelectIn || s == SegSelectOut) s = s == SegSelectIn ? SegSelectOut : SegSelectIn;
    return true;
}

bool Document::rotatePathStart(NodeId n, int k) {
    const Node* node = find(n);
    // An open path has no cycle to turn: its start cannot move without
    // changing its shape.
    if (!node || node->type != kPath || !node->closed || k < 0 ||
        (k > 0 && k >= static_cast<int>(node->pts.size())))
        return false;
    if (k == 0) return true;
    Node* p = edit(n);
    std::rotate(p->pts.begin(), p->pts.begin() + k, p->pts.end());
    std::rotate(p->sel.begin(), p->sel.begin() + k, p->sel.end());
    return true;
}

bool Document::splitBezier(NodeId n, int index, double t) {
    const Node* node = find(n);
    if (!node || node->type != kPath || !(t >= 0.0 && t <= 1.0)) return false;
    const int count = geom::bezierCount(node->pts, node->closed);
    if (index < 0 || index >= count || node->pts.size() >= static_cast<std::size_t>(kMaxPoints)) return false;
    geom::Cubic left, right;
    geom::split(geom::bezierAt(node->pts, node->closed, index), t, left, right);
    Node* p = edit(n);
    const auto i = static_cast<std::size_t>(index);
    const std::size_t next = (i + 1) % p->pts.size();
    p->pts[i].out = left.p1;
    p->pts[next].in = right.p2;
    HostSegPoint mid;
    mid.p = left.p3;
    mid.in = left.p2;
    mid.out = right.p1;
    p->pts.insert(p->pts.begin() + static_cast<long>(i + 1), mid);
    p->sel.insert(p->sel.begin() + static_cast<long>(i + 1), 0);
    return true;
}

}  // namespace sim
