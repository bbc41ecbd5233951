// The "Orvane" menu in the host's "Tool Palettes": one item per panel,
// showing it when hidden and hiding it when shown, ticked while the panel
// shows. The items stay enabled without a document, so a panel can always
// be brought back.

#include <array>

#include "core/plugin/plugin.h"
#include "kit/menu_group.h"

namespace orv {

using kit::__Callback;

namespace {

struct PanelItem {
    const char* text;
    kit::Panel Plugin::*panel;
    void (Plugin::*handler)();
};

constexpr std::array<PanelItem, 4> kPanelItems = {{
    {"Orvane Projection", &Plugin::projectionPanel, &Plugin::onProjectionMenu},
    {"Orvane Extrude", &Plugin::extrudePanel, &Plugin::onExtrudeMenu},
    {"Orvane Draw Settings", &Plugin::drawSettingsPanel, &Plugin::onDrawSettingsMenu},
    {"Orvane Transformations", &Plugin::transformPanel, &Plugin::onTransformationsMenu},
}};

void togglePanel(kit::Panel& panel) { panel.setVisible(!panel.visible()); }

}  // namespace

void Plugin::registerPanelMenus() {
    kit::MenuGroup orvane(kit::ToolPalettesMenuGroup, "Orvane");
    for (std::size_t i = 0; i < kPanelItems.size(); ++i)
        panelMenuItems[i] =
            kit::MenuItem(orvane, kPanelItems[i].text, __Callback<Plugin>(this, kPanelItems[i].handler));
}

void Plugin::destroyPanelMenus() {
    for (kit::MenuItem& item : panelMenuItems) item.destroy();
}

void Plugin::updatePanelMenus() {
    for (std::size_t i = 0; i < kPanelItems.size(); ++i) {
        panelMenuItems[i].setChecked((this->*kPanelItems[i].panel).visible());
        panelMenuItems[i].setEnabled(true);
    }
}

void Plugin::onProjectionMenu() { togglePanel(projectionPanel); }
void Plugin::onExtrudeMenu() { togglePanel(extrudePanel); }
void Plugin::onDrawSettingsMenu() { togglePanel(drawSettingsPanel); }
void Plugin::onTransformationsMenu() { togglePanel(transformPanel); }

}  // namespace orv
