// The preference file across whole runs of the plug-in in the headless
// host: start-up reads it, shut-down writes it, the next run finds it.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "host/application.h"
#include "host/host.h"
#include "prefs/prefs.h"
#include "tests/prefs/temp_folder.h"

namespace {

using orv::test::readText;
using orv::test::TempFolder;
using orv::test::writeText;

class PrefsSession : public ::testing::Test {
protected:
    // One run of the host application with the shared preferences root;
    // returns the texts of the alerts it showed.
    std::vector<std::string> run(const std::function<void(sim::Host&)>& during = [](sim::Host&) {}) {
        sim::Host host;
        host.application().setPreferencesFolder(root.path());
        EXPECT_TRUE(host.start());
        EXPECT_NE(host.application().findMenuItem("Kelbrun Plugins", "Orvane..."), 0);
        during(host);
        host.stop();
        EXPECT_TRUE(host.application().errors().empty());
        std::vector<std::string> texts;
        for (const auto& alert : host.application().alerts()) texts.push_back(alert.text);
        return texts;
    }

    TempFolder root;
    std::string file = root / "Kelbrun/Orvane 16/Preferences";
};

TEST_F(PrefsSession, TheFirstRunGreetsAndLeavesEveryKeyTheNextRunIsQuiet) {
    const auto first = run();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].rfind("Welcome to Orvane! ", 0), 0u);
    const auto tree = nlohmann::ordered_json::parse(readText(file));
    EXPECT_EQ(tree.size(), 19u);
    EXPECT_EQ(tree.begin().key(), "vCheckDue");
    EXPECT_TRUE(run().empty());
}

TEST_F(PrefsSession, StoredSettingsComeBackInTheNextRun) {
    run([](sim::Host&) {
        gGlobals.compactProjPanel = true;
        gGlobals.snapDist = 6.0;
        gPrefs->storePrefs();
    });
    gGlobals = qzGlobals();
    run([](sim::Host&) {
        EXPECT_TRUE(gGlobals.compactProjPanel);
        EXPECT_EQ(gGlobals.snapDist, 6.0);
    });
}

TEST_F(PrefsSession, ADamagedFileIsReportedAtStartUpAndKeptAsideWhileTheRunsSettingsAreSaved) {
    writeText(file, "{\"useRefPts\": fal");
    const auto alerts = run([](sim::Host&) {
        EXPECT_TRUE(gGlobals.useRefPts);  // the default
        gGlobals.snapDist = 6.0;
        gPrefs->storePrefs();
    });
    EXPECT_EQ(alerts, std::vector<std::string>{"The preferences file could not be read. It was kept as \"Preferences "
                                               "(unreadable)\" beside the new one."});
    EXPECT_EQ(readText(root / "Kelbrun/Orvane 16/Preferences (unreadable)"), "{\"useRefPts\": fal");
    EXPECT_EQ(nlohmann::ordered_json::parse(readText(file)).at("snapDist"), 6.0);
}

// A file kept aside before, or the user's own of that name, is never replaced.
TEST_F(PrefsSession, AFileKeptBeforeIsNeverReplaced) {
    writeText(root / "Kelbrun/Orvane 16/Preferences (unreadable)", "kept before");
    writeText(file, "{\"useRefPts\": fal");
    EXPECT_EQ(run(), std::vector<std::string>{"The preferences file could not be read. It was kept as "
                                              "\"Preferences (unreadable 2)\" beside the new one."});
    EXPECT_EQ(readText(root / "Kelbrun/Orvane 16/Preferences (unreadable)"), "kept before");
    EXPECT_EQ(readText(root / "Kelbrun/Orvane 16/Preferences (unreadable 2)"), "{\"useRefPts\": fal");
}

}  // namespace
