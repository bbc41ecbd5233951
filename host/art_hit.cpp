// Hit tests of a document. Host choices: over all candidate art, anchors
// (10) win over handles (20 in, 30 out; only the handles of selected points
// show, so only those are hit), which win over segments (40, at the nearest
// point of the curve), which win over the inside of a filled path (50,
// even-odd; a compound path's members count together and the compound path
// is reported). Within a kind the frontmost art wins, and within one path
// the nearest point. Hidden and locked art is skipped. Plug-in groups are hit
// through their result art and report the path that was hit.
#include <algorithm>
#include <limits>

#include "host/art_geometry.h"
#include "host/document.h"

namespace sim {

namespace {

// Paths that can be hit under `root`, frontmost first.
void hittablePaths(const Document& doc, NodeId root, std::vector<NodeId>& out) {
    // Above the root once; below it, each node on the way down.
    if (doc.effectivelyHidden(root) || doc.effectivelyLocked(root)) return;
    std::vector<NodeId> stack{root};
    while (!stack.empty()) {
        const NodeId n = stack.back();
        stack.pop_back();
        const Node* node = doc.find(n);
        if (!node || node->hidden || node->locked) continue;
        if (node->type == kPath) {
            out.push_back(n);
            continue;
        }
        if (node->type == kPluginGroup) {
            stack.push_back(node->result);
            continue;
        }
        for (NodeId c = node->last; c; c = doc.find(c)->prev) stack.push_back(c);
    }
}

bool hitIn(const Document& doc, const std::vector<NodeId>& paths, HostPoint p, double tol, HostHit& out) {
    // Anchors.
    for (NodeId n : paths) {
        const Node* node = doc.find(n);
        int best = -1;
        double bestD = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < node->pts.size(); ++i) {
            const double d = geom::distance(node->pts[i].p, p);
            if (d <= tol && d < bestD) best = static_cast<int>(i), bestD = d;
        }
        if (best >= 0) {
            out = {true, node->pts[static_cast<std::size_t>(best)].p, doc.ref(n), 10, best, 0.0};
            return true;
        }
    }
    // Handles of selected points.
    for (NodeId n : paths) {
        const Node* node = doc.find(n);
        for (std::size_t i = 0; i < node->pts.size(); ++i) {
            if (node->sel[i] == 0) continue;
            const HostSegPoint& s = node->pts[i];
            if (!(s.in == s.p) && geom::distance(s.in, p) <= tol) {
                out = {true, s.in, doc.ref(n), 20, static_cast<int>(i), 0.0};
                return true;
            }
            if (!(s.out == s.p) && geom::distance(s.out, p) <= tol) {
                out = {true, s.out, doc.ref(n), 30, static_cast<int>(i), 0.0};
                return true;
            }
        }
    }
    // Segments.
    for (NodeId n : paths) {
        const Node* node = doc.find(n);
        const int count = geom::bezierCount(node->pts, node->closed);
        int best = -1;
        double bestD = std::numeric_limits<double>::infinity(), bestT = 0.0;
        for (int i = 0; i < count; ++i) {
            const geom::Cubic c = geom::bezierAt(node->pts, node->closed, i);
            const geom::HostRect b = geom::bounds(c);
            if (p.x < b.left - tol || p.x > b.right + tol || p.y < b.top - tol || p.y > b.bottom + tol) continue;
            double d = 0.0;
            const double t = geom::nearestT(c, p, d);
            if (d <= tol && d < bestD) best = i, bestD = d, bestT = t;
        }
        if (best >= 0) {
            out = {true, geom::pointAt(geom::bezierAt(node->pts, node->closed, best), bestT), doc.ref(n), 40, best,
                   bestT};
            return true;
        }
    }
    // Fills.
    for (NodeId n : paths) {
        const Node* node = doc.find(n);
        const Node* parent = doc.find(node->parent);
        if (parent && parent->type == kCompound) {
            const Node* first = doc.find(parent->first);
            if (!first || !first->style().fillOn) continue;
            int crossings = 0;
            for (NodeId c = parent->first; c; c = doc.find(c)->next) crossings += geom::crossings(doc.find(c)->pts, p);
            if (crossings % 2 == 1) {
                out = {true, p, doc.ref(parent->id), 50, -1, 0.0};
                return true;
            }
            continue;
        }
        if (node->style().fillOn && geom::pathContains(node->pts, p)) {
            out = {true, p, doc.ref(n), 50, -1, 0.0};
            return true;
        }
    }
    return false;
}

}  // namespace

