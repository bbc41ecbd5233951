// The annotator as the user sees it: the cursor text and legend, the plane
// icon and pivot, the reference markers, a transformation object's gizmo
// and the cross-hairs, each drawn by the pass after a tool event.
#include <string>

#include "kit/current_document.h"
#include "tests/tools/face_tool_session.h"

namespace {

using namespace face_test;
using kit::Point;

class Annotations : public FaceToolSession {
protected:
    void SetUp() override {
        FaceToolSession::SetUp();
        gGlobals.useHelpText = true;
        gGlobals.useXhairCursor = false;
        gGlobals.extrudeApplyWt = false;
        gGlobals.autoConcatLines = false;
        gGlobals.rotateEllipses = false;
        gGlobals.commonOrvPt = gGlobals.commonLeftPt = gGlobals.commonRightPt = gGlobals.commonTopLeftPt =
            gGlobals.commonTopRightPt = kUnset;
        load("rect box 300 300 40 20\nselect box");
        host.application().afterEvent();
    }
    // The artboard point under view (100, 100).
    static ArtboardPoint cursor() {
        const ArtboardPoint p = kit::CurrentDocument::currentView().viewToArtboard(Point(100, 100));
        return p;
    }
    void trackWith(const char* tool) {
        ASSERT_TRUE(host.selectTool(tool));
        trackAt(cursor());
    }
    static void expectAt(const DrawCall& call, double x, double y) {
        ASSERT_GE(call.coords.size(), 2u);
        EXPECT_NEAR(call.coords[0], x, 1e-9);
        EXPECT_NEAR(call.coords[1], y, 1e-9);
    }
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
    EXPECT_EQ(texts[0].text,
              "Stroke wt. 0.5 pt\nOpt-click on path to pick up path style\nDrag to draw axonometric constrained line");
    expectAt(texts[0], 108, 108);
    EXPECT_EQ(texts[0].font, 5);
    EXPECT_TRUE(plugin().helpText.empty());
    EXPECT_TRUE(plugin().statusText.empty());
}

TEST_F(Annotations, WithHelpTextsOffOnlyTheStatusIsDrawnAndTheHelpStillGoes) {
    gGlobals.useHelpText = false;
    trackWith("OrvDrawTool");
    const auto texts = drawn(DrawOp::text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Stroke wt. 0.5 pt\n");
    EXPECT_TRUE(plugin().helpText.empty());
}

TEST_F(Annotations, TheLegendListsTheActiveOptionsLeftOfTheCursor) {
    gGlobals.useRefPts = true;
    gGlobals.extrudeApplyWt = true;
    trackWith("OrvDrawTool");
    const auto texts = drawn(DrawOp::text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "R\nW");
    expectAt(texts[1], 100 - (8 + 7), 108);  // the host's "M" is 7 wide
    EXPECT_TRUE(plugin().legendText.empty());
}

TEST_F(Annotations, ThePlaneIconSitsAboveRightOfTheCursorFaintlyWithThePivotIcon) {
    trackWith("OrvRotateTool");
    const auto icons = drawn(DrawOp::pngImage);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].imageId, 22020);
    expectAt(icons[0], 116, 68);
    EXPECT_DOUBLE_EQ(icons[0].alpha, 0.4);
    EXPECT_EQ(icons[1].imageId, 22036);
    const ArtboardPoint pivot = toView(gGlobals.pivotPoint);
    expectAt(icons[1], pivot.x - 7, pivot.y - 7);
    EXPECT_EQ(plugin().cursorIcon, 0);
    EXPECT_TRUE(plugin().guidePoints.empty());
}

TEST_F(Annotations, TheProtractorsDiametersTakeTheFacesColour) {
    ASSERT_TRUE(host.selectTool("OrvRotateTool"));
    trackAt(cursor());  // now on the top face
    const struct {
        int plane;
        double red, green, blue, alpha;
    } faces[] = {{1, 1, 0, 0, 0.2}, {4, 0, 0, 1, 0.2}, {7, 0, 1, 0, 0.6}};
    for (const auto& f : faces) {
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
    gGlobals.commonLeftPt = ArtboardPoint(50, 60);
    gGlobals.commonOrvPt = ArtboardPoint(80, 20);
    trackWith("OrvTool");
    const auto icons = drawn(DrawOp::pngImage);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].imageId, 22000);
    EXPECT_EQ(icons[1].imageId, 22003);
    const ArtboardPoint left = toView(ArtboardPoint(50, 60));
    expectAt(icons[1], left.x - 21, left.y - 21);

    trackWith("OrvDrawTool");
    EXPECT_TRUE(images().empty());
}

