// The annotator as the user sees it: the cursor text and legend, the plane
// icon and pivot, the reference markers, a transformation object's gizmo
// and the cross-hairs, each drawn by the pass after a tool event.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "kit/current_document.h"
#include "host/panel_driver.h"
#include "tests/tools/face_tool_session.h"

namespace {

using namespace face_test;
using kit::Point;

// The tests send tool events to the simulated host and inspect the draw calls made by the
// annotator's pass that follows. A typical test sets options in the globals, selects a tool,
// tracks the cursor and reads the recorded calls by kind through drawn(). Tracking leaves texts,
// icons and guide points on the plug-in, and drawing uses them up, so several tests also check
// that they are empty afterwards. Expected positions are in view coordinates, which is why
// artboard points go through toView() first.
class Annotations : public FaceToolSession {
protected:
    void SetUp() override {
        FaceToolSession::SetUp();
        // These values are set after the base set-up so that they replace whatever it left. Each
        // test then starts from the same options and switches on only what it needs.
        gGlobals.useHelpText = true;
        gGlobals.useXhairCursor = false;
        gGlobals.extrudeApplyWt = false;
        gGlobals.autoConcatLines = false;
        gGlobals.rotateEllipses = false;
        // With all five reference points unset, no marker is drawn unless a test sets a point.
        gGlobals.commonOrvPt = gGlobals.commonLeftPt = gGlobals.commonRightPt = gGlobals.commonTopLeftPt =
            gGlobals.commonTopRightPt = kUnset;
        load("rect box 300 300 40 20\nselect box");
        host.application().afterEvent();
    }
    // The artboard point under view (100, 100).
    static ArtboardPoint cursor() {
        // The point is converted afresh on each call, so after a zoom it still lies under view
        // (100, 100), on which the fixed numbers in the tests rely.
        const ArtboardPoint p = kit::CurrentDocument::currentView().viewToArtboard(Point(100, 100));
        return p;
    }
    void trackWith(const char* tool) {
        ASSERT_TRUE(host.selectTool(tool));
        trackAt(cursor());
    }
    // Compares only the first coordinate pair of the call, which is the position of a text or icon
    // and the start of a line.
    static void expectAt(const DrawCall& call, double x, double y) {
        ASSERT_GE(call.coords.size(), 2u);
        EXPECT_NEAR(call.coords[0], x, 1e-9);
        EXPECT_NEAR(call.coords[1], y, 1e-9);
    }
    // The rectangle e made a transformation object from the panel, as a user
    // makes one.
    void makeObjectOfE() {
        ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
        load("rect e 100 100 40 20");
        // Clearing the selection first leaves e as the only selected art when the panel's button
        // is clicked.
        host.documents().deselectAll();
        host.documents().select(art("e").hostArtHandle());
        host.application().afterEvent();
        ASSERT_EQ(host.panel("Orvane Transformations").click("Create Transformation Object"), "");
    }
    // Returns the image ids in drawing order.
    std::vector<std::int64_t> images() {
        std::vector<std::int64_t> out;
        for (const auto& c : drawn(DrawOp::pngImage)) out.push_back(c.imageId);
        return out;
    }
};

TEST_F(Annotations, StatusAndHelpDrawAsOneTextBesideTheCursorWithOneLineBreak) {
    trackWith("OrvDrawTool");
    const auto texts = drawn(DrawOp::text);
    ASSERT_EQ(texts.size(), 1u);
    // The status comes first and the help follows on the next line, all in one draw call.
    EXPECT_EQ(texts[0].text,
              "Stroke wt. 0.5 pt\nOpt-click on path to pick up path style\nDrag to draw axonometric constrained line");
    // The text starts 8 to the right of and 8 below the cursor: 100 + 8 = 108 in both directions.
    expectAt(texts[0], 108, 108);
    EXPECT_EQ(texts[0].font, 5);
    // Both texts are emptied once drawn, so a later pass does not repeat them.
    EXPECT_TRUE(plugin().helpText.empty());
    EXPECT_TRUE(plugin().statusText.empty());
}

TEST_F(Annotations, WithHelpTextsOffOnlyTheStatusIsDrawnAndTheHelpStillGoes) {
    gGlobals.useHelpText = false;
    trackWith("OrvDrawTool");
    const auto texts = drawn(DrawOp::text);
    ASSERT_EQ(texts.size(), 1u);
    // The status carries its own line break, which is why joining it with the help above gives one
    // break and not two.
    EXPECT_EQ(texts[0].text, "Stroke wt. 0.5 pt\n");
    // The help text is dropped although it was not drawn, so it cannot turn up in a later pass.
    EXPECT_TRUE(plugin().helpText.empty());
}

TEST_F(Annotations, TheLegendListsTheActiveOptionsLeftOfTheCursor) {
    gGlobals.useRefPts = true;
    gGlobals.extrudeApplyWt = true;
    trackWith("OrvDrawTool");
    const auto texts = drawn(DrawOp::text);
    // The first text is the status and help, the second the legend.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "R\nW");
    // The legend is moved left by the gap of 8 plus one letter's width, so it starts at 100 - 15 =
    // 85, level with the other text.
    expectAt(texts[1], 100 - (8 + 7), 108);  // the host's "M" is 7 wide
    EXPECT_TRUE(plugin().legendText.empty());
}

TEST_F(Annotations, ThePlaneIconSitsAboveRightOfTheCursorFaintlyWithThePivotIcon) {
    trackWith("OrvRotateTool");
    const auto icons = drawn(DrawOp::pngImage);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].imageId, 22020);
    // View y grows downwards, so 68 is 32 above the cursor, and 116 is 16 to its right.
    expectAt(icons[0], 116, 68);
    EXPECT_DOUBLE_EQ(icons[0].alpha, 0.4);
    EXPECT_EQ(icons[1].imageId, 22036);
    const ArtboardPoint pivot = toView(gGlobals.pivotPoint);
    // The pivot icon's corner lies 7 left of and 7 above the pivot; the other tests look for it
    // with the same offset.
    expectAt(icons[1], pivot.x - 7, pivot.y - 7);
    EXPECT_EQ(plugin().cursorIcon, 0);
    EXPECT_TRUE(plugin().guidePoints.empty());
}

