#pragma once
// The script's preference lines, written into the plug-in's preference file
// before the plug-in starts, as a user's earlier runs would have left them.

#include <string>
#include <utility>
#include <vector>

namespace sim {

// Sets each key of "<preferencesFolder>/Kelbrun/Orvane 16/Preferences"
// (made when missing; other keys kept). A value that reads as JSON is
// stored as such, anything else as text. False with `why` when the file
// holds no JSON object (it is then left as it is) or cannot be written.
bool applyPreferenceLines(const std::string& preferencesFolder,
                          const std::vector<std::pair<std::string, std::string>>& lines, std::string& why);

}  // namespace sim
