#pragma once
// Which angles make a view that a document keeps. The document holds its
// reals in single precision and its reader takes a tilt or turn only
// strictly between 0 and 90; a view whose tilt or turn rounds to either end
// would be lost at the next reading, and the objects built on it rebuilt.

namespace qz {

// The least axis angle an entry or preset may give, the least the axis
// fields show with their four decimals.
inline constexpr double kLeastAxisAngle = 0.0001;
// The most: it leaves the other axis its least below 90.
inline constexpr double kMostAxisAngle = 89.9998;
// Typed as the fields show them, the two bounds are within them.
bool belowLeastAxisAngle(double degrees);
bool aboveMostAxisAngle(double degrees);

// A tilt or turn that reads back as one.
bool storableViewAngle(double degrees);

// The tilt and turn that the axis angles x and z give.
void tiltTurnOfAxes(double x, double z, double& tilt, double& turn);

// Whether x and z make a view the document keeps: each at least the least
// axis angle, together below 90, with a storable tilt and turn.
bool axisPairMakesView(double x, double z);

}  // namespace qz
