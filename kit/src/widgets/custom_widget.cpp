// Custom widgets (the plug-in's own drawing and mouse handling), colour
// wells and widget groups.
#include <algorithm>

#include "kit/color_well.h"
#include "kit/custom_widget.h"
#include "kit/widget_group.h"
#include "widget_data.h"

namespace kit {

// --- CustomWidget ---

CustomWidget::CustomWidget(const Rect& frame) : Widget(CustomDrawnWidget, frame, "") {}

// Replaces any earlier callback; without data the call does nothing. The other callback setters
// follow the same rule.
void CustomWidget::setDrawCallback(const Callback& cb) {
    if (data_) data_->draw = copyCallback(cb);
}
void CustomWidget::setMouseDownCallback(const Callback& cb) {
    if (data_) data_->mouseDown = copyCallback(cb);
}
void CustomWidget::setMouseDragCallback(const Callback& cb) {
    if (data_) data_->mouseDrag = copyCallback(cb);
}
void CustomWidget::setMouseUpCallback(const Callback& cb) {
    if (data_) data_->mouseUp = copyCallback(cb);
}
void CustomWidget::setMouseEnterCallback(const Callback& cb) {
    if (data_) data_->mouseEnter = copyCallback(cb);
}
void CustomWidget::setMouseExitCallback(const Callback& cb) {
    if (data_) data_->mouseExit = copyCallback(cb);
}

// Writes the points only while the button is held; on false both arguments keep what the caller
// put in them.
bool CustomWidget::mouseDragPoints(Point& down, Point& current) const {
    if (!data_ || !data_->pressed) return false;
    down = data_->downPoint;
    current = data_->currentPoint;
    return true;
}

bool CustomWidget::mouseOver() const { return data_ && data_->over; }

namespace {

// Records one call of the draw callback under way; nothing outside it.
void record(const std::shared_ptr<WidgetData>& d, internal::WidgetDrawCall call) {
    // Dropped silently unless a draw is under way and the widget has a host id, so the drawing
    // methods can be called at any time.
    if (!d || !d->drawing || d->hostId == 0) return;
    // The colour is taken when the shape is drawn, so a later setDrawColor leaves shapes already
    // recorded as they are.
    call.red = d->drawColor.red;
    call.green = d->drawColor.green;
    call.blue = d->drawColor.blue;
    call.alpha = d->drawColor.alpha;
    if (auto* host = internal::dialogHost()) host->recordWidgetDraw(d->hostId, call);
}

// The meaning of coords depends on kind: one x, y pair for an image or text, two for a line, left,
// top, width, height for a rectangle, and a pair per corner for a polygon.
internal::WidgetDrawCall op(internal::WidgetDrawOp kind, std::vector<double> coords) {
    internal::WidgetDrawCall c;
    c.op = kind;
    c.coords = std::move(coords);
    return c;
}

}  // namespace

// Works outside a draw callback as well: the colour stays with the widget, and record stamps it on
// later shapes.
void CustomWidget::setDrawColor(const Color& color) {
    if (data_) data_->drawColor = color;
}

Color CustomWidget::drawColor() const { return data_ ? data_->drawColor : Color(); }

void CustomWidget::drawImage(std::int64_t imageId, const Point& topLeft, double scale) {
    auto c = op(internal::WidgetDrawOp::image, {topLeft.x, topLeft.y});
    c.imageId = imageId;
    c.scale = scale;
    record(data_, c);
}

void CustomWidget::drawLine(const Point& from, const Point& to) {
    record(data_, op(internal::WidgetDrawOp::line, {from.x, from.y, to.x, to.y}));
}

void CustomWidget::frameRect(const Rect& r) {
    record(data_, op(internal::WidgetDrawOp::frameRect, {r.left(), r.top(), r.width(), r.height()}));
}

void CustomWidget::fillRect(const Rect& r) {
    record(data_, op(internal::WidgetDrawOp::fillRect, {r.left(), r.top(), r.width(), r.height()}));
}

// Flattens the points to x, y, x, y, so a triangle becomes six numbers. An empty list is still
// recorded, with no coordinates.
void CustomWidget::drawPolygon(const std::vector<Point>& points, bool closed, bool filled) {
    std::vector<double> coords;
    for (const Point& p : points) {
        coords.push_back(p.x);
        coords.push_back(p.y);
    }
    auto c = op(internal::WidgetDrawOp::polygon, std::move(coords));
    c.closed = closed;
    c.filled = filled;
    record(data_, c);
}

void CustomWidget::drawText(const std::string& text, const Point& at) {
    auto c = op(internal::WidgetDrawOp::text, {at.x, at.y});
    c.text = text;
    record(data_, c);
}

// --- ColorWell ---

ColorWell::ColorWell(const Rect& frame, const ArtColor& color) : Widget(ColorWellWidget, frame, "") {
    data_->color = color;
}

ArtColor ColorWell::color() const { return data_ ? data_->color : ArtColor(); }

void ColorWell::setColor(const ArtColor& color) {
    if (!data_) return;
    // Stored before the sync, which is handed the data and not the colour.
    data_->color = color;
    internal::syncWidget(*data_);
}

void ColorWell::setValueChangedCallback(const Callback& cb) {
    if (data_) data_->changed = copyCallback(cb);
}

// --- WidgetGroup ---

WidgetGroup::WidgetGroup() : data_(std::make_shared<WidgetGroupData>()) {}

// Widgets are compared by their data, so two handles on one widget count once. A duplicate would
// be shifted twice by moveTo.
void WidgetGroup::addWidget(const Widget& widget) {
    const auto& w = widget.data();
    if (!w || std::find(data_->widgets.begin(), data_->widgets.end(), w) != data_->widgets.end()) return;
    data_->widgets.push_back(w);
}

// Returns fresh handles on the same data, in the order of adding, so changes made through them
// reach the grouped widgets.
std::vector<Widget> WidgetGroup::widgets() const {
    std::vector<Widget> all;
    for (const auto& w : data_->widgets) all.push_back(internal::Handle<Widget>(w));
    return all;
}

// Overwrites the state of each member: one that was disabled on its own before comes back enabled
// with the rest.
void WidgetGroup::setEnabled(bool enabled) {
    for (const auto& w : data_->widgets) internal::Handle<Widget>(w).setEnabled(enabled);
}

void WidgetGroup::setVisible(bool visible) {
    for (const auto& w : data_->widgets) internal::Handle<Widget>(w).setVisible(visible);
}

// Top left of the box around all members. The box grows from a member's own frame, so no point
// outside the widgets enters it; an empty group gives a default Point.
Point WidgetGroup::origin() const {
    if (data_->widgets.empty()) return Point();
    Rect all = data_->widgets.front()->frame.normalized();
    for (const auto& w : data_->widgets) all = all.unite(w->frame);
    return all.origin;
}

void WidgetGroup::moveTo(const Point& origin) {
    // Measured once, before anything moves, because each setFrame can change the group's origin.
    // Members at (10, 20) and (40, 50) moved to (0, 0) both shift by (-10, -20), so the second
    // lands on (30, 30) and the spacing holds.
    const Point from = this->origin();
    const double dx = origin.x - from.x, dy = origin.y - from.y;
    for (const auto& w : data_->widgets) {
        Rect f = w->frame;
        f.origin = Point(f.left() + dx, f.top() + dy);
        internal::Handle<Widget>(w).setFrame(f);
    }
}

}  // namespace kit
