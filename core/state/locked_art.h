#pragma once
// Locked and hidden art is left alone by every command: the host does not
// select it, and a command that takes a container whole asks this first.

#include "kit/art.h"

namespace qz {

// Whether any art inside the container, at any depth, is locked or hidden.
bool holdsLockedOrHidden(const kit::Art& container);

}  // namespace qz
