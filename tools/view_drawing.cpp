/*
 * Turns artboard geometry into view coordinates and draws handles, markers and bounding boxes from
 * the result. Each conversion to the view ends in artboardToViewPoint, so its answer without a
 * document carries through to segment points, rectangles and Béziers. Squares and dots get their
 * box from handleRect, whose side is in view units, so they keep their size on screen at any zoom.
 * The drawing colour and line width are shared state: the marker functions put the colour back,
 * while useLayerColorFrom, drawBoundsHandles and drawRotatedBounds leave theirs set for whatever
 * is drawn next.
 */
#include "tools/view_drawing.h"

#include "kit/current_document.h"
#include "kit/draw.h"

namespace qz {

using kit::ArtboardPoint;
using kit::Color;
using kit::Point;
using kit::Rect;
using kit::SegPoint;
namespace draw = kit::draw;

namespace {

bool hasDocument() { return kit::CurrentDocument::exists(); }

// Asks for the current view without checking for a document, so callers test hasDocument first.
ArtboardPoint toArtboard(const Point& p) { return kit::CurrentDocument::currentView().viewToArtboard(p); }

const Color kMarkerColor = Color::Blue.withAlpha(0.5);
constexpr double kMarkerSide = 16.0;

// Runs a drawing with a colour, then puts the earlier colour back.
template <class F>
void inColor(const Color& c, F&& draw) {
    const Color before = draw::currentColor();
    draw::setColor(c);
    draw();
    draw::setColor(before);
}

// Sides pairs with points by index and is not checked, so it needs at least as many entries as
// points.
void squares(const std::vector<Point>& points, const std::vector<double>& sides, bool filled) {
    for (std::size_t i = 0; i < points.size(); ++i) draw::rect(handleRect(points[i], sides[i]), filled);
}

// White-filled squares, then the same outlined in the layer colour.
void whiteThenOutlined(const std::vector<Point>& points, const std::vector<double>& sides) {
    // The colour in force on entry becomes the outline colour. Outlining starts after the last
    // fill, so where handles overlap no white square covers a neighbour's outline.
    const Color layer = draw::currentColor();
    inColor(Color::White, [&] { squares(points, sides, true); });
    draw::setColor(layer);
    squares(points, sides, false);
}

}  // namespace

Point artboardToViewPoint(const ArtboardPoint& p) {
    return hasDocument() ? kit::CurrentDocument::currentView().artboardToView(p) : Point(0, 0);
}

Point rotatePointAbout(const Point& p, const kit::Angle& angle, const Point& center) {
    if (!hasDocument()) return p;
    return artboardToViewPoint(toArtboard(p).rotate(angle, toArtboard(center)));
}

Point offsetPointAlongAngle(const Point& p, const kit::Angle& angle, double distance) {
    if (!hasDocument()) return p;
    const double zoom = kit::CurrentDocument::currentView().zoom();
    // Dividing by the zoom cancels the view's own scaling: at zoom 2 a distance of 10 becomes 5
    // artboard units, which the view shows as 10 again.
    return artboardToViewPoint(toArtboard(p).move(distance / zoom, angle));
}

SegPoints scaleRotateSegPoints(const SegPoints& list, const kit::Angle& angle, const Point& center, double sx,
                               double sy) {
    SegPoints out;
    out.reserve(list.size());
    // Taken by value, so the pointers below change this copy and the caller's list stays as it
    // was.
    for (SegPoint s : list) {
        for (Point* p : {&s.in, &s.p, &s.out}) {
            // The scaling is done in view units: with the centre at (10, 0) and sx 2, a point at
            // (15, 0) goes to (20, 0) before the turn. Without a document the turn drops out but
            // the scaling still applies.
            const Point d = *p - center;
            *p = rotatePointAbout(Point(d.x * sx, d.y * sy) + center, angle, Point(0, 0));
        }
        out.push_back(s);
    }
    return out;
}

SegPoints mapSegPoints(SegPoints& list, const Point& a, const Point& b) {
    // Worked out before the loop, because a or b may refer to a point inside the list that is
    // about to move.
    const Point d = a - b;
    for (SegPoint& s : list) {
        s.in += d;
        s.p += d;
        s.out += d;
    }
    return list;
}

// A side of 8 at (100, 50) gives a square with its origin at (96, 46).
Rect handleRect(const Point& p, double side) { return Rect(p.x - side / 2, p.y - side / 2, side, side); }

Rect handleRectAt(const ArtboardPoint& p, double side) { return handleRect(artboardToViewPoint(p), side); }

Rect artboardRectToView(const kit::ArtboardRect& r) {
    // Two opposite corners are converted and the result is the upright rectangle they span; the
    // size is their plain difference.
    const Point tl = artboardToViewPoint(r.origin);
    const Point br = artboardToViewPoint(ArtboardPoint(r.right(), r.bottom()));
    return Rect(tl, kit::Size(br.x - tl.x, br.y - tl.y));
}

SegPoint artboardSegPointToView(const kit::ArtboardSegPoint& s) {
    // The constructor takes the anchor first, then the in and out handles, unlike the in, anchor,
    // out order of the loops here. All three have the same type, so a swap would still compile.
    return SegPoint(artboardToViewPoint(s.p), artboardToViewPoint(s.in), artboardToViewPoint(s.out));
}

SegPoints artboardSegPointsToView(const ArtboardSegPoints& list) {
    SegPoints out;
    out.reserve(list.size());
    for (const auto& s : list) out.push_back(artboardSegPointToView(s));
    return out;
}

std::array<Point, 4> bezierToView(const kit::Bezier& b) {
    return {artboardToViewPoint(b.start), artboardToViewPoint(b.startHandle), artboardToViewPoint(b.endHandle),
            artboardToViewPoint(b.end)};
}

std::vector<Point> toPointVector(const std::vector<ArtboardPoint>& list) {
    std::vector<Point> out;
    out.reserve(list.size());
    for (const ArtboardPoint& p : list) out.push_back(artboardToViewPoint(p));
    return out;
}

void useLayerColorFrom(const Color& color, double opacity, double lineWidth) {
    Color c = color;
    if (hasDocument()) {
        const kit::Layer layer = kit::CurrentDocument::currentLayer();
        if (!layer.isEmpty()) c = layer.color();
    }
    // Nothing is put back here. A caller that must keep the earlier colour saves it first, as
    // drawBoundingBox does.
    draw::setColor(c.withAlpha(opacity));
    draw::setLineWidth(lineWidth);
}

void useLayerColor(double opacity, double lineWidth) { useLayerColorFrom(draw::currentColor(), opacity, lineWidth); }

void drawOpenPolyline(const SegPoints& list) { draw::polyline(list, false); }

void drawArtboardPolyline(const ArtboardSegPoints& list) { drawOpenPolyline(artboardSegPointsToView(list)); }

void drawHandleLines(const SegPoint& s) {
    draw::line(s.in, s.p);
    draw::line(s.p, s.out);
}

void drawAllHandleLines(const SegPoints& list) {
    for (const SegPoint& s : list) drawHandleLines(s);
}

void drawAnchorHandle(const SegPoint& s, double side, bool filled) { draw::rect(handleRect(s.p, side), filled); }

void drawControlHandles(const SegPoint& s, double side, bool filled) {
    draw::rect(handleRect(s.in, side), filled);
    draw::rect(handleRect(s.out, side), filled);
}

void drawAllHandles(const SegPoints& list, double side, bool filled) {
    for (const SegPoint& s : list) {
        draw::rect(handleRect(s.in, side), filled);
        draw::rect(handleRect(s.p, side), filled);
        draw::rect(handleRect(s.out, side), filled);
    }
}

void drawAnchorDots(const SegPoints& list, double side, bool filled) {
    for (const SegPoint& s : list) draw::ellipse(handleRect(s.p, side), filled);
}

void drawControlPolygon(const SegPoints& list) {
    std::vector<Point> points;
    points.reserve(list.size() * 3);
    // The two ends give two points each and those between give three, so three segment points make
    // 2 + 3 + 2 = 7. A single one gives just its anchor.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) points.push_back(list[i].in);
        points.push_back(list[i].p);
        if (i + 1 < list.size()) points.push_back(list[i].out);
    }
    draw::polygon(points, false);
}

