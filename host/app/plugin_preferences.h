#pragma once
// The session's preference lines written into the plug-in's preference file
// before the plug-in starts, as a user would have set them in an earlier
// run.

#include <string>
#include <utility>
#include <vector>

namespace sim {

// Each KEY VALUE into the file under the user's preferences folder: true and
// false as switches, a number as a number, anything else as text; the other
// keys stay as they were. "" or why not, the file then left as it was.
std::string writePluginPreferences(const std::string& preferencesFolder,
                                   const std::vector<std::pair<std::string, std::string>>& settings);

}  // namespace sim
