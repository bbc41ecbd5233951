#include "core/plugin/plugin.h"
#include "views/plane_geometry.h"
#include "views/shading_color.h"

namespace orv {

int Plugin::verticalSense(const hdi::core::Angle& a) {
    return qz::classifyAxisAngle(a, qz::AxisAngleMode::VerticalSense);
}

hdi::core::ArtColor Plugin::adjustColor(const hdi::core::ArtColor& colour, double factor) {
    return qz::adjustColor(colour, factor);
}

}  // namespace orv
