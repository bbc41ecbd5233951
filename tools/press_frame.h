#pragma once
// The frame every tool's press shares: mouse-down ends by binding the
// drag-time keys, each drag reads the modifier keys first and notes the drag,
// and mouse-up removes the keys on every way out.

#include <memory>

#include "core/plugin/plugin.h"
#include "kit/hit_data.h"

namespace orv {

// Removes the drag-time keys as a mouse-up starts, before anything it does
// can show a dialog, and again however the mouse-up ends (an early return,
// a failing call), so no key stays bound after the press.
class DragKeysOff {
public:
    explicit DragKeysOff(Plugin& plugin);
    ~DragKeysOff();
    DragKeysOff(const DragKeysOff&) = delete;
    DragKeysOff& operator=(const DragKeysOff&) = delete;

private:
    Plugin& plugin_;
};

// Forgets the press's selection however the mouse-up ends.
struct PressSelectionOff {
    explicit PressSelectionOff(Plugin& p) : plugin(p) {}
    ~PressSelectionOff() { plugin.pressSelection.reset(); }
    PressSelectionOff(const PressSelectionOff&) = delete;
    PressSelectionOff& operator=(const PressSelectionOff&) = delete;
    Plugin& plugin;
};

// Mouse-down's start and end: the press has not dragged yet; the keys bind
// last.
void startPress();
void endMouseDown(Plugin& plugin);
// The start of a drag step: modifier keys read.
void startDragStep(Plugin& plugin);
// The end of a drag step.
void endDragStep();

// The hit location when the hit test gave a record, else the fallback.
kit::ArtboardPoint hitOr(const std::unique_ptr<kit::HitData>& hit,
                               const kit::ArtboardPoint& fallback);
// The guide of a drag: a line through the start, 7200 points to either side
// along the direction and no farther than the canvas, in the style given
// (by default a thin black line).
// The kit takes it back with the rest of the step.
void drawGuideLine(const kit::ArtboardPoint& through, const kit::Angle& direction,
                   const kit::PathStyle& style = Plugin::previewLineStyle(kit::PathStyle()));

}  // namespace orv
