// The windows example: the four panels and every dialog a user can open,
// drawn as the pictures a person has looked at, with the name prompt as
// text; and what a dialog's picture needs of a session.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::quoted;

TEST(WindowsExample, DrawsEachPanelAndDialogAsExpected) {
    orv::test::TempFolder tmp;
    const fs::path script = fs::path(orv::test::kSource) / "examples/windows.orv";
    const auto run = orv::test::runHost(quoted(script) + " --out out.svg", "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path expected = fs::path(orv::test::kSource) / "tests/sessions/expected";
    for (const char* name :
         {"windows_projection.svg", "windows_draw_settings.svg", "windows_extrude.svg", "windows_transformations.svg",
          "windows_name_prompt.svg", "windows_name_prompt.txt", "windows_common_point.svg", "windows_scale.svg",
          "windows_rotate.svg", "windows_primitive.svg", "windows_preferences.svg", "windows_about.svg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(tmp.path / name));
        EXPECT_EQ(contents(tmp.path / name), contents(expected / name));
    }
    // The dialogs were cancelled: the sign is as it was drawn.
    EXPECT_NE(contents(tmp.path / "out.svg").find("sign"), std::string::npos);
}

// A dialog is drawn the next time it shows, as it opens; a session it never
// shows in, or a title no dialog has, stops with the line that asked.
TEST(WindowsExample, ADialogPictureWaitsForItsShowing) {
    orv::test::TempFolder tmp;
    const struct {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {"new-document\ndraw-dialog \"Scale Art on Axis\" s.svg\n", 1,
         "line 2: the dialog \"Scale Art on Axis\" never showed after it"},
        {"new-document\ndraw-dialog \"Nothing Like It\" s.svg\n", 1, "line 2: there is no dialog \"Nothing Like It\""},
        {"new-document\ndump-panel \"Nothing Like It\" s.txt\n", 1,
         "line 2: there is no panel or dialog \"Nothing Like It\""},
        {"new-document\ndump-panel \"Define a Common Point\" s.txt\ntool OrvTool\nclick 10 10\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const fs::path script = tmp.write("dialog.orv", c.script);
        fs::remove(tmp.path / "s.txt");
        const auto run = orv::test::runHost(quoted(script) + " --out out.svg", "2>&1", tmp.path);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // The last one: unanswered, the dialog was cancelled, and written as it
    // opened.
    const std::string text = contents(tmp.path / "s.txt");
    EXPECT_EQ(text.rfind("modal \"Define a Common Point\" 178 x 116 visible\n", 0), 0u) << text;
    EXPECT_NE(text.find("button name=\"Cancel\""), std::string::npos) << text;
}

// A dialog written as it opens shows the widget the plug-in gave the focus:
// "focus" on its line of the text, a ring round it in the picture.
TEST(WindowsExample, ADialogIsWrittenWithTheFocusItOpensWith) {
    orv::test::TempFolder tmp;
    const fs::path script = tmp.write("focus.orv",
                                      "new-document\n"
                                      "dump-dialog \"Create Primitive Object\" p.txt\n"
                                      "draw-dialog \"Create Primitive Object\" p.svg\n"
                                      "modal \"Create Primitive Object\" cancel\n"
                                      "menu \"Object Utilities\" \"Axonometric Primitive...\"\n");
    const auto run = orv::test::runHost(quoted(script), "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = contents(tmp.path / "p.txt");
    const std::string field = "field name=\"Primitive size\" frame=20,96,90,22 text=\"72 pt\" state=0 enabled visible focus\n";
    EXPECT_NE(text.find(field), std::string::npos) << text;
    EXPECT_EQ(text.find(" focus"), text.rfind(" focus")) << text;
    const std::string picture = contents(tmp.path / "p.svg");
    EXPECT_NE(picture.find("<rect x=\"18\" y=\"94\" width=\"94\" height=\"26\" fill=\"none\" stroke=\"#3a7bd5\""),
              std::string::npos)
        << picture;
}

}  // namespace
