#pragma once
// Which parts of a compound path lie inside which: a part lies inside every
// other path part that contains its first anchor.

#include <cstdint>
#include <vector>

#include "kit/art.h"

namespace orv {

// For each part, how many parts contain it (its nesting depth) and the
// innermost of them, the one itself most deeply nested (the first such in
// part order; -1 when none).
struct Nesting {
    std::vector<int> depth;
    std::vector<std::int64_t> enclosing;
};

// Each part is tested only against the parts whose bounds hold its first
// anchor, found through a grid of the bounds, so a compound path of many
// small parts costs in proportion to its parts.
Nesting nestParts(const std::vector<kit::Art>& parts);

}  // namespace orv
