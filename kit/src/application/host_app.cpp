/*
 * Answers questions about the host application and passes a few requests on to it. The host is
 * looked up again on each call, so one installed later is picked up at once; without one, queries
 * return fixed defaults and requests do nothing.
 */
#include "kit/host_app.h"

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"

namespace kit {

namespace {
internal::ApplicationHost* host() { return internal::seam().application; }
}  // namespace

std::int32_t HostApp::majorVersion() { return host() ? host()->majorVersion() : 16; }

std::int32_t HostApp::documentCount() { return host() ? host()->documentCount() : 0; }

bool HostApp::isMac() { return host() ? host()->isMac() : false; }

bool HostApp::darkUI() { return host() ? host()->darkUI() : false; }

Size mainScreenSize() {
    return host() ? Size(host()->mainScreenWidth(), host()->mainScreenHeight()) : Size(1440, 900);
}

void HostApp::openURL(const std::string& url) {
    if (host()) host()->openURL(url);
}

void HostApp::pushAppContext() {
    if (host()) host()->pushAppContext();
}

void HostApp::popAppContext() {
    if (host()) host()->popAppContext();
}

std::int32_t HostApp::menuGroupCount() { return host() ? host()->menuGroupCount() : 0; }

MenuGroup HostApp::menuGroupAtIndex(std::int32_t index) {
    return host() ? MenuGroup::fromHost(host()->menuGroupAt(index)) : MenuGroup();
}

// The qualified name is needed: unqualified, it would find this member and call itself without
// end.
Size HostApp::mainScreenSize() { return kit::mainScreenSize(); }

}  // namespace kit
