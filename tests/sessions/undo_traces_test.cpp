// What an undo leaves behind, through orvane-host as a user runs it: a
// command that changed nothing leaves nothing to undo, and an undo and a
// redo of something else change nothing a later command makes, to the byte
// of every SVG and panel written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

constexpr const char* kLeftButton = "Click to project selected art to left plane, shift-click to unproject";

struct Session {
    const char* what;
    // The line "@" is where the undo and redo go, after a command.
    std::string script;
    // Files the script writes besides out.svg, which run() asks for in each session.
    std::vector<const char*> written;
};

// The session run as written, or with an undo and a redo where it says.
HostRun run(const Session& s, bool undoRedo, const TempFolder& tmp) {
    // A copy, since the same session is played twice with different text in place of the marker.
    std::string script = s.script;
    // The marker must be a line of its own with a line before it. Its three characters are
    // replaced, so select, @, menu becomes select, menu or select, undo, redo, menu. A script
    // without the marker fails the check, and replace then throws on the position npos.
    const std::size_t at = script.find("\n@\n");
    EXPECT_NE(at, std::string::npos);
    script.replace(at, 3, undoRedo ? "\nundo\nredo\n" : "\n");
    return runHost(quoted(tmp.write("s.orv", script)) + " --out out.svg", "2>&1", tmp.path);
}

