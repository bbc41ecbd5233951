#pragma once
// Plane geometry on values: points, segment points and directions. No art
// and no state.

#include "kit/angle.h"
#include "kit/artboard_point.h"
#include "kit/artboard_seg_point.h"

namespace qz {

// What classifyAxisAngle tells of a direction.
enum class AxisAngleMode : int {
    // 3 near 0, 7 near 180, 5 near 90, 9 near 270 (near: strictly within
    // 0.01 degree, tested in that order), else 4, 6, 8, 10 by quadrant of
    // [0, 360), and 0 for an angle that is not a number.
    Direction = 0,
    // The sign of the page-y component: -1 up, 0 horizontal, 1 down; 2 for
    // no direction.
    VerticalSense = 1,
    // The sign of the x component; 2 for no direction.
    HorizontalSense = 2,
};

// What smoothSegPoint does to a point smooth enough to act on.
enum class SmoothMode : int {
    None = 0,
    InAlongOut = 1,   // the in handle lined up with the out handle's direction
    AlongChord = 2,   // both handles along the chord between them
    OutAlongIn = 3,   // the out handle lined up with the in handle's direction
    Retract = 4,      // both handles onto the anchor, a corner
    Smooth = 5,       // the corner flag cleared
    Corner = 6,       // the corner flag set
    ToggleCorner = 7,
};

kit::ArtboardPoint midpoint(const kit::ArtboardPoint& p, const kit::ArtboardPoint& q);

// The direction's code in the mode; 0 for a value outside the modes.
int classifyAxisAngle(kit::Angle angle, AxisAngleMode mode);

// Whether both handles equal the anchor exactly.
bool hasRetractedHandles(const kit::ArtboardSegPoint& point);
// The midpoint of the anchors, the second's in handle and the first's out
// handle (the new anchor where both of a pair are retracted); not a corner.
kit::ArtboardSegPoint mergeSegPoints(const kit::ArtboardSegPoint& first,
                                           const kit::ArtboardSegPoint& second);
// Aligns or retracts the handles of a smooth-enough point by the mode, when
// its two directions differ by at most four times the tolerance; a value
// outside the modes does nothing.
void smoothSegPoint(kit::ArtboardSegPoint& point, SmoothMode mode, double toleranceDegrees);

// s sin B' / sin(180 - A' - B') with A' = 2A and B' = B + A, both written
// back; rounded to single precision. 0 where the sine rule has no triangle.
double sineRuleSide(double& aDegrees, double& bDegrees, double side);

}  // namespace qz
