#pragma once
// The toolbox anchor: the integer "baseT" of the host's application
// preferences under "Qz", the number of the tool whose group the maker's
// plug-ins join. The first of them to start stores its first tool's number;
// the post-start-up callback sets it back to 0.

#include <cstdint>

namespace qz {

// The stored value; -2 (a new tool group) when it is missing or 0.
std::int32_t getBaseTPref();
void setBaseTPref(std::int32_t value);
// Stores 0.
void clearBaseTPref();

}  // namespace qz
