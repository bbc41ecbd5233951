#pragma once
// sim::HitIndex: a grid of the hit-testable paths' extents (anchors and
// handles together, which hold every Bézier), so a hit test looks at the
// paths near the point, not at the whole document. The document tells it of
// every node that changed (Document::touch) and it brings those, and only
// those, up to date before the next query, so it stays right through
// take-backs as through any other change.
//
// Host choices: cells of 64 points over the canvas (kit/canvas.h), whose
// edge cells take whatever lies past it; a path over more than 1024 cells,
// and a query over more than 1024 cells, go past the grid (the path is
// checked by every query; the query looks at every indexed path).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kit/internal/document_host.h"

namespace sim {

using kit::internal::HostPoint;
using kit::internal::NodeId;

struct Node;

class HitIndex {
public:
    // `node` null, or no path with points: the node leaves the index.
    void update(NodeId id, const Node* node);
    void clear();
    // Paths whose extent grown by `tolerance` holds p, in no order and
    // without repeats.
    void candidates(HostPoint p, double tolerance, std::vector<NodeId>& out) const;

private:
    struct Extent {
        double left, top, right, bottom;
        std::int64_t x0, y0, x1, y1;  // cells, inclusive
        bool wide;                    // past the grid
    };
    static std::uint64_t key(std::int64_t x, std::int64_t y);
    void remove(NodeId id);

    std::unordered_map<std::uint64_t, std::vector<NodeId>> cells_;
    std::unordered_map<NodeId, Extent> extents_;
    std::vector<NodeId> wide_;
};

}  // namespace sim
