// The preferences example: orvane-host replays examples/preferences.orv;
// what the user saw (alerts, pages opened) and the settings it left in the
// preference file are the ones a person has looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::kSource;
using orv::test::quoted;
using orv::test::runHost;
using orv::test::TempFolder;

TEST(PreferencesExample, StoresTheDialogsSettingsAndOpensTheDocumentation) {
    TempFolder home;
    const auto run = runHost(quoted(fs::path(kSource) / "examples/preferences.orv") + " --home " + quoted(home.path));
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path expected = fs::path(kSource) / "tests/sessions/expected";
    EXPECT_EQ(run.output, contents(expected / "preferences.txt"));
    EXPECT_EQ(contents(home.path / "Preferences/Kelbrun/Orvane 16/Preferences"),
              contents(expected / "preferences.json"));
    // The help colour picked, dimmed to half opaque.
    const auto appPrefs = nlohmann::json::parse(contents(home.path / "Application Preferences.json"));
    std::map<std::string, double> help;
    for (const auto& entry : appPrefs)
        if (entry.value("prefix", "") == "Qz" && entry.contains("real")) help[entry.value("key", "")] = entry["real"];
    const std::map<std::string, double> expectedHelp = {
        {"HelpColorR", 0.0}, {"HelpColorG", 0.25}, {"HelpColorB", 1.0}, {"HelpColorO", 0.5}};
    EXPECT_EQ(help, expectedHelp) << appPrefs.dump();
}

// Only a tool of the plug-in has options to show, and a dialog's acts name
// what it has; a wrong line stops the run with its number.
TEST(PreferencesExample, ToolOptionsOfAToolWithoutThemStopTheRun) {
    TempFolder tmp;
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"tool-options selection", "line 1: the tool \"selection\" has no options to show"},
        {"tool-options NoSuchTool", "line 1: the tool \"NoSuchTool\" has no options to show"},
        {"tool-options", "line 1: \"tool-options\" takes 1 word(s) after it, not 0"},
        {"modal next color \"\" 0 2 0 ok", "line 1: a colour's channels are numbers from 0 to 1, not \"2\""},
        {"modal \"About Orvane\" label Nothing ok\nmenu \"About Kelbrun Plugins\" Orvane...",
         "line 1: there is no label \"Nothing\" in the dialog \"About Orvane\""},
    };
    for (const auto& c : cases) {
        const auto run = runHost(quoted(tmp.write("s.orv", std::string(c.line) + "\n")));
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_NE(run.output.find(c.why), std::string::npos) << run.output;
    }
}

}  // namespace
