// A modal answer that does not fit the dialog that shows, through
// orvane-host: the run stops at the answer's own line, names the dialog
// that showed and what it has, cancels it, and writes nothing, the
// preference file included.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::quoted;
using orv::test::runHost;
using orv::test::TempFolder;

// A view no preset names, so saving one proposes "projection (20°/30°)".
constexpr const char* kNewView =
    "new-document\n"
    "panel \"Orvane Projection\" show\n"
    "panel \"Orvane Projection\" type \"X (Left)\" 20 return\n";
constexpr const char* kSave = "panel \"Orvane Projection\" click \"Click to save the current projection as a preset\"\n";
constexpr const char* kPreferences = "menu \"Kelbrun Plugins\" \"Orvane...\"\n";

TEST(ModalAnswers, AnAnswerThatDoesNotFitStopsAtItsLineAndNothingIsKept) {
    struct Case {
        const char* name;
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"misspelt title", std::string(kNewView) + "modal \"Name this\" field \"Name this projection preset:\" Mine ok\n" + kSave,
         "line 4: no dialog \"Name this\" showed for this answer; the dialog \"\" that showed (its fields: \"Name this "
         "projection preset:\") was cancelled (it showed at line 5)"},
        {"wrong field", std::string(kNewView) + "modal \"\" field \"Preset name:\" Mine ok\n" + kSave,
         "line 4: there is no field \"Preset name:\" in the dialog \"\" (its fields: \"Name this projection preset:\"); "
         "the dialog was cancelled (it showed at line 5)"},
        {"wrong field after a right one",
         std::string("new-document\nmodal \"Orvane Preferences\" field \"Cursor snap (in pixels)\" 5 field \"Snap\" 7 "
                     "ok\n") + kPreferences,
         "line 2: there is no field \"Snap\" in the dialog \"Orvane Preferences\" (its fields: \"Cursor snap (in "
         "pixels)\""},
        {"wrong checkbox", std::string("new-document\nmodal \"Orvane Preferences\" check \"Dimmed\" on ok\n") + kPreferences,
         "line 2: there is no checkbox \"Dimmed\" in the dialog \"Orvane Preferences\" (its checkboxes: \"Use common "
         "reference points\""},
        {"the answer waits for a dialog that never shows",
         std::string(kNewView) + "modal \"Scale Art on Axis\" ok\n" + kSave,
         "line 4: the dialog \"Scale Art on Axis\" never showed for this answer"},
        {"a title no dialog has, and no dialog shows", "new-document\nmodal \"Nowhere\" ok\n",
         "line 2: there is no dialog \"Nowhere\" to answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const fs::path home = tmp.path / "home";
        // A first run leaves the preference file as a user's would be.
        ASSERT_EQ(runHost(quoted(tmp.write("first.orv", "new-document\n")) + " --home " + quoted(home)).status, 0);
        const fs::path prefs = home / "Preferences/Kelbrun/Orvane 16/Preferences";
        const std::string before = contents(prefs);
        ASSERT_FALSE(before.empty());

        const fs::path script = tmp.write("s.orv", c.script + "write-svg " + (tmp.path / "early.svg").string() + "\n");
        const auto run = runHost(quoted(script) + " --home " + quoted(home) + " --out " + quoted(tmp.path / "out.svg"));
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(contents(prefs), before);
        EXPECT_EQ(before.find("Mine"), std::string::npos);
        EXPECT_FALSE(fs::exists(tmp.path / "out.svg"));
        EXPECT_FALSE(fs::exists(tmp.path / "early.svg"));
    }
}

// The same answers, right, are used and kept: the check above is not one
// that every run would pass.
TEST(ModalAnswers, TheRightAnswerIsUsedAndKept) {
    TempFolder tmp;
    const fs::path home = tmp.path / "home";
    const std::string script =
        std::string(kNewView) + "modal \"\" field \"Name this projection preset:\" Mine ok\n" + kSave +
        "modal \"Orvane Preferences\" field \"Cursor snap (in pixels)\" 7 ok\n" + kPreferences;
    const auto run = runHost(quoted(tmp.write("s.orv", script)) + " --home " + quoted(home));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string prefs = contents(home / "Preferences/Kelbrun/Orvane 16/Preferences");
    EXPECT_NE(prefs.find("Mine"), std::string::npos) << prefs;
}

}  // namespace
