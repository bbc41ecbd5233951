// Selecting and deselecting the tools, and the space bar's suspend and
// resume.
#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/draw.h"

namespace orv {

namespace {

// What every tool's select shares: its cursor, its number, the annotator,
// and no press flags left from a press under another tool.
void selectShared(Plugin& p) {
    p.toolCursor.set();
    const kit::Tool* current = p.kitPlugin ? p.kitPlugin->currentTool() : nullptr;
    p.currentToolNumber = current ? current->number() : 0;
    p.annotator.enable();
    gGlobals.clearFlags();
    gGlobals.loadHelpColor();
}

void deselectShared(Plugin& p) {
    p.currentToolNumber = 0;
    p.annotator.disable();
    p.defaultCursor.set();
}

}  // namespace

void Plugin::onOrvToolSelect() {
    beginCommand();
    selectShared(*this);
}

void Plugin::onLineToolSelect() { selectShared(*this); }

void Plugin::onExtrudeToolSelect() { selectShared(*this); }

void Plugin::onOrvToolDeselect() { deselectShared(*this); }

void Plugin::onLineToolDeselect() {
    deselectShared(*this);
    gGlobals.pendingPath = kit::Art();
}

void Plugin::onScaleToolDeselect() {
    deselectShared(*this);
    kit::draw::invalidateAllViews();
}

void Plugin::onRotateToolDeselect() {
    deselectShared(*this);
    kit::draw::invalidateAllViews();
}

void Plugin::onExtrudeToolDeselect() { deselectShared(*this); }

void Plugin::onToolSuspendedBySpacebar() {
    annotator.disable();
    kit::draw::invalidateAllViews();
}

void Plugin::onToolResumedBySpacebar() {
    const std::int16_t numbers[] = {orvToolNumber, scaleToolNumber, rotateToolNumber, lineToolNumber,
                                    extrudeToolNumber};
    for (std::int16_t n : numbers) {
        if (n == 0 || n != currentToolNumber) continue;
        annotator.enable();
        kit::draw::invalidateAllViews();
        break;
    }
    resumeObjectAfterSpacebar();
}

}  // namespace orv
