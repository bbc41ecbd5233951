#include "tools/press_frame.h"

#include "core/state/globals.h"
#include "kit/art.h"
#include "kit/art_path.h"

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

void drawGuideLine(const kit::ArtboardPoint& through, const kit::Angle& direction, const kit::PathStyle& style) {
    constexpr double kGuideReach = 7200.0;
    const kit::ArtboardPoint end = through.move(kGuideReach, direction);
    kit::ArtPath(kit::Art::newLine(end, end.rotate(kit::Angle::Pi, through))).setPathStyle(style);
}

}  // namespace orv