TEST_F(Annotations, TheGizmoDrawsTheFirstThreePointAxisItsRingAndTheMovePath) {
    load("plugin obj {\n edit {\n  rect e 0 0 10 10\n }\n}");
    plugin().currentRecord.art = art("obj").hostArtHandle();
    auto& axes = plugin().gizmoAxisPoints;
    axes[0] = {Point(1, 1), Point(2, 2)};
    axes[1] = {Point(10, 10), Point(20, 30), Point(40, 50)};
    axes[2] = {Point(5, 5), Point(6, 6), Point(7, 7)};
    plugin().gizmoRings[1] = {kit::SegPoint(Point(0, 0)), kit::SegPoint(Point(5, 0))};
    plugin().movePath = {ArtboardPoint(0, 0), ArtboardPoint(10, 0), ArtboardPoint(10, 10)};
    trackWith("OrvTool");

    const auto dashed = drawn(DrawOp::dashedLine);
    ASSERT_EQ(dashed.size(), 3u);
    EXPECT_EQ(dashed[0].coords, (std::vector<double>{10, 10, 20, 30, 8, 4}));
    EXPECT_DOUBLE_EQ(dashed[0].green, 0.75);
    EXPECT_DOUBLE_EQ(dashed[0].blue, 0.25);
    EXPECT_DOUBLE_EQ(dashed[0].alpha, 1.0);
    for (int i = 1; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(dashed[i].red, 1.0);
        EXPECT_DOUBLE_EQ(dashed[i].alpha, 0.7);
    }
    const ArtboardPoint corner = toView(ArtboardPoint(10, 0));
    EXPECT_NEAR(dashed[1].coords[2], corner.x, 1e-9);
    const auto solid = drawn(DrawOp::line);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].coords, (std::vector<double>{20, 30, 40, 50}));
    EXPECT_EQ(drawn(DrawOp::polyline).size(), 1u);
    const auto icons = drawn(DrawOp::pngImage);
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons.back().imageId, 22036);
    expectAt(icons.back(), 13, 23);

    // No axis of three points: no gizmo centre either.
    axes = {};
    trackAt(cursor());
    EXPECT_TRUE(images().empty());
    EXPECT_EQ(drawn(DrawOp::dashedLine).size(), 2u);
}

TEST_F(Annotations, CrossHairsFollowTheViewsAxesOrThePage) {
    gGlobals.useXhairCursor = true;
    host.application().setMainScreenSize(1000.7, 800);
    trackWith("OrvDrawTool");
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
    EXPECT_EQ(lines[0].coords, (std::vector<double>{-900, 100, 1100, 100}));
    EXPECT_EQ(lines[1].coords, (std::vector<double>{100, -900, 100, 1100}));

    // Never with the rotate or scale tool, nor mid-drag.
    for (const char* tool : {"OrvRotateTool", "OrvScaleTool"}) {
        trackWith(tool);
        EXPECT_EQ(drawn(DrawOp::line).size(), 2u) << tool << ": only the guide";
    }
    trackWith("OrvTool");
    host.mouseDown(200, 200);
    host.mouseDrag(260, 200);
    EXPECT_TRUE(drawn(DrawOp::line).empty());
    host.mouseUp(260, 200);
}

TEST_F(Annotations, WithoutADocumentNothingIsDrawnOrEmptied) {
    ASSERT_TRUE(host.selectTool("OrvDrawTool"));
    host.documents().close(doc);
    host.application().afterEvent();
    plugin().helpText = "kept";
    plugin().guidePoints = {Point(1, 1)};
    kit::Annotator(plugin().annotator).draw();
    EXPECT_EQ(plugin().helpText, "kept");
    EXPECT_EQ(plugin().guidePoints.size(), 1u);
}

TEST_F(Annotations, TheAnnotatorIsRegisteredOffAndFollowsTheTools) {
    EXPECT_EQ(plugin().annotator.name(), "orvAnnotatorID");
    EXPECT_FALSE(plugin().annotator.enabled());
    ASSERT_TRUE(host.selectTool("OrvScaleTool"));
    EXPECT_TRUE(plugin().annotator.enabled());
    ASSERT_TRUE(host.selectTool("selection"));
    EXPECT_FALSE(plugin().annotator.enabled());
}

}  // namespace
