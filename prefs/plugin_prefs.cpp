// The plug-in object's way to the preference object, for the subsystems
// below it.
#include "core/plugin/plugin.h"
#include "prefs/prefs.h"

namespace orv {

void Plugin::storePreferences() {
    if (gPrefs) gPrefs->storePrefs();
}

void Plugin::beginCommand() {
    if (gPrefs) gPrefs->beginCommand(1);
}

std::string Plugin::projectionPresetText() const { return gPrefs ? gPrefs->projectionMenuData : std::string(); }

void Plugin::writeProjectionPresetText(const std::string& text) {
    if (!gPrefs) return;
    gPrefs->projectionMenuData = text;
    gPrefs->projectionMenuItem().setStringValue(gPrefs->projectionMenuData);
    gPrefs->persistFile();
}

}  // namespace orv
