#include "tools/off_canvas.h"

#include "core/state/canvas_reach.h"
#include "kit/alerts.h"

namespace orv {

namespace {

bool gRefused = false;

}  // namespace

void noteOffCanvas(bool refused) { gRefused = refused; }

bool refusedOffCanvas() { return gRefused; }

void tellOffCanvas(const std::string& undone) { kit::alerts::error(qz::offCanvasMessage(undone)); }

}  // namespace orv
