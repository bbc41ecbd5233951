/*
 * Keeps one integer in the host's preferences, with 0 as the mark for nothing stored: clearing
 * writes 0, and reading turns it into -2.
 */
#include "prefs/toolbox_anchor.h"

#include "kit/app_prefs.h"

namespace qz {

namespace {
constexpr const char* kPrefix = "Qz";
constexpr const char* kKey = "baseT";
}  // namespace

std::int32_t getBaseTPref() {
    std::int32_t value = 0;
    if (!kit::appPrefs::getInteger(kPrefix, kKey, value) || value == 0) return -2;
    return value;
}

void setBaseTPref(std::int32_t value) { kit::appPrefs::putInteger(kPrefix, kKey, value); }

void clearBaseTPref() { setBaseTPref(0); }

}  // namespace qz
