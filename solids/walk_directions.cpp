#include "solids/walk_directions.h"

#include "core/plugin/plugin.h"

namespace orv {

using kit::Angle;
using kit::ArtboardPoint;

bool isLevel(const Angle& a) { return Plugin::verticalSense(a) == 0; }

bool facesUp(const Angle& a) {
    const int q = a.quadrant();
    return q == 1 || q == 2;
}

double smallestDifference(const Angle& a, const Angle& b) {
    double d = std::fabs(a.degrees() - b.degrees());
    if (!(d < 360.0)) d = std::fmod(d, 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

Angle Heading::angle() const {
    // Taking zero from a value leaves it as it was (-0 too): this is
    // from.angle(to) to the last bit.
    return chord_ ? ArtboardPoint(0.0, 0.0).angle(ArtboardPoint(dx_, dy_)) : angle_;
}

}  // namespace orv
