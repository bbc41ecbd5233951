// The maker's pages for the subsystems that cannot name the web settings.
#include "core/plugin/plugin.h"
#include "kit/host_app.h"
#include "prefs/web_pages.h"

namespace orv {

void Plugin::openSupportPage() { kit::HostApp::openURL(qz::supportAddress()); }

void Plugin::openDocumentationPage() { kit::HostApp::openURL(qz::documentationAddress()); }

}  // namespace orv
