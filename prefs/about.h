#pragma once
// qz::About, the maker framework's about box: an item "Orvane..." in the
// maker group "About Kelbrun Plugins" of the host's About menu. Until the
// about dialog is built, choosing the item shows the version in a message.

#include <string>

#include "core/state/version.h"
#include "hdi/core/menu_group.h"
#include "hdi/core/menu_item.h"

namespace qz {

class qzPrefs;

// The maker group in the host's About menu, shared by the maker's plug-ins.
inline constexpr const char* kAboutGroupTitle = "About Kelbrun Plugins";

class About {
public:
    About();
    ~About();
    About(const About&) = delete;
    About& operator=(const About&) = delete;

    // The preference object, through which the dialog starts the manual
    // version check; not owned.
    qzPrefs* prefs = nullptr;
    std::string versionText;
    std::string noticeText;
    hdi::core::MenuGroup aboutGroup;
    hdi::core::MenuItem aboutItem;

    // Finds the maker group (another plug-in of the maker may have made it)
    // or makes it, and adds the item.
    void addMenu();
    void onAboutMenu();
    void preShutdown();
    // Removes the group (when it is ours) and the item from the host's menus.
    void shutdown();
};

}  // namespace qz
