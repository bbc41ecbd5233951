// Preference files of every shape a disk, a hand edit or another program
// may leave, through whole runs of the plug-in: the settings stay usable,
// stray bytes cost only the text they stand in, the user hears of a file
// that is not used, and such a file keeps its bytes (or its link): left
// where it is when it cannot be read at all, kept aside under another name
// when what it holds is no preference file, so that a new one keeps the
// run's settings.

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
constexpr const char* keptAside =
    "The preferences file could not be read. It was kept as \"Preferences (unreadable)\" beside the new one.";

std::string nested(std::size_t depth) {
    return "{\"useRefPts\": false, \"deep\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

enum class Outcome {
    used,       // read, and rewritten with the run's settings
    reported,   // the load alert is shown and the file left as it is
    keptAside,  // renamed aside, with a message, and a new file written
};

struct DamagedFile {
    const char* name;
    // Leaves something at `file` (the preference path) inside `root`.
    std::function<void(const std::string& file, const std::string& root)> make;
    Outcome outcome;
    bool refPoints;  // "useRefPts" as the run reads it (the default is true)
};

std::ostream& operator<<(std::ostream& out, const DamagedFile& c) { return out << c.name; }

using F = const std::string&;

const DamagedFile damagedFiles[] = {
    {"TooDeep", [](F f, F) { writeText(f, nested(20000)); }, Outcome::keptAside, true},
    {"JustTooDeep", [](F f, F) { writeText(f, nested(64)); }, Outcome::keptAside, true},
    {"DeepWithinTheLimit", [](F f, F) { writeText(f, nested(62)); }, Outcome::used, false},
    {"TooLarge",
     [](F f, F) { writeText(f, "{\"useRefPts\": false, \"pad\": \"" + std::string(1 << 20, 'x') + "\"}"); },
     Outcome::keptAside, true},
    {"Truncated", [](F f, F) { writeText(f, "{\"useRefPts\": fal"); }, Outcome::keptAside, true},
    {"AStrayByteBetweenValues", [](F f, F) { writeText(f, "{\"useRefPts\": false,\x80 \"x\": 1}"); },
     Outcome::keptAside, true},
    {"AStrayByteInAText",
     [](F f, F) { writeText(f, "{\"projectionMenuData\": \"30/30|Caf\xE9\", \"useRefPts\": false}"); },
     Outcome::used, false},
    {"AStrayByteInAKey", [](F f, F) { writeText(f, "{\"snap\xFF\": 1, \"useRefPts\": false}"); }, Outcome::used,
     false},
    {"ACharacterCutShort", [](F f, F) { writeText(f, "{\"useRefPts\": false, \"x\": \"\xE2\x82\"}"); },
     Outcome::used, false},
    {"WrongTypes", [](F f, F) { writeText(f, "{\"useRefPts\": \"no\", \"snapDist\": [1]}"); }, Outcome::used, true},
    {"AFolder", [](F f, F) { fs::create_directories(f); }, Outcome::reported, true},
    {"ALinkToAGoodFile",
     [](F f, F root) {
         writeText(root + "/elsewhere/prefs.json", "{\"useRefPts\": false}");
         fs::create_symlink(root + "/elsewhere/prefs.json", f);
     },
     Outcome::used, false},
    {"ALinkToADamagedFile",
     [](F f, F root) {
         writeText(root + "/elsewhere/prefs.json", "{\"useRefPts\": fal");
         fs::create_symlink(root + "/elsewhere/prefs.json", f);
     },
     Outcome::keptAside, true},
    {"ALinkToNothing", [](F f, F root) { fs::create_symlink(root + "/nowhere.json", f); }, Outcome::reported, true},
    {"ReadOnly",
     [](F f, F) {
         writeText(f, "{\"useRefPts\": false}");
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     Outcome::reported, true},
    {"DuplicateKeys", [](F f, F) { writeText(f, "{\"useRefPts\": true, \"useRefPts\": false}"); }, Outcome::used,
     false},
    {"ByteOrderMark", [](F f, F) { writeText(f, "\xEF\xBB\xBF{\"useRefPts\": false}"); }, Outcome::used, false},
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
    static std::string snapshot(const std::string& path) {
        std::error_code ec;
        const auto link = fs::symlink_status(path, ec);
        std::string what = fs::is_symlink(link) ? "link to " + fs::read_symlink(path, ec).string() + ": " : "";
        const auto status = fs::status(path, ec);
        if (fs::is_directory(status)) return what + "folder";
        if (!fs::exists(status)) return what + "nothing";
        return what + std::to_string(static_cast<int>(status.permissions())) + ": " + readText(path);
    }
    std::string snapshot() const { return snapshot(file); }

    // The file a run wrote holds its settings, as one object of every key.
    void expectWrittenByTheRun() const {
        const auto tree = nlohmann::ordered_json::parse(readText(file), nullptr, false);
        ASSERT_TRUE(tree.is_object());
        EXPECT_EQ(tree.value("copyArt", false), true);
        EXPECT_TRUE(tree.contains("vCheckDue"));
    }

    TempFolder root;
    std::string file = root / "Kelbrun/Orvane 16/Preferences";
    std::string aside = root / "Kelbrun/Orvane 16/Preferences (unreadable)";
};

TEST_P(DamagedPrefs, SettingsStayUsableAndAFileNotUsedIsKept) {
    const DamagedFile& c = GetParam();
    c.make(file, root.path());
    const std::string before = snapshot();

    bool refPoints = false;
    const auto alerts = run(refPoints);
    EXPECT_EQ(refPoints, c.refPoints);
    switch (c.outcome) {
        case Outcome::reported:
            EXPECT_EQ(alerts, std::vector<std::string>{loadError});
            EXPECT_EQ(snapshot(), before);
            // The next run does the same: nothing was turned into a good file.
            EXPECT_EQ(run(refPoints), std::vector<std::string>{loadError});
            EXPECT_EQ(snapshot(), before);
            break;
        case Outcome::keptAside:
            EXPECT_EQ(alerts, std::vector<std::string>{keptAside});
            EXPECT_EQ(snapshot(aside), before) << "the file, or its link, as it was";
            EXPECT_FALSE(fs::is_symlink(file));
            expectWrittenByTheRun();
            // The next run reads the new file and says nothing.
            EXPECT_EQ(run(refPoints), std::vector<std::string>{});
            EXPECT_EQ(snapshot(aside), before);
            break;
        case Outcome::used:
            EXPECT_TRUE(alerts.empty()) << alerts.front();
            // A file in use is rewritten whole.
            expectWrittenByTheRun();
            EXPECT_EQ(fs::is_symlink(file), before.rfind("link to ", 0) == 0);
            break;
    }
    // No temporary file is left beside it.
    for (const auto& entry : fs::directory_iterator(root / "Kelbrun/Orvane 16"))
        EXPECT_TRUE(entry.path() == file || (c.outcome == Outcome::keptAside && entry.path() == aside)) << entry.path();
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
