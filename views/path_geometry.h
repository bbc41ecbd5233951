#pragma once
// Plane geometry on points, segment points and paths, the direction class
// of an angle, the enclosure test between paths, and CMYK lightening and
// darkening. No state; functions that change a path do so through the path
// facet of the art they are given.

#include <cstdint>
#include <utility>

#include "hdi/core/angle.h"
#include "hdi/core/art_color.h"
#include "hdi/core/art_path.h"
#include "hdi/core/artboard_point.h"
#include "hdi/core/artboard_seg_point.h"
#include "hdi/core/hit_data.h"
#include "core/state/art_handles.h"

namespace qz {

hdi::core::ArtboardPoint midpoint(const hdi::core::ArtboardPoint& p, const hdi::core::ArtboardPoint& q);

// Factor 1 exactly: the colour as it is. Otherwise its CMYK form scaled by
// f below 1, or by g = 2f - 1 with g - 1 added to black above 1; a factor
// that is not a number gives the CMYK form unscaled. Nothing is clamped.
hdi::core::ArtColor adjustColor(const hdi::core::ArtColor& colour, double factor);
// The colour shaded by an angle a in degrees: d = 90 - |a| (0 past 90),
// factor 0.5 + d / 90 for a above 0, else 0.5 + d / 210; always CMYK.
hdi::core::ArtColor shadeColorForAngle(const hdi::core::ArtColor& colour, double degrees);

// Direction codes. Mode 0: 3 near 0, 7 near 180, 5 near 90, 9 near 270
// (near: strictly within 0.01 degree, tested in that order), else 4, 6, 8,
// 10 by quadrant of [0, 360), and 0 for an angle that is not a number.
// Mode 1: the sign of the page-y component (-1 up, 0 horizontal, 1 down),
// mode 2 the sign of x; 2 in both for no direction. Other modes: 0.
int classifyAxisAngle(hdi::core::Angle angle, int mode);

// Whether both handles equal the anchor exactly.
bool hasRetractedHandles(const hdi::core::ArtboardSegPoint& point);
// The midpoint of the anchors, the second's in handle and the first's out
// handle (the new anchor where both of a pair are retracted); not a corner.
hdi::core::ArtboardSegPoint mergeSegPoints(const hdi::core::ArtboardSegPoint& first,
                                           const hdi::core::ArtboardSegPoint& second);
// Aligns or retracts the handles of a smooth-enough point by mode (0..7),
// when its two directions differ by at most four times the tolerance.
void smoothSegPoint(hdi::core::ArtboardSegPoint& point, int mode, double toleranceDegrees);

void reversePath(ArtHandle path);
// start := tangent of the first segment at 0, end := of the last at 1.
// A null handle, or a path without a segment, changes neither.
void pathEndTangents(ArtHandle path, hdi::core::Angle& start, hdi::core::Angle& end);
hdi::core::Angle endTangent(const hdi::core::ArtPath& path);

// The first path of the list (other than the given one) that holds the
// given path's first point; -1 or the null handle when none does, or when
// the given art is null, gone, not a path or without points.
std::int64_t findEnclosingPathIndex(ArtHandle path, const ArtHandles& list);
ArtHandle findEnclosingPath(ArtHandle path, const ArtHandles& list);
// The paths of the list whose first point lies inside the given path, in
// list order.
ArtHandles collectEnclosedPaths(ArtHandle path, const ArtHandles& list);

// The first or last anchor of a path art; (0, 0) for anything else.
hdi::core::ArtboardPoint firstPathPoint(ArtHandle path);
hdi::core::ArtboardPoint lastPathPoint(ArtHandle path);
// 0 when the first point lies strictly nearer to p than the last, else the
// number of segment points.
std::int32_t nearerEndIndex(ArtHandle path, const hdi::core::ArtboardPoint& p);

// s sin B' / sin(180 - A' - B') with A' = 2A and B' = B + A, both written
// back; rounded to single precision. 0 where the sine rule has no triangle.
double sineRuleSide(double& aDegrees, double& bDegrees, double side);

// Segment n runs from segment point n to n + 1; the kit reads a segment
// index past the last as the last.
double segmentTangentDegrees(const hdi::core::ArtPath& path, std::int32_t n, double t);
bool isSegmentStraight(const hdi::core::ArtPath& path, std::int32_t n);
// -1 for no segment or a curved one; for a straight one 0 when it starts
// within 0.01 degree of a page axis, else -1.
int segmentStartClass(const hdi::core::ArtPath& path, std::int32_t n);
// Incoming and outgoing directions at segment point n.
std::pair<hdi::core::Angle, hdi::core::Angle> tangentsAtSegPoint(const hdi::core::ArtPath& path, std::int32_t n);

// Segment point n; a default point for a null handle or an index outside.
hdi::core::ArtboardSegPoint segPointOf(ArtHandle path, std::int32_t n);
// Segment point n clamped to the last; a corner at (0, 0) for a null handle
// or a path without points.
hdi::core::ArtboardSegPoint segPointAtClamped(ArtHandle path, std::int32_t n);

// Corner points without handles added after the last or before the first
// point of an open path; with retract the neighbouring handle goes first.
// False (and nothing changed) when the path is full.
bool appendCornerPoint(ArtHandle path, const hdi::core::ArtboardPoint& p, bool retract);
bool prependCornerPoint(ArtHandle path, const hdi::core::ArtboardPoint& p, bool retract);
// Moves point n with both handles so that its anchor lands on p.
bool moveSegPointTo(ArtHandle path, std::int32_t n, const hdi::core::ArtboardPoint& p);
// The last point becomes a corner without handles at p.
bool moveLastPointTo(ArtHandle path, const hdi::core::ArtboardPoint& p);
// Splits segment n at t, keeping the curve's shape.
bool insertPointInSegment(ArtHandle path, std::int32_t n, double t);
// Retracts the handles inside segment n (clamped) and makes its ends corners.
bool straightenSegment(ArtHandle path, std::int32_t n);

// Makes point n smooth: both handles along the bisector of its incoming and
// outgoing tangents, 0.3905 of the adjacent segment long (0.66 where the
// tangents turn by 120 degrees or more); no longer a corner.
bool smoothPointAt(ArtHandle path, std::int32_t n);
// Turns segment n (clamped) into a curve whose handles follow the tangents
// of the neighbouring segments; its ends are no longer corners.
bool curveSegment(ArtHandle path, std::int32_t n);
// Removes point n: a path of fewer than three points is deleted instead; a
// point between curves is removed by refitting the joined segment through
// it, keeping the old outer handles when no fit exists.
bool deleteSegPoint(ArtHandle path, std::int32_t n);
// Whether p lies on the side of the hit segment its normal (tangent + 90
// degrees) points away from; false when nothing was hit.
bool isRightOfHitSegment(const hdi::core::ArtboardPoint& p, const hdi::core::HitData& hit);

// A new two-point line from p, |pq| long, along the direction or its
// opposite, whichever lies within a quarter turn of p -> q.
ArtHandle drawConstrainedLine(const hdi::core::ArtboardPoint& p, const hdi::core::ArtboardPoint& q,
                              const hdi::core::Angle& direction);
// A new two-point line from p, |pq| long, along p -> q snapped to the
// multiples of the step from the base (the step is also the window); the
// direction p -> q itself when it snaps to nothing.
ArtHandle drawSnappedLine(const hdi::core::ArtboardPoint& p, const hdi::core::ArtboardPoint& q, double baseDegrees,
                          double stepDegrees);

// An arc from p to q that leaves p along the tangent: its centre lies on
// the normal (tangent - 90 degrees) through p. With a snap step the angle
// swept about the centre is snapped to multiples of it from the tangent's
// angle, and q moves to match. With marks, a 3 by 3 pt circle and a 720 pt
// line along the tangent are added at p. Null when q lies on the normal
// (the arc would be a half circle either way) or straight ahead along the
// tangent, or when p and q coincide: no circle of finite size fits.
ArtHandle drawTangentArc(const hdi::core::ArtboardPoint& p, const hdi::core::ArtboardPoint& q,
                         const hdi::core::Angle& tangent, double snapStepDegrees, bool marks);

}  // namespace qz
