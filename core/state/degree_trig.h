#pragma once
// Trigonometry in degrees, as every view formula uses it.
//
// The rules follow the kit's angle trigonometry, implemented here on the
// standard library (the choice is ours):
// - a NaN argument counts as 0; an infinite one as the largest finite double
//   with its sign;
// - a sine, cosine, tangent, arc sine or arc tangent whose magnitude is below
//   kTrigTolerance (radians for the inverse functions) is exactly 0;
// - nothing is snapped near 1, and the reciprocals are not snapped again;
// - the reciprocals give 0 for a zero denominator, csc and cot also for 0.

namespace orv {

inline constexpr double kTrigTolerance = 1e-10;

double sinDeg(double degrees);
double cosDeg(double degrees);
double tanDeg(double degrees);
double cscDeg(double degrees);
double secDeg(double degrees);
double cotDeg(double degrees);
// The argument is clamped to -1..1 first.
double asinDeg(double value);
double atanDeg(double value);
double degToRad(double degrees);
double radToDeg(double radians);

// One turn taken off an angle beyond +-360 (strict), or at +-360 and beyond
// (inclusive); nothing nearer zero moves.
double foldTurnStrict(double degrees);
double foldTurnInclusive(double degrees);

}  // namespace orv
