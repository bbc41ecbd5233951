#pragma once
// New lines and arcs drawn from one point towards another: constrained to a
// direction, snapped to angle steps, or leaving along a tangent.

#include "core/state/art_handles.h"
#include "kit/angle.h"
#include "kit/artboard_point.h"

namespace qz {

// A new two-point line from p, |pq| long, along the direction or its
// opposite, whichever lies within a quarter turn of p -> q.
ArtHandle drawConstrainedLine(const kit::ArtboardPoint& p, const kit::ArtboardPoint& q,
                              const kit::Angle& direction);
// A new two-point line from p, |pq| long, along p -> q snapped to the
// multiples of the step from the base (the step is also the window); the
// direction p -> q itself when it snaps to nothing.
ArtHandle drawSnappedLine(const kit::ArtboardPoint& p, const kit::ArtboardPoint& q, double baseDegrees,
                          double stepDegrees);

// An arc from p to q that leaves p along the tangent: its centre lies on
// the normal (tangent - 90 degrees) through p. With a snap step the angle
// swept about the centre is snapped to multiples of it from the tangent's
// angle, and q moves to match. With marks, a 3 by 3 pt circle and a 720 pt
// line along the tangent are added at p. Null when q lies on the normal
// (the arc would be a half circle either way) or straight ahead along the
// tangent, or when p and q coincide: no circle of finite size fits.
ArtHandle drawTangentArc(const kit::ArtboardPoint& p, const kit::ArtboardPoint& q,
                         const kit::Angle& tangent, double snapStepDegrees, bool marks);

}  // namespace qz