void drawMarkerSquare(const Point& p) {
    inColor(kMarkerColor, [&] { draw::rect(handleRect(p, kMarkerSide), false); });
}

void drawMarkerAt(const ArtboardPoint& p) { drawMarkerSquare(artboardToViewPoint(p)); }

void drawHandleAt(const ArtboardPoint& p, double side, bool filled) { draw::rect(handleRectAt(p, side), filled); }

void drawSegPointMarkers(const ArtboardSegPoints& list, bool filled) {
    for (const auto& s : list) {
        const Rect r = handleRect(artboardToViewPoint(s.p), kMarkerSide);
        inColor(kMarkerColor, [&] {
            if (s.corner)
                draw::ellipse(r, filled);
            else
                draw::rect(r, filled);
        });
    }
}

void drawBoundsHandles(const Rect& r, double side, const Color& color) {
    const double cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
    const std::vector<Point> points{Point(r.left(), r.top()),     Point(cx, r.top()),
                                    Point(r.right(), r.top()),    Point(r.right(), cy),
                                    Point(r.right(), r.bottom()), Point(cx, r.bottom()),
                                    Point(r.left(), r.bottom()),  Point(r.left(), cy)};
    const std::vector<double> sides(points.size(), side);
    inColor(Color::White, [&] { squares(points, sides, true); });
    // This colour and the line width of 2 stay in force after the call.
    draw::setColor(color);
    draw::setLineWidth(2);
    squares(points, sides, false);
}

