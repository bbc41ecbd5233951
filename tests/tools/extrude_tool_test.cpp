// The extrude tool as a user drives it: drags along the axes of the
// axonometric view and of the flat views beside it, the free direction with
// Command, projecting first with Option, the guide line, the live steps
// taken back, the click, its texts, and the repeats by "Extrude Path" and
// Transform Again.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kit/current_document.h"
#include "host/panel_driver.h"
#include "host/suites.h"
#include "tests/views/plugin_session.h"

namespace {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using views_test::expectNear;
using views_test::toward;

constexpr int kOption = 2, kCommand = 8;
const ArtboardPoint kUnset(2048, 2048);
// Somewhere away from the art.
const ArtboardPoint kPress(400, 400);
// The fixture's box, 40 by 20 at (100, 100), has its centre here.
const ArtboardPoint kBoxCentre(120, 110);
constexpr double kIsoShortening = 0.8165;

class ExtrudeTool : public views_test::PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        views_test::plainToolSettings();
        gGlobals.extrudeFillMode = 3;
        gGlobals.extrudeApplyWt = false;
        setMarkers(kUnset, kUnset, kUnset, kUnset);
        fixture();
        ASSERT_TRUE(host.selectTool("OrvExtrudeTool"));
        // These tests read the texts the tool leaves, which the annotator
        // would draw and empty after each event.
        plugin().annotator.disable();
    }
    void fixture() {
        load("rect box 100 100 40 20 fill=gray(0.5)\nrect other 300 100 40 20 fill=gray(0.5)\nselect box");
        host.application().afterEvent();
    }
    // The fixture again in a document of its own.
    void fresh() {
        openDocument();
        fixture();
    }
    void TearDown() override {
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
        EXPECT_FALSE(host.application().buttonDown());
    }

    // A press at `from` dragged by way of a point off the line to `to`, the
    // keys held; the button stays down, the live extrusion on the page.
    void pressAndDrag(const ArtboardPoint& from, const ArtboardPoint& to, int modifiers) {
        host.setModifiers(modifiers);
        host.mouseMove(from.x, from.y);
        host.mouseDown(from.x, from.y);
        host.mouseDrag(from.x + (to.x - from.x) / 2 + 3, from.y + (to.y - from.y) / 2 - 4);
        host.mouseDrag(to.x, to.y);
    }
    void release(const ArtboardPoint& at) {
        host.mouseUp(at.x, at.y);
        host.setModifiers(0);
    }

    static void setMarkers(ArtboardPoint topLeft, ArtboardPoint topRight, ArtboardPoint left, ArtboardPoint right) {
        gGlobals.commonTopLeftPt = topLeft;
        gGlobals.commonTopRightPt = topRight;
        gGlobals.commonLeftPt = left;
        gGlobals.commonRightPt = right;
        gGlobals.commonOrvPt = kUnset;
    }

    // The one extrusion's bounds against the 40 by 20 rectangle at the
    // corner: where its far face went.
    ArtboardPoint extrudedBy(const ArtboardPoint& corner = ArtboardPoint(100, 100)) {
        const auto made = named("Orv Extrusion");
        EXPECT_EQ(made.size(), 1u);
        if (made.empty()) return ArtboardPoint(0, 0);
        const auto b = made.front().bounds();
        const ArtboardPoint centre = b.midCenter();
        const ArtboardPoint shift = (centre - (corner + ArtboardPoint(20, 10))) * 2.0;
        // The far face is the same rectangle moved: the box grows by the move.
        EXPECT_NEAR(std::fabs(b.size.width), 40 + std::fabs(shift.x), 0.05);
        EXPECT_NEAR(std::fabs(b.size.height), 20 + std::fabs(shift.y), 0.05);
        return shift;
    }
};

struct AxisCase {
    const char* what;
    double degrees;  // of the drag, 100 points long
    int modifiers;
    std::int32_t type;
    double alongDegrees;  // the extrusion's direction
};

