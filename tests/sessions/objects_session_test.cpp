// The transformation objects' example: a house and a signpost made into
// objects, the house turned onto the left face, the view given a new turn in
// the Projection panel, the house edited in isolation, then
// expanded while the signpost is released, an SVG after each stage as a
// person has looked at them.
#include <gtest/gtest.h>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

TEST(ObjectsExample, WritesEachStageAsExpected) {
    TempFolder tmp;
    const HostRun run = runHost(quoted(fs::path(kSource) / "examples/transformation_objects.orv"), "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* stage : {"objects_made", "objects_projected", "objects_turned", "objects_edited", "objects_dissolved"}) {
        const std::string name = std::string(stage) + ".svg";
        EXPECT_EQ(contents(tmp.path / name), contents(fs::path(kSource) / "tests/sessions/expected" / name)) << stage;
    }
}

// The nested objects' example: a window object on the view's left face
// held, with a door object, by an outer object moved along X; written before
// and after a new turn, which regenerates the window and then the outer
// object, as a person has looked at them.
TEST(ObjectsExample, NestedObjectsFollowTheTurnAsExpected) {
    TempFolder tmp;
    const HostRun run = runHost(quoted(fs::path(kSource) / "examples/nested_objects.orv"), "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* stage : {"nested_made", "nested_turned"}) {
        const std::string name = std::string(stage) + ".svg";
        EXPECT_EQ(contents(tmp.path / name), contents(fs::path(kSource) / "tests/sessions/expected" / name)) << stage;
    }
}

// Edit Original met by undo, redo and leave-isolation as a user types them:
// the document ends as it was before Edit Original, the panel enabled.
TEST(ObjectsSession, UndoAfterEditOriginalGivesTheObjectBackWhole) {
    const std::string T = "panel \"Orvane Transformations\" ";
    const std::string start = "new-document 600 400 pt\n" + T + "show\nrect a 60 100 60 40\nselect a\n" + T +
                              "click \"Create Transformation Object\"\n";
    struct Case {
        std::string before;  // the document to come back to
        std::string acts;
    };
    const Case cases[] = {
        {T + "click \"Orv Left\"\n", T + "click \"Edit Original\"\nundo\n"},
        {"", T + "click \"Edit Original\"\nleave-isolation\nundo\nleave-isolation\n"},
        {"", T + "click \"Edit Original\"\nundo\nundo\nredo\n"},
        {"", T + "click \"Edit Original\"\nrect b 200 200 30 30\nundo\nleave-isolation\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acts);
        TempFolder tmp;
        const std::string script = start + c.before + "write-svg before.svg\n" + c.acts + "write-svg after.svg\n" +
                                   "dump-panel \"Orvane Transformations\" panel.txt\n";
        const HostRun run = runHost(quoted(tmp.write("s.orv", script)), "2>&1", tmp.path);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(contents(tmp.path / "after.svg"), contents(tmp.path / "before.svg"));
        const std::string panel = contents(tmp.path / "panel.txt");
        const std::size_t expand = panel.find("text=\"Expand\"");
        ASSERT_NE(expand, std::string::npos) << panel;
        EXPECT_EQ(panel.substr(expand, panel.find('\n', expand) - expand).find("disabled"), std::string::npos)
            << panel;
    }
}

TEST(ObjectsExample, IsolationVerbsSayWhenThereIsNothingToDo) {
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"new-document\nleave-isolation\n", "line 2: no isolation lasts"},
        {"new-document\nisolate nothing\n", "line 2: there is no art \"nothing\" to isolate"},
        {"new-document\nrect a 0 0 10 10\nrect b 20 0 10 10\nisolate a\nisolate b\n", "line 5:"},
        {"isolate a\n", "line 1:"},
    };
    for (const Case& c : cases) {
        TempFolder tmp;
        const HostRun run = runHost(quoted(tmp.write("s.orv", c.script)) + " --out -", "2>&1", tmp.path);
        EXPECT_NE(run.status, 0) << c.script;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    TempFolder tmp;
    const HostRun run = runHost(
        quoted(tmp.write("s.orv", "new-document\nrect a 0 0 10 10\nisolate a\nleave-isolation\n")) + " --out -",
        "2>&1", tmp.path);
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
