#include "core/state/preference_file.h"

#include "core/state/version.h"
#include "kit/files.h"
#include "kit/preferences.h"

namespace qz {

std::string hiddenSetting(const std::string& key, const std::string& fallback) {
    std::string folder = kit::files::specialFolderPath(kMakerFolderName, false);
    if (folder.empty()) return fallback;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string path = folder + "/" + kProductFolderName + "/" + kPreferenceFileName;
    // Opening would create a missing file.
    if (!kit::files::fileExists(path)) return fallback;
    kit::Preferences file;
    kit::StringPref item;
    // The tree is read, never written back, so binding a missing key leaves
    // the file as it is.
    if (!file.open(path) || !file.getOrCreateStringPref(key, fallback, item)) return fallback;
    const std::string value = item.stringValue();
    return value.empty() ? fallback : value;
}

}  // namespace qz
