/*
 * Shades a colour by scaling its CMYK inks with a factor, which an angle can supply.
 */
#include "views/shading_color.h"

#include <cmath>

namespace qz {

using kit::ArtColor;

ArtColor adjustColor(const ArtColor& colour, double factor) {
    if (factor == 1.0) return colour;
    const auto c = colour.channels(ArtColor::ModelCMYK);
    if (factor < 1.0) return ArtColor::cmyk(c[0] * factor, c[1] * factor, c[2] * factor, c[3] * factor);
    if (factor > 1.0) {
        const double g = 2.0 * factor - 1.0;
        return ArtColor::cmyk(c[0] * g, c[1] * g, c[2] * g, c[3] * g + (g - 1.0));
    }
    return ArtColor::cmyk(c[0], c[1], c[2], c[3]);
}

ArtColor shadeColorForAngle(const ArtColor& colour, double degrees) {
    const double magnitude = std::fabs(degrees);
    const double d = magnitude > 90.0 ? 0.0 : 90.0 - magnitude;
    // 45 degrees gives 1, -45 about 0.71 and 0 about 0.93, so only angles between 0 and 45 add
    // ink.
    const double factor = degrees > 0.0 ? 0.5 + d / 90.0 : 0.5 + d / 210.0;
    const auto c = colour.channels(ArtColor::ModelCMYK);
    // Converted first, because adjustColor hands back its input in its own colour model at factor
    // 1.
    const ArtColor converted = ArtColor::cmyk(c[0], c[1], c[2], c[3]);
    return adjustColor(converted, factor);
}

}  // namespace qz
