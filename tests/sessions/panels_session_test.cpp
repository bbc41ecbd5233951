// The panel verbs through orvane-host, on a fixture plug-in's panel: the
// user's acts, the panel written as text and drawn as a picture (both
// compared with files a person has looked at), and panel lines that are
// wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::quoted;

// Plays panel scripts against the plug-ins in FIXTURE_PLUGINS and checks what the panel became
// through the files the script itself writes. PanelRun ties one temporary folder to one run:
// host() saves the script there, runs it with that folder passed along and keeps the output and
// status, and file() then reads back a result by the same relative name the script used. So host()
// has to come before file(), output or status mean anything. One test plays a long session of
// correct acts, the other a table of lines that must stop the run.
struct PanelRun {
    orv::test::TempFolder tmp;
    std::string output;
    // Not a status of success, so an object whose host() was never called cannot pass for a good
    // run.
    int status = -1;

    int host(const std::string& script) {
        // The error stream is joined to the output, so messages are found whichever stream they
        // were printed on.
        const auto run = orv::test::runHost(quoted(tmp.write("s.orv", script)) + " --plugins '" + FIXTURE_PLUGINS +
                                                "'",
                                            "2>&1", tmp.path);
        output = run.output;
        status = run.status;
        return status;
    }
    std::string file(const std::string& name) const { return contents(tmp.path / name); }
};

TEST(PanelsSession, TheUsersActsShowInThePanelsDumpAndPicture) {
    PanelRun run;
    // The dump and the drawing come after the acts and before the flyout's "Reset log", so they
    // show the panel with its log still filled; reset.txt is taken after it. Moving a dump line
    // across the flyout would change what the expected files must hold.
    ASSERT_EQ(run.host("panel \"Fixture Panel\" show\n"
                       "panel \"Fixture Panel\" type Angle 45 return\n"
                       "panel \"Fixture Panel\" click Apply\n"
                       "panel \"Fixture Panel\" double-click Apply\n"
                       "panel \"Fixture Panel\" type Angle 7\n"
                       "panel \"Fixture Panel\" click Copy\n"
                       "panel \"Fixture Panel\" choose Presets Beta\n"
                       "panel \"Fixture Panel\" drag \"Turn dial\" 10 5 30 5 2\n"
                       "panel \"Fixture Panel\" focus Angle\n"
                       "dump-panel \"Fixture Panel\" panel.txt\n"
                       "draw-panel \"Fixture Panel\" panel.svg\n"
                       "panel \"Fixture Panel\" flyout \"Reset log\"\n"
                       "dump-panel \"Fixture Panel\" reset.txt\n"),
              0)
        << run.output;
    const fs::path expected = fs::path(orv::test::kSource) / "tests/sessions/expected";
    EXPECT_EQ(run.file("panel.txt"), contents(expected / "fixture_panel.txt"));
    EXPECT_EQ(run.file("panel.svg"), contents(expected / "fixture_panel.svg"));
    // After the reset the label's text must be empty while its number, name and frame are still in
    // the dump.
    EXPECT_NE(run.file("reset.txt").find("#6 label name=\"\" frame=6,96,228,16 text=\"\""), std::string::npos)
        << run.file("reset.txt");
}

// The script may hold several lines, and the message carries the number of the one that must fail.
struct WrongLine {
    const char* script;
    const char* message;
};

class WrongPanelLines : public ::testing::TestWithParam<WrongLine> {};

TEST_P(WrongPanelLines, StopTheRunWithTheirLineNumberAndWriteNothing) {
    PanelRun run;
    EXPECT_NE(run.host(std::string("panel \"Fixture Panel\" show\n") + GetParam().script + "\ndump-panel \"Fixture Panel\" p.txt\n"), 0);
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(run.tmp.path / "p.txt"));
}

// Some rows differ from a correct act by little: "Apply2" shows that a widget's name must match in
// full, and typing into "Apply", a widget the other test clicks, shows that being a widget does
// not make it a field.
INSTANTIATE_TEST_SUITE_P(
    Table, WrongPanelLines,
    ::testing::Values(
        WrongLine{"panel \"Nowhere\" click Apply", "line 2: there is no panel \"Nowhere\""},
        WrongLine{"panel \"Fixture Panel\" hide\npanel \"Fixture Panel\" click Apply",
                  "line 3: the panel \"Fixture Panel\" is hidden"},
        WrongLine{"panel \"Fixture Panel\" click Apply2", "line 2: there is no widget \"Apply2\" in \"Fixture Panel\""},
        WrongLine{"panel \"Fixture Panel\" type Apply 3", "line 2: there is no field \"Apply\""},
        WrongLine{"panel \"Fixture Panel\" flyout Never", "line 2: the flyout entry \"Never\" of \"Fixture Panel\" is disabled"},
        WrongLine{"panel \"Fixture Panel\" choose Presets Gamma", "line 2: there is no entry \"Gamma\""},
        WrongLine{"panel \"Fixture Panel\" wave", "line 2: unknown panel act \"wave\""},
        WrongLine{"panel \"Fixture Panel\" drag \"Turn dial\" 0 0 x 1", "line 2: \"x\" is not a finite number"},
        WrongLine{"panel \"Fixture Panel\" type Angle 3 escape", "line 2: typing ends with return, enter or tab"},
        WrongLine{"panel \"Fixture Panel\" return", "line 2: no field of \"Fixture Panel\" has the focus"},
        WrongLine{"dump-panel \"Nowhere\" q.txt", "line 2: there is no panel or dialog \"Nowhere\""}));

}  // namespace
