#include "core/plugin/plugin.h"
#include "views/plane_geometry.h"
#include "views/shading_color.h"

namespace orv {

int Plugin::verticalSense(const kit::Angle& a) {
    return qz::classifyAxisAngle(a, qz::AxisAngleMode::VerticalSense);
}

kit::ArtColor Plugin::adjustColor(const kit::ArtColor& colour, double factor) {
    return qz::adjustColor(colour, factor);
}

}  // namespace orv
