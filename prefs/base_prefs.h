#pragma once
// qz::qzBasePrefs, the maker framework's preference object: it finds or
// creates the preference file "<user preferences>/Kelbrun/Orvane 16/
// Preferences", keeps its JSON store, reads and writes the three
// update-check items, owns the maker menu and greets a first launch. The
// plug-in's own settings are added by qz::qzPrefs.
//
// Safe forms kept here:
// - the folder "Orvane 16" is made for the user alone (0700);
// - the file is only ever opened or written at the preference file's own
//   path: after a failed load prefsPath may name a folder, and then nothing
//   is read or written;
// - an item whose key could not be bound (no file, or a value of another
//   type) gives the shared state its default, not false or 0.

#include <cstdint>
#include <memory>
#include <string>

#include "core/state/preference_file.h"
#include "core/state/version.h"
#include "kit/menu_group.h"
#include "kit/internet_get.h"
#include "kit/menu_item.h"
#include "kit/modal_dialog.h"
#include "kit/preferences.h"
#include "kit/widget.h"

namespace qz {

// The maker's sub-menu under the host's preferences menu, shared by the
// maker's plug-ins.
inline constexpr const char* kMakerGroupTitle = "Kelbrun Plugins";

class qzBasePrefs {
public:
    static constexpr const char* makerFolderName = kMakerFolderName;
    static constexpr const char* productFolderName = kProductFolderName;
    static constexpr const char* fileName = kPreferenceFileName;

    qzBasePrefs() = default;
    virtual ~qzBasePrefs();
    qzBasePrefs(const qzBasePrefs&) = delete;
    qzBasePrefs& operator=(const qzBasePrefs&) = delete;

    // Finds or creates the file, opens it into the store, greets a first
    // launch, reads the values and writes the file back whole.
    virtual void load();
    // The update dialog.
    virtual void buildDialogs();
    // Saves, then closes the update dialog; running web requests stop.
    virtual void preShutdown();
    // Binds the three update-check items and copies their values.
    virtual void readValues();
    // Sets the three update-check items and writes the file.
    virtual void writeValues();
    // Reloads the store from prefsPath (opens it while the store is empty).
    virtual void openFile();
    virtual void save();
    virtual void showWelcome();

    // The maker's sub-menu under the host's preferences menu, with this
    // plug-in's item "<product>...".
    void addMakerMenu(const std::string& productName);
    // First call of every command; starts the automatic version check when
    // one is due, at most once per run. The caller always goes on.
    void beginCommand(std::int32_t flag = 1);
    // --- the version check and the update dialog (version_check.cpp) ---
    // While a query runs no second one starts; a manual check then only
    // marks the running one manual.
    void runDeferredCheck();
    void checkForUpdate(bool manual);
    void onVersionReceived();
    void onVersionFailed();
    // Due date = today + the frequency (brought into 1 to 180), saved.
    void scheduleNextCheck();
    void afterUpdateDialog();
    void buildUpdateDialog();
    void onAutoCheckToggled();
    void onDaysChanging();
    void onDaysChanged();
    void onNotNow();
    // Frequency, schedule and automatic flag from the dialog's widgets.
    void takeDialogSettings();

    // --- the update download and installation (update_download.cpp,
    // update_install.cpp) ---
    // While a download runs no second one starts.
    void onGetUpdate();
    void downloadUpdate();
    void onDownloadReceived();
    void onDownloadFailed();
    void onSignatureReceived();
    void onSignatureFailed();
    // Checks the signature, the plug-ins folder and every entry, unpacks
    // into a private folder of the scratch folder and swaps the plug-in in,
    // parking the old copy in the scratch folder; any failure opens the
    // download page with the installed plug-in untouched.
    void installUpdate(const std::string& archive);
    // At start: a parked copy and no plug-in (an installation stopped
    // between its two renames) puts the parked copy back, and says so.
    void recoverInterruptedUpdate();

    bool firstLaunch = false;
    bool checkedThisRun = false;
    kit::StringPref dueDateItem;
    kit::NumberPref checkFrequencyItem;
    kit::BoolPref autoCheckItem;
    kit::Preferences store;
    std::string prefsPath;
    kit::MenuGroup makerMenuGroup;
    kit::MenuItem prefsMenuItem;
    std::int32_t checkFrequency = 0;
    bool checkDue = false;
    bool autoCheck = false;
    std::string dueDate;
    std::string lastDaysText;
    std::string downloadAddress;
    std::string packageName;
    bool manualCheck = false;

    kit::ModalDialog updateDialog;
    kit::TextField daysField;
    kit::Label messageLabel;
    kit::Checkbox autoCheckBox;
    // One slot per kind of request, each handled only by its own callbacks.
    std::unique_ptr<kit::InternetGET> versionRequest;
    std::unique_ptr<kit::InternetGET> downloadRequest;
    std::unique_ptr<kit::InternetGET> signatureRequest;
    // The downloaded archive while its signature is fetched.
    std::string downloadedArchive;
    std::string updateSignature;

protected:
    // Whether prefsPath names the preference file (and not a folder a
    // failed load stopped at).
    bool holdsFilePath() const;
    // Writes the store to prefsPath as it stands.
    void writeFile();
    // A file the store refused for what it holds is renamed aside, and the
    // user told its new name, so that a new file can take its place.
    bool keepUnreadableFile();
    // Sets a setting's item from `value`. A key of another type, which its
    // item could not bind, is replaced only by a value other than the one
    // read from it (a change the user made); otherwise it stays as it is.
    void storeValue(kit::BoolPref& item, bool value, bool read);
    void storeValue(kit::NumberPref& item, double value, double read);
    void storeIntValue(kit::NumberPref& item, std::int64_t value, std::int64_t read);
    void storeValue(kit::StringPref& item, const std::string& value, const std::string& read);

private:
    // The three update-check values as last read, which tell a change the
    // user made from a value read over a key of another type.
    std::string dueDateRead;
    std::int32_t checkFrequencyRead = 0;
    bool autoCheckRead = false;
    // The maker menu item's placeholder until a plug-in binds its own.
    void noPrefsDialog() {}
};

}  // namespace qz
