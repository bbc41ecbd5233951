#pragma once
// The maker's addresses: settings of the preference file that no dialog
// shows, each read when used, with its built-in default when the file lacks
// it. An address that is not https is refused unsent. The key updates are
// signed with is built in: whoever may write the preference file must not
// be able to choose which code gets installed.

#include <string>

namespace qz {

inline constexpr const char* kWebSiteKey = "makerWebSite";
inline constexpr const char* kDefaultWebSite = "https://www.kelbrun.example";
inline constexpr const char* kVersionServiceKey = "versionService";
inline constexpr const char* kDefaultVersionService = "https://www.kelbrun.example";
inline constexpr const char* kSupportEmailKey = "supportEmail";
inline constexpr const char* kDefaultSupportEmail = "support@kelbrun.example";
inline constexpr const char* kKitMakerPageKey = "kitMakerPage";
inline constexpr const char* kDefaultKitMakerPage = "https://kit.example";
// The maker's Ed25519 key the update archives are signed with, as 64 hex
// digits.
inline constexpr const char* kUpdatePublicKey = "de8875f6d80e876fbe27cb0027d94171ff792982c254ebc08f5988b9e9f90f15";

// The setting under `key`, without a trailing "/" for addresses.
std::string webSite();
std::string versionService();
std::string supportEmail();
std::string kitMakerPage();
// The built-in key, or the one a test host trusts in its place.
std::string updatePublicKey();
// The web site's host name, as messages name the site ("www.kelbrun.example").
std::string webSiteName();

// Opens `address` in the browser when it is https; otherwise says so and
// opens nothing.
void openSecurePage(const std::string& address);

}  // namespace qz
