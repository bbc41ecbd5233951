#pragma once
// Where the plug-in's preference file lies, and its settings that no dialog
// shows: each is read from the file when it holds one, else its built-in
// default stands.

#include <string>

namespace qz {

inline constexpr const char* kMakerFolderName = "Kelbrun";
inline constexpr const char* kPreferenceFileName = "Preferences";

// The maker's plug-in download page, named at the end of the host-version
// notice.
inline constexpr const char* kDownloadPageKey = "pluginDownloadPage";
inline constexpr const char* kDefaultDownloadPage = "https://www.kelbrun.example/software/plugins/";

// The text under the key of the preference file; the fallback when there is
// no file yet, the file cannot be read, or the key is missing, empty or not
// a text. Neither the file nor its folders are made or changed.
std::string hiddenSetting(const std::string& key, const std::string& fallback);

}  // namespace qz
