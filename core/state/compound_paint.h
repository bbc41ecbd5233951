#pragma once
// How the host paints a compound path: as one shape, from the paths it
// holds directly, in the paint of the first of them. Art in a group inside
// it is held but not drawn.

#include <vector>

#include "kit/art.h"
#include "kit/path_style.h"

namespace qz {

// The member paths a compound path draws, in order: its own paths that
// have anchors.
std::vector<kit::Art> drawnMembers(const kit::Art& compound);

// The paint the art is seen in: a compound path, and each of its member
// paths, in that of its first drawn member; a path in its own.
kit::PathStyle seenStyle(const kit::Art& art);

}  // namespace qz
