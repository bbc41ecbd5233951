/*
 * Merges settings into the plug-in's JSON preference file: an existing file is read and parsed,
 * each setting replaces or adds one key, and the whole tree goes back through replaceFile(). A
 * file that cannot be read or parsed makes the function return before that call, so its contents
 * are not lost. valueOf() picks the JSON type of each value.
 */
#include "host/app/plugin_preferences.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "kit/internal/file_io.h"

namespace sim {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The plug-in refuses files larger than this; so do we.
constexpr std::size_t kMostBytes = 1u << 20;

// Whole numbers are tried before reals, so "3" is stored as 3 and "3.0" as a real. A number too
// large for 64 bits falls through to a real, and "12px" or "1e400" stays text.
Json valueOf(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    std::int64_t whole = 0;
    const char* end = text.data() + text.size();
    if (auto [p, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && p == end) return whole;
    double real = 0;
    if (auto [p, ec] = std::from_chars(text.data(), end, real); ec == std::errc() && p == end && std::isfinite(real))
        return real;
    return text;
}

}  // namespace

std::string writePluginPreferences(const std::string& preferencesFolder,
                                   const std::vector<std::pair<std::string, std::string>>& settings) {
    if (settings.empty()) return "";
    if (preferencesFolder.empty()) return "there is no preferences folder to write them to";
    const fs::path folder = fs::path(preferencesFolder) / ORVANE_PREFERENCE_FOLDER;
    const fs::path file = folder / "Preferences";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot make the folder " + folder.string() + ": " + ec.message();
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);

    Json tree = Json::object();
    if (fs::exists(file, ec)) {
        std::string text, why;
        if (kit::internal::readWholeFile(file.string(), kMostBytes, text, why, nullptr, false) !=
            kit::internal::ReadStatus::ok)
            return "cannot read " + file.string() + ": " + why;
        // The byte order mark is dropped, so the file is written back without one.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        tree = Json::parse(text, nullptr, false);
        if (tree.is_discarded() || !tree.is_object())
            return file.string() + " holds no preferences the plug-in can read; it is left as it is";
    }
    // When a key is given twice, the later value stays.
    for (const auto& [key, value] : settings) tree[key] = valueOf(value);

    // A write cut short leaves the old file whole.
    std::string why;
    // Text that is not UTF-8 is written repaired rather than thrown on.
    if (!kit::internal::replaceFile(file.string(), tree.dump(4, ' ', false, Json::error_handler_t::replace) + "\n", why))
        return "cannot write " + file.string() + ": " + why;
    return "";
}

}  // namespace sim
