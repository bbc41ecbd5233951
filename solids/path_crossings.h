#pragma once
// Where a closed outline crosses itself. An extrusion tells a hidden face
// from a seen one by the side of the outline its inside lies on; past a
// crossing that side changes, as the two lobes of a bow tie run opposite
// ways round.

#include <cstddef>
#include <functional>
#include <vector>

#include "kit/artboard_point.h"
#include "kit/artboard_seg_point.h"

namespace orv {

// Adds an anchor to the closed outline (its last segment runs from the last
// anchor back to the first) wherever it crosses itself, and answers, for
// each segment of the outline so split, whether its inside lies left of its
// direction of travel, judged by `inside` at one point beside it. Empty,
// the outline as it was, when it does not cross itself or the anchors would
// take it past `most` points.
std::vector<bool> splitAtCrossings(std::vector<kit::ArtboardSegPoint>& outline, std::size_t most,
                                   const std::function<bool(const kit::ArtboardPoint&)>& inside);

}  // namespace orv
