// Preference files of every shape a disk, a hand edit or another program
// may leave, through whole runs of the plug-in: the settings stay usable,
// the user hears of a file that is not used, and such a file keeps its
// bytes (or its link) however the run stores settings.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "prefs/prefs.h"
#include "tests/prefs/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using orv::test::readText;
using orv::test::TempFolder;
using orv::test::writeText;

constexpr const char* loadError = "There was an error loading the preferences file. Please report this as a bug.";

std::string nested(std::size_t depth) {
    return "{\"useRefPts\": false, \"deep\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

struct DamagedFile {
    const char* name;
    // Leaves something at `file` (the preference path) inside `root`.
    std::function<void(const std::string& file, const std::string& root)> make;
    bool reported;   // the load alert is shown and the file is not used
    bool refPoints;  // "useRefPts" as the run reads it (the default is true)
};

std::ostream& operator<<(std::ostream& out, const DamagedFile& c) { return out << c.name; }

const DamagedFile damagedFiles[] = {
    {"TooDeep", [](const std::string& f, const std::string&) { writeText(f, nested(20000)); }, true, true},
    {"JustTooDeep", [](const std::string& f, const std::string&) { writeText(f, nested(64)); }, true, true},
    {"DeepWithinTheLimit", [](const std::string& f, const std::string&) { writeText(f, nested(62)); }, false, false},
    {"TooLarge",
     [](const std::string& f, const std::string&) {
         writeText(f, "{\"useRefPts\": false, \"pad\": \"" + std::string(1 << 20, 'x') + "\"}");
     },
     true, true},
    {"Truncated", [](const std::string& f, const std::string&) { writeText(f, "{\"useRefPts\": fal"); }, true, true},
    {"WrongTypes",
     [](const std::string& f, const std::string&) { writeText(f, "{\"useRefPts\": \"no\", \"snapDist\": [1]}"); },
     false, true},
    {"AFolder", [](const std::string& f, const std::string&) { fs::create_directories(f); }, true, true},
    {"ALinkToAGoodFile",
     [](const std::string& f, const std::string& root) {
         writeText(root + "/elsewhere/prefs.json", "{\"useRefPts\": false}");
         fs::create_symlink(root + "/elsewhere/prefs.json", f);
     },
     false, false},
    {"ALinkToNothing",
     [](const std::string& f, const std::string& root) { fs::create_symlink(root + "/nowhere.json", f); }, true,
     true},
    {"ReadOnly",
     [](const std::string& f, const std::string&) {
         writeText(f, "{\"useRefPts\": false}");
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     true, true},
    {"DuplicateKeys",
     [](const std::string& f, const std::string&) { writeText(f, "{\"useRefPts\": true, \"useRefPts\": false}"); },
     false, false},
    {"ByteOrderMark",
     [](const std::string& f, const std::string&) { writeText(f, "\xEF\xBB\xBF{\"useRefPts\": false}"); }, false,
     false},
};

class DamagedPrefs : public ::testing::TestWithParam<DamagedFile> {
protected:
    DamagedPrefs() { fs::create_directories(root / "Kelbrun/Orvane 16"); }

    // One run that stores the settings twice over; the alerts it showed.
    std::vector<std::string> run(bool& refPoints) {
        gGlobals = qzGlobals();
        sim::Host host;
        host.application().setPreferencesFolder(root.path());
        EXPECT_TRUE(host.start());
        refPoints = gGlobals.useRefPts;
        EXPECT_EQ(gGlobals.snapDist, 3.0);
        EXPECT_EQ(gGlobals.extrudeStepVal, 0.1);
        gGlobals.copyArt = true;
        gPrefs->storePrefs();
        host.documents().newDocument(200, 200, 0);
        host.application().afterEvent();
        host.stop();
        EXPECT_TRUE(host.application().errors().empty());
        std::vector<std::string> texts;
        for (const auto& alert : host.application().alerts()) texts.push_back(alert.text);
        return texts;
    }

    // What the path holds: the link, the kind of entry and the bytes.
    std::string snapshot() const {
        std::error_code ec;
        const auto link = fs::symlink_status(file, ec);
        std::string what = fs::is_symlink(link) ? "link to " + fs::read_symlink(file, ec).string() + ": " : "";
        const auto status = fs::status(file, ec);
        if (fs::is_directory(status)) return what + "folder";
        if (!fs::exists(status)) return what + "nothing";
        return what + std::to_string(static_cast<int>(status.permissions())) + ": " + readText(file);
    }

    TempFolder root;
    std::string file = root / "Kelbrun/Orvane 16/Preferences";
};

TEST_P(DamagedPrefs, SettingsStayUsableAndAFileNotUsedIsLeftAsItWas) {
    const DamagedFile& c = GetParam();
    c.make(file, root.path());
    const std::string before = snapshot();

    bool refPoints = false;
    const auto alerts = run(refPoints);
    EXPECT_EQ(refPoints, c.refPoints);
    if (c.reported) {
        EXPECT_EQ(alerts, std::vector<std::string>{loadError});
        EXPECT_EQ(snapshot(), before);
        // The next run does the same: nothing was turned into a good file.
        EXPECT_EQ(run(refPoints), std::vector<std::string>{loadError});
        EXPECT_EQ(snapshot(), before);
    } else {
        EXPECT_TRUE(alerts.empty()) << alerts.front();
        // A file in use is rewritten whole, as one object of every key.
        const auto tree = nlohmann::ordered_json::parse(readText(file), nullptr, false);
        ASSERT_TRUE(tree.is_object());
        EXPECT_EQ(tree.value("copyArt", false), true);
        EXPECT_TRUE(tree.contains("vCheckDue"));
        EXPECT_EQ(fs::is_symlink(file), before.rfind("link to ", 0) == 0);
    }
    // No temporary file is left beside it.
    for (const auto& entry : fs::directory_iterator(root / "Kelbrun/Orvane 16"))
        EXPECT_EQ(entry.path().filename(), "Preferences");
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedPrefs, ::testing::ValuesIn(damagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedPrefs, ALinkStaysALinkAndItsTargetTakesTheWrite) {
    writeText(root / "elsewhere/prefs.json", "{\"useRefPts\": false}");
    fs::create_symlink(root / "elsewhere/prefs.json", file);
    bool refPoints = true;
    EXPECT_TRUE(run(refPoints).empty());
    EXPECT_FALSE(refPoints);
    ASSERT_TRUE(fs::is_symlink(file));
    const auto tree = nlohmann::ordered_json::parse(readText(root / "elsewhere/prefs.json"));
    EXPECT_EQ(tree.at("copyArt"), true);
    EXPECT_EQ(tree.at("useRefPts"), false);
}

TEST_F(DamagedPrefs, WrongTypedKeysKeepTheirValuesThroughStores) {
    writeText(file, "{\"useRefPts\": \"no\", \"snapDist\": [1]}");
    bool refPoints = false;
    run(refPoints);
    const auto tree = nlohmann::ordered_json::parse(readText(file));
    EXPECT_EQ(tree.at("useRefPts"), "no");
    EXPECT_EQ(tree.at("snapDist"), nlohmann::ordered_json::array({1}));
}

TEST_F(DamagedPrefs, AUserFileNamedLikeATemporaryIsNeverTouched) {
    writeText(file + ".tmp", "mine");
    writeText(file + ".XXXXXX", "mine too");
    bool refPoints = false;
    run(refPoints);
    EXPECT_EQ(readText(file + ".tmp"), "mine");
    EXPECT_EQ(readText(file + ".XXXXXX"), "mine too");
}

}  // namespace
