// "Get Update": the archive and its detached signature are fetched, each in
// its own request, and handed to the installation. Whatever fails opens the
// download page, where the user can install by hand.

#include "core/state/number_helpers.h"
#include "kit/callback.h"
#include "kit/host_app.h"
#include "kit/modifier_keys.h"
#include "prefs/base_prefs.h"
#include "prefs/web_settings.h"

namespace qz {

namespace {

constexpr std::size_t archiveCap = 64u << 20;
constexpr std::int32_t archiveSeconds = 600;
constexpr std::size_t signatureCap = 1024;

// An address that is not https is neither fetched nor opened.
void openPage(const std::string& address) { openSecurePage(address); }

}  // namespace

void qzBasePrefs::onGetUpdate() {
    // Read before the dialog is dismissed, while the Option key of the click is still likely to be
    // down; it selects the beta folder.
    const bool beta = (kit::currentModifierKeys() & kit::OptionModifierKey) != 0;
    takeDialogSettings();
    updateDialog.dismiss();
    // Comes before the check for a running download, so the dialog's settings are kept even when
    // no new download starts.
    save();
    // The running download keeps the address and package it was started for.
    if (downloadRequest || signatureRequest) return;
    // With major version 3 and host version 28 this is the product name followed by "3-28Mac".
    // installUpdate also looks for a folder of this name in the archive, so the two must agree.
    packageName = std::string(kProductName) + std::to_string(kMajorVersion) + "-" +
                  realToString(0, kit::HostApp::majorVersion()) + "Mac";
    downloadAddress = webSite() + "/software/plugins/mac" + (beta ? "beta" : "") + "/" + packageName + ".zip";
    downloadUpdate();
}

void qzBasePrefs::downloadUpdate() {
    // A request pointer that is set marks a download in progress, so each path that ends a request
    // has to reset it.
    if (downloadRequest || signatureRequest) return;
    downloadedArchive.clear();
    updateSignature.clear();
    if (!kit::InternetGET::isHttpsAddress(downloadAddress)) {
        openPage(downloadAddress);
        return;
    }
    downloadRequest = std::make_unique<kit::InternetGET>(
        downloadAddress, kit::__Callback<qzBasePrefs>(this, &qzBasePrefs::onDownloadReceived),
        kit::__Callback<qzBasePrefs>(this, &qzBasePrefs::onDownloadFailed));
    downloadRequest->setTimeouts(kit::InternetGET::defaultConnectSeconds, archiveSeconds);
    downloadRequest->setMaxBytes(archiveCap);
    if (!downloadRequest->start()) {
        // Without this reset the request that never started would block every later click.
        downloadRequest.reset();
        openPage(downloadAddress);
    }
}

void qzBasePrefs::onDownloadReceived() {
    if (!downloadRequest) return;
    // The response is taken before the reset destroys the request.
    downloadedArchive = downloadRequest->response();
    downloadRequest.reset();
    if (downloadedArchive.empty()) {
        openPage(downloadAddress);
        return;
    }
    // The archive waits in downloadedArchive while its signature is fetched from the same address
    // with ".sig" added.
    signatureRequest = std::make_unique<kit::InternetGET>(
        downloadAddress + ".sig", kit::__Callback<qzBasePrefs>(this, &qzBasePrefs::onSignatureReceived),
        kit::__Callback<qzBasePrefs>(this, &qzBasePrefs::onSignatureFailed));
    signatureRequest->setMaxBytes(signatureCap);
    if (!signatureRequest->start()) {
        signatureRequest.reset();
        downloadedArchive.clear();
        openPage(downloadAddress);
    }
}

void qzBasePrefs::onDownloadFailed() {
    if (!downloadRequest) return;
    downloadRequest.reset();
    openPage(downloadAddress);
}

void qzBasePrefs::onSignatureReceived() {
    if (!signatureRequest) return;
    updateSignature = signatureRequest->response();
    signatureRequest.reset();
    // The archive leaves the member before the installation runs; the clear() is there because a
    // moved-from string has no specified content. updateSignature has to stay filled until
    // installUpdate returns, as that reads it from the member.
    const std::string archive = std::move(downloadedArchive);
    downloadedArchive.clear();
    installUpdate(archive);
    updateSignature.clear();
}

void qzBasePrefs::onSignatureFailed() {
    if (!signatureRequest) return;
    signatureRequest.reset();
    // An archive without its signature is dropped, not installed.
    downloadedArchive.clear();
    openPage(downloadAddress);
}

}  // namespace qz
