// orvane-host as a user runs it: a session script in, an SVG out, and a
// clear stop at a wrong line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

// Runs the host on scripts written to a fresh TempFolder and judges each run by three things: its
// exit status, the text it printed and the files it left or did not leave. Good sessions must end
// with 0, a session that fails while it is loaded or played with a non-zero status, and a command
// line that cannot be used with 2. Paths go through quoted() before they join the command line.
// The broken scripts form one table played by a single parameterized body, so a new kind of wrong
// line needs only a new row.
TEST(OrvaneHost, TheFirstExampleWritesTheExpectedSvg) {
    TempFolder tmp;
    const fs::path out = tmp.path / "first.svg";
    const HostRun r = runHost(quoted(fs::path(kSource) / "examples/first_session.orv") + " --out " + quoted(out));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("wrote " + out.string()), std::string::npos) << r.output;
    EXPECT_EQ(contents(out), contents(fs::path(kSource) / "tests/sessions/expected/first_session.svg"));
}

// A session that writes the page after rect a and again after rect b.
std::string twoRects(const fs::path& first, const fs::path& second) {
    // The order of the lines is the point: the first write-svg stands between the two rects, so
    // its file can hold a but not b, while the second can hold both. The paths are put in quotes
    // so that each stays one word of the script.
    return "new-document 200 100\n"
           "rect a 10 10 20 20 fill=gray(0.5)\n"
           "write-svg \"" + first.string() + "\"\n"
           "rect b 50 10 20 20 fill=gray(0.5)\n"
           "write-svg \"" + second.string() + "\"\n";
}

// No --out is given, so both files can come only from the script's own write-svg lines. The
// missing b in before.svg shows that the page is captured when the line is reached, not at the end
// of the run.
TEST(OrvaneHost, WriteSvgLinesCaptureTheDocumentWhereTheyStand) {
    TempFolder tmp;
    const fs::path before = tmp.path / "before.svg";
    const fs::path after = tmp.path / "after.svg";
    const fs::path script = tmp.write("s.orv", twoRects(before, after));
    const HostRun r = runHost(quoted(script));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(contents(before).find("data-name=\"b\""), std::string::npos);
    EXPECT_NE(contents(after).find("data-name=\"b\""), std::string::npos);
    EXPECT_NE(contents(after).find("data-name=\"a\""), std::string::npos);
}

// One path written twice holds the later document; a target that is a
// folder stops the run before any file is written.
TEST(OrvaneHost, OutputsAreWrittenWholeOrNotAtAll) {
    TempFolder tmp;
    const fs::path svg = tmp.path / "doc.svg";
    // Both write-svg lines get the same path, so finding b in the file means the second capture
    // replaced the first.
    const fs::path twice = tmp.write("twice.orv", twoRects(svg, svg));
    HostRun r = runHost(quoted(twice));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(contents(svg).find("data-name=\"b\""), std::string::npos);

    // The first run's file has to go, or the check below that doc.svg does not exist would fail
    // whatever the second run did.
    fs::remove(svg);
    const fs::path folder = tmp.path / "folder.svg";
    fs::create_directory(folder);
    // The script's own target can be written and only --out points at the folder, so a missing
    // doc.svg shows that one bad target holds back the good ones too.
    r = runHost(quoted(twice) + " --out " + quoted(folder));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("is a folder"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(svg)) << "nothing is written when one output fails";
    // The name with .tmp added must not be left beside the target either, so a stopped run leaves
    // no half-finished output behind.
    EXPECT_FALSE(fs::exists(svg.string() + ".tmp"));
}

