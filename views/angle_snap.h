#pragma once
// Angle snapping and the axis constraint of the tools: plain functions
// without state; only qz::constrainToAxes reads the current view.

#include <optional>
#include <utility>

#include "kit/angle.h"

namespace qz {

// The nearest of the six directions of the current view's axes: the right
// axis, straight up, the left axis taken up and to the left, and their
// opposites. Of equally near candidates the first in that order wins; the
// candidate is returned as built, not folded.
kit::Angle constrainToAxes(const kit::Angle& direction);

// The direction when it lies strictly within 90 degrees of the reference,
// otherwise the direction turned by 180 degrees.
kit::Angle constrainAngle(const kit::Angle& reference, const kit::Angle& direction);

// The first of 0, 90, 180, 270 strictly within 45 degrees; 0 when none is.
kit::Angle snapAngle45(const kit::Angle& angle);
// The first of 30, 90, 150, 210, 270, 330 strictly within 30; 0 when none is.
kit::Angle snapAngle30(const kit::Angle& angle);

// The multiple of the step from the base (all in degrees) whose window,
// centred on it and ends included, holds the angle; the result lies in
// (-180, 180]. An angle exactly between two candidates goes to the lower.
// A step or window of 0 returns the angle unchanged. No value means no
// candidate's window holds the angle (a window narrower than the step), or
// an input that is not finite. A negative step stands for its magnitude:
// the multiples are the same. The answer is computed, not searched, so it
// costs the same for any step and any angle.
std::optional<double> nearestAngleStep(double angle, double base, double step, double window);

// Whether value lies between the bounds, both included, in either order.
bool inAngleRange(double value, double bound1, double bound2);

// Whether to - from, brought into (-180, 180] by whole turns, is negative;
// a half turn counts as counterclockwise.
bool isAngleClockwise(double fromDegrees, double toDegrees);

// Whether angle lies strictly between low and high, all three taken in
// [0, 360); nothing lies between when high is below low.
bool isAngleBetween(const kit::Angle& angle, const kit::Angle& low, const kit::Angle& high);

// The host's constrain angle (application preference "constrain/angle"
// under the empty prefix): whether it was found, and its value, 0 when not.
std::pair<bool, double> hostConstrainAngle();

}  // namespace qz
