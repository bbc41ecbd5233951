// The Draw Settings panel and the documents: what the user sets in a
// document is what the panel shows and the next command uses when the user
// comes back to it from another, in points and in millimetres, and undo
// and redo take a setting back and give it again. A width that is no width
// is refused with a message and leaves no step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;
using sim::TypingEnd;

constexpr const char* kDrawSettings = "Orvane Draw Settings";
constexpr std::int32_t kPoints = 0;
constexpr std::int32_t kMillimetres = 30;

class DrawSettingsDocuments : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        showPanel();
        if (!settings().visible()) {
            ASSERT_EQ(settings().show(), "");
        }
    }
    sim::PanelDriver settings() { return host.panel(kDrawSettings); }

    sim::DocId newDocument(std::int32_t units) {
        const sim::DocId id = host.documents().newDocument(400, 400, units);
        host.application().afterEvent();
        // The user sets the rulers, which the fields follow.
        EXPECT_TRUE(host.setRulerUnits(units));
        EXPECT_EQ(host.documents().load("rect a 150 150 60 40 fill=cmyk(0,0.5,0.5,0) stroke=gray(1) width=1\n"),
                  "");
        host.application().afterEvent();
        return id;
    }
    void switchTo(sim::DocId id) {
        ASSERT_TRUE(host.documents().switchTo(id));
        host.application().afterEvent();
    }
    void line(double x0, double y0, double y1) {
        host.mouseDown(x0, y0);
        host.mouseDrag(x0, (y0 + y1) / 2);
        host.mouseDrag(x0, y1);
        host.mouseUp(x0, y1);
    }
    // What the settings make: "a" extruded, two lines drawn end to end.
    // Taken back afterwards, so the document is as it was.
    std::string nextCommands() {
        host.documents().select(host.documents().artByName("a"));
        host.application().afterEvent();
        EXPECT_TRUE(host.chooseMenu("Axonometric", "Extrude Path"));
        EXPECT_TRUE(host.selectTool("OrvDrawTool"));
        line(300, 300, 250);
        line(300, 250, 200);
        const std::string svg = host.documents().svg();
        std::string step;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(host.undo(step));
        EXPECT_TRUE(host.selectTool("selection"));
        return svg;
    }
};

