// The object commands as menu items, while the Transformations panel that
// holds their buttons is not built.

#include <iterator>

#include "core/plugin/plugin.h"
#include "hdi/core/menu_group.h"

namespace orv {

// All items share one group and call back into this plugin instance, so it must outlive them;
// objectMenuItems keeps them for destroyObjectMenus.
void Plugin::registerObjectMenus() {
    using hdi::core::__Callback;
    const hdi::core::MenuGroup group(hdi::core::ObjectUtilitiesMenuGroup, "Transformation Objects");
    struct Item {
        const char* text;
        void (Plugin::*handler)();
    };
    // A row's position is also its slot: "Expand", at index 2, lands in objectMenuItems[2]. The
    // loop is bounded by this table alone, so objectMenuItems needs at least as many slots as
    // there are rows.
    static const Item items[] = {{"Create Transformation Object", &Plugin::onCreateTransformObject},
                                 {"Edit Original", &Plugin::onEditOriginal},
                                 {"Expand", &Plugin::expandTransformObject},
                                 {"Release", &Plugin::releaseTransformObject}};
    for (std::size_t i = 0; i < std::size(items); ++i)
        objectMenuItems[i] = hdi::core::MenuItem(group, items[i].text, __Callback<Plugin>(this, items[i].handler));
}

// Visits every slot of objectMenuItems, whether or not registerObjectMenus filled it.
void Plugin::destroyObjectMenus() {
    for (hdi::core::MenuItem& item : objectMenuItems) item.destroy();
}

}  // namespace orv
