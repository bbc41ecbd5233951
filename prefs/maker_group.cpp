#include "prefs/maker_group.h"

#include "hdi/core/illustrator.h"

namespace qz {

hdi::core::MenuGroup findOrMakeMakerGroup(std::int32_t builtInGroup, const std::string& title) {
    using hdi::core::Illustrator;
    // Later groups of the same title are not looked at.
    for (std::int32_t i = 0; i < Illustrator::menuGroupCount(); ++i) {
        hdi::core::MenuGroup group = Illustrator::menuGroupAtIndex(i);
        if (group.title() == title) return group;
    }
    return hdi::core::MenuGroup(builtInGroup, title, 1, 0, 0, 0);
}

}  // namespace qz
