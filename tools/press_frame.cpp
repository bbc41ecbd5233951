#include "tools/press_frame.h"

#include <algorithm>

#include "core/state/globals.h"
#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/canvas.h"

namespace orv {

DragKeysOff::DragKeysOff(Plugin& plugin) : plugin_(plugin) { plugin_.removeDragKeyHandlers(); }

DragKeysOff::~DragKeysOff() {
    try {
        plugin_.removeDragKeyHandlers();
    } catch (...) {
        // Removing a key cannot fail in a way worth more than the keys.
    }
}

void startPress() { gGlobals.didDrag = false; }

void endMouseDown(Plugin& plugin) { plugin.registerDragKeyHandlers(); }

void startDragStep(Plugin& plugin) { plugin.readModifierKeys(); }

void endDragStep() { gGlobals.didDrag = true; }

kit::ArtboardPoint hitOr(const std::unique_ptr<kit::HitData>& hit,
                               const kit::ArtboardPoint& fallback) {
    return hit ? hit->point() : fallback;
}

namespace {

// How far from `from` along (dx, dy), as a fraction of it, the line stays
// on the canvas; `from` lies on it.
double reachOnCanvas(const kit::ArtboardPoint& from, double dx, double dy) {
    double t = 1.0;
    const auto limit = [&t](double at, double d) {
        if (d > 0.0) t = std::min(t, (kit::kCanvasExtent - at) / d);
        else if (d < 0.0) t = std::min(t, (-kit::kCanvasExtent - at) / d);
    };
    limit(from.x, dx);
    limit(from.y, dy);
    return std::max(t, 0.0);
}

// The point kept on the canvas to the last bit.
kit::ArtboardPoint onCanvas(const kit::ArtboardPoint& p) {
    const auto within = [](double v) { return std::clamp(v, -kit::kCanvasExtent, kit::kCanvasExtent); };
    return {within(p.x), within(p.y)};
}

}  // namespace

void drawGuideLine(const kit::ArtboardPoint& through, const kit::Angle& direction, const kit::PathStyle& style) {
    constexpr double kGuideReach = 7200.0;
    const kit::ArtboardPoint end = through.move(kGuideReach, direction);
    const double dx = end.x - through.x;
    const double dy = end.y - through.y;
    // Near the canvas' edge the guide stops there, as the art it follows does.
    const double ahead = reachOnCanvas(through, dx, dy);
    const double behind = reachOnCanvas(through, -dx, -dy);
    const kit::ArtboardPoint first =
        onCanvas(ahead == 1.0 ? end : kit::ArtboardPoint(through.x + ahead * dx, through.y + ahead * dy));
    const kit::ArtboardPoint second = onCanvas(behind == 1.0 ? end.rotate(kit::Angle::Pi, through)
                                                             : kit::ArtboardPoint(through.x - behind * dx,
                                                                                  through.y - behind * dy));
    kit::ArtPath(kit::Art::newLine(first, second)).setPathStyle(style);
}

}  // namespace orv
