/*
 * Turns drawing calls made during a draw pass into DrawCall records for the host. One context
 * holds the colour, line width and font; the dispatcher opens it with beginDrawPass and closes it
 * with endDrawPass, and outside that span the setters and shapes do nothing. Each record takes a
 * snapshot of the context, so a setter affects only the shapes drawn after it.
 */
#include "kit/draw.h"

#include <utility>

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"
#include "kit_state.h"

namespace kit::draw {

namespace {

struct Context {
    bool active = false;
    Color color;
    double lineWidth = 1.0;
    std::int32_t font = 0;
};

// The state is shared by the whole pass: a colour set by one annotator is still in force when the
// next one draws.
Context& context() {
    static Context c;
    return c;
}

internal::ApplicationHost* host() { return internal::seam().application; }

void record(internal::DrawOp op, std::vector<double> coords, bool flag = false, const std::string& text = {},
            std::int64_t imageId = 0) {
    const Context& c = context();
    auto* app = host();
    if (!c.active || !app) return;
    internal::DrawCall call;
    call.op = op;
    call.coords = std::move(coords);
    call.flag = flag;
    call.text = text;
    call.imageId = imageId;
    call.red = c.color.red;
    call.green = c.color.green;
    call.blue = c.color.blue;
    call.alpha = c.color.alpha;
    call.lineWidth = c.lineWidth;
    call.font = c.font;
    app->recordDraw(std::move(call));
}

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: the two bytes C3 A9
    // make one code point.
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

void invalidateAllViews() {
    if (auto* app = host()) app->invalidateViews();
}

bool drawing() { return context().active; }

void setFont(std::int32_t font) {
    if (context().active) context().font = font;
}

void setColor(const Color& color) {
    if (context().active) context().color = color;
}

Color currentColor() { return context().active ? context().color : Color(); }

void setLineWidth(double width) {
    if (context().active) context().lineWidth = width;
}

void text(const std::string& s, const Point& at, bool rotated) {
    record(internal::DrawOp::text, {at.x, at.y}, rotated, s);
}

Size textSize(const std::string& s, bool rotated) {
    // A fixed 7 by 12 for each code point, whatever font is set: three characters give 21 by 12,
    // or 12 by 21 when rotated.
    const double w = 7.0 * static_cast<double>(codePoints(s)), h = 12.0;
    return rotated ? Size(h, w) : Size(w, h);
}

void pngImage(std::int64_t imageId, const Point& at) {
    record(internal::DrawOp::pngImage, {at.x, at.y}, false, {}, imageId);
}

void line(const Point& from, const Point& to) { record(internal::DrawOp::line, {from.x, from.y, to.x, to.y}); }

void dashedLine(const Point& from, const Point& to, double dash, double gap) {
    // Dash and gap travel as the fifth and sixth coordinates, after the two end points.
    record(internal::DrawOp::dashedLine, {from.x, from.y, to.x, to.y, dash, gap});
}

void polygon(const std::vector<Point>& points, bool filled) {
    // record() would drop the call anyway; returning here saves building the coordinates.
    if (!context().active) return;
    std::vector<double> coords;
    coords.reserve(points.size() * 2);
    for (const Point& p : points) coords.insert(coords.end(), {p.x, p.y});
    record(internal::DrawOp::polygon, std::move(coords), filled);
}

void polyline(const std::vector<SegPoint>& points, bool closed) {
    if (!context().active) return;
    std::vector<double> coords;
    coords.reserve(points.size() * 6);
    // Six numbers a point, in the order anchor, in handle, out handle, so two points give twelve.
    for (const SegPoint& s : points) coords.insert(coords.end(), {s.p.x, s.p.y, s.in.x, s.in.y, s.out.x, s.out.y});
    record(internal::DrawOp::polyline, std::move(coords), closed);
}

void rect(const Rect& r, bool filled) {
    // Sent as left, top, width and height, not as two corners; ellipse() uses the same layout.
    record(internal::DrawOp::rect, {r.left(), r.top(), r.width(), r.height()}, filled);
}

void ellipse(const Rect& r, bool filled) {
    record(internal::DrawOp::ellipse, {r.left(), r.top(), r.width(), r.height()}, filled);
}

}  // namespace kit::draw

namespace kit::internal {

void beginDrawPass() {
    // Starts from the defaults, so nothing set in an earlier pass carries over. Passes do not
    // nest: ending an inner one would close the outer one too.
    draw::context() = draw::Context();
    draw::context().active = true;
}

void endDrawPass() { draw::context() = draw::Context(); }

}  // namespace kit::internal
