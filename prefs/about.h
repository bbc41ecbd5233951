#pragma once
// qz::About, the maker framework's about box: an item "Orvane..." in the
// maker group "About Kelbrun Plugins" of the host's About menu, and the
// modal dialog "About Orvane" it shows: the picture (a click opens the
// maker's web site), the version, the maker's notice line, a manual check
// for updates, the online documentation and support pages, the
// acknowledgement of the class kit, and OK.

#include <string>

#include "core/state/version.h"
#include "kit/menu_group.h"
#include "kit/menu_item.h"
#include "kit/modal_dialog.h"
#include "kit/widget.h"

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
    kit::MenuGroup aboutGroup;
    kit::MenuItem aboutItem;
    kit::Label versionLabel;
    kit::Label noticeLabel;
    kit::Button acknowledgementsButton;
    kit::Button documentationButton;
    kit::Button supportButton;
    kit::ModalDialog aboutDialog;

    // "About Orvane".
    static std::string dialogTitle();

    // Finds the maker group (another plug-in of the maker may have made it)
    // or makes it, and adds the item.
    void addMenu();
    // Built once, after start-up.
    void buildDialog();
    void onAboutMenu();
    // OK, Return and the cancel key close the box.
    void onOK();
    // Closes the box, then asks the maker's web service as the user did.
    void onCheckForUpdates();
    // Open their page; the documentation and support close the box, the
    // picture leaves it open.
    void onDocumentation();
    void onSupport();
    void onWebSite();
    // Names the class kit and its maker's page; the box stays open.
    void onAcknowledgements();
    // Destroys the dialog.
    void preShutdown();
    // Removes the item, and the group when it is ours, from the host's menus.
    void shutdown();
};

}  // namespace qz
