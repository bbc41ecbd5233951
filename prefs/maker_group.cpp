#include "prefs/maker_group.h"

#include "kit/host_app.h"

namespace qz {

kit::MenuGroup findOrMakeMakerGroup(std::int32_t builtInGroup, const std::string& title) {
    using kit::HostApp;
    // Later groups of the same title are not looked at.
    for (std::int32_t i = 0; i < HostApp::menuGroupCount(); ++i) {
        kit::MenuGroup group = HostApp::menuGroupAtIndex(i);
        if (group.title() == title) return group;
    }
    return kit::MenuGroup(builtInGroup, title, 1, 0, 0, 0);
}

}  // namespace qz