// A wrong line stops the run: non-zero, its number in the message, and no
// SVG at all, not even from the write-svg lines before it.
struct BrokenCase {
    const char* name;
    // May hold the word EARLY, which the test replaces with the path of a file in its own folder.
    const char* script;
    int line;
    // Text the output must hold besides the line number.
    const char* says;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of BrokenCase.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenScript : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScript, StopsWithTheLineNumberAndWritesNothing) {
    const BrokenCase c = GetParam();
    TempFolder tmp;
    const fs::path early = tmp.path / "early.svg";
    const fs::path out = tmp.path / "out.svg";
    std::string text = c.script;
    const std::string marker = "EARLY";
    // The path is known only once the folder exists, so the table holds a marker in its place. The
    // search finds the first marker only, and a script without one is played unchanged.
    if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), early.string());
    const fs::path script = tmp.write("broken.orv", text);
    const HostRun r = runHost(quoted(script) + " --out " + quoted(out));
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(early));
    EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScript,
    ::testing::Values(
        BrokenCase{"UnknownAction", "new-document\n# fine so far\nfrobnicate 3\n", 3, "unknown action \"frobnicate\""},
        BrokenCase{"BadFixture", "new-document\nwrite-svg EARLY\nrect a 1 2 3\n", 3, "line 3"},
        BrokenCase{"BadFixtureInsideABlock", "new-document\ngroup g {\n  rect a 1 2 3 4\n  rect b x 2 3 4\n}\n", 4,
                   "line 4"},
        BrokenCase{"UnclosedBlock", "new-document\ngroup g {\n  rect a 1 2 3 4\n", 2, "never closed"},
        BrokenCase{"NoSuchMenuItem", "new-document\nwrite-svg EARLY\nmenu \"Axonometric\" \"Nowhere\"\n", 3,
                   "no menu item \"Nowhere\""},
        BrokenCase{"ArtBeforeADocument", "rect a 1 2 3 4\n", 1, "no document"},
        BrokenCase{"WrongWordCount", "new-document 100\n", 1, "width and a height"},
        BrokenCase{"BadUnit", "new-document 100 100 furlongs\n", 1, "unknown ruler unit"},
        BrokenCase{"PageSizeNotANumber", "new-document nan 100\n", 1, "page size"},
        BrokenCase{"EndlessPageSize", "new-document 100 inf\n", 1, "page size"},
        BrokenCase{"UnknownKey", "new-document\nkey F13X\n", 2, "unknown key"},
        BrokenCase{"UnknownModifier", "new-document\nhold shift hyper\n", 2, "unknown modifier key \"hyper\""},
        BrokenCase{"UnclosedQuote", "new-document\nmenu \"Axonometric x\n", 2,
                   "the quote at column 6, before \"Axonometric\", is never closed"},
        BrokenCase{"QuoteMissingBeforeAWord", "new-document\nmenu \"Axonometric\" Project to Left\"\n", 2,
                   "the quote at column 35, after \"Left\", closes no word: the quote that opens it is missing"},
        BrokenCase{"QuoteMissingAfterAWord", "new-document\nmenu \"Axonometric \"Project to Left\"\n", 2,
                   "the quote at column 6 is not closed where its word ends: the next quote, at column 19, stands "
                   "against \"Project\""},
        BrokenCase{"QuoteMissingInAPanelLine",
                   "new-document\npanel \"Orvane Extrude\" type \"Distance to extrude 10 return\n", 2,
                   "the quote at column 29, before \"Distance\", is never closed"},
        BrokenCase{"QuoteMissingInAModalLine", "new-document\nmodal \"Scale Art on Axis field \"Scale:\" 50 ok\n", 2,
                   "the quote at column 7 is not closed where its word ends: the next quote, at column 32, stands "
                   "against \"Scale:\""},
        BrokenCase{"UnknownActionToPlay", "new-document\ndo-action Nothing_Recorded\n", 2, "no action"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(OrvaneHost, AWrongCommandLineOrAMissingPlugInIsReported) {
    TempFolder tmp;
    // Status 2 stands for a command line that cannot be used, here one with no script and one with
    // an unknown option. A well-formed command line whose script does not exist gives 1.
    EXPECT_EQ(runHost("").status, 2);
    EXPECT_EQ(runHost("a.orv --bogus").status, 2);
    EXPECT_EQ(runHost(quoted(tmp.path / "missing.orv")).status, 1);

    const fs::path script = tmp.write("s.orv", "new-document\n");
    // The folder exists but is empty, so the run has to fail for want of a module and not for want
    // of the folder.
    const fs::path empty = tmp.path / "no-plugins";
    fs::create_directory(empty);
    const HostRun r = runHost(quoted(script) + " --plugins " + quoted(empty) + " --out " + quoted(tmp.path / "o.svg"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("no plug-in module"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(tmp.path / "o.svg"));
}

// With a home folder the host's application preferences last between runs:
// the host-version notice is shown on the first run only.
TEST(OrvaneHost, AHomeFolderKeepsTheApplicationPreferencesBetweenRuns) {
    TempFolder tmp;
    // The home folder is not made here, so the checks on its files also need the host to create
    // it. The 16 in the preference path below stays 16 although the script asks for version 17.
    const fs::path script = tmp.write("s.orv", "version 17\nnew-document\n");
    const std::string args = quoted(script) + " --home " + quoted(tmp.path / "home");
    ASSERT_EQ(runHost(args).status, 0);
    const std::string prefs = contents(tmp.path / "home/Application Preferences.json");
    EXPECT_NE(prefs.find("launchedThisVersion"), std::string::npos) << prefs;
    EXPECT_TRUE(fs::exists(tmp.path / "home/Preferences/Kelbrun/Orvane 16/Preferences"));
    // The same arguments again: this run starts from the files the first one left and must still
    // end with 0.
    ASSERT_EQ(runHost(args).status, 0);
}

}  // namespace
