#pragma once
// What the Projection panel's four view fields show of a view.

#include <string>

#include "core/state/number_helpers.h"
#include "core/state/projection_view.h"

namespace orv {

inline std::string tiltFieldText(const qzProjectionView& v) { return qz::formatDegrees(5, v.C); }
inline std::string turnFieldText(const qzProjectionView& v, bool reversed) {
    return qz::formatDegrees(5, reversed ? 90.0 - v.S0 : v.S0);
}
inline std::string axisFieldText(double angle) { return qz::formatDegrees(4, angle); }

}  // namespace orv
