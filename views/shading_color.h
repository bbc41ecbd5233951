#pragma once
// The colour adjustments of shaded faces.

#include "kit/art_color.h"

namespace qz {

// Factor 1 exactly: the colour as it is. Otherwise its CMYK form scaled by
// f below 1, or by g = 2f - 1 with g - 1 added to black above 1; a factor
// that is not a number gives the CMYK form unscaled. Nothing is clamped.
kit::ArtColor adjustColor(const kit::ArtColor& colour, double factor);
// The colour shaded by an angle a in degrees: d = 90 - |a| (0 past 90),
// factor 0.5 + d / 90 for a above 0, else 0.5 + d / 210; always CMYK.
kit::ArtColor shadeColorForAngle(const kit::ArtColor& colour, double degrees);

}  // namespace qz
