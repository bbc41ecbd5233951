#pragma once
// Converting between artboard and view coordinates through the current
// document's view, and drawing small standard shapes (handles, markers,
// bounding boxes) for the annotator. Nothing here keeps state. The drawing
// functions draw into the annotator's current draw context, so they draw
// only inside a draw callback.
//
// Without an open document: artboardToViewPoint and the conversions of
// segment points and Béziers give (0, 0); rotatePointAbout and
// offsetPointAlongAngle give their point back; the layer colour stays the
// drawing colour.

#include <array>
#include <vector>

#include "hdi/core/angle.h"
#include "hdi/core/artboard_point.h"
#include "hdi/core/artboard_rect.h"
#include "hdi/core/artboard_seg_point.h"
#include "hdi/core/bezier.h"
#include "hdi/core/color.h"
#include "hdi/core/point.h"
#include "hdi/core/rect.h"
#include "hdi/core/seg_point.h"

namespace qz {

using SegPoints = std::vector<hdi::core::SegPoint>;
using ArtboardSegPoints = std::vector<hdi::core::ArtboardSegPoint>;

// --- geometry ---
hdi::core::Point artboardToViewPoint(const hdi::core::ArtboardPoint& p);
// P turned about C by the angle, the turn done in artboard space.
hdi::core::Point rotatePointAbout(const hdi::core::Point& p, const hdi::core::Angle& angle,
                                  const hdi::core::Point& center);
// P moved along the angle by a distance in screen units, whatever the zoom.
hdi::core::Point offsetPointAlongAngle(const hdi::core::Point& p, const hdi::core::Angle& angle, double distance);
// A new list: each in handle, anchor and out handle scaled about C by sx
// and sy, then turned about the view origin by the angle.
SegPoints scaleRotateSegPoints(const SegPoints& list, const hdi::core::Angle& angle, const hdi::core::Point& center,
                               double sx, double sy);
// Moves every point of the list by A - B, in place, and returns a copy.
SegPoints mapSegPoints(SegPoints& list, const hdi::core::Point& a, const hdi::core::Point& b);
// The square of a side centred on a view point.
hdi::core::Rect handleRect(const hdi::core::Point& p, double side);
hdi::core::Rect handleRectAt(const hdi::core::ArtboardPoint& p, double side);
hdi::core::Rect artboardRectToView(const hdi::core::ArtboardRect& r);
hdi::core::SegPoint artboardSegPointToView(const hdi::core::ArtboardSegPoint& s);
SegPoints artboardSegPointsToView(const ArtboardSegPoints& list);
std::array<hdi::core::Point, 4> bezierToView(const hdi::core::Bezier& b);
std::vector<hdi::core::Point> toPointVector(const std::vector<hdi::core::ArtboardPoint>& list);

// --- drawing state ---
// The current layer's colour (else the drawing colour, or `color`) at the
// opacity becomes the drawing colour, and the line width is set.
void useLayerColor(double opacity, double lineWidth);
void useLayerColorFrom(const hdi::core::Color& color, double opacity, double lineWidth);

// --- drawing ---
void drawOpenPolyline(const SegPoints& list);
void drawArtboardPolyline(const ArtboardSegPoints& list);
// In handle to anchor, anchor to out handle.
void drawHandleLines(const hdi::core::SegPoint& s);
void drawAllHandleLines(const SegPoints& list);
void drawAnchorHandle(const hdi::core::SegPoint& s, double side, bool filled);
void drawControlHandles(const hdi::core::SegPoint& s, double side, bool filled);
void drawAllHandles(const SegPoints& list, double side, bool filled);
// An ellipse inscribed in each anchor's handle square.
void drawAnchorDots(const SegPoints& list, double side, bool filled);
// Through every in handle, anchor and out handle, less the first in handle
// and the last out handle.
void drawControlPolygon(const SegPoints& list);
// A 16-unit square outlined in half-transparent blue; the drawing colour is
// kept.
void drawMarkerSquare(const hdi::core::Point& p);
void drawMarkerAt(const hdi::core::ArtboardPoint& p);
void drawHandleAt(const hdi::core::ArtboardPoint& p, double side, bool filled);
// A 16-unit half-transparent blue marker at each anchor: an ellipse for a
// corner, a square otherwise.
void drawSegPointMarkers(const ArtboardSegPoints& list, bool filled);
// Squares at the corners and edge midpoints, from the top-left clockwise:
// all filled white, then all outlined in the colour at line width 2.
void drawBoundsHandles(const hdi::core::Rect& r, double side, const hdi::core::Color& color);
// The rectangle turned by the angle about the pivot (its centre when the
// pivot is (0, 0)): outline, white handles and the pivot. Nothing for a
// rectangle whose left and right edges are both 0.
void drawRotatedBounds(const hdi::core::ArtboardRect& r, const hdi::core::Angle& angle,
                       const hdi::core::ArtboardPoint& pivot);
// Nine view handle points, a three-by-three grid with 4 in the centre: the
// outline through 0, 2, 8 and 6 and a square at each; the centre moves to
// `center` unless it is (0, 0). Nothing for fewer than nine points or when
// points 0 and 2 coincide.
void drawBoundingBox(std::vector<hdi::core::Point> handles, const hdi::core::ArtboardPoint& center);

}  // namespace qz
