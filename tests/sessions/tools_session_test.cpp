// The canvas verbs through orvane-host: the tools example against the SVG
// a person has looked at, the annotation overlay (of a fixture plug-in)
// written only when asked, and canvas lines that are wrong.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own, removed afterwards; the host runs inside it.
struct HostRun {
    orv::test::TempFolder tmp;
    // A reference into tmp, so tmp has to be declared first: members are initialised in the order
    // they are declared.
    const fs::path& dir = tmp.path;
    std::string output;
    int status = -1;

    // Writes the script as s.orv in the folder and hands it to hostFile; extra goes on the command
    // line as it stands, so its quoting is the caller's work.
    int host(const std::string& script, const std::string& extra = "") {
        return hostFile(tmp.write("s.orv", script), extra);
    }
    int hostFile(const fs::path& script, const std::string& extra) {
        // The error stream is folded into the output, which is where the tests look for refusals.
        // The page goes to out.svg by full path, while names a script gives without a folder land
        // in dir, the working folder.
        const auto run = orv::test::runHost(
            orv::test::quoted(script) + " --out " + orv::test::quoted(dir / "out.svg") + " " + extra, "2>&1", dir);
        output = run.output;
        status = run.status;
        return status;
    }
};

TEST(ToolsSession, TheExampleWritesThePageAndItsOverlayAsExpected) {
    HostRun run;
    const fs::path source = ORVANE_SOURCE;
    ASSERT_EQ(run.hostFile(source / "examples/tools_session.orv", ""), 0) << run.output;
    // The files are compared whole, so a change in number format or spacing fails as surely as a
    // moved line.
    EXPECT_EQ(contents(run.dir / "out.svg"), contents(source / "tests/sessions/expected/tools_session.svg"));
    EXPECT_EQ(contents(run.dir / "tools_session_overlay.svg"),
              contents(source / "tests/sessions/expected/tools_session_overlay.svg"));
}

TEST(ToolsSession, TheOverlayIsWrittenOnlyWhenAskedInArtboardCoordinates) {
    HostRun run;
    const std::string plugins = std::string("--plugins '") + FIXTURE_PLUGINS + "'";
    // The mouse is moved to (100, 100) before the SVGs are written, and the coordinates checked
    // below lie around that point. One script writes both files from the same state, so only the
    // word overlay can make them differ.
    ASSERT_EQ(run.host("new-document 200 200\nrect r 0 0 10 10\ntool Cross\nzoom 2 100 100\nmove 100 100\n"
                       "write-svg with.svg overlay\nwrite-svg without.svg\n",
                       plugins),
              0)
        << run.output;
    const std::string with = contents(run.dir / "with.svg"), without = contents(run.dir / "without.svg");
    EXPECT_EQ(without.find("annotation overlay"), std::string::npos);
    // The page written for --out has no overlay either: it must match the one written without it.
    EXPECT_EQ(contents(run.dir / "out.svg"), without);
    // A view offset of 10 is 5 points at zoom 2; the width 2 is 1 point.
    EXPECT_NE(with.find("<g data-name=\"annotation overlay\">"), std::string::npos) << with;
    EXPECT_NE(with.find("<line x1=\"95\" y1=\"100\" x2=\"105\" y2=\"100\" fill=\"none\" stroke=\"#ff0000\" "
                        "stroke-opacity=\"1\" stroke-width=\"1\"/>"),
              std::string::npos)
        << with;
    EXPECT_NE(with.find("stroke-dasharray=\"2 1\""), std::string::npos);
    // Centred on the mouse: 90 + 20 / 2 = 100 both ways.
    EXPECT_NE(with.find("<rect x=\"90\" y=\"90\" width=\"20\" height=\"20\""), std::string::npos);
    // The ampersand has to come out as an entity, or the SVG would not be well-formed XML.
    EXPECT_NE(with.find(">cross &amp; box</text>"), std::string::npos);
    EXPECT_NE(with.find("data-name=\"image 22000\" x=\"82\" y=\"82\""), std::string::npos);
    // The page itself is the same in both.
    EXPECT_EQ(with.substr(0, with.find("  <g data-name=\"annotation overlay\">")),
              without.substr(0, without.find("</svg>")));
}

// A script and a piece of what it must print. The piece is searched for, so it may stop short of
// the whole message.
struct WrongLine {
    const char* script;
    const char* message;
};

