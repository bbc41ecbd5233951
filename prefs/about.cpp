#include "prefs/about.h"

#include "hdi/core/alerts.h"
#include "hdi/core/callback.h"
#include "hdi/core/illustrator.h"

namespace qz {

About::About() = default;

About::~About() = default;

void About::addMenu() {
    using hdi::core::Illustrator;
    aboutGroup = hdi::core::MenuGroup();
    for (std::int32_t i = 0; i < Illustrator::menuGroupCount(); ++i) {
        hdi::core::MenuGroup g = Illustrator::menuGroupAtIndex(i);
        if (g.title() == kAboutGroupTitle) {
            aboutGroup = g;
            break;
        }
    }
    if (aboutGroup.isEmpty()) aboutGroup = hdi::core::MenuGroup(hdi::core::AboutMenuGroup, kAboutGroupTitle, 1, 0, 0, 0);
    aboutItem = hdi::core::MenuItem(aboutGroup, std::string(kProductName) + "...",
                                    hdi::core::__Callback<About>(this, &About::onAboutMenu));
}

void About::onAboutMenu() {
    versionText = std::string("Version ") + kDisplayVersion;
    hdi::core::alerts::message(std::string(kProductName) + "\n" + versionText);
}

void About::preShutdown() {}

void About::shutdown() {
    aboutGroup.destroy();
    aboutItem.destroy();
}

}  // namespace qz
