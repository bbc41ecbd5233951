#pragma once
// How a drag in one of the four flat views stands for a move in the
// axonometric view, shared by the Orv tool's drag and its moves.

#include <cstdint>
#include <vector>

#include "kit/art.h"

#include "kit/artboard_point.h"

namespace orv {

// `from` moved as art moves when the drag (dx, dy) is made in the flat view
// of face 1 to 4: twice, along the current view's page directions, scaled by
// its axis factors. Any other face leaves it where it is.
kit::ArtboardPoint movedByReference(const kit::ArtboardPoint& from, std::int32_t face, double dx,
                                          double dy);

// The five common reference points moved from their copies at mouse-down as
// a drag (dx, dy) in the flat view of face 1 to 4 moves each of them in its
// own view; the axonometric point moves as art does. Unset points stay
// unset. Any other face changes nothing.
void moveMarkers(std::int32_t face, double dx, double dy);

// The kit's list of selected art, in its order.
std::vector<kit::Art> selectedArtNow();

// Whether a common point differs from its copy at mouse-down.
bool markersMovedSinceDown();

}  // namespace orv
