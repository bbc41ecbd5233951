// The Projection panel's presets: choosing one sets the view from its two
// axis angles, the save label adds the current view under a typed name and
// the delete label removes the chosen one. The list is kept as "ID|name"
// entries split by TABs and written to the preference file at every change.

#include <string>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "core/state/view_angles.h"
#include "kit/alerts.h"

namespace orv {

namespace {

constexpr const char* kDuplicateAlert =
    "The menu item could not be added because there is already another preset for this projection.";
constexpr const char* kNotAddedAlert = "The menu item could not be added.";
constexpr const char* kNotDeletedAlert = "The menu item could not be deleted.";

// The axis pair an ID names, when it makes a view as the X and Z fields
// would take it.
bool presetAngles(const std::string& id, double& x, double& z) {
    const std::vector<std::string> parts = qz::splitString(id, '/');
    if (parts.size() < 2) return false;
    if (!qz::stringToReal(parts[0], x) || !qz::stringToReal(parts[1], z)) return false;
    return qz::axisPairMakesView(x, z);
}

std::string noViewAlert(const kit::ListEntry& preset) {
    return "The preset \"" + preset.value() + "\" (" + preset.id() + ") gives no view: X and Z must each be at least " +
           qz::realToString(4, qz::kLeastAxisAngle) + " and together less than 90.";
}

// A name as the stored list will give it back: TAB and "|" would split the
// entry and control characters do not belong in a menu, so each is a blank.
std::string storableName(std::string name) {
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '|') c = ' ';
    }
    return name;
}

// The popup's entries written as the stored list, the index left as it is.
void writePresetList(Plugin& p) {
    std::string text;
    for (const kit::ListEntry& e : p.presetMenu.entries()) {
        if (!text.empty()) text += '\t';
        text += e.id() + "|" + e.value();
    }
    p.writeProjectionPresetText(text);
    p.presetListStored = true;
}

// The stored list with the popup's new last entry added: to the text, not
// written entry by entry, so a save costs the same however many presets
// came before.
void storeAddedPreset(Plugin& p, const std::string& id, const std::string& name) {
    if (!p.presetListStored) {
        writePresetList(p);
        return;
    }
    // Built in memory kept from the last save, which a long list reuses.
    static std::string text;
    text = p.projectionPresetText();
    if (!text.empty()) text += '\t';
    text.append(id).append("|").append(name);
    p.writeProjectionPresetText(text);
}

std::string currentAxisText() {
    const qzProjectionView& v = gGlobals.currentView;
    return qz::realToString(4, v.J0) + "/" + qz::realToString(4, v.H0);
}

}  // namespace

void Plugin::projectionPresetChosen() {
    // Empty when nothing is chosen.
    const std::string id = presetMenu.currentID();
    if (id.empty()) return;
    // The preset the view shows already is no change: set again from its
    // rounded angles, the view would move a little.
    if (id == currentAxisText()) {
        presetMenu.unfocus();
        return;
    }
    double x = 0.0;
    double z = 0.0;
    if (!presetAngles(id, x, z)) {
        const kit::ListEntry chosen = presetMenu.currentEntry();
        // The popup goes back to the preset of the view that still holds.
        axisAnglesText();
        presetMenu.unfocus();
        kit::alerts::message(noViewAlert(chosen));
        return;
    }
    setViewFromAxes(x, z);
    // The Extrude panel's direction widgets follow the new axes.
    refreshRotationWidgets();
    presetMenu.unfocus();
}

void Plugin::saveProjectionPreset() {
    const std::string id = currentAxisText();
    // Found through the index: a save costs the same however many presets
    // there are.
    if (const std::int32_t existing = findPreset(id); existing >= 0) {
        presetMenu.setCurrentIndex(existing);
        kit::alerts::message(kDuplicateAlert);
        return;
    }
    showMessageDialog("Name this projection preset:",
                      "projection (" + xAxisField.text() + "/" + zAxisField.text() + ")");
    // A name of blanks alone would look like the popup's blank entry: it is
    // refused as an empty one is.
    const std::string name = storableName(promptField.text());
    if (name.find_first_not_of(' ') == std::string::npos) return;
    const auto index = static_cast<std::int32_t>(presetIndex.size());
    if (!presetMenu.pushEntry(kit::ListEntry(id, name))) {
        kit::alerts::message(kNotAddedAlert);
        return;
    }
    presetIndex.emplace(id, index);
    presetMenu.update();
    presetMenu.setCurrentIndex(index);
    storeAddedPreset(*this, id, name);
}

void Plugin::deleteProjectionPreset() {
    const std::string id = presetMenu.currentID();
    if (!presetMenu.removeEntry(id)) {
        kit::alerts::message(kNotDeletedAlert);
        return;
    }
    const auto count = static_cast<std::int32_t>(presetMenu.entries().size());
    if (presetMenu.currentIndex() < 0 || presetMenu.currentIndex() >= count) presetMenu.setCurrentIndex(count - 1);
    presetMenu.update();
    storeProjectionPresets();
    axisAnglesText();
}

std::int32_t Plugin::findPreset(const std::string& id) {
    if (presetIndexStale) {
        presetIndex.clear();
        const std::vector<kit::ListEntry> entries = presetMenu.entries();
        for (std::size_t i = 0; i < entries.size(); ++i) presetIndex.emplace(entries[i].id(), static_cast<std::int32_t>(i));
        presetIndexStale = false;
    }
    const auto it = presetIndex.find(id);
    return it == presetIndex.end() ? -1 : it->second;
}

void Plugin::storeProjectionPresets() {
    presetIndexStale = true;
    writePresetList(*this);
}

}  // namespace orv
