// The preference file as the plug-in keeps it, in a temporary preferences
// root of the headless host: first launch, later launches, damaged files
// and folders that cannot be made.

#include "prefs/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "host/application.h"
#include "host/host.h"
#include "tests/prefs/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using orv::test::readText;
using orv::test::TempFolder;
using orv::test::writeText;

// The alert texts are compared whole, so a change of wording, spacing or line breaks in the
// plug-in has to be made here as well.
constexpr const char* welcomeText =
    "Welcome to Orvane! \n\nPlugin successfully installed. Click the title image in the plugin's About Box to visit "
    "the web site for support.";
constexpr const char* loadError = "There was an error loading the preferences file. Please report this as a bug.";
constexpr const char* creationError =
    "There was an error creating the preferences directory. Please report this as a bug.";
constexpr const char* locationError =
    "There was an error verifying the preferences location. Please report this as a bug.";

// The host's clock is fixed at this moment, so "today" is known: a check date that defaults to the
// current day reads "2026-12-16", and 2027-01-31 lies in the future.
constexpr std::int64_t dec16_2026 = 1797379200;  // 2026-12-16 00:00:00 UTC

// The order counts: the first launch must write the keys in just this order. A new setting belongs
// here at the place where the plug-in writes it.
const std::vector<std::string> allKeys = {
    "vCheckDue",        "vCheckFreq",       "autoVCheck",       "useHelpText",      "snapDist",
    "useRefPts",        "autoConcatLines",  "rotateEllipses",   "copyArt",          "compactProjPanel",
    "useXhairCursor",   "projectionMenuData", "extrudeFillMode", "extrudeBackFaces", "extrudeApplyWt",
    "extrudeOutlineWt", "extrudeDetailWt",  "extrudeStepVal",   "useMetricStrokes",
};

// Runs the preferences against a temporary root without starting the host, so no test here depends
// on what start-up does. The tests make their own preference objects, mostly through launch(), and
// look at three places: the shared gGlobals, the object itself and the file on disk.
class PrefsFile : public ::testing::Test {
protected:
    // The folder and the clock must be set before a test calls launch(), since loading uses both.
    // gGlobals outlives each fixture, so it is reset to keep one test's settings out of the next.
    PrefsFile() {
        host.application().setPreferencesFolder(root.path());
        host.application().setClock(dec16_2026);
        gGlobals = qzGlobals();
    }

    // One launch of the plug-in's preferences: a fresh object, loaded.
    std::unique_ptr<qz::qzPrefs> launch() {
        // Wiping the shared settings first makes a launch act like a new process: what gGlobals
        // holds afterwards comes from the load and not from an earlier launch in the same test.
        gGlobals = qzGlobals();
        auto prefs = std::make_unique<qz::qzPrefs>();
        prefs->load();
        return prefs;
    }

    // Alerts pile up in the host until clearAlerts(), so this gives those of every launch since
    // then, oldest first.
    std::vector<std::string> alertTexts() {
        std::vector<std::string> texts;
        for (const auto& alert : host.application().alerts()) texts.push_back(alert.text);
        return texts;
    }

    // Reads the disk afresh at each call and keeps the keys in file order, which a plain json
    // object would sort. Text that is not valid JSON throws and so fails the test.
    ordered_json fileTree() const { return ordered_json::parse(readText(file)); }

    static std::vector<std::string> keysOf(const ordered_json& tree) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : tree.items()) keys.push_back(key);
        return keys;
    }

    // The settings as the shared state holds them after a read.
    static void expectDefaultSettings(const qz::qzPrefs& prefs) {
        // Most settings live in gGlobals, but the projection menu and the update check values
        // belong to the object, which is why it is passed in. Whether a check is due is left to
        // the callers.
        EXPECT_TRUE(gGlobals.useHelpText);
        EXPECT_EQ(gGlobals.snapDist, 3.0);
        EXPECT_TRUE(gGlobals.useRefPts);
        EXPECT_TRUE(gGlobals.autoConcatLines);
        EXPECT_TRUE(gGlobals.rotateEllipses);
        EXPECT_FALSE(gGlobals.copyArt);
        EXPECT_FALSE(gGlobals.compactProjPanel);
        EXPECT_FALSE(gGlobals.useXhairCursor);
        EXPECT_EQ(gGlobals.extrudeFillMode, 0);
        EXPECT_FALSE(gGlobals.extrudeBackFaces);
        EXPECT_FALSE(gGlobals.extrudeApplyWt);
        EXPECT_EQ(gGlobals.extrudeOutlineWt, 0.75);
        EXPECT_EQ(gGlobals.extrudeDetailWt, 0.25);
        EXPECT_EQ(gGlobals.extrudeStepVal, 0.1);
        EXPECT_FALSE(gGlobals.useMetricStrokes);
        EXPECT_EQ(prefs.projectionMenuData, qz::builtInProjectionMenu);
        EXPECT_EQ(prefs.checkFrequency, 30);
        EXPECT_TRUE(prefs.autoCheck);
    }

    // The order of these members matters: folder is built from root and file from folder.
    // Destruction runs backwards, so the host goes before the temporary folder it was pointed at.
    TempFolder root;
    sim::Host host;
    std::string folder = root / "Kelbrun/Orvane 16";
    std::string file = folder + "/Preferences";
};