TEST_F(ExtrudeTool, AnAxonometricDragExtrudesAlongTheNearestAxisByTheFullLength) {
    const AxisCase cases[] = {
        {"down-right: the left axis", 335, 0, 8, -30},
        {"down-left: the right axis backwards", 205, 0, 7, 210},
        {"up-right: the right axis", 25, 0, 7, 30},
        {"up-left: the left axis backwards", 155, 0, 8, 150},
        {"up, rightwards: the vertical", 85, 0, 6, 90},
        {"up, leftwards: the vertical", 95, 0, 5, 90},
        {"down: the vertical", 265, 0, 5, 270},
        {"Command: the drag's own direction", 12, kCommand, -1, 12},
        {"Command downwards", 300, kCommand, -1, 300},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const std::size_t steps = undoTexts().size();
        dragFromTo(kPress, toward(kPress, c.degrees, 100), c.modifiers);
        EXPECT_EQ(plugin().opType, c.type);
        EXPECT_NEAR(std::fabs(plugin().opDepth), 100, 1e-6);
        EXPECT_FALSE(plugin().opForeshorten);
        EXPECT_EQ(plugin().opProjectFirst, c.modifiers == kCommand);
        if (c.modifiers != kCommand) {
            expectNear(extrudedBy(), toward(ArtboardPoint(0, 0), c.alongDegrees, 100), 0.05);
        } else {
            // Projected first onto the free direction's face: only the
            // direction of the growth can be told.
            const auto b = named("Orv Extrusion").front().bounds();
            EXPECT_GT(std::fabs(b.size.width) + std::fabs(b.size.height), 100.0);
        }
        EXPECT_NEAR(plugin().opAngle.delta(Angle::fromDegrees(c.alongDegrees)).degrees(), 0, 1e-6);
        EXPECT_EQ(undoTexts().size(), steps + 1) << "the press is one undo step";
        EXPECT_EQ(undoTexts().back(), "Undo Extrude");
    }
}

struct FaceCase {
    const char* what;
    std::int32_t face;
    ArtboardPoint drag;  // 100 points right, up, left or down
    double alongDegrees;
};

// In a flat view the drag runs along an axis of that view; each reaches an
// axonometric axis, shortened.
TEST_F(ExtrudeTool, AFlatViewDragExtrudesAlongTheAxisItIsMappedTo) {
    const ArtboardPoint R(100, 0), U(0, -100), L(-100, 0), D(0, 100);
    const FaceCase cases[] = {
        {"top from the left, right", 1, R, -30},    {"top from the left, up", 1, U, 30},
        {"top from the left, left", 1, L, 150},     {"top from the left, down", 1, D, 210},
        {"top from the right, right", 2, R, 30},    {"top from the right, up", 2, U, 150},
        {"top from the right, left", 2, L, 210},    {"top from the right, down", 2, D, -30},
        {"left, right", 3, R, -30},                 {"left, up", 3, U, 90},
        {"left, left", 3, L, 150},                  {"left, down", 3, D, 270},
        {"right, right", 4, R, 30},                 {"right, up", 4, U, 90},
        {"right, left", 4, L, 210},                 {"right, down", 4, D, 270},
    };
    gGlobals.useRefPts = true;
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const std::array<ArtboardPoint, 4> at{c.face == 1 ? kPress : kUnset, c.face == 2 ? kPress : kUnset,
                                              c.face == 3 ? kPress : kUnset, c.face == 4 ? kPress : kUnset};
        setMarkers(at[0], at[1], at[2], at[3]);
        dragFromTo(kPress, kPress + c.drag);
        EXPECT_EQ(plugin().faceCode, c.face);
        expectNear(extrudedBy(), toward(ArtboardPoint(0, 0), c.alongDegrees, 100 * kIsoShortening), 0.05);
        EXPECT_NEAR(plugin().opAngle.delta(Angle::fromDegrees(c.alongDegrees)).degrees(), 0, 1e-6);
    }
}

TEST_F(ExtrudeTool, TheLeftViewShortensTheDepthAndSaysWhichViewItReads) {
    gGlobals.useRefPts = true;
    setMarkers(kUnset, kUnset, kPress, kUnset);
    host.mouseMove(kPress.x, kPress.y);
    host.mouseDown(kPress.x, kPress.y);
    host.mouseDrag(kPress.x, kPress.y - 100);
    EXPECT_NEAR(std::fabs(plugin().opDepth), 81.65, 1e-9);
    EXPECT_NEAR(plugin().opAngle.degrees(), 90, 1e-9);
    EXPECT_EQ(plugin().helpText.rfind(" \nDrag in this left view to extrude artwork \nalong an axonometric axis", 0), 0u);
    EXPECT_NE(plugin().helpText.find("\nFilled with color"), std::string::npos);
    EXPECT_TRUE(gGlobals.useRefPts) << "switched off for the step only";
    host.mouseUp(kPress.x, kPress.y - 100);
}

