#pragma once
// Reading and editing host path art: directions at its ends and segments,
// the enclosure test between paths, anchors added, moved, smoothed and
// removed. No state; a function that changes a path does so through the
// path facet of the art it is given.

#include <cstdint>
#include <utility>

#include "core/state/art_handles.h"
#include "kit/angle.h"
#include "kit/art_path.h"
#include "kit/artboard_point.h"
#include "kit/artboard_seg_point.h"
#include "kit/hit_data.h"

namespace qz {

void reversePath(ArtHandle path);
// start := tangent of the first segment at 0, end := of the last at 1.
// A null handle, or a path without a segment, changes neither.
void pathEndTangents(ArtHandle path, kit::Angle& start, kit::Angle& end);
kit::Angle endTangent(const kit::ArtPath& path);

// The first path of the list (other than the given one) that holds the
// given path's first point; -1 or the null handle when none does, or when
// the given art is null, gone, not a path or without points.
std::int64_t findEnclosingPathIndex(ArtHandle path, const ArtHandles& list);
ArtHandle findEnclosingPath(ArtHandle path, const ArtHandles& list);
// The paths of the list whose first point lies inside the given path, in
// list order.
ArtHandles collectEnclosedPaths(ArtHandle path, const ArtHandles& list);

// The first or last anchor of a path art; (0, 0) for anything else.
kit::ArtboardPoint firstPathPoint(ArtHandle path);
kit::ArtboardPoint lastPathPoint(ArtHandle path);
// 0 when the first point lies strictly nearer to p than the last, else the
// number of segment points.
std::int32_t nearerEndIndex(ArtHandle path, const kit::ArtboardPoint& p);

// Segment n runs from segment point n to n + 1; the kit reads a segment
// index past the last as the last.
double segmentTangentDegrees(const kit::ArtPath& path, std::int32_t n, double t);
bool isSegmentStraight(const kit::ArtPath& path, std::int32_t n);
// -1 for no segment or a curved one; for a straight one 0 when it starts
// within 0.01 degree of a page axis, else -1.
int segmentStartClass(const kit::ArtPath& path, std::int32_t n);
// Incoming and outgoing directions at segment point n.
std::pair<kit::Angle, kit::Angle> tangentsAtSegPoint(const kit::ArtPath& path, std::int32_t n);

// Segment point n; a default point for a null handle or an index outside.
kit::ArtboardSegPoint segPointOf(ArtHandle path, std::int32_t n);
// Segment point n clamped to the last; a corner at (0, 0) for a null handle
// or a path without points.
kit::ArtboardSegPoint segPointAtClamped(ArtHandle path, std::int32_t n);

// Corner points without handles added after the last or before the first
// point of an open path; with retract the neighbouring handle goes first.
// False (and nothing changed) when the path is full.
bool appendCornerPoint(ArtHandle path, const kit::ArtboardPoint& p, bool retract);
bool prependCornerPoint(ArtHandle path, const kit::ArtboardPoint& p, bool retract);
// Moves point n with both handles so that its anchor lands on p.
bool moveSegPointTo(ArtHandle path, std::int32_t n, const kit::ArtboardPoint& p);
// The last point becomes a corner without handles at p.
bool moveLastPointTo(ArtHandle path, const kit::ArtboardPoint& p);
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
bool isRightOfHitSegment(const kit::ArtboardPoint& p, const kit::HitData& hit);

}  // namespace qz
