#include "prefs/web_pages.h"

#include <string_view>

#include "core/state/preference_file.h"
#include "prefs/web_settings.h"

namespace qz {

namespace {

constexpr const char* kNoticeKey = "noticeLine";
constexpr const char* kNoticeDefault = "\xC2\xA9 Kelbrun. All rights reserved.";

// A stored address the browser may be sent to: https, and no control
// character or blank that could end it early or smuggle in another.
std::string httpsSetting(const char* key, const char* fallback) {
    const std::string value = hiddenSetting(key, fallback);
    constexpr std::string_view scheme = "https://";
    // A host name must follow the scheme.
    if (value.size() <= scheme.size() || value.compare(0, scheme.size(), scheme) != 0 || value[scheme.size()] == '/')
        return fallback;
    for (const unsigned char c : value)
        if (c <= 0x20 || c == 0x7F) return fallback;
    return value;
}

}  // namespace

std::string webSiteAddress() {
    std::string site = httpsSetting(kWebSiteKey, kDefaultWebSite);
    while (site.back() == '/') site.pop_back();
    return site;
}

std::string documentationAddress() { return webSiteAddress() + "/documentation/orvane-docs/"; }

std::string supportAddress() { return webSiteAddress() + "/support/"; }

std::string kitMakerAddress() { return httpsSetting(kKitMakerPageKey, kDefaultKitMakerPage); }

std::string noticeLine() { return hiddenSetting(kNoticeKey, kNoticeDefault); }

}  // namespace qz