void Document::refreshHitIndex() const {
    if (hitAllStale_) {
        hitIndex_.clear();
        for (NodeId i = 1; i < nodes_.size(); ++i)
            if (const Node& node = slot(i); node.id) hitIndex_.update(node.id, &node);
    } else {
        for (NodeId n : hitStale_) hitIndex_.update(n, find(n));
    }
    hitStale_.clear();
    hitAllStale_ = false;
    lastTouched_ = kNoneTouched;
    hitMatchesMark_ = journalOn_ && changes_ == changesAtMark_;
}

// A path a hit test may find: in a layer, not in hidden or locked art, not
// in a plug-in group's edit art.
bool Document::hittable(NodeId n) const {
    const Node* cur = find(n);
    for (; cur; cur = find(cur->parent)) {
        if (cur->hidden || cur->locked || cur->role == Role::EditArt) return false;
        if (cur->role == Role::LayerRoot) return true;
    }
    return false;
}

// Whether a comes before b in the walk order, front to back.
bool Document::inFrontOf(NodeId a, NodeId b) const {
    std::vector<NodeId> ca, cb;
    for (NodeId n = a; n; n = find(n)->parent) ca.push_back(n);
    for (NodeId n = b; n; n = find(n)->parent) cb.push_back(n);
    if (ca.back() != cb.back()) {
        for (NodeId root : layers_)
            if (root == ca.back() || root == cb.back()) return root == ca.back();
        return a < b;
    }
    // Below the last shared ancestor, a and b lie in one sibling list: look
    // from each towards the other at once, so the cost is their distance.
    auto ia = ca.rbegin(), ib = cb.rbegin();
    while (ia + 1 != ca.rend() && ib + 1 != cb.rend() && *(ia + 1) == *(ib + 1)) ++ia, ++ib;
    if (ia + 1 == ca.rend() || ib + 1 == cb.rend()) return ia + 1 == ca.rend();
    const NodeId x = *(ia + 1), y = *(ib + 1);
    for (NodeId fx = x, fy = y; fx || fy;) {
        if (fx && (fx = find(fx)->next) == y) return true;
        if (fy && (fy = find(fy)->next) == x) return false;
    }
    return x < y;
}

HostHit Document::hitTest(HostPoint p, double tolerance) const {
    refreshHitIndex();
    std::vector<NodeId> paths;
    hitIndex_.candidates(p, tolerance, paths);
    std::erase_if(paths, [&](NodeId n) { return !hittable(n); });
    std::sort(paths.begin(), paths.end(), [&](NodeId a, NodeId b) { return inFrontOf(a, b); });
    HostHit hit;
    if (!hitIn(*this, paths, p, tolerance, hit)) {
        hit = HostHit{};
        hit.point = p;
    }
    return hit;
}

bool Document::hitTestArt(NodeId n, HostPoint p, double tolerance, HostHit& out) const {
    out = HostHit{};
    out.point = p;
    if (!live(n)) return false;
    std::vector<NodeId> paths;
    hittablePaths(*this, n, paths);
    if (!hitIn(*this, paths, p, tolerance, out)) {
        out = HostHit{};
        out.point = p;
    }
    return true;
}

std::vector<NodeId> Document::artAtPoint(HostPoint p, double tolerance) const {
    std::vector<NodeId> paths;
    for (NodeId root : layers_) hittablePaths(*this, root, paths);
    std::vector<NodeId> out;
    for (NodeId n : paths) {
        HostHit hit;
        if (hitIn(*this, {n}, p, tolerance, hit) && (out.empty() || out.back() != hit.art.node))
            out.push_back(hit.art.node);
    }
    return out;
}

}  // namespace sim