TEST_F(ExtrudeTool, TheMouseDownSnapsToAMarkerNearTheCursor) {
    gGlobals.useRefPts = true;
    setMarkers(kUnset, kUnset, kPress, kUnset);
    host.mouseMove(kPress.x + 2, kPress.y - 2.5);
    host.mouseDown(kPress.x + 2, kPress.y - 2.5);
    EXPECT_EQ(gGlobals.downPoint, kPress);
    EXPECT_EQ(plugin().faceCode, 3);
    host.mouseUp(kPress.x + 2, kPress.y - 2.5);

    host.mouseMove(kPress.x + 4, kPress.y);
    host.mouseDown(kPress.x + 4, kPress.y);
    EXPECT_EQ(gGlobals.downPoint, kPress + ArtboardPoint(4, 0)) << "beyond the snap distance";
    host.mouseUp(kPress.x + 4, kPress.y);
}

TEST_F(ExtrudeTool, EachStepIsTakenBackBeforeTheNextAndTheGuideComesFromTheSecond) {
    const std::size_t before = layerArt().size();
    host.mouseMove(kPress.x, kPress.y);
    host.mouseDown(kPress.x, kPress.y);
    host.mouseDrag(kPress.x, kPress.y - 40);
    // The live extrusion: the box in a group with its far face and the
    // lines joining them.
    const auto preview = [&] {
        const Art group = art("box").parent();
        std::size_t n = 0;
        if (!group.isLayerGroup())
            for (Art c = group.firstChild(); !c.isEmpty(); c = c.nextSibling()) ++n;
        return n;
    };
    EXPECT_EQ(layerArt().size(), before);
    EXPECT_GE(preview(), 6u);
    host.mouseDrag(kPress.x, kPress.y - 80);
    ASSERT_EQ(layerArt().size(), before + 1) << "the last step's extrusion and the guide only";
    EXPECT_FALSE(art("box").parent().parent().isEmpty());
    EXPECT_TRUE(art("box").parent().parent().isLayerGroup()) << "the first step's preview was taken back";
    const auto guide = views_test::anchors(layerArt().front());
    ASSERT_EQ(guide.size(), 2u);
    expectNear(guide[0], kPress + ArtboardPoint(0, -7200), 1e-6);
    expectNear(guide[1], kPress + ArtboardPoint(0, 7200), 1e-6);
    host.mouseUp(kPress.x, kPress.y - 80);
    EXPECT_EQ(named("Orv Extrusion").size(), 1u);
    for (const Art& a : layerArt()) EXPECT_NE(views_test::anchors(a).size(), 2u) << "no guide stays";

    // Never with Command.
    fresh();
    host.setModifiers(kCommand);
    host.mouseDown(kPress.x, kPress.y);
    host.mouseDrag(kPress.x + 30, kPress.y - 40);
    const std::size_t first = layerArt().size();
    host.mouseDrag(kPress.x + 60, kPress.y - 80);
    EXPECT_EQ(layerArt().size(), first);
    host.mouseUp(kPress.x + 60, kPress.y - 80);
    host.setModifiers(0);
}

TEST_F(ExtrudeTool, OptionProjectsTheFlatArtOntoTheAxisFaceFirst) {
    dragFromTo(kPress, toward(kPress, 335, 100), kOption);
    EXPECT_TRUE(plugin().opProjectFirst);
    EXPECT_EQ(plugin().opType, 8);
    const auto cap = named("Orv cap");
    ASSERT_EQ(cap.size(), 1u);
    // A rectangle projected to the right face is a parallelogram: some
    // side is neither level nor upright.
    const Art base = cap.front().firstChild();
    ASSERT_FALSE(base.isEmpty());
    const auto p = views_test::anchors(base);
    ASSERT_GE(p.size(), 4u);
    bool slanted = false;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        slanted |= std::fabs(p[i].y - p[i + 1].y) > 1e-3 && std::fabs(p[i].x - p[i + 1].x) > 1e-3;
    EXPECT_TRUE(slanted);
}

