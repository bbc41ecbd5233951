#include "tools/press_frame.h"

#include "core/state/globals.h"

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

}  // namespace orv