TEST_F(DrawSettingsDocuments, WhatIsSetInADocumentComesBackToIt) {
    struct Case {
        const char* what;
        std::int32_t units;
        std::function<void(sim::Host&)> set;
        // The setting is the document's own: another document starts
        // without it.
        bool ownToDocument;
        // Kept in the document's data, so undo takes it back; line joining
        // and the fields' unit are no document data, and no step.
        bool undoable = true;
    };
    auto click = [](const char* window, const char* widget) {
        return [=](sim::Host& h) { ASSERT_EQ(h.panel(window).click(widget), ""); };
    };
    auto type = [](const char* field, const char* text) {
        return [=](sim::Host& h) { ASSERT_EQ(h.panel(kDrawSettings).type(field, text, TypingEnd::returnKey), ""); };
    };
    const Case cases[] = {
        {"wireframe", kPoints, click(kDrawSettings, "Wireframe"), true},
        {"white, millimetres", kMillimetres, click(kDrawSettings, "Fill with white"), true},
        {"shaded", kPoints, click(kDrawSettings, "Fill with shaded object color"), true},
        {"hidden faces", kMillimetres, click(kDrawSettings, "Extrude hidden faces"), true},
        {"widths applied, outline 3", kPoints,
         [&](sim::Host& t) {
             click(kDrawSettings, "Apply stroke widths to new art")(t);
             type("Outline stroke width", "3")(t);
         },
         true},
        {"detail 0.5 mm, millimetres", kMillimetres,
         [&](sim::Host& t) {
             click(kDrawSettings, "Apply stroke widths to new art")(t);
             type("Detail stroke width", "0.5 mm")(t);
         },
         true},
        // The fields' unit is no document data: undo leaves it.
        {"detail 2 mm typed in a points document", kPoints,
         [&](sim::Host& t) {
             click(kDrawSettings, "Apply stroke widths to new art")(t);
             type("Detail stroke width", "2 mm")(t);
         },
         true, false},
        // The toggle stores the preferences too, so a new document starts with it.
        {"widths applied by the Projection panel's toggle", kPoints,
         click(panels_test::kProjection, "Click to enable/disable multiple stroke widths"), false},
        {"lines not joined", kPoints, click(kDrawSettings, "Automatically concatenate lines"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sim::DocId doc = newDocument(c.units);
        const std::string unset = settings().dump();
        const std::string unsetArt = nextCommands();
        c.set(host);
        const std::string shown = settings().dump();
        ASSERT_NE(shown, unset);
        const std::string art = nextCommands();
        EXPECT_NE(art, unsetArt) << "the setting shapes what is made";

        const sim::DocId other = newDocument(kMillimetres - c.units);
        if (c.ownToDocument) {
            EXPECT_NE(settings().dump(), shown);
        }
        switchTo(doc);
        EXPECT_EQ(settings().dump(), shown);
        EXPECT_EQ(nextCommands(), art);

        // Closing the other document brings this one back too.
        switchTo(other);
        closeDocument(other);
        EXPECT_EQ(settings().dump(), shown);

        // Undone, the document is as it was before the setting, and so is
        // the panel; redone, both have it again.
        if (c.undoable) {
            std::string step;
            while (settings().dump() != unset && host.undoText().find("Undo") == 0 && host.undo(step)) {
            }
            EXPECT_EQ(settings().dump(), unset);
            while (settings().dump() != shown && host.redo(step)) {
            }
            EXPECT_EQ(settings().dump(), shown);
            EXPECT_EQ(nextCommands(), art);
            while (settings().dump() != unset && host.undoText().find("Undo") == 0 && host.undo(step)) {
            }
            ASSERT_FALSE(host.documents().artByName("a").empty());
            EXPECT_EQ(nextCommands(), unsetArt);
        }
        closeDocument(doc);
        // A fresh start for the next case: the toggle's stored preference back.
        if (!c.ownToDocument) {
            gGlobals.extrudeApplyWt = !gGlobals.extrudeApplyWt;
            plugin().storePreferences();
        }
    }
}

// Each text that is no width above 0 and up to 1000 pt is refused with a
// message in the field's unit: the field and the width stay, and no step
// is left.
TEST_F(DrawSettingsDocuments, AWidthThatIsNoWidthIsRefusedWithAMessage) {
    struct Case {
        const char* field;
        const char* text;
        std::int32_t units;
        const char* alert;
    };
    const char* points = "Please enter a valid stroke width, above 0 and up to 1000 pt.";
    const char* millimetres = "Please enter a valid stroke width, above 0 and up to 352.7778 mm.";
    const Case cases[] = {
        {"Outline stroke width", "abc", kPoints, points},
        {"Outline stroke width", "5000", kPoints, points},
        {"Outline stroke width", "-3", kPoints, points},
        {"Detail stroke width", "0", kPoints, points},
        {"Detail stroke width", "abc", kMillimetres, millimetres},
        {"Outline stroke width", "400", kMillimetres, millimetres},
        {"Outline stroke width", "-3 mm", kMillimetres, millimetres},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        const sim::DocId doc = newDocument(c.units);
        const std::string shown = settings().dump();
        const std::string undoText = host.undoText();
        const double outline = gGlobals.extrudeOutlineWt, detail = gGlobals.extrudeDetailWt;
        clearAlerts();
        ASSERT_EQ(settings().type(c.field, c.text, TypingEnd::returnKey), "");
        EXPECT_EQ(alerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ(settings().dump(), shown);
        EXPECT_EQ(host.undoText(), undoText);
        EXPECT_EQ(gGlobals.extrudeOutlineWt, outline);
        EXPECT_EQ(gGlobals.extrudeDetailWt, detail);
        closeDocument(doc);
    }
}

}  // namespace
