#pragma once
// The maker's addresses and the update key: settings of the preference file
// that no dialog shows, each read when used, with its built-in default when
// the file lacks it. An address that is not https is refused unsent.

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
// The Ed25519 key the update archives are signed with, as 64 hex digits.
inline constexpr const char* kUpdatePublicKeyKey = "updatePublicKey";
inline constexpr const char* kDefaultUpdatePublicKey =
    "de8875f6d80e876fbe27cb0027d94171ff792982c254ebc08f5988b9e9f90f15";

// The setting under `key`, without a trailing "/" for addresses.
std::string webSite();
std::string versionService();
std::string supportEmail();
std::string kitMakerPage();
std::string updatePublicKey();
// The web site's host name, as messages name the site ("www.kelbrun.example").
std::string webSiteName();

// Opens `address` in the browser when it is https; otherwise says so and
// opens nothing.
void openSecurePage(const std::string& address);

}  // namespace qz
