// An extrusion refused because it would leave the canvas changes nothing:
// the projection asked to come first is not made either, and no step is
// left to undo, whichever command asked for it and whatever the settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/documents.h"
#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;

// Runs four ways of asking for an extrusion under 32 combinations of settings, each pass in a
// document of its own. A pass first makes a small extrusion that succeeds, then selects a square
// far to the right, turns projection on and copies the artwork and step names just before the
// command under test. Afterwards both must equal their copies. The panel is shown once for the
// whole test, so each pass has to put its checkbox and fields into a known state itself.
constexpr const char* kExtrude = "Orvane Extrude";
constexpr const char* kRefused = "That would put art beyond the 10000000 points a page can hold. Nothing was extruded.";

enum class Command { panelAxis, panelFree, extrudePathMenu, transformAgain };

struct Settings {
    std::int64_t fillMode;
    bool backFaces;
    bool copyArt;
    bool isolated;
};

class RefusedExtrusion : public PanelSession {
protected:
    sim::PanelDriver extrude() { return host.panel(kExtrude); }
    // ASSERT macros return from the function they stand in, so this helper must be void, and a
    // failure leaves only the helper while the test body goes on.
    void type(const char* field, const std::string& text) {
        ASSERT_EQ(extrude().type(field, text, sim::TypingEnd::returnKey), "");
    }
    void selectOnly(const char* name) {
        host.documents().deselectAll();
        ASSERT_TRUE(host.documents().select(host.documents().artByName(name)));
        host.application().afterEvent();
    }
    // Copies the undo names, so that a list taken before a command can be compared with one taken
    // after it. The newest step is last.
    std::vector<std::string> steps() {
        std::vector<std::string> out;
        for (const auto& s : host.documents().undoTexts()) out.push_back(s.undo);
        return out;
    }
};

TEST_F(RefusedExtrusion, LeavesTheArtUnprojectedAndNoStep) {
    ASSERT_EQ(extrude().show(), "");
    std::vector<Settings> settings;
    // Four fill modes times three on/off switches give 4 x 2 x 2 x 2 = 32 combinations, so the
    // four commands make 128 passes.
    for (std::int64_t fill = 1; fill <= 4; ++fill)
        for (bool backFaces : {false, true})
            for (bool copyArt : {false, true})
                for (bool isolated : {false, true}) settings.push_back({fill, backFaces, copyArt, isolated});
    const struct {
        const char* what;
        Command command;
        const char* angle;  // the right axis, or a free direction
    } commands[] = {
        {"Extrude on an axis", Command::panelAxis, "30"},
        {"Extrude in a free direction", Command::panelFree, "10"},
        {"Extrude Path", Command::extrudePathMenu, "30"},
        {"Transform Again", Command::transformAgain, "30"},
    };
    for (const auto& c : commands) {
        for (const Settings& s : settings) {
            SCOPED_TRACE(std::string(c.what) + ", fill mode " + std::to_string(s.fillMode) +
                         (s.backFaces ? ", back faces" : "") + (s.copyArt ? ", Copy Art" : "") +
                         (s.isolated ? ", isolated" : ""));
            const sim::DocId id = openDocument();
            ASSERT_EQ(host.documents().load("group g {\n"
                                            "  rect small 100 100 20 20 fill=cmyk(0.5,0,0.5,0)\n"
                                            "  rect far 2000000 100 60 60 fill=cmyk(0.5,0,0.5,0)\n"
                                            "}"),
                      "");
            if (s.isolated) {
                ASSERT_TRUE(host.isolate("g"));
            }
            // Set once the document is open and loaded, so nothing done while opening it can
            // replace them.
            gGlobals.extrudeFillMode = s.fillMode;
            gGlobals.extrudeBackFaces = s.backFaces;
            gGlobals.copyArt = s.copyArt;

            // One extrusion that fits, undone and made again.
            selectOnly("small");
            const sim::DialogWidget* project = extrude().widget("Project ortho art to axonometric");
            ASSERT_NE(project, nullptr);
            // A click toggles the checkbox, and an earlier pass leaves it on. It has to be off
            // here, because the single click before the far extrusion is meant to turn it on.
            if (project->desc.state == 1) {
                ASSERT_EQ(extrude().click("Project ortho art to axonometric"), "");
            }
            type("Angle", "30");
            type("Distance to extrude", "10");
            ASSERT_EQ(extrude().click("Extrude"), "");
            ASSERT_EQ(steps().back(), "Undo Extrude");
            std::string text;
            // Redo puts the step back, so the list compared below ends in an extrusion that was
            // really made.
            ASSERT_TRUE(host.undo(text));
            ASSERT_TRUE(host.redo(text));
            EXPECT_EQ(text, "Redo Extrude");

            // The far square, projected first, would be extruded past the canvas.
            selectOnly("far");
            ASSERT_EQ(extrude().click("Project ortho art to axonometric"), "");
            type("Angle", c.angle);
            // The distance alone is under the limit of 10000000. Only with the square's start at
            // 2000000 does it pass: at 30 degrees about 8659000 of it runs sideways, ending near
            // 10659000.
            type("Distance to extrude", "9999000");
            // These two commands are tried after the button has been clicked with the same values.
            // The copies are taken and the alerts cleared after that click, so the checks below
            // see the second command alone.
            if (c.command == Command::extrudePathMenu || c.command == Command::transformAgain) {
                ASSERT_EQ(extrude().click("Extrude"), "");
            }
            const std::string before = host.documents().svg();
            const std::vector<std::string> stepsBefore = steps();
            clearAlerts();
            switch (c.command) {
                case Command::panelAxis:
                case Command::panelFree: ASSERT_EQ(extrude().click("Extrude"), ""); break;
                case Command::extrudePathMenu:
                    host.updateMenus();
                    ASSERT_TRUE(host.chooseMenu("Axonometric", "Extrude Path"));
                    break;
                case Command::transformAgain:
                    ASSERT_TRUE(host.selectTool("OrvExtrudeTool"));
                    host.transformAgain();
                    break;
            }
            // Compares the whole list, so a second alert fails as surely as a missing one.
            EXPECT_EQ(alerts(), std::vector<std::string>{kRefused});
            EXPECT_EQ(host.documents().svg(), before);
            EXPECT_EQ(steps(), stepsBefore);
            // Transform Again switched to the extrude tool; the next pass must not start with it.
            ASSERT_TRUE(host.selectTool("selection"));
            closeDocument(id);
        }
    }
}

}  // namespace
