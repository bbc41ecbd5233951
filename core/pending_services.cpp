// The least working forms of what the views and handlers call in the panels,
// until those subsystems land: refreshes do nothing and no panel field has
// the focus. Each definition goes when its subsystem defines the real one.

#include "core/plugin/plugin.h"

namespace orv {

void Plugin::refreshExtrudePanel() {}
void Plugin::rulerUnitsChanged() {}

}  // namespace orv
