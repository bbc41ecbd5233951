#pragma once
// The maker's shared menu groups: every plug-in of the maker puts its item
// into one group of a title, made by whichever of them starts first.

#include <cstdint>
#include <string>

#include "kit/menu_group.h"

namespace qz {

// The first of the host's groups (in index order) titled `title`; when there
// is none, a new one under the built-in group `builtInGroup`.
kit::MenuGroup findOrMakeMakerGroup(std::int32_t builtInGroup, const std::string& title);

}  // namespace qz
