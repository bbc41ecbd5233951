#include "host/hit_index.h"

#include <algorithm>
#include <cmath>

#include "host/document.h"
#include "kit/canvas.h"

namespace sim {

namespace {

constexpr double kCell = 64.0;
constexpr std::int64_t kMaxCells = 1024;

// The grid spans the canvas; a coordinate past it (NaN as the low end) falls
// in the edge cell on its side, so the grid's cells, and their count, stay
// few whatever the art or the query holds. Clamping both alike keeps every
// overlap, and the extents sort out the rest.
std::int64_t cell(double v) {
    const double c = v > kit::kCanvasExtent ? kit::kCanvasExtent : v >= -kit::kCanvasExtent ? v : -kit::kCanvasExtent;
    return static_cast<std::int64_t>(std::floor(c / kCell));
}

// More cells than the grid walks: each side measured first, so the product
// cannot overflow.
bool tooWide(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    return w > kMaxCells || h > kMaxCells || w * h > kMaxCells;
}

void eraseOne(std::vector<NodeId>& list, NodeId id) {
    const auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

std::uint64_t HitIndex::key(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(y) & 0xffffffffu);
}

void HitIndex::remove(NodeId id) {
    const auto it = extents_.find(id);
    if (it == extents_.end()) return;
    const Extent e = it->second;
    extents_.erase(it);
    if (e.wide) {
        eraseOne(wide_, id);
        return;
    }
    for (std::int64_t x = e.x0; x <= e.x1; ++x)
        for (std::int64_t y = e.y0; y <= e.y1; ++y) {
            const auto c = cells_.find(key(x, y));
            if (c == cells_.end()) continue;
            eraseOne(c->second, id);
            if (c->second.empty()) cells_.erase(c);
        }
}

void HitIndex::update(NodeId id, const Node* node) {
    remove(id);
    if (!node || node->type != kPath || node->pts.empty()) return;
    double l = node->pts[0].p.x, r = l, t = node->pts[0].p.y, b = t;
    for (const HostSegPoint& s : node->pts)
        for (const HostPoint& q : {s.p, s.in, s.out}) {
            l = std::min(l, q.x), r = std::max(r, q.x);
            t = std::min(t, q.y), b = std::max(b, q.y);
        }
    Extent e{l, t, r, b, cell(l), cell(t), cell(r), cell(b), false};
    e.wide = tooWide(e.x0, e.y0, e.x1, e.y1);
    extents_[id] = e;
    if (e.wide) {
        wide_.push_back(id);
        return;
    }
    for (std::int64_t x = e.x0; x <= e.x1; ++x)
        for (std::int64_t y = e.y0; y <= e.y1; ++y) cells_[key(x, y)].push_back(id);
}

void HitIndex::clear() {
    cells_.clear();
    extents_.clear();
    wide_.clear();
}

void HitIndex::candidates(HostPoint p, double tolerance, std::vector<NodeId>& out) const {
    out.clear();
    const std::int64_t x0 = cell(p.x - tolerance), x1 = cell(p.x + tolerance);
    const std::int64_t y0 = cell(p.y - tolerance), y1 = cell(p.y + tolerance);
    if (tooWide(x0, y0, x1, y1)) {
        for (const auto& [id, e] : extents_) out.push_back(id);
    } else {
        out = wide_;
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
                if (const auto c = cells_.find(key(x, y)); c != cells_.end())
                    out.insert(out.end(), c->second.begin(), c->second.end());
    }
    std::erase_if(out, [&](NodeId id) {
        const Extent& e = extents_.at(id);
        return p.x < e.left - tolerance || p.x > e.right + tolerance || p.y < e.top - tolerance ||
               p.y > e.bottom + tolerance;
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace sim
