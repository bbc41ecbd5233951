#pragma once
// The maker's web pages the about box opens, and its notice line: settings
// of the preference file that no dialog shows ("makerWebSite",
// "kitMakerPage", "noticeLine"), each with its built-in default. An address
// that is not https is not used: the default stands.

#include <string>

namespace qz {

// The maker's web site, without a closing "/".
std::string webSiteAddress();
// The site's online documentation and support pages.
std::string documentationAddress();
std::string supportAddress();
// The page of the class kit's maker.
std::string kitMakerAddress();
std::string noticeLine();

}  // namespace qz
