/*
 * Narrows doubles to floats and reads a Value by the type it holds, with a null pointer standing
 * for a missing entry.
 */
#pragma once
// How the host keeps dictionary values, as kit/dictionary.h states
// them.

#include <cfloat>
#include <cmath>

#include "host/document.h"

namespace sim {

inline float toStoredReal(double v) {
    // NaN goes first, since both comparisons below are false for it.
    if (std::isnan(v)) return 0.0f;
    if (v > double(FLT_MAX)) return FLT_MAX;
    if (v < -double(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(v);
}

inline EntryType typeOf(const Value* v) {
    if (!v) return EntryType::Missing;
    // The numbers follow the order of Value's alternatives, so reordering those changes the
    // answers here.
    switch (v->index()) {
        case 0: return EntryType::Real;
        case 1: return EntryType::Integer;
        case 2: return EntryType::Bool;
        case 3: return EntryType::String;
        case 4: return EntryType::Array;
        default: return EntryType::Dictionary;
    }
}

template <class T>
bool readValue(const Value* v, T& out) {
    // No conversion is made: another type held gives false and leaves out as it was.
    const T* p = v ? std::get_if<T>(v) : nullptr;
    if (!p) return false;
    out = *p;
    return true;
}

}  // namespace sim
