#include <cmath>
#include <numbers>

#include "kit/internal/basic_point.h"

namespace kit::internal {

Angle angleBetween(XY from, XY to) {
    double r = -std::atan2(to.y - from.y, to.x - from.x);
    // Keep one name for the leftward direction, and no negative zero.
    if (r >= std::numbers::pi) r -= 2 * std::numbers::pi;
    return Angle(r == 0.0 ? 0.0 : r);
}

double distanceBetween(XY from, XY to) {
    // Art coordinates lie far from where x * x overflows or underflows, and
    // the square root costs a fraction of hypot.
    const double dx = to.x - from.x, dy = to.y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

XY movedAlong(XY from, double distance, const Angle& angle) {
    return {from.x + distance * angle.cos(), from.y - distance * angle.sin()};
}

XY rotatedAbout(XY p, const Angle& angle, XY centre) {
    const double c = angle.cos(), s = angle.sin();
    const double x = p.x - centre.x, y = p.y - centre.y;
    return {x * c + y * s + centre.x, -x * s + y * c + centre.y};
}

}  // namespace kit::internal
