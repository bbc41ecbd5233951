/*
 * Moves the plug-in's settings between the preference store and gGlobals, driven by one table.
 * Each row names a key and the member it belongs to, and the member's type selects the branch that
 * std::visit runs for reading or storing. The row's index also finds its bound item in
 * settingItems and the value last read in valuesRead. readValues has to run before storePrefs,
 * since it creates the items that storePrefs sets. The projection-menu list takes the same route
 * but lives in this object.
 */
#include "prefs/prefs.h"

#include "core/state/globals.h"
#include "core/state/setting_bounds.h"
#include "kit/callback.h"

namespace qz {

// Entries are separated by tabs, each with two numbers, a "|" and its title; the last has no tab.
// The bytes C2 B0 are the degree sign in UTF-8. A hex escape swallows any hex digits that follow
// it, so the "/" or ")" after each sign matters when titles are edited.
const char* const builtInProjectionMenu =
    "30/30|Isometric (30\xC2\xB0/30\xC2\xB0)\t"
    "15/15|Dimetric (15\xC2\xB0/15\xC2\xB0)\t"
    "15/45|Dimetric (15\xC2\xB0/45\xC2\xB0)\t"
    "25/35|Trimetric (25\xC2\xB0/35\xC2\xB0)\t"
    "39.211/11.54|Off axis right\t"
    "11.54/39.211|Off axis left\t"
    "16.1021/40.8934|Tilt-turn 30/30";

namespace {

// Where a setting lives in the shared state; the projection-menu list lives
// in the preference object itself.
struct ProjectionMenu {};
using SettingMember =
    std::variant<bool qzGlobals::*, double qzGlobals::*, std::int64_t qzGlobals::*, ProjectionMenu>;

// A row for a double or an integer needs a usable function, because readValues calls it without
// testing for null. Switches and the projection menu do without.
struct Setting {
    const char* key;
    SettingMember member;
    double defaultValue;  // a switch's default as 0 or 1
    // A number's check, as the widget that sets it checks it (null: none).
    bool (*usable)(double) = nullptr;
};

// In the order the keys are created in the file.
const std::array<Setting, qzPrefs::settingCount>& settings() {
    // A row added before "projectionMenuData" moves that key's index, so projectionMenuIndex has
    // to change with it, and settingCount must match the number of rows.
    static const std::array<Setting, qzPrefs::settingCount> table{{
        {"useHelpText", &qzGlobals::useHelpText, 1},
        {"snapDist", &qzGlobals::snapDist, 3.0, usableSnapDistance},
        {"useRefPts", &qzGlobals::useRefPts, 1},
        {"autoConcatLines", &qzGlobals::autoConcatLines, 1},
        {"rotateEllipses", &qzGlobals::rotateEllipses, 1},
        {"copyArt", &qzGlobals::copyArt, 0},
        {"compactProjPanel", &qzGlobals::compactProjPanel, 0},
        {"useXhairCursor", &qzGlobals::useXhairCursor, 0},
        {"projectionMenuData", ProjectionMenu{}, 0},
        {"extrudeFillMode", &qzGlobals::extrudeFillMode, 0, usableFillMode},
        {"extrudeBackFaces", &qzGlobals::extrudeBackFaces, 0},
        {"extrudeApplyWt", &qzGlobals::extrudeApplyWt, 0},
        {"extrudeOutlineWt", &qzGlobals::extrudeOutlineWt, 0.75, usableStrokeWidth},
        {"extrudeDetailWt", &qzGlobals::extrudeDetailWt, 0.25, usableStrokeWidth},
        {"extrudeStepVal", &qzGlobals::extrudeStepVal, 0.1, usableStepLength},
        {"useMetricStrokes", &qzGlobals::useMetricStrokes, 0},
    }};
    return table;
}

// The place of "projectionMenuData" in the table above.
constexpr std::size_t projectionMenuIndex = 8;

// Joins several lambdas into one visitor. A member type added to SettingMember without a matching
// lambda then fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// The base load already calls this class's readValues when it gets as far as reading. openFile
// then reloads the store, so the values are read again to bind the items to its present contents.
// If the base load stopped early, this last call is what gives gGlobals its defaults.
void qzPrefs::load() {
    qzBasePrefs::load();
    addMakerMenu(kProductName);
    prefsMenuItem.setCallback(kit::makeCallback(this, &qzPrefs::showPrefsDialog));
    openFile();
    readValues();
}

void qzPrefs::buildDialogs() {
    qzBasePrefs::buildDialogs();
    buildPrefsDialog();
}

void qzPrefs::preShutdown() {
    qzBasePrefs::preShutdown();
    destroyPrefsDialog();
}

void qzPrefs::readValues() {
    qzBasePrefs::readValues();
    // These two have no row in the table, so each read puts them back to false.
    gGlobals.resetViewOnSelect = false;
    gGlobals.turnReversed = false;
    for (std::size_t i = 0; i < settingCount; ++i) {
        const Setting& setting = settings()[i];
        std::visit(
            Overloaded{
                [&](bool qzGlobals::*member) {
                    // A fresh item replaces the one from an earlier read and fixes the type that
                    // storePrefs later looks for in this slot.
                    auto& item = settingItems[i].emplace<kit::BoolPref>();
                    const bool fallback = setting.defaultValue != 0;
                    gGlobals.*member =
                        store.getOrCreateBoolPref(setting.key, fallback, item) ? item.boolValue() : fallback;
                    valuesRead[i] = gGlobals.*member;
                },
                [&](double qzGlobals::*member) {
                    auto& item = settingItems[i].emplace<kit::NumberPref>();
                    const bool bound = store.getOrCreateNumberPref(setting.key, setting.defaultValue, item);
                    // An unbound item is never asked for its value. A stored number that the check
                    // refuses is replaced by the default in memory, for instance 3.0 for
                    // "snapDist"; the file keeps its number until the next store.
                    gGlobals.*member = bound && setting.usable(item.floatValue()) ? item.floatValue()
                                                                                  : setting.defaultValue;
                    valuesRead[i] = gGlobals.*member;
                },
                [&](std::int64_t qzGlobals::*member) {
                    auto& item = settingItems[i].emplace<kit::NumberPref>();
                    const auto fallback = static_cast<std::int32_t>(setting.defaultValue);
                    const bool bound = store.getOrCreateNumberPref(setting.key, fallback, item);
                    gGlobals.*member = bound && setting.usable(item.floatValue()) ? item.intValue() : fallback;
                    // valuesRead serves all numeric settings and switches, so integers are kept as
                    // doubles and cast back in storePrefs.
                    valuesRead[i] = static_cast<double>(gGlobals.*member);
                },
                [&](ProjectionMenu) {
                    auto& item = settingItems[i].emplace<kit::StringPref>();
                    projectionMenuData = store.getOrCreateStringPref(setting.key, "", item) ? item.stringValue() : "";
                    // The item keeps its empty text until the next store.
                    if (projectionMenuData.empty()) projectionMenuData = builtInProjectionMenu;
                    // Copied after the built-in list is filled in, so an untouched list counts as
                    // unchanged.
                    projectionMenuRead = projectionMenuData;
                },
            },
            setting.member);
    }
    gGlobals.loadHelpColor();
}

// writeValues sets the three update-check items and writes the file; the loop then sets the
// table's items, and the second write carries them to disk. The dialog is refilled last, from the
// values just stored.
void qzPrefs::storePrefs() {
    writeValues();
    for (std::size_t i = 0; i < settingCount; ++i) {
        std::visit(Overloaded{
                       [&](bool qzGlobals::*member) {
                           // A slot that does not hold an item of this type is skipped, here and
                           // in the branches below.
                           if (auto* item = std::get_if<kit::BoolPref>(&settingItems[i]))
                               storeValue(*item, gGlobals.*member, valuesRead[i] != 0);
                       },
                       [&](double qzGlobals::*member) {
                           if (auto* item = std::get_if<kit::NumberPref>(&settingItems[i]))
                               storeValue(*item, gGlobals.*member, valuesRead[i]);
                       },
                       [&](std::int64_t qzGlobals::*member) {
                           if (auto* item = std::get_if<kit::NumberPref>(&settingItems[i]))
                               storeIntValue(*item, gGlobals.*member, static_cast<std::int64_t>(valuesRead[i]));
                       },
                       [&](ProjectionMenu) {
                           if (auto* item = std::get_if<kit::StringPref>(&settingItems[i]))
                               storeValue(*item, projectionMenuData, projectionMenuRead);
                       },
                   },
                   settings()[i].member);
    }
    writeFile();
    fillPrefsDialog();
}

void qzPrefs::persistFile() { writeFile(); }

// Stores the list alone: settings changed in gGlobals since the last storePrefs are not copied to
// their items and stay out of the file. Storing an empty text brings the built-in list back at the
// next readValues.
void qzPrefs::storeProjectionMenu(const std::string& text) {
    projectionMenuData = text;
    auto& slot = settingItems[projectionMenuIndex];
    auto* item = std::get_if<kit::StringPref>(&slot);
    storeValue(item ? *item : slot.emplace<kit::StringPref>(), projectionMenuData, projectionMenuRead);
    persistFile();
}

}  // namespace qz