TEST_F(ExtrudeTool, ExtrudePathAndTransformAgainRepeatTheLastDrag) {
    dragFromTo(kPress, toward(kPress, 205, 100));
    host.documents().deselectAll();
    host.documents().select(art("other").hostArtHandle());
    host.application().afterEvent();
    ASSERT_TRUE(choose("Extrude Path"));
    ASSERT_EQ(named("Orv Extrusion").size(), 2u);
    const auto b = named("Orv Extrusion").front().bounds();
    EXPECT_NEAR(std::fabs(b.size.width), 40 + 86.6025, 0.05);

    host.documents().deselectAll();
    load("rect third 500 100 40 20 fill=gray(0.5)\nselect third");
    host.application().afterEvent();
    ASSERT_TRUE(host.transformAgain());
    EXPECT_EQ(named("Orv Extrusion").size(), 3u);
    EXPECT_EQ(undoTexts().back(), "Undo Extrude");
}

TEST_F(ExtrudeTool, ACommandDragIsRepeatedWithItsProjectionByExtrudePath) {
    dragFromTo(kPress, toward(kPress, 12, 100), kCommand);
    EXPECT_EQ(plugin().opType, -1);
    const auto first = named("Orv Extrusion").front().bounds();
    host.documents().deselectAll();
    host.documents().select(art("other").hostArtHandle());
    host.application().afterEvent();
    ASSERT_TRUE(choose("Extrude Path"));
    const auto made = named("Orv Extrusion");
    ASSERT_EQ(made.size(), 2u);
    // The same rectangle, projected and extruded alike, 200 points to the right.
    const Art second = made.front().bounds().left() > made.back().bounds().left() ? made.front() : made.back();
    const auto b = second.bounds();
    EXPECT_NEAR(b.size.width, first.size.width, 0.05);
    EXPECT_NEAR(b.size.height, first.size.height, 0.05);
}

