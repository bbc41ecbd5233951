// orvane-host as a user's tool: the undo example (six commands, each undone
// to the byte and all redone, with the steps' texts on standard error),
// undo and redo refused with the line named, and the help that lists every
// action the script reader knows.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "host/app/session_script.h"
#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

// Stages in the order the commands made them: kForward[n - 1] is the drawing after n commands,
// which is what the comparison with undo_back_n rests on.
const char* const kForward[] = {"undo_1_line", "undo_2_moved", "undo_3_extruded",
                                "undo_4_object", "undo_5_turned", "undo_6_projected"};

TEST(UndoExample, EachStepUndoneGivesTheStageBeforeItAndTheRedoneDrawingIsTheLast) {
    TempFolder tmp;
    const HostRun run = runHost(quoted(fs::path(kSource) / "examples/undo.orv") + " --out undo_redone.svg",
                                "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path expected = fs::path(kSource) / "tests/sessions/expected";
    for (const char* stage : kForward)
        EXPECT_EQ(contents(tmp.path / (std::string(stage) + ".svg")), contents(expected / (std::string(stage) + ".svg")))
            << stage;
    // With all six commands undone there is no forward stage to compare with, so this one has a
    // stored file.
    EXPECT_EQ(contents(tmp.path / "undo_back_0.svg"), contents(expected / "undo_back_0.svg"));
    for (int n = 1; n <= 5; ++n) {
        const std::string back = "undo_back_" + std::to_string(n) + ".svg";
        // Compared with what this same run wrote on the way forward: undo_back_5 must equal
        // undo_5_turned byte for byte.
        EXPECT_EQ(contents(tmp.path / back), contents(tmp.path / (std::string(kForward[n - 1]) + ".svg"))) << back;
    }
    EXPECT_EQ(contents(tmp.path / "undo_redone.svg"), contents(tmp.path / "undo_6_projected.svg"));

    std::vector<std::string> notes;
    std::istringstream lines(run.output);
    // rfind with position 0 can match only at the start, so a line that merely contains the word
    // further on is left out.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("undo: ", 0) == 0 || line.rfind("redo: ", 0) == 0) notes.push_back(line);
    // Undos run from the last command to the first and redos the other way. Stages 1 and 4, the
    // line and the object, have steps without a name, so they read as plain Undo and Redo.
    const std::vector<std::string> want{
        "undo: Undo Orv Project", "undo: Undo Orv Transformation", "undo: Undo", "undo: Undo Extrude",
        "undo: Undo Orv Move",    "undo: Undo",                    "redo: Redo", "redo: Redo Orv Move",
        "redo: Redo Extrude",     "redo: Redo",                    "redo: Redo Orv Transformation",
        "redo: Redo Orv Project"};
    EXPECT_EQ(notes, want);
}

struct Refusal {
    const char* script;
    const char* message;
};

TEST(UndoVerbs, WithNothingToTakeBackTheLineIsRefusedAndNothingIsWritten) {
    const Refusal cases[] = {
        {"new-document\nundo\n", "line 2: there is nothing to undo"},
        {"new-document\nrect a 0 0 10 10\nundo\nundo\n", "line 4: there is nothing to undo"},
        {"new-document\nrect a 0 0 10 10\nselect a\nmenu \"Axonometric\" \"Project to Left\"\nredo\n",
         "line 5: there is nothing to redo"},
        {"undo\n", "line 1: there is no document"},
        {"new-document\ntool OrvTool\npress 10 10\nundo\nrelease 10 10\n",
         "line 4: undo cannot be chosen while the mouse button is down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TempFolder tmp;
        const fs::path script = tmp.write("s.orv", c.script);
        const HostRun run = runHost(quoted(script) + " --out " + quoted(tmp.path / "out.svg"));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(tmp.path / "out.svg"));
    }
}

// The steps are a, then b. Were selecting a step, the undo would take back the selection and leave
// b in one.svg. The redo at the end must find b's step still there after the SVG is written, or
// the run would fail.
TEST(UndoVerbs, AFixtureLineIsAStepAndSelectingIsNone) {
    TempFolder tmp;
    const fs::path script = tmp.write("s.orv",
                                      "new-document\nrect a 0 0 10 10\nrect b 20 0 10 10\nselect a\nundo\n"
                                      "write-svg one.svg\nredo\n");
    const HostRun run = runHost(quoted(script), "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("undo: Undo\n"), std::string::npos);
    const std::string one = contents(tmp.path / "one.svg");
    EXPECT_NE(one.find("\"a\""), std::string::npos) << "the first rectangle stays";
    EXPECT_EQ(one.find("\"b\""), std::string::npos) << "the second is undone";
}

TEST(HostHelp, ListsTheOptionsAndEveryActionTheReaderKnows) {
    const HostRun run = runHost("--help", "2>/dev/null");
    ASSERT_EQ(run.status, 0);
    for (const char* option : {"--out", "--plugins", "--home", "--web", "--help", "--version"})
        EXPECT_NE(run.output.find(std::string("  ") + option), std::string::npos) << option;
    // The actions: the first word of each line after their heading, to the
    // blank line that ends them.
    const std::size_t heading = run.output.find("Script actions");
    ASSERT_NE(heading, std::string::npos);
    std::istringstream lines(run.output.substr(run.output.find('\n', heading) + 1));
    std::set<std::string> listed;
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        std::istringstream words(line);
        std::string verb;
        if (words >> verb) listed.insert(verb);
        EXPECT_EQ(line.find("(not described)"), std::string::npos) << line;
    }
    const auto known = sim::SessionScript::verbNames();
    // Sets are compared, so order does not count, but an action missing from the help fails, as
    // does one listed that the reader lacks.
    EXPECT_EQ(listed, std::set<std::string>(known.begin(), known.end()));
    // Two empty sets would be equal too; three known verbs rule that out.
    EXPECT_TRUE(listed.count("undo") && listed.count("redo") && listed.count("rect"));
    // And each listed action is one the reader takes.
    for (const auto& verb : listed) {
        sim::SessionScript script;
        std::string error;
        // The bare verb may well be refused for its missing arguments, so the result is not looked
        // at; only the words "unknown action" count as a failure.
        script.parse(verb + "\n", error);
        EXPECT_EQ(error.find("unknown action"), std::string::npos) << verb << ": " << error;
    }
}

TEST(HostHelp, VersionIsTheProducts) {
    const HostRun run = runHost("--version", "2>&1");
    EXPECT_EQ(run.status, 0);
    // An exact match with both streams joined: anything more that is printed fails.
    EXPECT_EQ(run.output, std::string("Orvane ") + ORVANE_VERSION + "\n");
}

}  // namespace
