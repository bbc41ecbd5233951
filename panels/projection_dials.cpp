// The Projection panel's tilt and turn dials and its cube preview. A dial
// changes its angle by one degree per point dragged, from the angle it had
// when pressed; it stays highlighted while pressed, even with the pointer
// outside it.

#include <cmath>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "kit/host_app.h"

namespace orv {

using kit::Color;
using kit::CustomWidget;
using kit::Point;
using kit::Rect;

namespace {

// The image IDs of one dial, at rest and highlighted, each for ordinary and for double-resolution
// screens.
struct DialImages {
    std::int64_t normal, normal2x, lit, lit2x;
};

constexpr DialImages kTiltImages{25010, 25011, 25030, 25031};
constexpr DialImages kTurnImages{25000, 25001, 25020, 25021};

// The frame is in the dial's own coordinates, so it starts at 0, 0 wherever the panel places the
// dial. A disabled dial is only a grey outline and ignores the pointer.
void drawDial(const Plugin& plugin, CustomWidget& dial, bool pressed, const DialImages& images, const Rect& frame) {
    if (!dial.enabled()) {
        dial.setDrawColor(Color(0.5, 0.5, 0.5, 1.0));
        dial.frameRect(frame);
        return;
    }
    const bool lit = pressed || dial.mouseOver();
    // panelScaleFactor gives 0.0 off the Mac, so the ordinary images are drawn there.
    if (plugin.panelScaleFactor() >= 2.0)
        dial.drawImage(lit ? images.lit2x : images.normal2x, Point(0, 0), 2.0);
    else
        dial.drawImage(lit ? images.lit : images.normal, Point(0, 0), 1.0);
}

// The starting angle is kept for the whole drag, and each drag step is handed this angle with the
// press point and the current point. Steps therefore don't add up on one another.
void pressDial(CustomWidget& dial, bool& pressed, double& start, double angle) {
    start = angle;
    pressed = true;
    dial.redraw();
}

void releaseDial(CustomWidget& dial, bool& pressed) {
    pressed = false;
    dial.redraw();
}

// The point reached from p going d points along the page direction a.
Point move(const Point& p, const kit::Angle& a, double d) {
    // The vertical part is subtracted because y grows downwards: 10 points at 90 degrees from (30,
    // 30) lead to (30, 20). A negative distance goes the opposite way.
    const double r = a.radians();
    return Point(p.x + d * std::cos(r), p.y - d * std::sin(r));
}

}  // namespace

void Plugin::onTiltDialMouseDown() { pressDial(tiltDial, tiltDialPressed, tiltDialStart, gGlobals.currentView.C); }
void Plugin::onTiltDialMouseUp() { releaseDial(tiltDial, tiltDialPressed); }
// Entering and leaving need only a redraw, as drawDial asks the widget itself whether the pointer
// is over it.
void Plugin::onTiltDialMouseEnter() { tiltDial.redraw(); }
void Plugin::onTiltDialMouseExit() { tiltDial.redraw(); }
void Plugin::onTurnDialMouseDown() { pressDial(turnDial, turnDialPressed, turnDialStart, gGlobals.currentView.S0); }
void Plugin::onTurnDialMouseUp() { releaseDial(turnDial, turnDialPressed); }
void Plugin::onTurnDialMouseEnter() { turnDial.redraw(); }
void Plugin::onTurnDialMouseExit() { turnDial.redraw(); }

void Plugin::tiltDialDragged() {
    Point down, current;
    // Tilt follows the vertical movement and turn the horizontal one, each along its dial's
    // length. Without drag points nothing changes.
    if (tiltDial.mouseDragPoints(down, current)) dragTiltDial(tiltDialStart, down.y, current.y);
}

void Plugin::turnDialDragged() {
    Point down, current;
    if (turnDial.mouseDragPoints(down, current)) dragTurnDial(turnDialStart, down.x, current.x);
}

void Plugin::drawTiltDial() { drawDial(*this, tiltDial, tiltDialPressed, kTiltImages, Rect(0, 0, 10, 62)); }
void Plugin::drawTurnDial() { drawDial(*this, turnDial, turnDialPressed, kTurnImages, Rect(0, 0, 62, 10)); }

void Plugin::drawProjectionPreview() {
    if (kit::HostApp::documentCount() == 0) return;
    const qzProjectionView& v = gGlobals.currentView;
    const kit::Angle& L = v.leftAxisDirection;
    const kit::Angle& V = v.verticalDirection;
    const kit::Angle& R = v.rightAxisDirection;
    const double sx = v.xScaler, sy = v.yScaler, sz = v.zScaler;
    // The cube has edges of 30 times each axis scaler and is centred on (30, 30). The two moves of
    // minus 15 go half an edge back along the vertical and right axes. A vertical scaler of 0.8
    // gives a first move of 12 and upright edges of 24.
    Point p(30, 30);
    p = move(p, V, -15 * sy);
    p = move(p, R, -15 * sz);
    // The inner corner lies half an edge forward on the left axis; h1 lies half an edge back on
    // it. From h1 the path walks one whole edge at a time through the six outline corners.
    const Point c = move(p, L, 15 * sx);
    const Point h1 = move(p, L, -15 * sx);
    const Point h2 = move(h1, R, 30 * sz);
    const Point h3 = move(h2, L, 30 * sx);
    const Point h4 = move(h3, V, 30 * sy);
    const Point h5 = move(h4, R, -30 * sz);
    const Point h6 = move(h5, L, -30 * sx);
    const Color grey = kit::HostApp::darkUI() ? Color(0.75, 0.75, 0.75) : Color(0.25, 0.25, 0.25);
    previewWidget.setDrawColor(grey);
    previewWidget.drawPolygon({h1, h2, h3, h4, h5, h6, h1}, true, false);
    previewWidget.setDrawColor(grey.withAlpha(0.6));
    // These three corners are one edge away from c, each along a different axis. The eighth
    // corner, opposite c, is not drawn.
    for (const Point& h : {h1, h3, h5}) previewWidget.drawLine(c, h);
}

}  // namespace orv