void drawRotatedBounds(const kit::ArtboardRect& r, const kit::Angle& angle, const ArtboardPoint& pivot) {
    if (r.left() == 0 && r.right() == 0) return;
    const ArtboardPoint center = pivot == ArtboardPoint(0, 0) ? r.midCenter() : pivot;
    const double cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
    // The order matters below: the first four form the outline, the sides list gives corners 9 and
    // the rest 7, and the centre must come last so that pop_back can drop it.
    const ArtboardPoint artboard[] = {
        {r.left(), r.top()},  {r.right(), r.top()}, {r.right(), r.bottom()}, {r.left(), r.bottom()},  // corners
        {cx, r.top()},        {r.right(), cy},      {cx, r.bottom()},        {r.left(), cy},          // midpoints
        center};
    std::vector<Point> view;
    for (const ArtboardPoint& p : artboard) view.push_back(artboardToViewPoint(p.rotate(angle, center)));
    useLayerColor(1, 1);
    draw::polygon({view[0], view[1], view[2], view[3]}, false);
    const std::vector<double> sides{9, 9, 9, 9, 7, 7, 7, 7, 7};
    const Color layer = draw::currentColor();
    inColor(Color::White, [&] { squares(view, sides, true); });
    draw::setColor(layer);
    // The centre has its white fill by now but gets no outline, which is why the sides list here
    // has eight entries.
    view.pop_back();
    squares(view, {9, 9, 9, 9, 7, 7, 7, 7}, false);
}

void drawBoundingBox(std::vector<Point> handles, const ArtboardPoint& center) {
    if (handles.size() < 9 || handles[0] == handles[2]) return;
    // Extra points are cut off so that the nine sides below cover every square.
    handles.resize(9);
    if (center != ArtboardPoint(0, 0)) handles[4] = artboardToViewPoint(center);
    const Color before = draw::currentColor();
    useLayerColor(1, 1);
    // Corners of the grid in walking order; 0, 2, 6, 8 would cross the box diagonally.
    draw::polygon({handles[0], handles[2], handles[8], handles[6]}, false);
    whiteThenOutlined(handles, {9, 7, 9, 7, 7, 7, 9, 7, 9});
    // Restores the colour alone; the line width of 1 set by useLayerColor stays.
    draw::setColor(before);
}

}  // namespace qz
