// The least working forms of the tools' own handlers, until each tool lands:
// a track does nothing; a press is the shared frame only. Each definition
// goes when its tool defines the real one.
#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "tools/press_frame.h"

namespace orv {

namespace {

void frameDown(Plugin& p, const hdi::core::Tool& tool) {
    startPress();
    gGlobals.downPoint = gGlobals.startPoint = tool.cursorLocation();
    endMouseDown(p);
}

void frameDrag(Plugin& p, const hdi::core::Tool& tool) {
    startDragStep(p);
    gGlobals.currentPoint = tool.cursorLocation();
    endDragStep();
}

void frameUp(Plugin& p, const hdi::core::Tool& tool) {
    DragKeysOff keysOff(p);
    tool.endInteraction();
}

}  // namespace

void Plugin::onExtrudeToolTrack() {}

void Plugin::onExtrudeToolMouseDown() {
    beginCommand();
    frameDown(*this, extrudeTool);
}

void Plugin::onExtrudeToolMouseDrag() { frameDrag(*this, extrudeTool); }

void Plugin::onExtrudeToolMouseUp() { frameUp(*this, extrudeTool); }

}  // namespace orv