TEST(BuiltInProjectionMenu, HoldsSevenEntriesInOneString) {
    const std::string list = qz::builtInProjectionMenu;
    // The size is in bytes, and a degree sign takes two of them in UTF-8. Seven entries means six
    // tabs, as a tab stands between entries and not after the last.
    EXPECT_EQ(list.size(), 196u);
    const auto entries = qz::splitString(list, '\t');
    ASSERT_EQ(entries.size(), 7u);
    // A hex escape swallows every hex digit after it. Here "/" and ")" end the escapes; a digit or
    // a letter from a to f straight after \xB0 would change the character.
    EXPECT_EQ(entries.front(), "30/30|Isometric (30\xC2\xB0/30\xC2\xB0)");
    EXPECT_EQ(entries.back(), "16.1021/40.8934|Tilt-turn 30/30");
}

TEST_F(PrefsFile, FirstLaunchMakesThePrivateFolderGreetsOnceAndWritesEveryKey) {
    auto prefs = launch();
    EXPECT_TRUE(prefs->firstLaunch);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{welcomeText});

    // The folder holding the settings belongs to the user alone.
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: 0700 is full access for the
    // owner and none for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const auto tree = fileTree();
    EXPECT_EQ(keysOf(tree), allKeys);
    EXPECT_EQ(tree["vCheckDue"], "2026-12-16");
    EXPECT_EQ(tree["vCheckFreq"], 30);
    // The JSON library holds 30 and 30.0 equal, so the comparison above would pass for either. The
    // type checks pin down which settings are written as whole numbers and which as fractions.
    EXPECT_TRUE(tree["vCheckFreq"].is_number_integer());
    EXPECT_TRUE(tree["extrudeFillMode"].is_number_integer());
    EXPECT_TRUE(tree["snapDist"].is_number_float());
    EXPECT_EQ(tree["extrudeOutlineWt"], 0.75);
    EXPECT_EQ(tree["projectionMenuData"], "");  // the built-in list is kept only in memory ...
    expectDefaultSettings(*prefs);
    EXPECT_TRUE(prefs->checkDue);

    prefs->storePrefs();  // ... until the next store
    EXPECT_EQ(fileTree()["projectionMenuData"], qz::builtInProjectionMenu);

    // Without this the greeting of the first launch would still be in the list and the check for
    // no alerts would fail.
    host.application().clearAlerts();
    auto again = launch();
    EXPECT_FALSE(again->firstLaunch);
    EXPECT_TRUE(alertTexts().empty());
    EXPECT_EQ(again->projectionMenuData, qz::builtInProjectionMenu);
}

TEST_F(PrefsFile, MissingKeysAreAddedAndPresentOnesKept) {
    // The file is there before the launch, so this is no first launch and no greeting is due. It
    // holds four of the keys, each with a value other than the default.
    writeText(file, R"({"copyArt": true, "snapDist": 5.5, "vCheckFreq": 7, "vCheckDue": "2027-01-31",
                        "projectionMenuData": "15/45|Mine"})");
    auto prefs = launch();
    EXPECT_FALSE(prefs->firstLaunch);
    EXPECT_TRUE(alertTexts().empty());
    EXPECT_TRUE(gGlobals.copyArt);
    EXPECT_EQ(gGlobals.snapDist, 5.5);
    EXPECT_EQ(prefs->checkFrequency, 7);
    EXPECT_FALSE(prefs->checkDue);  // due next month
    EXPECT_EQ(prefs->projectionMenuData, "15/45|Mine");

    // Nothing was stored by the test, so the missing keys found here were written by the launch
    // itself.
    const auto tree = fileTree();
    auto keys = keysOf(tree);
    // Only the set of keys is compared. The file began with copyArt, not with vCheckDue as allKeys
    // does, so its order need not match.
    std::sort(keys.begin(), keys.end());
    auto expected = allKeys;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(tree["copyArt"], true);
    EXPECT_EQ(tree["snapDist"], 5.5);
    EXPECT_EQ(tree["vCheckDue"], "2027-01-31");
    EXPECT_EQ(tree["useRefPts"], true);
    EXPECT_EQ(tree["extrudeStepVal"], 0.1);
}

