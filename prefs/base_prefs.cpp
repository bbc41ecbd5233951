/*
 * Carries the update-check settings between the preference file and the fields of this object.
 * load builds prefsPath step by step, opens the store on it, and then reads and saves through
 * virtual calls, so a derived class takes part in both. readValues binds an item to each key and
 * keeps a second copy of the value; writeValues compares against that copy when an item cannot be
 * set. Reopening and writing first check that prefsPath has the form of the preference file's
 * path.
 */
#include "prefs/base_prefs.h"

#include <algorithm>
#include <limits>

#include "kit/alerts.h"
#include "kit/callback.h"
#include "kit/date.h"
#include "kit/files.h"
#include "prefs/version_answer.h"
#include "prefs/maker_group.h"

namespace qz {

namespace {

constexpr std::int32_t defaultCheckFrequency = 30;

std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// prefsPath grows from the maker's folder to the product's folder to the file. An early return
// before the file name is added leaves it naming a folder, which holdsFilePath then rejects.
void qzBasePrefs::load() {
    firstLaunch = false;
    prefsPath = kit::files::specialFolderPath(makerFolderName, true);
    if (!kit::files::fileExists(prefsPath)) return;

    prefsPath = withoutTrailingSeparator(prefsPath) + "/" + productFolderName;
    if (!kit::files::fileExists(prefsPath) && !kit::files::makeDirectory(prefsPath, 0700)) {
        kit::alerts::message("There was an error creating the preferences directory. Please report this as a bug.");
    }
    if (!kit::files::fileExists(prefsPath)) {
        kit::alerts::message("There was an error verifying the preferences location. Please report this as a bug.");
        return;
    }

    prefsPath += "/";
    prefsPath += fileName;
    // Asked before the store is opened, so that nothing opening does to the file can hide a first
    // launch.
    firstLaunch = !kit::files::fileExists(prefsPath);
    // The second open is tried only when the unreadable file was successfully renamed, which
    // leaves its path free.
    if (!store.open(prefsPath) && !(keepUnreadableFile() && store.open(prefsPath))) {
        kit::alerts::message("There was an error loading the preferences file. Please report this as a bug.");
        return;
    }
    if (firstLaunch) showWelcome();
    readValues();
    save();
}

qzBasePrefs::~qzBasePrefs() = default;

void qzBasePrefs::buildDialogs() { buildUpdateDialog(); }

void qzBasePrefs::preShutdown() {
    save();
    // Requests are dropped before the dialog, so that no late answer finds it destroyed.
    versionRequest.reset();
    downloadRequest.reset();
    signatureRequest.reset();
    updateDialog.destroy();
}

void qzBasePrefs::readValues() {
    const kit::Date today = kit::Date::today();
    // A new file gets today as its due date, so a check is due on the first run.
    dueDate = store.getOrCreateStringPref("vCheckDue", today.format(), dueDateItem) ? dueDateItem.stringValue()
                                                                                      : today.format();
    if (store.getOrCreateNumberPref("vCheckFreq", defaultCheckFrequency, checkFrequencyItem)) {
        checkFrequency = checkDaysInRange(checkFrequencyItem.floatValue());
    } else {
        checkFrequency = defaultCheckFrequency;
    }
    autoCheck = store.getOrCreateBoolPref("autoVCheck", true, autoCheckItem) ? autoCheckItem.boolValue() : true;
    // Copied after defaults and range limits are applied, so that a later difference means a
    // change made since this read.
    dueDateRead = dueDate;
    checkFrequencyRead = checkFrequency;
    autoCheckRead = autoCheck;
    // A due date that reads as no date is due now.
    kit::Date due;
    checkDue = !kit::Date::fromString(dueDate, due) || today >= due;
}

void qzBasePrefs::writeValues() {
    storeValue(dueDateItem, dueDate, dueDateRead);
    storeIntValue(checkFrequencyItem, checkFrequency, checkFrequencyRead);
    storeValue(autoCheckItem, autoCheck, autoCheckRead);
    writeFile();
}

// Suppose "vCheckFreq" holds text, so its item is unbound and the frequency reads as 30. Storing
// 30 again leaves the text alone; storing 7 differs from 30 and replaces the key. The other
// overloads work the same way.
void qzBasePrefs::storeValue(kit::BoolPref& item, bool value, bool read) {
    if (!item.setBoolValue(value) && value != read) store.replaceBoolPref(item.key(), value, item);
}

void qzBasePrefs::storeValue(kit::NumberPref& item, double value, double read) {
    if (!item.setFloatValue(value) && value != read) store.replaceNumberPref(item.key(), value, item);
}

void qzBasePrefs::storeIntValue(kit::NumberPref& item, std::int64_t value, std::int64_t read) {
    if (!item.setIntValue(value) && value != read) store.replaceNumberPref(item.key(), value, item);
}

void qzBasePrefs::storeValue(kit::StringPref& item, const std::string& value, const std::string& read) {
    if (!item.setStringValue(value) && value != read) store.replaceStringPref(item.key(), value, item);
}

void qzBasePrefs::openFile() {
    if (!holdsFilePath()) return;
    if (store.isEmpty()) {
        store.open(prefsPath);
    } else {
        store.load(prefsPath);
    }
}

bool qzBasePrefs::keepUnreadableFile() {
    std::string keptAs;
    if (!store.setAside(prefsPath, keptAs)) return false;
    kit::alerts::message("The preferences file could not be read. It was kept as \"" + keptAs +
                         "\" beside the new one.");
    return true;
}

void qzBasePrefs::save() { writeValues(); }

void qzBasePrefs::showWelcome() {
    kit::alerts::message(
        "Welcome to Orvane! \n\nPlugin successfully installed. Click the title image in the plugin's About Box to "
        "visit the web site for support.");
}

void qzBasePrefs::addMakerMenu(const std::string& productName) {
    // The group must exist before the item that is placed in it. The item starts with a callback
    // that does nothing, and a derived class sets its own afterwards.
    makerMenuGroup = findOrMakeMakerGroup(kit::PreferencesMenuGroup, kMakerGroupTitle);
    prefsMenuItem = kit::MenuItem(makerMenuGroup, productName + "...",
                                        kit::makeCallback(this, &qzBasePrefs::noPrefsDialog));
}

// The product folder is part of the comparison because a folder may itself be called
// "Preferences", and the file name alone would match it.
bool qzBasePrefs::holdsFilePath() const {
    return endsWith(prefsPath, std::string("/") + productFolderName + "/" + fileName);
}

void qzBasePrefs::writeFile() {
    if (holdsFilePath()) store.persist(prefsPath);
}

}  // namespace qz