TEST(ToolsSession, WrongCanvasLinesStopTheRunWithTheirLineNumber) {
    // Lines count from 1 and the number is that of the refused line: after new-document, press 1 1
    // and then press 2 2 fails at 3, the second press. Many cases leave the button down with a
    // press to show what is refused until a release.
    const WrongLine cases[] = {
        {"new-document\ntool Nothing\n", "line 2: there is no tool \"Nothing\""},
        {"new-document\ndrag 1 1\n", "line 2: drag needs a press before it"},
        {"new-document\npress 1 1\npress 2 2\n", "line 3: the mouse button is down already"},
        {"new-document\nrelease 1 1\n", "line 2: release needs a press before it"},
        {"new-document\npress 1 1\nmove 2 2\n", "line 3: move is for the mouse"},
        {"new-document\npress 1 1\ntool OrvTool\n", "line 3: a tool cannot be chosen"},
        {"new-document\nnew-document\ntool OrvTool\npress 1 1\nswitch-document 1\n",
         "line 5: another document cannot be chosen while the mouse button is down"},
        {"new-document\npress 1 1\nnew-document\n", "line 3: a new document cannot be made while the mouse button is down"},
        {"new-document\npress 1 1\nmenu \"Axonometric\" \"Project to Left\"\n",
         "line 3: a menu item cannot be chosen while the mouse button is down"},
        {"new-document\npress 1 1\ntransform-again\n", "line 3: transform-again cannot be chosen while the mouse button is down"},
        {"new-document\npress 1 1\ndo-action anything\n", "line 3: an action cannot be played while the mouse button is down"},
        {"new-document\npanel \"Orvane Projection\" show\npress 1 1\npanel \"Orvane Projection\" click \"#7\"\n",
         "line 4: \"Orvane Projection\" cannot be worked while the mouse button is down"},
        {"new-document\npress 0 0\ndrag 1 2 3\n", "line 3: \"drag\" takes X Y pairs"},
        {"new-document\nclick 1 nan\n", "line 2: \"nan\" is not a finite number"},
        {"new-document\nzoom 0\n", "line 2: the zoom must be above 0"},
        {"new-document\nzoom 2 3\n", "line 2: zoom takes Z, or Z X Y"},
        {"new-document\nspace sideways\n", "line 2: space takes down or up"},
        {"new-document\nspace up\n", "line 2: the space bar is up already"},
        {"new-document\nwrite-svg a.svg overlays\n", "line 2: write-svg takes a path and, after it, only overlay"},
        {"press 1 1\n", "line 1: there is no document"},
    };
    for (const WrongLine& c : cases) {
        SCOPED_TRACE(c.script);
        // A fresh folder for each case, so an out.svg found at the end could only come from this
        // run.
        HostRun run;
        EXPECT_NE(run.host(c.script), 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // A script that stops leaves no page behind, not even the part drawn before the bad line.
        EXPECT_FALSE(fs::exists(run.dir / "out.svg"));
    }
}

}  // namespace

// An Orv tool click answered by a modal line; answers that are wrong or
// never used stop the session at their line.
TEST(ToolsSession, ModalLinesAnswerTheDialogsTheSessionShows) {
    const std::string click = "new-document 200 200\ntool OrvTool\n";
    const struct {
        std::string script;
        int status;  // 0, or the line the run stops at
        std::string says;
    } cases[] = {
        {click + "modal \"Define a Common Point\" button Right\nclick 50 60\n"
                 "modal next cancel-key\nclick 10 10\nmodal next key R cancel\nclick 10 10\n",
         0, ""},
        // An answer that does not fit is told at its own line, the dialog's
        // showing after it.
        {click + "modal \"Define a Common Point\" button Nowhere\nclick 50 60\n", 3,
         "line 3: there is no button \"Nowhere\" in the dialog \"Define a Common Point\" (its buttons: \"Top (L)\", "
         "\"Top (R)\", \"Left\", \"Right\", \"Axonometric\", \"Clear\", \"Cancel\"); the dialog was cancelled (it "
         "showed at line 4)"},
        {click + "modal next radio Left ok\nclick 50 60\n", 3,
         "line 3: there is no radio button \"Left\" in the dialog \"Define a Common Point\" (it has no radio button)"},
        {click + "modal \"Define a Common Point\" key R\nclick 50 60\n", 3,
         "line 3: the dialog \"Define a Common Point\" was left open by its answer; the dialog was cancelled (it "
         "showed at line 4)"},
        {click + "modal \"Scale Art on Axis\" ok\nclick 50 60\n", 3,
         "line 3: the dialog \"Scale Art on Axis\" never showed for this answer"},
        {click + "modal next check Copy maybe\n", 3, "line 3: modal takes field"},
    };
    for (const auto& c : cases) {
        HostRun run;
        const int status = run.host(c.script);
        // Only zero against not zero is compared: the 3 in the table is a line of the script and
        // not an exit code, and the line itself is checked through the text of the message.
        EXPECT_EQ(status == 0, c.status == 0) << c.script << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.script << run.output;
    }
}
