#include "core/state/preference_file.h"

#include "core/state/version.h"
#include "hdi/core/files.h"
#include "hdi/core/preferences.h"

namespace qz {

std::string hiddenSetting(const std::string& key, const std::string& fallback) {
    std::string folder = hdi::core::files::specialFolderPath(kMakerFolderName, false);
    if (folder.empty()) return fallback;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string path = folder + "/" + kProductFolderName + "/" + kPreferenceFileName;
    // Opening would create a missing file.
    if (!hdi::core::files::fileExists(path)) return fallback;
    hdi::core::Preferences file;
    hdi::core::StringPref item;
    // The tree is read, never written back, so binding a missing key leaves
    // the file as it is.
    if (!file.open(path) || !file.getOrCreateStringPref(key, fallback, item)) return fallback;
    const std::string value = item.stringValue();
    return value.empty() ? fallback : value;
}

}  // namespace qz
