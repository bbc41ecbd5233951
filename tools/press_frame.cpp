#include "tools/press_frame.h"

#include "core/state/globals.h"
#include "hdi/core/art.h"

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

hdi::core::ArtboardPoint hitOr(const std::unique_ptr<hdi::core::HitData>& hit,
                               const hdi::core::ArtboardPoint& fallback) {
    return hit ? hit->point() : fallback;
}

void drawGuideLine(const hdi::core::ArtboardPoint& through, const hdi::core::Angle& direction) {
    constexpr double kGuideReach = 7200.0;
    const hdi::core::ArtboardPoint end = through.move(kGuideReach, direction);
    hdi::core::Art::newLine(end, end.rotate(hdi::core::Angle::Pi, through));
}

}  // namespace orv
