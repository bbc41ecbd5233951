#pragma once
// Reals read back from a document's dictionaries. The host keeps an
// infinity, and anything past the float range, as the largest float: read
// back as a number it would throw art far off every page, so such an entry
// reads as missing and what reads it keeps its default.
//
// And reals written only where they change: writing a value the entry
// holds already would still make an undo step that changes nothing.

#include <cfloat>
#include <cmath>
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

// Whether the host holds `stored` for `v` (a value it rounds to single
// precision, within the float range).
inline bool storedAs(double v, double stored) {
    return std::isfinite(v) && std::fabs(v) <= FLT_MAX && static_cast<double>(static_cast<float>(v)) == stored;
}

// Writes v unless the entry holds it already; true when it wrote.
inline bool writeChangedReal(kit::Dictionary& d, const std::string& key, double v) {
    double old = 0.0;
    if (d.getRealEntry(key, old) && storedAs(v, old)) return false;
    d.setRealEntry(key, v);
    return true;
}

inline bool writeChangedInteger(kit::Dictionary& d, const std::string& key, std::int32_t v) {
    std::int32_t old = 0;
    if (d.getIntegerEntry(key, old) && old == v) return false;
    d.setIntegerEntry(key, v);
    return true;
}

}  // namespace qz
