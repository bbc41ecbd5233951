/*
 * Forwards application queries and commands to the host behind the seam, keeping no state of its
 * own. Each call tests for a host first, so these functions can be used before one is installed:
 * counts are then 0, flags false, the screen 1440 by 900, and commands are dropped.
 */
#include "hdi/core/illustrator.h"

#include "hdi/core/internal/application_host.h"
#include "hdi/core/internal/host_seam.h"

namespace hdi::core {

namespace {
internal::ApplicationHost* host() { return internal::seam().application; }
}  // namespace

std::int32_t Illustrator::majorVersion() { return host() ? host()->majorVersion() : 16; }

std::int32_t Illustrator::documentCount() { return host() ? host()->documentCount() : 0; }

bool Illustrator::isMac() { return host() ? host()->isMac() : false; }

bool Illustrator::darkUI() { return host() ? host()->darkUI() : false; }

Size mainScreenSize() {
    return host() ? Size(host()->mainScreenWidth(), host()->mainScreenHeight()) : Size(1440, 900);
}

void Illustrator::openURL(const std::string& url) {
    if (host()) host()->openURL(url);
}

void Illustrator::pushAppContext() {
    if (host()) host()->pushAppContext();
}

void Illustrator::popAppContext() {
    if (host()) host()->popAppContext();
}

std::int32_t Illustrator::menuGroupCount() { return host() ? host()->menuGroupCount() : 0; }

// Without a host the result is an empty group. The group returned otherwise only wraps the host's
// id.
MenuGroup Illustrator::menuGroupAtIndex(std::int32_t index) {
    return host() ? MenuGroup::fromHost(host()->menuGroupAt(index)) : MenuGroup();
}

// Namespace-qualified to reach the free function; the bare name would mean this member again.
Size Illustrator::mainScreenSize() { return hdi::core::mainScreenSize(); }

}  // namespace hdi::core