TEST(UndoTraces, TheUndoAfterACommandThatChangedNothingTakesBackTheStepBefore) {
    struct Case {
        const char* what;
        const char* command;
    };
    // None of these may leave a step. The click is on the middle of r3, which is where the
    // object's anchor lies: 536.4 + 39.0 / 2 = 555.9 and 324.5 + 99.1 / 2 = 374.05.
    const Case cases[] = {
        {"an object unprojected from a face it is not on", "menu \"Axonometric\" \"Unproject from Top (Left)\"\n"},
        {"the preset the view shows chosen", "panel \"Orvane Projection\" choose \"#24\" \"30/30\"\n"},
        {"the Orv tool's click on the object's anchor", "tool OrvTool\nclick 555.9 374.05\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        // The steps are the rectangle and the transformation object, then the command under test
        // and one undo. If the command left a step of its own, the undo would take that back and
        // the object would stay; drawn.svg is written before the object is made, so it is what the
        // undo must return to.
        const std::string script = std::string("new-document 300 300 mm\n"
                                               "panel \"Orvane Transformations\" show\n"
                                               "panel \"Orvane Projection\" show\n"
                                               "rect r3 536.4 324.5 39.0 99.1 fill=gray(0.5) stroke=gray(1) width=0.5\n"
                                               "write-svg drawn.svg\n"
                                               "select r3\n"
                                               "panel \"Orvane Transformations\" click \"Create Transformation Object\"\n") +
                                   c.command + "undo\n";
        const HostRun run = runHost(quoted(tmp.write("s.orv", script)) + " --out undone.svg", "2>&1", tmp.path);
        ASSERT_EQ(run.status, 0) << run.output;
        // The newline is part of the search: the step taken back must be one without a name. A
        // name that begins with Orv would mean the undo had met the step of a command.
        EXPECT_NE(run.output.find("undo: Undo\n"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("undo: Undo Orv"), std::string::npos) << run.output;
        EXPECT_EQ(contents(tmp.path / "undone.svg"), contents(tmp.path / "drawn.svg")) << "the object's making undone";
    }
}

TEST(UndoTraces, AnUndoAndARedoOfSomethingElseChangeNothingALaterCommandMakes) {
    // Large, far from the origin: a view rounded to single precision moves
    // its corners by more than the SVG's four decimals.
    const std::string box = "rect r 31403.3 21207.7 40613.3 20419.9 fill=cmyk(0,0.1,0.3,0) stroke=gray(0) width=0.5\n";
    // In the first four sessions the marker follows the drawing of a shape, and in the last it
    // follows a projection, so that is the step undone and redone. The box reaches to 31403.3 +
    // 40613.3 = 72016.6, where an error of half a single-precision step, about 6 parts in 100
    // million, comes to some 0.004, far above the 0.0001 an SVG shows.
    const Session sessions[] = {
        {"the view, as a projection undone leaves it",
         "new-document 800 600 pt\n"
         "compound c2 {\n"
         " ellipse c2o 284.4 470.6 119.6 119.6 fill=cmyk(0,0.1,0.4,0) stroke=gray(1) width=0.5\n"
         " ellipse c2i 284.4 470.6 59.8 59.8 fill=gradient(0.8,0.2,0,0/0,0,0,0/0.8,0.2,0,0) stroke=gray(1) "
         "width=0.5\n"
         "}\n"
         "ellipse e3 84.0 311.4 43.5 41.5 fill=cmyk(0.6,0.1,0,0) stroke=gray(0) width=0.5\n"
         "@\n"
         "path p4 499.7,286.7 491.2,318.4 fill=gradient(0.8,0.2,0,0/0,0,0,0/0.8,0.2,0,0) stroke=gray(1) width=1\n"
         "panel \"Orvane Projection\" show\n"
         "panel \"Orvane Projection\" click \"" +
             std::string(kLeftButton) +
             "\"\n"
             "undo\n"
             "select e3\n"
             "menu \"Axonometric\" \"Extrude Path\"\n"
             "menu \"Axonometric\" \"Extrude Path\"\n",
         {}},
        {"a view typed by its axes",
         "new-document 600 400 pt\npanel \"Orvane Projection\" show\n"
         "panel \"Orvane Projection\" type \"X (Left)\" 22.5 return\n"
         "panel \"Orvane Projection\" type \"Turn\" 51.75384 return\n" +
             box +
             "@\nselect r\nmenu \"Axonometric\" \"Project to Left\"\nwrite-svg left.svg\n"
             "menu \"Axonometric\" \"Extrude Path\"\ndump-panel \"Orvane Projection\" projection.txt\n",
         {"left.svg", "projection.txt"}},
        {"a common reference point",
         "new-document 600 400 pt\nmodal \"Define a Common Point\" button \"Left\"\ntool OrvTool\n"
         "click 123456.789 2345.678\n" +
             box + "@\nselect r\nmenu \"Axonometric\" \"Project to Left\"\n",
         {}},
        {"the Draw Settings panel's fill, widths and joining",
         "new-document 600 400 pt\npanel \"Orvane Draw Settings\" show\n"
         "panel \"Orvane Draw Settings\" click \"Wireframe\"\n"
         "panel \"Orvane Draw Settings\" type \"Detail stroke width\" \"0.3 mm\" return\n"
         "panel \"Orvane Draw Settings\" click \"Automatically concatenate lines\"\n" +
             box +
             "@\nselect r\ntool OrvExtrudeTool\nmove 31700 21400\npress 31700 21400\ndrag 31800 21300 31900 21200\n"
             "release 31900 21200\ndeselect\ntool OrvDrawTool\nmove 300 300\npress 300 300\ndrag 330 290 360 280\n"
             "release 360 280\nmove 360 280\npress 360 280\ndrag 390 270 420 260\nrelease 420 260\n"
             "dump-panel \"Orvane Draw Settings\" settings.txt\n",
         {"settings.txt"}},
        {"a transformation object on the view's left face, turned after",
         "new-document 600 400 pt\npanel \"Orvane Transformations\" show\npanel \"Orvane Projection\" show\n" +
             box +
             "select r\npanel \"Orvane Transformations\" click \"Create Transformation Object\"\n"
             "menu \"Axonometric\" \"Project to Left\"\n@\n"
             "panel \"Orvane Projection\" type \"Turn\" 37.3 return\n",
         {}},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.what);
        // A folder for each run, since both write the same names.
        TempFolder plain, undone;
        const HostRun a = run(s, false, plain);
        const HostRun b = run(s, true, undone);
        // ASSERT leaves the test, so the sessions after a failed run are not played.
        ASSERT_EQ(a.status, 0) << a.output;
        ASSERT_EQ(b.status, 0) << b.output;
        std::vector<const char*> files = s.written;
        // The final drawing is compared in each session, so one with an empty list still has a
        // file to check.
        files.push_back("out.svg");
        for (const char* f : files) {
            const std::string written = contents(plain.path / f);
            // Two files that were both never written would compare equal, so the plain run's file
            // must have something in it.
            EXPECT_FALSE(written.empty()) << f;
            EXPECT_EQ(contents(undone.path / f), written) << f;
        }
    }
}

}  // namespace
