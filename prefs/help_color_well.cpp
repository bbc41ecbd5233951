// The Preferences dialog's help-colour well. The kit has no colour well
// yet: the dialog keeps the help colour's red, green and blue as they are.
#include "core/state/globals.h"
#include "prefs/prefs.h"

namespace qz {

void qzPrefs::addHelpColorWell() {}

void qzPrefs::fillHelpColorWell() {}

hdi::core::Color qzPrefs::helpColorFromWell() const { return gGlobals.helpColor; }

}  // namespace qz
