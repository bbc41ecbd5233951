#pragma once
// Annotation drawing, in view coordinates (document window, y down). The
// drawing calls act only inside an annotator's draw callback, on the draw
// context the host gives it; outside one they do nothing. Each pass starts
// with opaque black, line width 1 and font 0; setColor, setLineWidth and
// setFont hold until changed within the pass.
//
// Host choices: text metrics are fixed, 7 units a character (UTF-8 code
// point) wide and 12 high, whatever the font; rotated text runs upward, so
// its size has width and height swapped.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/color.h"
#include "kit/point.h"
#include "kit/rect.h"
#include "kit/seg_point.h"
#include "kit/size.h"

namespace kit::draw {

// Every view of the current document redraws its annotation once the
// current event is over.
void invalidateAllViews();

// True inside an annotator's draw callback.
bool drawing();

void setFont(std::int32_t font);
void setColor(const Color& color);
Color currentColor();
void setLineWidth(double width);

void text(const std::string& s, const Point& at, bool rotated = false);
Size textSize(const std::string& s, bool rotated = false);
// An image resource of the plug-in, its top-left at `at`, drawn at the
// current colour's alpha.
void pngImage(std::int64_t imageId, const Point& at);
void line(const Point& from, const Point& to);
void dashedLine(const Point& from, const Point& to, double dash, double gap);
void polygon(const std::vector<Point>& points, bool filled);
void polyline(const std::vector<SegPoint>& points, bool closed);
void rect(const Rect& r, bool filled);
void ellipse(const Rect& r, bool filled);

}  // namespace kit::draw
