// The version check against the maker's service and the update dialog.

#include <algorithm>
#include <cmath>

#include "core/state/number_helpers.h"
#include "kit/alerts.h"
#include "kit/callback.h"
#include "kit/date.h"
#include "prefs/base_prefs.h"
#include "prefs/version_answer.h"
#include "prefs/web_settings.h"

namespace qz {

namespace {

constexpr double fallbackCheckDays = 30.0;
// Holds the same figure as the fallback but serves as the limit above which a warning appears. The
// warning texts spell out 30 days themselves, so a change here needs them changed too.
constexpr double recommendedCheckDays = 30.0;

std::string product() { return kProductName; }

std::string checkFailedMessage() {
    return "Software update check for " + product() + " plugin failed. Please check " + webSiteName() +
           " web site for a product update, then contact " + supportEmail() + " if this problem persists.";
}

}  // namespace

// The first command of a run triggers the deferred check; later ones return at once.
void qzBasePrefs::beginCommand(std::int32_t) {
    if (checkedThisRun) return;
    runDeferredCheck();
}

void qzBasePrefs::runDeferredCheck() {
    // Set before the check starts, so a check that fails or is not due is not tried again at the
    // next command.
    checkedThisRun = true;
    if (autoCheck && checkDue) checkForUpdate(false);
}

// A non-null versionRequest means a check is under way. The manual flag is kept in manualCheck
// until the answer arrives, where it decides whether failures and an up-to-date result are
// reported.
void qzBasePrefs::checkForUpdate(bool manual) {
    if (versionRequest) {
        // A request already running is shared: a manual call raises it to manual so the user hears
        // the outcome, while an automatic call never lowers it.
        if (manual) manualCheck = true;
        return;
    }
    manualCheck = manual;
    const std::string address = versionService() + "/check/currentversion.php?p=ORVN";
    if (!kit::InternetGET::isHttpsAddress(address)) {
        if (manualCheck)
            kit::alerts::message("Unable to establish internet connection to check for " + product() +
                                       " plugin update: the version service " + address +
                                       " is not a secure (https) address.");
        manualCheck = false;
        return;
    }
    versionRequest = std::make_unique<kit::InternetGET>(
        address, kit::__Callback<qzBasePrefs>(this, &qzBasePrefs::onVersionReceived),
        kit::__Callback<qzBasePrefs>(this, &qzBasePrefs::onVersionFailed));
    // A request that did not start is dropped, or the test at the top would turn away each later
    // check.
    if (!versionRequest->start()) versionRequest.reset();
}

void qzBasePrefs::onVersionReceived() {
    if (!versionRequest) return;
    // The body is copied out first, because the reset destroys the request that supplied it.
    const std::string body = versionRequest->response();
    versionRequest.reset();
    const auto answer = parseVersionAnswer(body);
    if (!answer) {
        // No number is no answer: the schedule stays, so the next run asks again.
        if (manualCheck) kit::alerts::message(checkFailedMessage());
        manualCheck = false;
        return;
    }
    // Versions compare as decimal numbers, not part by part: 16.3 counts as newer than 16.224.
    if (answer->value > kVersionNumber) {
        messageLabel.setText(product() + " update available: " + answer->text);
    } else if (answer->value == -1.0) {
        // A version no longer supported is never up to date, whoever asked.
        kit::alerts::message("This version of " + product() + " is not currently supported.");
        manualCheck = false;
        return;
    } else if (manualCheck) {
        messageLabel.setText("Your " + product() + " plugin is up to date.");
    } else {
        // Only an automatic check gets this far, and it stays silent unless the service answers 0.
        if (answer->value == 0.0) {
            kit::alerts::message("The plugin " + product() + " is not currently listed. Please contact " +
                                       supportEmail() + ".");
        }
        return;
    }
    // With no dialog built there is nothing to show, and the next check is not rescheduled.
    if (updateDialog.isEmpty()) {
        manualCheck = false;
        return;
    }
    // The dialog is built once and shown again, so its widgets are brought back in line with the
    // current settings each time.
    daysField.setText(lastDaysText);
    autoCheckBox.setChecked(autoCheck);
    daysField.setEnabled(autoCheck);
    if (autoCheck) {
        daysField.focus();
    } else {
        daysField.unfocus();
    }
    updateDialog.show();
    afterUpdateDialog();
    manualCheck = false;
}

void qzBasePrefs::onVersionFailed() {
    if (!versionRequest) return;
    // The text is put together before the reset, since error() belongs to the request.
    const std::string message = "Unable to establish internet connection to check for " + product() +
                                " plugin update: " + versionRequest->error();
    versionRequest.reset();
    if (manualCheck) kit::alerts::message(message);
    manualCheck = false;
}

// Brings the interval into range before dating the next check from today: a checkFrequency of 400
// becomes 180, so the due date falls 180 days ahead. Clearing checkDue keeps runDeferredCheck from
// asking again.
void qzBasePrefs::scheduleNextCheck() {
    checkFrequency = checkDaysInRange(checkFrequency);
    dueDate = (kit::Date::today() + kit::Duration::days(checkFrequency)).format();
    checkDue = false;
    save();
}

void qzBasePrefs::afterUpdateDialog() {
    scheduleNextCheck();
    checkDue = false;
}

void qzBasePrefs::buildUpdateDialog() {
    using namespace kit;
    // Later calls keep the first dialog, along with the label, box and field members that the
    // handlers work through.
    if (!updateDialog.isEmpty()) return;
    updateDialog = ModalDialog("Update " + product(), Size(320, 200));
    messageLabel = Label(Point(20, 20), "An update to " + product() + " plugin is available.", 270);
    autoCheckBox = Checkbox(Point(20, 132), "Check for updates every", 165);
    autoCheckBox.setChecked(autoCheck);
    autoCheckBox.setClickCallback(__Callback<qzBasePrefs>(this, &qzBasePrefs::onAutoCheckToggled));
    // The last accepted text, which onDaysChanging puts back when it rejects an edit.
    lastDaysText = realToString(0, checkFrequency);
    daysField = TextField(Point(184, 130), lastDaysText, 40);
    daysField.setAlignment(CenterAlignment);
    daysField.setEnabled(autoCheck);
    daysField.setValueChangedCallback(__Callback<qzBasePrefs>(this, &qzBasePrefs::onDaysChanged));
    daysField.setValueChangingCallback(__Callback<qzBasePrefs>(this, &qzBasePrefs::onDaysChanging));
    // Starts 4 past the field's right edge: 184 + 40 + 4 = 228.
    Label days(Point(184 + 40 + 4, 132), "days", 36);
    Button notNow(Point(20, 164), "Not Now", 135);
    notNow.setKeyEquivalent(CancelKeyEquivalent);
    notNow.setClickCallback(__Callback<qzBasePrefs>(this, &qzBasePrefs::onNotNow));
    Button getUpdate(Point(165, 164), "Get Update", 135);
    getUpdate.setKeyEquivalent(DefaultKeyEquivalent);
    getUpdate.setClickCallback(__Callback<qzBasePrefs>(this, &qzBasePrefs::onGetUpdate));
    updateDialog.addWidget(messageLabel);
    updateDialog.addWidget(autoCheckBox);
    updateDialog.addWidget(daysField);
    updateDialog.addWidget(days);
    updateDialog.addWidget(notNow);
    updateDialog.addWidget(getUpdate);
}

// Changes autoCheck as soon as the box is clicked, without waiting for a button; nothing is saved
// here.
void qzBasePrefs::onAutoCheckToggled() {
    autoCheck = autoCheckBox.checked();
    daysField.setEnabled(autoCheck);
    if (autoCheck) {
        daysField.focus();
    } else {
        daysField.unfocus();
        kit::alerts::message("Are you sure you want to disable this? Update checks to this version of " +
                                   product() + " are recommended at least every 30 days.");
    }
}

void qzBasePrefs::onDaysChanging() {
    const std::string text = daysField.text();
    // Unsigned, because where char is signed a byte such as 0xEF would be negative and never match
    // the test below. Only the first byte is judged; text that passes without being a number is
    // dealt with in takeDialogSettings.
    const unsigned char first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    if ((first >= '0' && first <= '9') || first == 127 || first == 0xEF) {
        lastDaysText = text;
    } else {
        daysField.setText(lastDaysText);
    }
}

void qzBasePrefs::onDaysChanged() { daysField.unfocus(); }

void qzBasePrefs::takeDialogSettings() {
    double days = fallbackCheckDays;
    // Whatever a failed parse left in days is replaced by 30.
    if (!stringToReal(daysField.text(), days)) days = fallbackCheckDays;
    // Tests the number as typed, before it is limited: 400 brings the warning and is then stored
    // as 180.
    if (days > recommendedCheckDays)
        kit::alerts::message("Update checks to this version of " + product() +
                                   " are recommended at least every 30 days.");
    checkFrequency = checkDaysInRange(days);
    lastDaysText = realToString(0, checkFrequency);
    scheduleNextCheck();
    autoCheck = autoCheckBox.checked();
}

void qzBasePrefs::onNotNow() {
    // Putting off the update still keeps the interval and the box as the dialog shows them, read
    // before it is dismissed.
    takeDialogSettings();
    writeValues();
    updateDialog.dismiss();
}

}  // namespace qz
