#pragma once
// Locked and hidden art is left alone by every command: the host does not
// select it, and a command that takes a container whole asks this first.

#include "kit/art.h"

namespace qz {

// Whether any art inside the container, at any depth, is locked or hidden.
bool holdsLockedOrHidden(const kit::Art& container);

// Whether a command may change the art (its points or its style): it is
// there, neither it nor a container up to its layer is locked or hidden,
// and it is not a plug-in group's result art, which its owner rebuilds from
// its source art and would lose the change.
bool mayChangeArt(const kit::Art& art);

}  // namespace qz
