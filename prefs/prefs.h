#pragma once
// qz::qzPrefs, the plug-in's preference object: the sixteen settings of the
// preference file, copied into the shared state (gGlobals) on every read and
// back into the file on every store, and the projection-menu list.
// Exactly one exists, reached through gPrefs (core/plugin/plugin.h).
//
// A setting whose key cannot be bound (no file, or a value of another type)
// or whose stored value is out of use (a snap distance or step value that
// is not above 0) gives the shared state its default.

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "hdi/core/preferences.h"
#include "prefs/base_prefs.h"

namespace qz {

// The projection menu as shipped: seven entries "X/Z|label" joined by TABs.
extern const char* const builtInProjectionMenu;

class qzPrefs : public qzBasePrefs {
public:
    static constexpr std::size_t settingCount = 16;

    qzPrefs() = default;
    ~qzPrefs() override = default;

    // The base load, the maker menu with the Preferences item, then a
    // reload of the file and a read of every value.
    void load() override;
    // The base dialogs, then the Preferences dialog.
    void buildDialogs() override;
    // The base pre-shut-down, then closes the Preferences dialog.
    void preShutdown() override;
    // The update-check values, then the sixteen settings into gGlobals.
    void readValues() override;

    // Every setting from gGlobals into the store; the file is written (whole)
    // and the Preferences dialog refilled.
    void storePrefs();
    // Writes the store as it stands.
    void persistFile();
    // The Preferences dialog arrives with its own part; these keep their
    // callers working until then.
    void fillPrefsDialog();
    void readPrefsDialog();
    void showPrefsDialog();

    // Names the start-up and shut-down code uses for the same steps.
    void init() { load(); }
    void shutdown() { preShutdown(); }
    void loadPrefs() { readValues(); }

    // The item of "projectionMenuData", which the projection presets set
    // before they call persistFile.
    hdi::core::StringPref& projectionMenuItem();

    using SettingItem = std::variant<hdi::core::BoolPref, hdi::core::NumberPref, hdi::core::StringPref>;
    // In the file's key order: "useHelpText" first, "useMetricStrokes" last.
    std::array<SettingItem, settingCount> settingItems;
    std::string projectionMenuData;
};

}  // namespace qz
