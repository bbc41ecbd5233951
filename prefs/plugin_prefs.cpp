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

const std::string& Plugin::projectionPresetText() const {
    static const std::string none;
    return gPrefs ? gPrefs->projectionMenuData : none;
}

void Plugin::writeProjectionPresetText(const std::string& text) {
    if (gPrefs) gPrefs->storeProjectionMenu(text);
}

}  // namespace orv
