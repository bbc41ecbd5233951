// The least working forms of the windows whose items come later: the Draw
// Settings, Extrude and Transformations panels, the primitive dialog, the
// Projection panel's flyout and its presets. Each definition goes when its
// item defines the real one.

#include "core/plugin/plugin.h"

namespace orv {

void Plugin::buildDrawSettingsPanel() {}
void Plugin::buildExtrudePanel() {}
void Plugin::buildPrimitiveDialog() {}
void Plugin::fillProjectionFlyout() {}
void Plugin::projectionPresetChosen() {}
void Plugin::saveProjectionPreset() {}
void Plugin::deleteProjectionPreset() {}

}  // namespace orv
