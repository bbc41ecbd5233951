// The maker's pages for the subsystems that cannot name the web settings.
#include "core/plugin/plugin.h"
#include "hdi/core/illustrator.h"
#include "prefs/web_pages.h"

namespace orv {

void Plugin::openSupportPage() { hdi::core::Illustrator::openURL(qz::supportAddress()); }

void Plugin::openDocumentationPage() { hdi::core::Illustrator::openURL(qz::documentationAddress()); }

}  // namespace orv