// A Command drag goes the drag's own way, live and at the mouse-up alike,
// whatever the last drag left behind, and "Extrude Path" and Transform
// Again go that way too. Each rectangle is projected about its own centre
// (the box is pressed there), which stays put, so the solid's box is
// centred half the depth along the drag.
TEST_F(ExtrudeTool, ACommandDragExtrudesAlongTheDragsOwnDirection) {
    struct Case {
        const char* what;
        double plainDragFirst;  // degrees of a plain drag on another rectangle first; 0 for none
        double degrees;         // of the Command drag, 100 points long
    };
    const Case cases[] = {
        {"the first drag after start-up", 0, 34},
        {"after a drag along the left axis", 335, 80},
        {"after another Command drag", 0, 150},
        {"downwards, after a drag along the right axis", 25, 214},
        {"downwards to the right", 335, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        if (c.plainDragFirst != 0) {
            load("rect first 100 300 40 20 fill=gray(0.5)");
            host.documents().deselectAll();
            host.documents().select(art("first").hostArtHandle());
            host.application().afterEvent();
            dragFromTo(kPress, toward(kPress, c.plainDragFirst, 60));
            host.documents().deselectAll();
            host.documents().select(art("box").hostArtHandle());
            host.application().afterEvent();
        }
        const ArtboardPoint along = toward(ArtboardPoint(0, 0), c.degrees, 50);
        const ArtboardPoint to = toward(kBoxCentre, c.degrees, 100);
        // The extrusion renames its source: held by handle.
        const Art box = art("box"), other = art("other");
        pressAndDrag(kBoxCentre, to, kCommand);
        const Art live = box.parent();
        ASSERT_FALSE(live.isLayerGroup());
        expectNear(live.bounds().midCenter(), kBoxCentre + along, 0.01, "the live extrusion");
        release(to);
        // The box is the base in the cap on top of the extrusion.
        const Art made = box.parent().parent();
        ASSERT_EQ(made.name(), "Orv Extrusion");
        expectNear(made.bounds().midCenter(), kBoxCentre + along, 0.01, "the lasting extrusion");
        // Projected onto the face along the drag, not flattened onto a line.
        EXPECT_GT(std::fabs(made.bounds().size.width) + std::fabs(made.bounds().size.height),
                  std::fabs(2 * along.x) + std::fabs(2 * along.y) + 10);

        load("rect third 500 100 40 20 fill=gray(0.5)");
        struct Repeat {
            const char* name;
            Art source;
            ArtboardPoint centre;
            std::function<bool()> run;
        };
        const Repeat repeats[] = {
            {"Extrude Path", other, ArtboardPoint(320, 110), [this] { return choose("Extrude Path"); }},
            {"Transform Again", art("third"), ArtboardPoint(520, 110), [this] { return host.transformAgain(); }},
        };
        for (const Repeat& r : repeats) {
            host.documents().deselectAll();
            host.documents().select(r.source.hostArtHandle());
            host.application().afterEvent();
            ASSERT_TRUE(r.run()) << r.name;
            const Art again = r.source.parent().parent();
            ASSERT_EQ(again.name(), "Orv Extrusion") << r.name;
            expectNear(again.bounds().midCenter(), r.centre + along, 0.01, r.name);
        }
    }
}

// Before any drag has turned it, the environment view is the document's:
// the first extrusion goes 18 points along the right axis at 30 degrees,
// as the Extrude panel shows.
TEST_F(ExtrudeTool, TheFirstExtrusionAfterStartUpGoesTheWayThePanelSays) {
    const struct {
        const char* what;
        std::function<void()> extrude;
    } cases[] = {
        {"Extrude Path", [this] { EXPECT_TRUE(choose("Extrude Path")); }},
        {"a click of the tool",
         [this] {
             host.mouseMove(kPress.x, kPress.y);
             host.click(kPress.x, kPress.y);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.stop();
        ASSERT_TRUE(host.start());
        views_test::plainToolSettings();
        gGlobals.extrudeFillMode = 3;
        fresh();
        ASSERT_TRUE(host.selectTool("OrvExtrudeTool"));
        sim::PanelDriver panel = host.panel("Orvane Extrude");
        ASSERT_EQ(panel.show(), "");
        // The panel's two fields, the distance and the angle.
        ASSERT_NE(panel.widget("#0"), nullptr);
        EXPECT_EQ(panel.widget("#0")->desc.text, "18 pt");
        EXPECT_EQ(panel.widget("#9")->desc.text, "30\u00B0");
        c.extrude();
        expectNear(extrudedBy(), toward(ArtboardPoint(0, 0), 30, 18), 0.05);
    }
}

// With nothing selected a press changes nothing, so it leaves no step to
// undo, as a press of the rotate or scale tool does.
TEST_F(ExtrudeTool, APressWithNothingSelectedLeavesNoStepToUndo) {
    dragFromTo(kPress, toward(kPress, 25, 60));
    host.documents().deselectAll();
    host.application().afterEvent();
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"a click", [this] { host.click(kPress.x, kPress.y); }},
        {"a drag", [this] { dragFromTo(kPress, toward(kPress, 25, 100)); }},
        {"a Command drag", [this] { dragFromTo(kPress, toward(kPress, 34, 100), kCommand); }},
        {"Transform Again", [this] { host.transformAgain(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t steps = undoTexts().size();
        const std::string before = host.documents().svg();
        c.act();
        EXPECT_EQ(undoTexts().size(), steps);
        EXPECT_EQ(host.documents().svg(), before);
    }
}

// An extrusion of no depth would be a group of panels without area: it is
// refused with a word, as a zero size is, and the art stays as it was.
TEST_F(ExtrudeTool, AnExtrusionOfNoDepthIsRefusedAndLeavesTheArt) {
    const auto extrudePanel = [this](const char* angle, bool projectFirst) {
        sim::PanelDriver panel = host.panel("Orvane Extrude");
        ASSERT_EQ(panel.show(), "");
        const sim::DialogWidget* box = panel.widget("Project ortho art to axonometric");
        ASSERT_NE(box, nullptr);
        if ((box->desc.state == 1) != projectFirst) {
            ASSERT_EQ(panel.click("Project ortho art to axonometric"), "");
        }
        ASSERT_EQ(panel.type("Angle", angle, sim::TypingEnd::returnKey), "");
        ASSERT_EQ(panel.type("Distance to extrude", "0", sim::TypingEnd::returnKey), "");
        ASSERT_EQ(panel.click("Extrude"), "");
    };
    const struct {
        const char* what;
        std::function<void()> extrude;
    } cases[] = {
        {"a drag back to where it started",
         [this] {
             host.mouseMove(kPress.x, kPress.y);
             host.mouseDown(kPress.x, kPress.y);
             host.mouseDrag(kPress.x + 40, kPress.y - 30);
             host.mouseDrag(kPress.x, kPress.y);
             host.mouseUp(kPress.x, kPress.y);
         }},
        {"an Option drag back to where it started",
         [this] {
             host.setModifiers(kOption);
             host.mouseMove(kPress.x, kPress.y);
             host.mouseDown(kPress.x, kPress.y);
             host.mouseDrag(kPress.x + 40, kPress.y + 30);
             host.mouseDrag(kPress.x, kPress.y);
             host.mouseUp(kPress.x, kPress.y);
             host.setModifiers(0);
         }},
        {"the Extrude panel along an axis", [&] { extrudePanel("30", false); }},
        {"the Extrude panel along a free direction, projecting first", [&] { extrudePanel("45", true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const std::string before = host.documents().svg();
        const std::size_t told = alerts().size();
        c.extrude();
        EXPECT_EQ(host.documents().svg(), before);
        ASSERT_EQ(alerts().size(), told + 1);
        EXPECT_EQ(alerts().back().text, "Please drag or enter a distance other than 0 to extrude.");
    }
}

// With reference points on, the lasting extrusion of an Option drag lands
// where the live one was watched: both project about the press, at the
// box's centre, which the projection keeps where it is.
TEST_F(ExtrudeTool, AnOptionDragWithReferencePointsLandsWhereItsLiveExtrusionWas) {
    gGlobals.useRefPts = true;
    const struct {
        const char* what;
        double degrees;       // of the drag, 100 points long
        double alongDegrees;  // the axis it snaps to
    } cases[] = {
        {"onto the right face, along the left axis", 335, -30},
        {"onto the left face, along the right axis", 25, 30},
        {"onto the top, up the vertical", 85, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        setMarkers(ArtboardPoint(600, 50), ArtboardPoint(650, 50), ArtboardPoint(600, 500), ArtboardPoint(650, 500));
        // The nearest marker: the press is in the axonometric view.
        gGlobals.commonOrvPt = ArtboardPoint(200, 300);
        const Art box = art("box");
        const ArtboardPoint want = kBoxCentre + toward(ArtboardPoint(0, 0), c.alongDegrees, 50);
        const ArtboardPoint to = toward(kBoxCentre, c.degrees, 100);
        pressAndDrag(kBoxCentre, to, kOption);
        expectNear(box.parent().bounds().midCenter(), want, 0.01, "the live extrusion");
        release(to);
        EXPECT_EQ(box.parent().parent().name(), "Orv Extrusion");
        expectNear(box.parent().parent().bounds().midCenter(), want, 0.01, "the lasting extrusion");
    }
}

TEST_F(ExtrudeTool, AClickExtrudesWithTheSettingsOfTheLastExtrusion) {
    dragFromTo(kPress, toward(kPress, 25, 100));
    host.documents().deselectAll();
    host.documents().select(art("other").hostArtHandle());
    host.application().afterEvent();
    host.mouseMove(kPress.x, kPress.y);
    host.mouseDown(kPress.x, kPress.y);
    host.mouseUp(kPress.x, kPress.y);
    ASSERT_EQ(named("Orv Extrusion").size(), 2u);
    EXPECT_FALSE(gGlobals.copyArt);
}

TEST_F(ExtrudeTool, ADragWithNothingSelectedDoesNothing) {
    host.documents().deselectAll();
    host.application().afterEvent();
    host.mouseMove(kPress.x, kPress.y);
    EXPECT_EQ(plugin().helpText, "Select art to extrude");
    const std::size_t before = layerArt().size();
    dragFromTo(kPress, kPress + ArtboardPoint(50, 50));
    EXPECT_EQ(layerArt().size(), before);
}

TEST_F(ExtrudeTool, TheTrackSaysHowTheArtWillBeFilled) {
    struct Case {
        std::int64_t mode;
        bool weights;
        const char* text;
    };
    const Case cases[] = {
        {1, false, "Drag to extrude artwork along an axis\nOpt drag to project art before extruding"},
        {2, false, "Drag to extrude artwork along an axis\nFilled with white\nOpt drag to project art before extruding"},
        {3, true,
         "Drag to extrude artwork along an axis\nFilled with color\nWith multiple line weights\nOpt drag to project "
         "art before extruding"},
    };
    for (const Case& c : cases) {
        gGlobals.extrudeFillMode = c.mode;
        gGlobals.extrudeApplyWt = c.weights;
        host.mouseMove(kPress.x + static_cast<double>(c.mode), kPress.y);
        EXPECT_EQ(plugin().helpText, c.text);
    }
}

}  // namespace
