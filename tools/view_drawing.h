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

#include "kit/angle.h"
#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"
#include "kit/artboard_seg_point.h"
#include "kit/bezier.h"
#include "kit/color.h"
#include "kit/point.h"
#include "kit/rect.h"
#include "kit/seg_point.h"

namespace qz {

using SegPoints = std::vector<kit::SegPoint>;
using ArtboardSegPoints = std::vector<kit::ArtboardSegPoint>;

// --- geometry ---
kit::Point artboardToViewPoint(const kit::ArtboardPoint& p);
// P turned about C by the angle, the turn done in artboard space.
kit::Point rotatePointAbout(const kit::Point& p, const kit::Angle& angle,
                                  const kit::Point& center);
// P moved along the angle by a distance in screen units, whatever the zoom.
kit::Point offsetPointAlongAngle(const kit::Point& p, const kit::Angle& angle, double distance);
// A new list: each in handle, anchor and out handle scaled about C by sx
// and sy, then turned about the view origin by the angle.
SegPoints scaleRotateSegPoints(const SegPoints& list, const kit::Angle& angle, const kit::Point& center,
                               double sx, double sy);
// Moves every point of the list by A - B, in place, and returns a copy.
SegPoints mapSegPoints(SegPoints& list, const kit::Point& a, const kit::Point& b);
// The square of a side centred on a view point.
kit::Rect handleRect(const kit::Point& p, double side);
kit::Rect handleRectAt(const kit::ArtboardPoint& p, double side);
kit::Rect artboardRectToView(const kit::ArtboardRect& r);
kit::SegPoint artboardSegPointToView(const kit::ArtboardSegPoint& s);
SegPoints artboardSegPointsToView(const ArtboardSegPoints& list);
std::array<kit::Point, 4> bezierToView(const kit::Bezier& b);
std::vector<kit::Point> toPointVector(const std::vector<kit::ArtboardPoint>& list);

// --- drawing state ---
// The current layer's colour (else the drawing colour, or `color`) at the
// opacity becomes the drawing colour, and the line width is set.
void useLayerColor(double opacity, double lineWidth);
void useLayerColorFrom(const kit::Color& color, double opacity, double lineWidth);

// --- drawing ---
void drawOpenPolyline(const SegPoints& list);
void drawArtboardPolyline(const ArtboardSegPoints& list);
// In handle to anchor, anchor to out handle.
void drawHandleLines(const kit::SegPoint& s);
void drawAllHandleLines(const SegPoints& list);
void drawAnchorHandle(const kit::SegPoint& s, double side, bool filled);
void drawControlHandles(const kit::SegPoint& s, double side, bool filled);
void drawAllHandles(const SegPoints& list, double side, bool filled);
// An ellipse inscribed in each anchor's handle square.
void drawAnchorDots(const SegPoints& list, double side, bool filled);
// Through every in handle, anchor and out handle, less the first in handle
// and the last out handle.
void drawControlPolygon(const SegPoints& list);
// A 16-unit square outlined in half-transparent blue; the drawing colour is
// kept.
void drawMarkerSquare(const kit::Point& p);
void drawMarkerAt(const kit::ArtboardPoint& p);
void drawHandleAt(const kit::ArtboardPoint& p, double side, bool filled);
// A 16-unit half-transparent blue marker at each anchor: an ellipse for a
// corner, a square otherwise.
void drawSegPointMarkers(const ArtboardSegPoints& list, bool filled);
// Squares at the corners and edge midpoints, from the top-left clockwise:
// all filled white, then all outlined in the colour at line width 2.
void drawBoundsHandles(const kit::Rect& r, double side, const kit::Color& color);
// The rectangle turned by the angle about the pivot (its centre when the
// pivot is (0, 0)): outline, white handles and the pivot. Nothing for a
// rectangle whose left and right edges are both 0.
void drawRotatedBounds(const kit::ArtboardRect& r, const kit::Angle& angle,
                       const kit::ArtboardPoint& pivot);
// Nine view handle points, a three-by-three grid with 4 in the centre: the
// outline through 0, 2, 8 and 6 and a square at each; the centre moves to
// `center` unless it is (0, 0). Nothing for fewer than nine points or when
// points 0 and 2 coincide.
void drawBoundingBox(std::vector<kit::Point> handles, const kit::ArtboardPoint& center);

}  // namespace qz
