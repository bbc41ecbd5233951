// The least working forms of the tools' own handlers, until each tool lands:
// the scale and rotate tools select as the others do (after beginCommand);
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

void Plugin::onScaleToolSelect() {
    beginCommand();
    onLineToolSelect();
}

void Plugin::onRotateToolSelect() {
    beginCommand();
    onLineToolSelect();
}

void Plugin::onScaleToolTrack() {}
void Plugin::onRotateToolTrack() {}

void Plugin::onScaleToolMouseDown() { frameDown(*this, scaleTool); }
void Plugin::onRotateToolMouseDown() { frameDown(*this, rotateTool); }

void Plugin::onScaleToolDrag() { frameDrag(*this, scaleTool); }
void Plugin::onRotateToolDrag() { frameDrag(*this, rotateTool); }

void Plugin::onScaleToolMouseUp() { frameUp(*this, scaleTool); }
void Plugin::onRotateToolMouseUp() { frameUp(*this, rotateTool); }

void Plugin::onScaleDialogOK() {}
void Plugin::onRotateDialogOK() {}

}  // namespace orv