TEST_F(PrefsFile, UnusableValuesGiveTheDefaultAndStoresLeaveWrongTypesAlone) {
    struct Case {
        const char* key;
        const char* stored;  // as JSON
        std::function<bool(const qz::qzPrefs&)> holdsDefault;
        bool fileKeepsIt;
    };
    // Two kinds of bad value are told apart. A wrong type, such as "big" for snapDist, reads as
    // 3.0 and is still "big" after a store. A number out of range, such as 0 for snapDist, also
    // reads as 3.0, but the entry stays a number that stores may replace. Types are not converted:
    // true for extrudeFillMode gives 0, not 1.
    const Case cases[] = {
        {"useRefPts", R"("no")", [](const qz::qzPrefs&) { return gGlobals.useRefPts; }, true},
        {"snapDist", R"("big")", [](const qz::qzPrefs&) { return gGlobals.snapDist == 3.0; }, true},
        {"snapDist", "0", [](const qz::qzPrefs&) { return gGlobals.snapDist == 3.0; }, false},
        {"extrudeStepVal", "0", [](const qz::qzPrefs&) { return gGlobals.extrudeStepVal == 0.1; }, false},
        {"extrudeStepVal", "-1", [](const qz::qzPrefs&) { return gGlobals.extrudeStepVal == 0.1; }, false},
        {"extrudeFillMode", "true", [](const qz::qzPrefs&) { return gGlobals.extrudeFillMode == 0; }, true},
        {"extrudeOutlineWt", "null", [](const qz::qzPrefs&) { return gGlobals.extrudeOutlineWt == 0.75; }, true},
        {"useHelpText", "1", [](const qz::qzPrefs&) { return gGlobals.useHelpText; }, true},
        {"projectionMenuData", "[]", [](const qz::qzPrefs& p) { return p.projectionMenuData == qz::builtInProjectionMenu; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        // Builds an object with one key, such as {"snapDist": "big"}. The stored text is pasted in
        // as JSON, so a string case brings its own quotes.
        const std::string text = std::string(R"({")") + c.key + R"(": )" + c.stored + "}";
        writeText(file, text);
        auto prefs = launch();
        EXPECT_TRUE(c.holdsDefault(*prefs));
        prefs->storePrefs();
        const auto stored = fileTree()[c.key];
        if (c.fileKeepsIt) {
            EXPECT_EQ(stored, ordered_json::parse(c.stored));
        } else {
            EXPECT_TRUE(stored.is_number()) << stored;
        }
    }
}

TEST_F(PrefsFile, WrongTypedUpdateCheckItemsGiveTheirDefaults) {
    // 20261201 looks like a date but is a number, so it is not used: the due date becomes the
    // clock's day, which makes the check due at once.
    writeText(file, R"({"vCheckDue": 20261201, "vCheckFreq": "often", "autoVCheck": "yes"})");
    auto prefs = launch();
    EXPECT_EQ(prefs->dueDate, "2026-12-16");
    EXPECT_TRUE(prefs->checkDue);
    EXPECT_EQ(prefs->checkFrequency, 30);
    EXPECT_TRUE(prefs->autoCheck);

    writeText(file, R"({"vCheckDue": "someday"})");
    prefs = launch();
    EXPECT_TRUE(prefs->checkDue);  // a date that reads as none is due now
}

TEST_F(PrefsFile, AMalformedFileIsKeptAsideAndNeverOverwritten) {
    // The text breaks off before the closing brace. Although copyArt could be made out in it,
    // nothing is salvaged: all settings take their defaults.
    const std::string damaged = "{\"copyArt\": true, \"snapDist\": 5";
    writeText(file, damaged);
    auto prefs = launch();
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"The preferences file could not be read. It was kept as "
                                                     "\"Preferences (unreadable)\" beside the new one."});
    expectDefaultSettings(*prefs);
    gGlobals.copyArt = true;
    // Each way of writing is tried in turn, so that none of them reaches the file kept aside,
    // which must still match byte for byte.
    prefs->storePrefs();
    prefs->persistFile();
    prefs->preShutdown();
    EXPECT_EQ(readText(folder + "/Preferences (unreadable)"), damaged);
    EXPECT_EQ(fileTree()["copyArt"], true);
}

TEST_F(PrefsFile, NoMakerFolderMeansNoAlertDefaultsAndNoFile) {
    // A plain file holds the folder's name, so no folder can be made there or below it.
    writeText(root / "Kelbrun", "a file where the folder should be");
    auto prefs = launch();
    EXPECT_TRUE(alertTexts().empty());
    expectDefaultSettings(*prefs);
    prefs->storePrefs();
    prefs->preShutdown();
    EXPECT_EQ(readText(root / "Kelbrun"), "a file where the folder should be");
    // One entry in the root means that only the blocking file is there and nothing was written
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root.path()), fs::directory_iterator{}), 1);
}

