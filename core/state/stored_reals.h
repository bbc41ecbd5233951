#pragma once
// Reals read back from a document's dictionaries. The host keeps an
// infinity, and anything past the float range, as the largest float: read
// back as a number it would throw art far off every page, so such an entry
// reads as missing and what reads it keeps its default.

#include <cfloat>
#include <cstdint>
#include <string>

#include "kit/dictionary.h"

namespace qz {

// False for a real the host held at the float range's end.
constexpr bool heldAsNumber(double stored) { return stored < FLT_MAX && stored > -FLT_MAX; }

inline bool readStoredReal(const kit::Dictionary& d, const std::string& key, double& out) {
    double v = 0.0;
    if (!d.getRealEntry(key, v) || !heldAsNumber(v)) return false;
    out = v;
    return true;
}

inline bool readStoredReal(const kit::Array& a, std::int32_t i, double& out) {
    double v = 0.0;
    if (!a.getRealEntry(i, v) || !heldAsNumber(v)) return false;
    out = v;
    return true;
}

}  // namespace qz
