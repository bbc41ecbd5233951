// Which way an extrusion goes when no drag has chosen: along the right axis
// of the view the user sees, turned as it may be since start-up; once a drag,
// the Extrude panel or a face button has set the way, it is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "host/dialogs.h"
#include "host/panel_driver.h"
#include "kit/current_document.h"
#include "tests/tools/extrude_session.h"

namespace {

using kit::Art;
using kit::ArtboardPoint;
using views_test::expectNear;
using views_test::toward;

// The right axis of the view once the Turn field reads 30 (tilt 30).
constexpr double kTurnedAxis = 18.43;

class ExtrudeDirection : public tools_test::ExtrudeSession {
protected:
    // A fresh start, so nothing has set the way an extrusion goes, with a
    // document and the two panels open.
    void restart() {
        host.stop();
        ASSERT_TRUE(host.start());
        views_test::plainToolSettings();
        gGlobals.extrudeFillMode = 3;
        gGlobals.extrudeApplyWt = false;
        openDocument();
        ASSERT_EQ(host.panel("Orvane Projection").show(), "");
        ASSERT_EQ(host.panel("Orvane Extrude").show(), "");
    }
    void settle() { host.application().afterEvent(); }
    void selectOnly(const std::string& name) {
        host.documents().deselectAll();
        host.documents().select(art(name).hostArtHandle());
        settle();
    }
    // What the Extrude panel's angle field shows.
    std::string shownAngle() {
        std::string error;
        const sim::DialogWidget* w = host.panel("Orvane Extrude").widget("#9", &error);
        EXPECT_NE(w, nullptr) << error;
        return w ? w->desc.text : "";
    }
    void turn(const std::string& degrees) {
        ASSERT_EQ(host.panel("Orvane Projection").type("Turn", degrees, sim::TypingEnd::returnKey), "");
    }
    // How far the extrusion of the 40 by 20 rectangle at the corner reached:
    // its bounds grow by the move of the far face.
    ArtboardPoint extrudedBy(const ArtboardPoint& corner) {
        const ArtboardPoint centre = corner + ArtboardPoint(20, 10);
        for (const Art& made : named("Orv Extrusion")) {
            const kit::ArtboardRect b = made.bounds();
            if (!b.contains(centre)) continue;
            const ArtboardPoint shift = (b.midCenter() - centre) * 2.0;
            EXPECT_NEAR(std::fabs(b.width()), 40 + std::fabs(shift.x), 0.05);
            return shift;
        }
        ADD_FAILURE() << "no extrusion at " << corner.x << ", " << corner.y;
        return {};
    }
};

struct Way {
    const char* what;
    std::function<void()> extrude;
};

// Turned in the Projection panel before any drag: "Extrude Path", a click
// of the tool and Transform Again go along the turned right axis.
TEST_F(ExtrudeDirection, UntilSetAnExtrusionGoesAlongTheViewTheUserSees) {
    const Way ways[] = {
        {"Extrude Path", [this] { ASSERT_TRUE(choose("Extrude Path")); }},
        {"a click of the tool",
         [this] {
             ASSERT_TRUE(host.selectTool("OrvExtrudeTool"));
             host.mouseMove(600, 500);
             host.click(600, 500);
         }},
        {"Transform Again",
         [this] {
             ASSERT_TRUE(host.selectTool("OrvExtrudeTool"));
             ASSERT_TRUE(host.transformAgain());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        restart();
        // An extrusion before the turn, along the view as it was.
        load("rect first 400 100 40 20 fill=gray(0.5)\nrect box 100 100 40 20 fill=gray(0.5)");
        selectOnly("first");
        ASSERT_TRUE(choose("Extrude Path"));
        expectNear(extrudedBy({400, 100}), toward({0, 0}, 30, 18), 0.05, "before the turn");

        turn("30");
        EXPECT_NEAR(gGlobals.currentView.rightAxisDirection.degrees(), kTurnedAxis, 0.01);
        // The panel shows the way the next extrusion goes.
        EXPECT_EQ(shownAngle().rfind("18.43", 0), 0u) << shownAngle();
        selectOnly("box");
        way.extrude();
        expectNear(extrudedBy({100, 100}), toward({0, 0}, kTurnedAxis, 18), 0.05, "after the turn");
        std::string text;
        ASSERT_TRUE(host.undo(text));
        EXPECT_EQ(text, "Undo Extrude");
        ASSERT_TRUE(host.redo(text));
        expectNear(extrudedBy({100, 100}), toward({0, 0}, kTurnedAxis, 18), 0.05, "redone");
    }
}

// A drag, the Extrude panel or a face button that set the way keeps it
// through a turn, as before.
TEST_F(ExtrudeDirection, OnceSetTheWayIsKeptThroughATurn) {
    const Way ways[] = {
        {"a drag along the right axis",
         [this] {
             ASSERT_TRUE(host.selectTool("OrvExtrudeTool"));
             dragFromTo({600, 500}, toward({600, 500}, 25, 18));
         }},
        {"the Extrude panel",
         [this] {
             sim::PanelDriver panel = host.panel("Orvane Extrude");
             ASSERT_EQ(panel.type("#9", "30", sim::TypingEnd::returnKey), "");
             ASSERT_EQ(panel.type("#0", "18", sim::TypingEnd::returnKey), "");
             ASSERT_EQ(panel.click("Extrude"), "");
         }},
        {"the Projection panel's left face",
         [this] {
             ASSERT_EQ(host.panel("Orvane Projection")
                           .click("Click to project selected art to left plane, shift-click to unproject"),
                       "");
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        restart();
        load("rect first 400 100 40 20 fill=gray(0.5)\nrect box 100 100 40 20 fill=gray(0.5)");
        selectOnly("first");
        way.extrude();
        turn("30");
        EXPECT_EQ(shownAngle().rfind("30", 0), 0u) << shownAngle();
        selectOnly("box");
        ASSERT_TRUE(choose("Extrude Path"));
        expectNear(extrudedBy({100, 100}), toward({0, 0}, 30, 18), 0.05);
    }
}

}  // namespace
