// The Projection panel's flyout: the commands without a button of their
// own. Its entries never change; panel_setup.cpp keeps their enabling and
// the layout tick.

#include <array>

#include "core/plugin/plugin.h"
#include "kit/alerts.h"
#include "kit/list_entry.h"

namespace orv {

namespace {

struct FlyoutEntry {
    const char* id;
    const char* text;
    void (*action)(Plugin&);
};

// Menu order. Separators carry IDs of their own because IDs are unique
// within a flyout; they run nothing.
const std::array<FlyoutEntry, 13> kEntries = {{
    {"cube", "Create cube primitive", [](Plugin& p) { p.createCubePrimitive(); }},
    {"cylinder", "Create cylinder primitive", [](Plugin& p) { p.createCylinderPrimitive(); }},
    {"***", kit::separatorText, nullptr},
    {"5", "Rotate selection to X", [](Plugin& p) { p.rotateByFirstFaceAngle(true); }},
    {"6", "Rotate selection to Z", [](Plugin& p) { p.rotateBySecondFaceAngle(true); }},
    {"7", "Unrotate selection from X", [](Plugin& p) { p.rotateByFirstFaceAngle(false); }},
    {"8", "Unrotate selection from Z", [](Plugin& p) { p.rotateBySecondFaceAngle(false); }},
    {"****", kit::separatorText, nullptr},
    {"panelRegular", "Panel Normal View", [](Plugin& p) { p.setPanelCompact(false); }},
    {"panelCompact", "Panel Compact View", [](Plugin& p) { p.setPanelCompact(true); }},
    {"*****", kit::separatorText, nullptr},
    {"support", "Online Support", [](Plugin&) { Plugin::openSupportPage(); }},
    {"docs", "Online Documentation", [](Plugin&) { Plugin::openDocumentationPage(); }},
}};

}  // namespace

void Plugin::fillProjectionFlyout() {
    for (const FlyoutEntry& entry : kEntries) projectionFlyout.pushEntry(kit::ListEntry(entry.id, entry.text));
    projectionFlyout.setValueChangedCallback(kit::__Callback<Plugin>(this, &Plugin::onProjectionFlyout));
}

void Plugin::onProjectionFlyout() {
    const std::string id = projectionFlyout.currentID();
    for (const FlyoutEntry& entry : kEntries) {
        if (id == entry.id && entry.action) {
            entry.action(*this);
            return;
        }
    }
    kit::alerts::beep();
}

}  // namespace orv
