#pragma once
// A widget the plug-in draws itself and that takes the mouse: dials,
// previews. The host draws it after the event that asked (redraw) and when
// its window shows; the draw callback then uses the drawing calls below,
// which do nothing outside it. Points are in the widget's own coordinates:
// (0, 0) its top left, y down.
//
// A press is mouse down, drags, mouse up; the pointer going in and out
// brings mouse enter and mouse exit, during a press too.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/color.h"
#include "kit/widget.h"

namespace kit {

class CustomWidget : public Widget {
public:
    CustomWidget() = default;
    explicit CustomWidget(const Rect& frame);

    void setDrawCallback(const Callback& cb);
    void setMouseDownCallback(const Callback& cb);
    void setMouseDragCallback(const Callback& cb);
    void setMouseUpCallback(const Callback& cb);
    void setMouseEnterCallback(const Callback& cb);
    void setMouseExitCallback(const Callback& cb);

    // While a press is under way (from its mouse down to its mouse up):
    // true, with the mouse-down point and the pointer now.
    bool mouseDragPoints(Point& down, Point& current) const;
    // The pointer is over the widget.
    bool mouseOver() const;

    // Drawing, inside the draw callback only.
    void setDrawColor(const Color& color);
    Color drawColor() const;
    void drawImage(std::int64_t imageId, const Point& topLeft, double scale = 1.0);
    void drawLine(const Point& from, const Point& to);
    void frameRect(const Rect& rect);
    void fillRect(const Rect& rect);
    void drawPolygon(const std::vector<Point>& points, bool closed = true, bool filled = false);
    void drawText(const std::string& text, const Point& at);
};

}  // namespace kit