TEST_F(Annotations, TheProtractorsDiametersTakeTheFacesColour) {
    ASSERT_TRUE(host.selectTool("OrvRotateTool"));
    trackAt(cursor());  // now on the top face
    // The order of the rows matters: each round of the loop moves on from the plane the round
    // before it left. The third row also has a stronger alpha, 0.6 against 0.2.
    const struct {
        int plane;
        double red, green, blue, alpha;
    } faces[] = {{1, 1, 0, 0, 0.2}, {4, 0, 0, 1, 0.2}, {7, 0, 1, 0, 0.6}};
    for (const auto& f : faces) {
        // Each round tracks once with Option held, which changes the plane, and once without it.
        // The calls inspected below come from the second of these.
        trackAt(cursor(), kOption);
        trackAt(cursor());
        ASSERT_EQ(plugin().toolPlane, f.plane);
        const auto lines = drawn(DrawOp::line);
        ASSERT_EQ(lines.size(), 2u);
        for (const auto& l : lines) {
            EXPECT_DOUBLE_EQ(l.red, f.red);
            EXPECT_DOUBLE_EQ(l.green, f.green);
            EXPECT_DOUBLE_EQ(l.blue, f.blue);
            EXPECT_DOUBLE_EQ(l.alpha, f.alpha);
        }
        // The outline is a flat list of x and y values, so the x of point n is at index 2n: point
        // 24 is at 48, point 12 at 24 and point 36 at 72.
        const auto outline = drawn(DrawOp::polygon);
        ASSERT_EQ(outline.size(), 1u);
        // Point 0 to point 24 and point 12 to point 36.
        EXPECT_DOUBLE_EQ(lines[0].coords[0], outline[0].coords[0]);
        EXPECT_DOUBLE_EQ(lines[0].coords[2], outline[0].coords[48]);
        EXPECT_DOUBLE_EQ(lines[1].coords[0], outline[0].coords[24]);
        EXPECT_DOUBLE_EQ(lines[1].coords[2], outline[0].coords[72]);
    }
}

