#pragma once
// The host application as the kit sees it.
// With no host behind the kit: major version 16, no documents, not a Mac,
// light interface, no menu groups, a 1920 by 1080 main screen, the context calls and openURL do
// nothing.

#include <cstdint>
#include <string>

#include "kit/menu_group.h"
#include "kit/size.h"

namespace kit {

class HostApp {
public:
    static std::int32_t majorVersion();
    static std::int32_t documentCount();
    static bool isMac();
    static bool darkUI();
    static void openURL(const std::string& url);
    // Around host calls made outside a host message (a web request's
    // callback, for one).
    static void pushAppContext();
    static void popAppContext();
    // The host's menu groups (its own, other plug-ins' and ours) by index;
    // an empty group past the end.
    static std::int32_t menuGroupCount();
    static MenuGroup menuGroupAtIndex(std::int32_t index);
    // The same as the free mainScreenSize() below.
    static Size mainScreenSize();
};

// The main screen's size in points; 1440 by 900 with no host behind the kit.
Size mainScreenSize();

}  // namespace kit
