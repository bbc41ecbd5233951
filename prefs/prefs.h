#pragma once
// qz::qzPrefs, the plug-in's preference object: the sixteen settings of the
// preference file, copied into the shared state (gGlobals) on every read and
// back into the file on every store, and the projection-menu list.
// Exactly one exists, reached through gPrefs (core/plugin/plugin.h).
//
// A setting whose key cannot be bound (no file, or a value of another type)
// or whose stored number its widget would refuse (core/state/
// setting_bounds.h) gives the shared state its default; the file keeps the
// value until the setting is next stored.

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "kit/color.h"
#include "kit/color_well.h"
#include "kit/modal_dialog.h"
#include "kit/preferences.h"
#include "kit/widget.h"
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
    // The Preferences dialog (prefs/prefs_dialog.cpp): shared state to
    // widgets, widgets to shared state, and showing it (the maker menu
    // item's callback; also every tool's options dialog).
    void fillPrefsDialog();
    void readPrefsDialog();
    void showPrefsDialog();
    // OK reads the widgets and stores every setting; Cancel refills them.
    void onPrefsOK();
    void onPrefsCancel();
    // The six switches only give up the keyboard focus.
    void onRefPointsChanged();
    void onRotateEllipsesChanged();
    void onCopyArtChanged();
    void onShowHelpChanged();
    void onCrosshairsChanged();
    void onDimChanged();
    // "Orvane Preferences".
    static std::string prefsDialogTitle();

    // Names the start-up and shut-down code uses for the same steps.
    void init() { load(); }
    void shutdown() { preShutdown(); }
    void loadPrefs() { readValues(); }

    // The projection presets' new list, set and written at once (and only
    // it).
    void storeProjectionMenu(const std::string& text);

    using SettingItem = std::variant<kit::BoolPref, kit::NumberPref, kit::StringPref>;
    // In the file's key order: "useHelpText" first, "useMetricStrokes" last.
    std::array<SettingItem, settingCount> settingItems;
    kit::ModalDialog prefsDialog;
    std::string projectionMenuData;
    kit::TextField snapField;
    kit::Checkbox refPtsBox;
    kit::Checkbox rotateEllipsesBox;
    kit::Checkbox copyArtBox;
    kit::Checkbox helpTextBox;
    kit::Checkbox crosshairsBox;
    kit::Checkbox dimBox;
    kit::ColorWell helpColorWell;

    // Tall enough for the crosshairs switch at the bottom, whose top lies
    // at 136.
    static constexpr double kPrefsDialogWidth = 340;
    static constexpr double kPrefsDialogHeight = 160;

private:
    // Each setting as last read (a switch as 0 or 1), which tells a change
    // the user made from a value read over a key of another type.
    std::array<double, settingCount> valuesRead{};
    std::string projectionMenuRead;

    void buildPrefsDialog();
    void destroyPrefsDialog();
};

}  // namespace qz
