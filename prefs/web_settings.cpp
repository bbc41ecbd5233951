/*
 * Looks up the maker's addresses and opens pages in the browser, keeping no state between calls.
 * The address getters share one helper that trims the setting, and the site's display name is cut
 * from its result. The signing key does not go through the preference lookup.
 */
#include "prefs/web_settings.h"

#include "core/state/preference_file.h"
#include "kit/alerts.h"
#include "kit/code_signing.h"
#include "kit/host_app.h"
#include "kit/internet_get.h"

namespace qz {

namespace {

// Drops each closing slash, so callers can append a path that begins with one.
std::string address(const char* key, const char* fallback) {
    std::string a = hiddenSetting(key, fallback);
    while (!a.empty() && a.back() == '/') a.pop_back();
    return a;
}

}  // namespace

std::string webSite() { return address(kWebSiteKey, kDefaultWebSite); }
std::string versionService() { return address(kVersionServiceKey, kDefaultVersionService); }
std::string supportEmail() { return hiddenSetting(kSupportEmailKey, kDefaultSupportEmail); }
std::string kitMakerPage() { return address(kKitMakerPageKey, kDefaultKitMakerPage); }
std::string updatePublicKey() { return kit::codeSigningKey(kUpdatePublicKey); }

std::string webSiteName() {
    std::string site = webSite();
    const std::size_t scheme = site.find("://");
    if (scheme != std::string::npos) site.erase(0, scheme + 3);
    const std::size_t end = site.find_first_of("/:?#");
    return end == std::string::npos ? site : site.substr(0, end);
}

void openSecurePage(const std::string& address) {
    if (kit::InternetGET::isHttpsAddress(address)) {
        kit::HostApp::openURL(address);
    } else {
        kit::alerts::message("The update address " + address +
                                   " is not a secure (https) address, so it was not opened.");
    }
}

}  // namespace qz