TEST_F(PrefsFile, AProductFolderThatCannotBeMadeIsReportedAndNothingWritten) {
    // The maker's folder must exist for the link to be placed in it, and it moves the failure one
    // level down, to the product folder. Unlike a missing maker's folder, that is reported, with
    // two alerts in this order.
    fs::create_directory(root / "Kelbrun");
    fs::create_symlink(root / "elsewhere", folder);  // mkdir fails there, even for root
    auto prefs = launch();
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{creationError, locationError}));
    expectDefaultSettings(*prefs);
    prefs->storePrefs();
    prefs->persistFile();
    EXPECT_FALSE(fs::exists(root / "elsewhere"));
    // exists() follows links while is_symlink() looks at the link itself. Together they show that
    // nothing was created through the link and that it was not replaced.
    EXPECT_TRUE(fs::is_symlink(folder));
}

TEST_F(PrefsFile, AFolderPathLeftByAFailedLoadIsNeitherOpenedNorWritten) {
    fs::create_directory(root / "Kelbrun");
    // None of these paths ends in the preference file's name. Writing to the first as it stands
    // would leave a file called "Orvane 16" in the maker's folder, which the checks below would
    // catch.
    const std::string paths[] = {folder, root / "Kelbrun", root / "Kelbrun/", ""};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        // The object is made directly, without load(), so that prefsPath is exactly the path under
        // test.
        qz::qzPrefs prefs;
        prefs.prefsPath = path;
        prefs.openFile();
        prefs.readValues();
        prefs.storePrefs();
        prefs.persistFile();
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_TRUE(fs::is_directory(root / "Kelbrun"));
        EXPECT_TRUE(fs::is_empty(root / "Kelbrun"));
    }
}

TEST_F(PrefsFile, StoredSettingsSurviveADocumentChangeAndARestart) {
    auto prefs = launch();
    gGlobals.compactProjPanel = true;
    gGlobals.snapDist = 4.5;
    gGlobals.extrudeFillMode = 3;
    prefs->storePrefs();
    gGlobals.useRefPts = false;  // changed but never stored: lost at the next read
    prefs->readValues();  // what a document change does
    EXPECT_TRUE(gGlobals.useRefPts);
    EXPECT_TRUE(gGlobals.compactProjPanel);

    prefs->preShutdown();
    // The old object must go before the new launch. Assigning over it would destroy it only after
    // the new one had loaded, which is no true restart.
    prefs.reset();
    prefs = launch();
    EXPECT_TRUE(gGlobals.compactProjPanel);
    EXPECT_EQ(gGlobals.snapDist, 4.5);
    EXPECT_EQ(gGlobals.extrudeFillMode, 3);
    const auto tree = fileTree();
    EXPECT_EQ(tree["compactProjPanel"], true);
    EXPECT_TRUE(tree["extrudeFillMode"].is_number_integer());
}

TEST_F(PrefsFile, AStoredProjectionMenuWritesTheStoreAsItStands) {
    auto prefs = launch();
    // Unlike storePrefs(), storing the menu does not gather the settings from gGlobals, so the
    // file keeps the false written at launch.
    gGlobals.copyArt = true;  // not stored
    prefs->storeProjectionMenu("30/30|Iso\t15/45|Mine");
    const auto tree = fileTree();
    EXPECT_EQ(tree["projectionMenuData"], "30/30|Iso\t15/45|Mine");
    EXPECT_EQ(tree["copyArt"], false);
}

TEST_F(PrefsFile, TheEditsOfAnotherProgramAreReadAtTheNextDocumentChange) {
    auto prefs = launch();
    auto tree = fileTree();
    tree["useXhairCursor"] = true;
    writeText(file, tree.dump());
    // The file is opened again before the values are read, since the launch loaded it before the
    // edit was made.
    prefs->openFile();
    prefs->readValues();
    EXPECT_TRUE(gGlobals.useXhairCursor);
}

TEST_F(PrefsFile, EveryReadEndsWithTheHelpColour) {
    // The help colour is kept in the host's application preferences and has no key in the JSON
    // file. It is put there before the launch, which resets gGlobals, so the 0.5 can only come
    // from the load.
    host.application().putReal("Qz", "HelpColorG", 0.5);
    auto prefs = launch();
    EXPECT_EQ(gGlobals.helpColor.green, 0.5);
}

}  // namespace
