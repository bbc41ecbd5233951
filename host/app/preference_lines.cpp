/*
 * Adds the script's preference lines to the JSON object in the preference file, making its folders
 * first. The old tree is read, each line sets one key, and the result is put back in one
 * replaceFile() call, so a return before that leaves the file alone.
 */
#include "host/app/preference_lines.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "hdi/core/internal/file_io.h"

namespace sim {

bool applyPreferenceLines(const std::string& preferencesFolder,
                          const std::vector<std::pair<std::string, std::string>>& lines, std::string& why) {
    if (lines.empty()) return true;
    if (preferencesFolder.empty()) {
        why = "there is no preferences folder";
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(preferencesFolder) / "Kelbrun" / "Orvane 16";
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const fs::path& made : {folder.parent_path(), folder})
        fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, ec);
    const std::string path = (folder / "Preferences").string();
    std::string text;
    const auto status = hdi::core::internal::readWholeFile(path, 1 << 20, text, why);
    if (status == hdi::core::internal::ReadStatus::failed) return false;
    nlohmann::ordered_json tree = nlohmann::ordered_json::object();
    // Any status other than ok or failed leaves the tree an empty object to start from.
    if (status == hdi::core::internal::ReadStatus::ok) {
        tree = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!tree.is_object()) {
            why = path + " holds no preferences the host can add to";
            return false;
        }
    }
    for (const auto& [key, value] : lines) {
        // `true`, `12` and `[1,2]` keep their JSON types, while `abc` does not parse and is stored
        // as a string.
        auto parsed = nlohmann::ordered_json::parse(value, nullptr, false);
        tree[key] = parsed.is_discarded() ? nlohmann::ordered_json(value) : parsed;
    }
    return hdi::core::internal::replaceFile(path, tree.dump(2), why);
}

}  // namespace sim
