// What an extrusion takes: paths and compound paths. Transformation
// objects, other plug-ins' groups and other art are left exactly as they
// were by the extrude tool's drags, "Extrude Path" and Transform Again, and
// a command that extrudes nothing leaves no step to undo.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/panel_driver.h"
#include "kit/current_document.h"
#include "tests/tools/extrude_session.h"

namespace {

using kit::Art;
using kit::ArtboardPoint;
using views_test::toward;

constexpr int kOption = 2, kCommand = 8;
const ArtboardPoint kPress(400, 400);

class ExtrudeTaken : public tools_test::ExtrudeSession {
protected:
    void SetUp() override {
        ExtrudeSession::SetUp();
        ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
    }
    void settle() { host.application().afterEvent(); }
    void selectOnly(const std::vector<std::string>& names) {
        host.documents().deselectAll();
        for (const std::string& n : names) host.documents().select(art(n).hostArtHandle());
        settle();
    }
    // The rectangle made into a transformation object with the panel; the
    // object is named after it with "obj" in front.
    void makeObject(const std::string& rect) {
        selectOnly({rect});
        ASSERT_EQ(host.panel("Orvane Transformations").click("Create Transformation Object"), "");
        Art up = art(rect).parent();
        while (up.valid() && up.artType() != kit::ArtTypePluginGroup) up = up.parent();
        ASSERT_TRUE(up.setName("obj" + rect));
        host.documents().deselectAll();
        settle();
    }
    // A press of the extrude tool dragged 100 points at the angle.
    void extrudeDrag(double degrees, int modifiers) {
        ASSERT_TRUE(host.selectTool("OrvExtrudeTool"));
        dragFromTo(kPress, toward(kPress, degrees, 100), modifiers);
    }
};

struct Fixture {
    const char* what;
    const char* art;                 // fixture text
    std::vector<std::string> objects;  // rectangles made into objects
    std::vector<std::string> select;
};

struct Act {
    const char* what;
    std::function<void()> run;
};

// Nothing the extrusion takes is selected: every way of extruding leaves the
// document as it was, with no new step, under Copy Art and reference points
// alike.
TEST_F(ExtrudeTaken, ArtItDoesNotTakeIsLeftAsItWasWithNoStep) {
    const Fixture fixtures[] = {
        {"a transformation object", "rect a 100 100 40 20 stroke=gray(1)", {"a"}, {"obja"}},
        {"two objects", "rect a 100 100 40 20 stroke=gray(1)\nrect b 300 300 60 30 stroke=gray(1)", {"a", "b"},
         {"obja", "objb"}},
        {"another plug-in's group",
         "plugin fx owner=\"Other Effect\" {\n edit {\n  rect e 100 100 40 20 stroke=gray(1)\n }\n"
         " result {\n  rect r 100 100 40 20 stroke=gray(1)\n }\n}",
         {}, {"fx"}},
        {"art of another kind", "other thing", {}, {"thing"}},
        {"a compound path holding a locked part",
         "compound ring {\n ellipse outer 150 150 100 100 stroke=gray(1)\n ellipse inner 150 150 50 50\n}\n"
         "lock inner",
         {}, {"ring"}},
    };
    const Act acts[] = {
        {"a drag", [this] { extrudeDrag(25, 0); }},
        {"an Option drag", [this] { extrudeDrag(335, kOption); }},
        {"a Command drag", [this] { extrudeDrag(12, kCommand); }},
        {"a click", [this] {
             ASSERT_TRUE(host.selectTool("OrvExtrudeTool"));
             host.mouseMove(kPress.x, kPress.y);
             host.click(kPress.x, kPress.y);
         }},
        {"Extrude Path", [this] { ASSERT_TRUE(choose("Extrude Path")); }},
        {"Extrude Path after an Option drag projected first", [this] {
             plugin().opProjectFirst = true;
             plugin().opType = 8;
             ASSERT_TRUE(choose("Extrude Path"));
         }},
        {"Transform Again", [this] {
             ASSERT_TRUE(host.selectTool("OrvExtrudeTool"));
             host.transformAgain();
         }},
    };
    for (const bool copyArt : {false, true}) {
        for (const Fixture& f : fixtures) {
            for (const Act& act : acts) {
                SCOPED_TRACE(std::string(f.what) + ", " + act.what + (copyArt ? ", Copy Art on" : ""));
                openDocument();
                // An extrusion before makes the plug-in Transform Again's target.
                load("rect done 600 100 20 20 stroke=gray(1)\nselect done");
                extrudeDrag(25, 0);
                load(f.art);
                for (const std::string& o : f.objects) makeObject(o);
                selectOnly(f.select);
                gGlobals.copyArt = copyArt;
                gGlobals.useRefPts = copyArt;
                const std::string before = host.documents().svg();
                const std::size_t steps = undoTexts().size();
                act.run();
                EXPECT_EQ(host.documents().svg(), before);
                EXPECT_EQ(undoTexts().size(), steps) << "no step";
                gGlobals.copyArt = false;
                gGlobals.useRefPts = false;
            }
        }
    }
}

// With a rectangle selected too, the rectangle is extruded, as one step,
// and the object stays exactly where and as it was, after undo and redo too.
TEST_F(ExtrudeTaken, AnObjectSelectedWithAPathStaysAsItWas) {
    const Act acts[] = {
        {"a drag", [this] { extrudeDrag(25, 0); }},
        {"an Option drag", [this] { extrudeDrag(335, kOption); }},
        {"a Command drag", [this] { extrudeDrag(12, kCommand); }},
        {"Extrude Path projecting first", [this] {
             plugin().opProjectFirst = true;
             plugin().opType = 7;
             ASSERT_TRUE(choose("Extrude Path"));
         }},
    };
    for (const Act& act : acts) {
        SCOPED_TRACE(act.what);
        openDocument();
        load("rect a 100 100 40 20 stroke=gray(1)\nrect p 300 300 60 30 fill=gray(0.5) stroke=gray(1)");
        makeObject("a");
        selectOnly({"obja", "p"});
        const Art object = art("obja");
        const auto source = views_test::anchors(art("a"));
        const auto result = views_test::anchors(object.pluginGroup().resultArt().firstChild());
        const std::int64_t orientation = plugin().readObjDict(object.hostArtHandle()).orientation;
        const std::size_t steps = undoTexts().size();

        act.run();
        EXPECT_EQ(named("Orv Extrusion").size(), 1u) << "the rectangle is extruded";
        ASSERT_EQ(undoTexts().size(), steps + 1);
        EXPECT_EQ(undoTexts().back(), "Undo Extrude");
        EXPECT_EQ(views_test::anchors(art("a")), source);
        EXPECT_EQ(views_test::anchors(object.pluginGroup().resultArt().firstChild()), result);
        EXPECT_EQ(plugin().readObjDict(object.hostArtHandle()).orientation, orientation);

        std::string text;
        ASSERT_TRUE(host.undo(text));
        EXPECT_TRUE(named("Orv Extrusion").empty());
        ASSERT_TRUE(host.redo(text));
        EXPECT_EQ(named("Orv Extrusion").size(), 1u);
        EXPECT_EQ(views_test::anchors(art("a")), source);
    }
}

}  // namespace
