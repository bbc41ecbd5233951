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
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"
#include "prefs/prefs.h"
#include "tests/prefs/temp_folder.h"

namespace {

using orv::test::readText;
using orv::test::TempFolder;
using orv::test::writeText;
using Json = nlohmann::ordered_json;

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

struct HandEditedCase {
    const char* name;
    const char* file;                         // the preference file as a hand edit left it
    std::function<void(sim::Host&)> act;      // what the user does in the run
    Json stored;                              // those keys in the file after the run
};

void preferencesDialog(sim::Host& host, const sim::ModalResponse& answer) {
    host.onModal("Orvane Preferences", answer);
    ASSERT_TRUE(host.chooseMenu("Kelbrun Plugins", "Orvane..."));
}

void savePreset(sim::Host& host) {
    host.documents().newDocument();
    host.application().afterEvent();
    sim::PanelDriver panel = host.panel("Orvane Projection");
    ASSERT_EQ(panel.show(), "");
    ASSERT_EQ(panel.type("X (Left)", "20", sim::TypingEnd::returnKey), "");
    ASSERT_EQ(panel.type("Z (Right)", "40", sim::TypingEnd::returnKey), "");
    host.onModal("", sim::ModalResponse().field("Name this projection preset:", "Mine").ok());
    ASSERT_EQ(panel.click("Click to save the current projection as a preset"), "");
}

// A key of another type than the setting's reads as the default; what the
// user then changes of that setting is stored over it, and comes back at
// the next start, while a store that changes nothing of it leaves the hand
// edit as it is.
TEST_F(PrefsSession, AChangeTheUserMakesReplacesAHandEditedValueOfTheWrongType) {
    const char* wrongTypes = R"({"useRefPts": "no", "copyArt": null, "snapDist": "5"})";
    const std::string snap = "Cursor snap (in pixels)";
    const HandEditedCase cases[] = {
        {"OK with every one changed", wrongTypes,
         [&](sim::Host& h) {
             preferencesDialog(h, sim::ModalResponse()
                                      .check("Use common reference points", false)
                                      .check("Always copy art when projecting", true)
                                      .field(snap, "7")
                                      .ok());
         },
         {{"useRefPts", false}, {"copyArt", true}, {"snapDist", 7.0}}},
        {"OK with one changed", wrongTypes,
         [](sim::Host& h) {
             preferencesDialog(h, sim::ModalResponse().check("Always copy art when projecting", true).ok());
         },
         {{"useRefPts", "no"}, {"copyArt", true}, {"snapDist", "5"}}},
        {"OK with nothing changed", wrongTypes,
         [](sim::Host& h) { preferencesDialog(h, sim::ModalResponse().ok()); },
         {{"useRefPts", "no"}, {"copyArt", nullptr}, {"snapDist", "5"}}},
        {"a switch changed and changed back", wrongTypes,
         [](sim::Host& h) {
             preferencesDialog(h, sim::ModalResponse().check("Always copy art when projecting", true).ok());
             preferencesDialog(h, sim::ModalResponse().check("Always copy art when projecting", false).ok());
         },
         {{"useRefPts", "no"}, {"copyArt", false}, {"snapDist", "5"}}},
        {"a projection preset saved", R"({"projectionMenuData": 5})", savePreset,
         {{"projectionMenuData", std::string(qz::builtInProjectionMenu) + "\t20/40|Mine"}}},
        {"no preset saved", R"({"projectionMenuData": 5})",
         [](sim::Host& h) { preferencesDialog(h, sim::ModalResponse().ok()); }, {{"projectionMenuData", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(file, c.file);
        gGlobals = qzGlobals();
        run(c.act);
        const Json after = Json::parse(readText(file));
        for (const auto& [key, value] : c.stored.items()) EXPECT_EQ(after[key], value) << key;
        // The next start reads back what the user set.
        gGlobals = qzGlobals();
        run([&](sim::Host&) {
            const auto number = [&](const char* key, double fallback) {
                return c.stored[key].is_number() ? c.stored[key].get<double>() : fallback;
            };
            if (c.stored.contains("copyArt")) {
                EXPECT_EQ(gGlobals.copyArt, c.stored["copyArt"] == true);
                EXPECT_EQ(gGlobals.useRefPts, c.stored["useRefPts"] != false);
                EXPECT_EQ(gGlobals.snapDist, number("snapDist", 3.0));
            } else if (c.stored["projectionMenuData"].is_string()) {
                EXPECT_EQ(gPrefs->projectionMenuData, c.stored["projectionMenuData"].get<std::string>());
            }
        });
    }
}

}  // namespace
