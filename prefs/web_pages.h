#pragma once
// The maker's web pages the about box opens, and its notice line: settings
// of the preference file that no dialog shows, each with its built-in
// default. An address that is not https is not used: the default stands.

#include <string>

namespace qz {

inline constexpr const char* kWebSiteKey = "webSite";
inline constexpr const char* kDefaultWebSite = "https://www.kelbrun.com";
inline constexpr const char* kKitMakerPageKey = "kitMakerPage";
inline constexpr const char* kDefaultKitMakerPage = "https://www.hotdoor.com/core";
inline constexpr const char* kNoticeLineKey = "noticeLine";
inline constexpr const char* kDefaultNoticeLine = "\xC2\xA9 Kelbrun. All rights reserved.";

// The maker's web site, without a closing "/".
std::string webSiteAddress();
// The site's online documentation and support pages.
std::string documentationAddress();
std::string supportAddress();
// The page of the class kit's maker.
std::string kitMakerAddress();
std::string noticeLine();

}  // namespace qz
