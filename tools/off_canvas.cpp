/*
 * Keeps the reason of the latest refusal in one variable, which each noting call overwrites, and
 * turns it into an alert on request. Telling does not clear it, so asking again shows the same
 * alert.
 */
#include "tools/off_canvas.h"

#include "core/state/canvas_reach.h"
#include "kit/alerts.h"

namespace orv {

namespace {

Refusal gRefusal = Refusal::None;

}  // namespace

void noteRefusal(Refusal why) { gRefusal = why; }

void noteOffCanvas(bool refused) { gRefusal = refused ? Refusal::OffCanvas : Refusal::None; }

Refusal lastRefusal() { return gRefusal; }

bool tellRefusal(const std::string& undone) {
    switch (gRefusal) {
        case Refusal::OffCanvas: kit::alerts::error(qz::offCanvasMessage(undone)); return true;
        case Refusal::EdgeOnObject: tellObjectRefusal(undone); return true;
        default: return false;
    }
}

void tellObjectRefusal(const std::string& undone) {
    if (gRefusal != Refusal::EdgeOnObject) return;
    // The word goes in twice, so it must fit both sentences, as "rotated" does.
    kit::alerts::error("A selected transformation object is seen edge-on, so it cannot be " + undone +
                       " on a face. Nothing was " + undone + ".");
}

}  // namespace orv