TEST_F(Annotations, MarkersShowOnlyWithTheOrvToolAndOnlyForSetPoints) {
    // Only two of the five points are set; the others keep the unset value from SetUp and must
    // produce no icon.
    gGlobals.commonLeftPt = ArtboardPoint(50, 60);
    gGlobals.commonOrvPt = ArtboardPoint(80, 20);
    trackWith("OrvTool");
    const auto icons = drawn(DrawOp::pngImage);
    ASSERT_EQ(icons.size(), 2u);
    // The icons come in a fixed order of their own: commonOrvPt is drawn first although it was set
    // second.
    EXPECT_EQ(icons[0].imageId, 22000);
    EXPECT_EQ(icons[1].imageId, 22003);
    const ArtboardPoint left = toView(ArtboardPoint(50, 60));
    // The marker's corner is 21 left of and 21 above its point.
    expectAt(icons[1], left.x - 21, left.y - 21);

    trackWith("OrvDrawTool");
    EXPECT_TRUE(images().empty());
}

// The gizmo of the current axis in its colour and dashes, its ring when
// the object's view shows one, the move path of the object's move step in
// orange, and the pivot icon at the centre.
TEST_F(Annotations, TheGizmoDrawsItsAxisRingAndMovePathInTheAxisColours) {
    load("plugin obj {\n edit {\n  rect e 100 100 40 20\n }\n}");
    orv::TransformRecord record;
    record.orientation = 5;
    record.steps = {{2, 1, 30.0, "30"}};
    // The record is written before the object is selected, so that the selection below makes it
    // the current record.
    ASSERT_TRUE(plugin().writeObjDict(record, art("obj").hostArtHandle()));
    host.documents().deselectAll();
    host.documents().select(art("obj").hostArtHandle());
    host.application().afterEvent();
    // The gizmo is drawn for the current record, so the checks that follow mean something only if
    // that record belongs to this object.
    ASSERT_EQ(plugin().currentRecord.art, art("obj").hostArtHandle());
    ASSERT_TRUE(host.selectTool("OrvTool"));
    // Besides its colour, axis 1 has a wider gap between dashes than the other two, 8 against 4.
    const struct {
        int axis;
        double red, green, blue, alpha, gap;
    } cases[] = {
        {1, 0, 0, 1, 0.5, 8},
        {2, 0, 0.75, 0.25, 1.0, 4},
        {3, 1, 0, 0, 0.7, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        gGlobals.transformAxis = c.axis;
        trackAt(cursor());
        const auto dashed = drawn(DrawOp::dashedLine);
        ASSERT_GE(dashed.size(), 1u);
        EXPECT_DOUBLE_EQ(dashed[0].red, c.red);
        EXPECT_DOUBLE_EQ(dashed[0].green, c.green);
        EXPECT_DOUBLE_EQ(dashed[0].blue, c.blue);
        EXPECT_DOUBLE_EQ(dashed[0].alpha, c.alpha);
        // The first four coordinates of a dashed line are its ends; the next two are the dash
        // length and the gap.
        EXPECT_EQ(dashed[0].coords[4], 8);
        EXPECT_EQ(dashed[0].coords[5], c.gap);
        const auto solid = drawn(DrawOp::line);
        ASSERT_EQ(solid.size(), 1u);
        // The dashed half ends where the solid half starts: the centre.
        EXPECT_EQ(dashed[0].coords[2], solid[0].coords[0]);
        EXPECT_EQ(dashed[0].coords[3], solid[0].coords[1]);
        // Axes count from 1 and the ring array from 0, hence the subtraction. An empty ring gives
        // no polyline.
        EXPECT_EQ(drawn(DrawOp::polyline).size(),
                  plugin().gizmoRings[static_cast<std::size_t>(c.axis - 1)].empty() ? 0u : 1u);
        // The move path: one orange dash run from each point to the next.
        const std::size_t moves = plugin().movePath.size();
        ASSERT_GE(moves, 2u);
        // A path of n points has n - 1 runs, and the axis adds one dashed line, so the total is n
        // again: three points give two runs and one axis.
        ASSERT_EQ(dashed.size(), moves);
        const ArtboardPoint first = toView(plugin().movePath[0]);
        EXPECT_NEAR(dashed[1].coords[0], first.x, 1e-9);
        EXPECT_NEAR(dashed[1].coords[1], first.y, 1e-9);
        // Starts at 1 because the first dashed line is the axis, which has its own colour.
        for (std::size_t i = 1; i < dashed.size(); ++i) {
            EXPECT_DOUBLE_EQ(dashed[i].red, 1.0);
            EXPECT_DOUBLE_EQ(dashed[i].alpha, 0.7);
        }
        const auto icons = drawn(DrawOp::pngImage);
        ASSERT_FALSE(icons.empty());
        // The pivot icon is drawn after any other images, so it is the last one.
        EXPECT_EQ(icons.back().imageId, 22036);
        expectAt(icons.back(), solid[0].coords[0] - 7, solid[0].coords[1] - 7);
    }
}

// The gizmo of the object being edited is built afresh for each draw: after
// a zoom, or after the Orv tool moved the object, it is drawn on the object
// where it now is.
TEST_F(Annotations, TheGizmoIsDrawnOnItsObjectAfterZoomsAndMoves) {
    makeObjectOfE();
    // The rectangle's parent is a group inside the object, and that group's parent is the object
    // itself.
    const Art object = art("e").parent().parent();
    ASSERT_EQ(object.artType(), kit::ArtTypePluginGroup);
    ASSERT_EQ(plugin().currentRecord.art, object.hostArtHandle());
    ASSERT_TRUE(host.selectTool("OrvTool"));
    // The steps build on each other: the drag happens at the zoom the second step set, and the
    // last zoom applies to the object in its new place.
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"as made", [] {}},
        {"after a zoom", [this] { host.zoom(2, 200, 150); }},
        {"after the Orv tool moved it",
         [this] {
             // The start is read when the step runs. The drag passes through one point in between
             // and moves the object by (60, 35) in all.
             const ArtboardPoint from = art("e").bounds().midCenter();
             dragThrough({from, from + ArtboardPoint(30, 20), from + ArtboardPoint(60, 35)});
         }},
        {"after another zoom", [this] { host.zoom(0.5, 300, 300); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        trackAt(cursor());
        // The centre is read again after each step, so a gizmo kept from an earlier draw would be
        // found in the wrong place.
        const ArtboardPoint centre = toView(object.bounds().midCenter());
        // The axis' solid half runs from the centre outwards.
        const auto solid = drawn(DrawOp::line);
        ASSERT_EQ(solid.size(), 1u);
        EXPECT_NEAR(solid[0].coords[0], centre.x, 1e-6);
        EXPECT_NEAR(solid[0].coords[1], centre.y, 1e-6);
        const auto icons = drawn(DrawOp::pngImage);
        ASSERT_FALSE(icons.empty());
        EXPECT_EQ(icons.back().imageId, 22036);
        expectAt(icons.back(), centre.x - 7, centre.y - 7);
    }
}

TEST_F(Annotations, CrossHairsFollowTheViewsAxesOrThePage) {
    gGlobals.useXhairCursor = true;
    // The lines are expected to reach 1000 from the cursor, so the fraction of 1000.7 must be
    // dropped.
    host.application().setMainScreenSize(1000.7, 800);
    trackWith("OrvDrawTool");
    // Face code 0 stands for the axonometric view, in which the cross-hairs follow the three axes.
    plugin().faceCode = 0;
    trackAt(cursor());
    auto lines = drawn(DrawOp::line);
    ASSERT_EQ(lines.size(), 3u);
    const qzProjectionView& view = gGlobals.currentView;
    const kit::Angle axes[] = {view.leftAxisDirection, view.verticalDirection, view.rightAxisDirection};
    for (int i = 0; i < 3; ++i) {
        const Point end = orv::Plugin::projectPoint(Point(100, 100), axes[i], 1000);
        EXPECT_NEAR(lines[i].coords[0], end.x, 1e-9);
        EXPECT_NEAR(lines[i].coords[1], end.y, 1e-9);
        // Each line is centred on the cursor, so its two x values add up to twice 100: an end at
        // 900 has its other end at -700.
        EXPECT_NEAR(lines[i].coords[2], 200 - end.x, 1e-6);
        EXPECT_DOUBLE_EQ(lines[i].alpha, 0.2);
    }

    // Away from the axonometric view: level and upright.
    gGlobals.commonLeftPt = cursor();
    gGlobals.useRefPts = true;
    trackAt(cursor());
    ASSERT_NE(plugin().faceCode, 0);
    lines = drawn(DrawOp::line);
    ASSERT_EQ(lines.size(), 2u);
    // The ends are 100 - 1000 = -900 and 100 + 1000 = 1100, first level and then upright.
    EXPECT_EQ(lines[0].coords, (std::vector<double>{-900, 100, 1100, 100}));
    EXPECT_EQ(lines[1].coords, (std::vector<double>{100, -900, 100, 1100}));

    // Never with the rotate or scale tool, nor mid-drag.
    for (const char* tool : {"OrvRotateTool", "OrvScaleTool"}) {
        trackWith(tool);
        // These two lines belong to the tool's own guide; cross-hairs would add to the count.
        EXPECT_EQ(drawn(DrawOp::line).size(), 2u) << tool << ": only the guide";
    }
    trackWith("OrvTool");
    host.mouseDown(200, 200);
    host.mouseDrag(260, 200);
    // The check comes before the mouse is released, while the drag is still going on.
    EXPECT_TRUE(drawn(DrawOp::line).empty());
    host.mouseUp(260, 200);
}

TEST_F(Annotations, WithoutADocumentNothingIsDrawnOrEmptied) {
    ASSERT_TRUE(host.selectTool("OrvDrawTool"));
    host.documents().close(doc);
    host.application().afterEvent();
    // The values are planted after the document is closed and its event handled, so only the
    // direct draw() below could empty them.
    plugin().helpText = "kept";
    plugin().guidePoints = {Point(1, 1)};
    kit::Annotator(plugin().annotator).draw();
    // Drawing without a document returns before the step that empties the texts and points.
    EXPECT_EQ(plugin().helpText, "kept");
    EXPECT_EQ(plugin().guidePoints.size(), 1u);
}

TEST_F(Annotations, TheAnnotatorIsRegisteredOffAndFollowsTheTools) {
    EXPECT_EQ(plugin().annotator.name(), "orvAnnotatorID");
    // No tool of the plug-in has been selected yet at this point.
    EXPECT_FALSE(plugin().annotator.enabled());
    ASSERT_TRUE(host.selectTool("OrvScaleTool"));
    EXPECT_TRUE(plugin().annotator.enabled());
    ASSERT_TRUE(host.selectTool("selection"));
    EXPECT_FALSE(plugin().annotator.enabled());
}

// A pivot the rotate tool's click set stays where it was clicked while the
// gizmo of the object being edited is drawn: the icon shows it there.
TEST_F(Annotations, AClickedPivotStaysWhileTheGizmoIsDrawn) {
    makeObjectOfE();
    ASSERT_EQ(plugin().currentRecord.art, art("e").parent().parent().hostArtHandle());
    ASSERT_TRUE(host.selectTool("OrvRotateTool"));
    // The point lies well away from the rectangle at (100, 100), so an icon found there cannot be
    // the one at the gizmo's centre.
    const ArtboardPoint pivot(60, 200);
    clickAt(pivot);
    // Two passes are needed because the first draw might itself move the pivot, which only the
    // second would show.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        trackAt(cursor());
        const ArtboardPoint at = toView(pivot);
        const auto icons = drawn(DrawOp::pngImage);
        // Any of the images may match, since other icons are drawn in the same pass and their
        // order does not matter here.
        EXPECT_TRUE(std::any_of(icons.begin(), icons.end(), [&](const DrawCall& c) {
            return c.imageId == 22036 && std::fabs(c.coords[0] - (at.x - 7)) < 1e-9 &&
                   std::fabs(c.coords[1] - (at.y - 7)) < 1e-9;
        }));
    }
}

}  // namespace
