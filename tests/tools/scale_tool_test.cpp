// The scale tool as a user drives it: the face and its handle chosen by
// where the drag starts (or with Shift by its direction), factors from the
// cursor's distances to the pivot, the cross, the Option click's dialog and
// Transform Again.
#include <string>

#include "tests/tools/face_tool_session.h"

namespace {

using namespace face_test;
using sim::ModalResponse;

// Drives the scale tool with simulated tracks, presses, modifiers, dialog answers and Transform
// Again, then checks the plug-in's fields, the recorded drawing and the anchors of the art. The
// fixture loads one selected box and makes the tool current; from there faceTo turns the tool to a
// wanted face and dragOnFace plays a whole press on it. The plug-in instance and gGlobals are
// shared state that tracking, clicking and selecting the tool rewrite. The order of calls inside a
// test therefore decides which face and which pivot its checks see.
const ArtboardPoint kOrigin(0, 0);

class ScaleTool : public FaceToolSession {
protected:
    void SetUp() override {
        FaceToolSession::SetUp();
        // Help texts have to be on, because dragOnFace returns the text drawn during the drag and
        // two tests compare it word for word.
        gGlobals.useHelpText = true;
        load("rect box 200 200 40 20\nselect box");
        host.application().afterEvent();
        ASSERT_TRUE(host.selectTool("OrvScaleTool"));
        trackAt(ArtboardPoint(300, 300));
    }
    // Steps through the faces by tracking with Option and then without it, so that the next round
    // presents Option as newly pressed. It stops as soon as toolPlane matches. A failed ASSERT
    // here leaves this helper only; the calling test goes on.
    void faceTo(int plane) {
        for (int i = 0; i < 3 && plane != plugin().toolPlane; ++i) {
            trackAt(ArtboardPoint(301, 300), kOption);
            trackAt(ArtboardPoint(302, 300));
        }
        ASSERT_EQ(plugin().toolPlane, plane);
    }
    // A drag between two flat points of the face (projection type), about
    // the pivot at the origin; the help text the drag showed.
    std::string dragOnFace(int type, ArtboardPoint from, ArtboardPoint to, int modifiers = 0) {
        host.setModifiers(modifiers);
        // The flat points are laid on the face about the origin, so expected factors can be read
        // straight from the table: from (10, 20) to (15, 10) gives 15/10 = 1.5 and 10/20 = 0.5.
        const ArtboardPoint a = onFace(from, kOrigin, type), b = onFace(to, kOrigin, type);
        host.mouseDown(a.x, a.y);
        host.mouseDrag(b.x, b.y);
        // The text is collected while the button is still down, since it belongs to the drag and
        // not to what is drawn after the release.
        const auto texts = drawn(DrawOp::text);
        host.mouseUp(b.x, b.y);
        // Modifiers are cleared again so that a Shift from this drag doesn't reach the next track
        // or press.
        host.setModifiers(0);
        return texts.empty() ? std::string() : texts[0].text;
    }
};

TEST_F(ScaleTool, FactorsAreTheCursorsDistancesFromThePivotOverTheStarts) {
    clickAt(kOrigin);
    ASSERT_EQ(gGlobals.pivotPoint, kOrigin);
    // Distances carry no sign, so ending at (-15, -10) still gives 1.5 and 0.5 and mirrors
    // nothing. With Shift the longer way wins: 5 across and 10 up or down takes the vertical
    // handle (3), while 20 across and 2 up or down takes the horizontal one (8). The other factor
    // then stays at 1 and drops out of the text.
    const struct {
        const char* what;
        int type;
        ArtboardPoint from, to;
        int modifiers;
        int plane;
        double h, v;
        const char* text;
    } cases[] = {
        {"both", 8, {10, 20}, {15, 10}, 0, 1, 1.5, 0.5, "Scaling right face\nScale H: 150%\nScale V: 50%"},
        {"shift: vertical", 8, {10, 20}, {15, 10}, kShift, 3, 1, 0.5, "Scaling right face\nScale V: 50%"},
        {"across the pivot", 8, {10, 20}, {-15, -10}, 0, 1, 1.5, 0.5,
         "Scaling right face\nScale H: 150%\nScale V: 50%"},
        {"top, shift across", 6, {10, 20}, {30, 22}, kShift, 8, 3, 1, "Scaling top face\nScale X: 300%"},
        {"top, shift up", 6, {10, 20}, {12, 40}, kShift, 9, 1, 2, "Scaling top face\nScale Z: 200%"},
    };
    for (const auto& c : cases) {
        // Projection types 8, 7 and 6 go with face codes 1, 4 and 7. The two codes after a face
        // code are its horizontal and its vertical handle, as 2 and 3 are for face 1.
        faceTo(c.type == 8 ? 1 : c.type == 7 ? 4 : 7);
        const std::string text = dragOnFace(c.type, c.from, c.to, c.modifiers);
        EXPECT_EQ(plugin().toolPlane, c.plane) << c.what;
        EXPECT_NEAR(plugin().opScaleH, c.h, 1e-9) << c.what;
        EXPECT_NEAR(plugin().opScaleV, c.v, 1e-9) << c.what;
        EXPECT_EQ(plugin().opType, c.type) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
        // A Shift case ends with a handle code such as 3 in toolPlane, so the tool tracks once
        // without a button before the next faceTo looks for a face code.
        trackAt(ArtboardPoint(300, 300));
    }
    EXPECT_EQ(undoTexts().back(), "Undo Orv Scale");
    EXPECT_FALSE(anyDragKeyBound());
}

TEST_F(ScaleTool, AStartNearlyLevelWithThePivotTakesTheHorizontalHandleOnTheRightFaceOnly) {
    clickAt(kOrigin);
    const ArtboardPoint twoDegreesUp = kOrigin.move(100, kit::Angle::fromDegrees(2));
    // The end lies at a clearly steeper angle than the start, so a free vertical factor would be
    // far from 1: about 26 / 3.5 here. That makes the held 1.0 on the right face a real result.
    const ArtboardPoint further = kOrigin.move(150, kit::Angle::fromDegrees(10));

    faceTo(1);
    dragOnFace(8, twoDegreesUp, further);
    EXPECT_EQ(plugin().toolPlane, 2);
    EXPECT_DOUBLE_EQ(plugin().opScaleV, 1.0);

    trackAt(ArtboardPoint(300, 300));
    faceTo(4);
    dragOnFace(7, twoDegreesUp, further);
    EXPECT_EQ(plugin().toolPlane, 4);
    EXPECT_GT(plugin().opScaleV, 1.0);
}

TEST_F(ScaleTool, AStartLevelWithThePivotKeepsThatFactorAtOne) {
    faceTo(4);
    clickAt(kOrigin);
    // Straight below the pivot on the page: no horizontal distance.
    host.mouseDown(0, 50);
    // The cursor does move 30 across, but a factor would need dividing by the start's horizontal
    // distance of zero, so H is expected to stay at 1.
    host.mouseDrag(30, 80);
    host.mouseUp(30, 80);
    EXPECT_DOUBLE_EQ(plugin().opScaleH, 1.0);
}

TEST_F(ScaleTool, TheTrackDrawsTheCrossOnTheFaceAndChoosesTheDialogsRadio) {
    host.application().setMainScreenSize(1600, 1000);
    host.zoom(2, 0, 0);
    faceTo(4);
    clickAt(kOrigin);
    EXPECT_TRUE(plugin().scaleFaceRadios[0].chosen());
    EXPECT_FALSE(plugin().scaleFaceRadios[1].chosen());
    EXPECT_FALSE(plugin().scaleFaceRadios[2].chosen());
    const auto lines = drawn(DrawOp::line);
    ASSERT_EQ(lines.size(), 2u);
    // Ends i and i + 2 lie opposite each other, so line i runs from one to the other through the
    // pivot. Points go onto the face first and into the view second, because the recorded lines
    // are in view coordinates.
    const ArtboardPoint ends[4] = {
        toView(onFace(ArtboardPoint(200, 0), kOrigin, 7)), toView(onFace(ArtboardPoint(0, -200), kOrigin, 7)),
        toView(onFace(ArtboardPoint(-200, 0), kOrigin, 7)), toView(onFace(ArtboardPoint(0, 200), kOrigin, 7))};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(lines[i].coords[0], ends[i].x, 1e-6);
        EXPECT_NEAR(lines[i].coords[1], ends[i].y, 1e-6);
        EXPECT_NEAR(lines[i].coords[2], ends[i + 2].x, 1e-6);
        EXPECT_NEAR(lines[i].coords[3], ends[i + 2].y, 1e-6);
        EXPECT_DOUBLE_EQ(lines[i].blue, 1.0);
        EXPECT_DOUBLE_EQ(lines[i].alpha, 0.2);
    }
}

TEST_F(ScaleTool, SelectingKeepsTheFaceAndDropsTheHandle) {
    // Codes 1 to 3, 4 to 6 and 7 to 9 fall back to 1, 4 and 7. Values outside 1 to 9, such as 0,
    // -3 and 12, become 1.
    const struct {
        int before, after;
    } cases[] = {{9, 7}, {8, 7}, {5, 4}, {6, 4}, {3, 1}, {0, 1}, {-3, 1}, {12, 1}};
    for (const auto& c : cases) {
        plugin().toolPlane = c.before;
        ASSERT_TRUE(host.selectTool("OrvScaleTool"));
        EXPECT_EQ(plugin().toolPlane, c.after) << c.before;
        EXPECT_EQ(gGlobals.pivotPoint, kUnset);
    }
}

TEST_F(ScaleTool, TheDialogScalesOnTheChosenFaceAndTransformAgainRepeatsIt) {
    const ArtboardPoint click(150, 150);
    const auto before = anchors("box");
    // The answer is queued before the click, because the dialog opens and closes within it.
    host.onModal("Scale Art on Axis", ModalResponse()
                                          .field("Horizontal scale:", "50")
                                          .field("Vertical scale:", "200")
                                          .radio("Left")
                                          .ok());
    clickAt(click, kOption);
    EXPECT_DOUBLE_EQ(plugin().opScaleH, 0.5);
    EXPECT_DOUBLE_EQ(plugin().opScaleV, 2.0);
    EXPECT_EQ(plugin().toolPlane, 4);
    EXPECT_EQ(plugin().opType, 7);
    // The clicked point serves as the centre of this scaling without being stored as the pivot.
    EXPECT_EQ(gGlobals.pivotPoint, kUnset);
    std::vector<ArtboardPoint> want;
    for (const auto& p : before) want.push_back(scaledOnFace(p, click, 7, 0.5, 2));
    expectPointsNear(anchors("box"), want, 1e-6);
    EXPECT_FALSE(anyDragKeyBound());

    // Again, about the selection's centre now that no pivot is set; a
    // projection since then changes neither the face nor the copying.
    gGlobals.copyArt = true;
    load("rect other 400 400 10 10");
    host.documents().deselectAll();
    load("select other");
    ASSERT_TRUE(choose("Project to Top (Right)"));
    gGlobals.copyArt = false;
    host.documents().deselectAll();
    load("select box");
    host.application().afterEvent();
    const auto once = anchors("box");
    const ArtboardPoint centre = orv::Plugin::selectionCentre();
    // Counted after the projection that ran with copying on, so an equal count below means the
    // repeat added no art.
    const std::size_t count = layerArt().size();
    ASSERT_TRUE(host.transformAgain());
    want.clear();
    // `once` already holds the first scaling, so the same factors are applied on top of it, now
    // about the new centre.
    for (const auto& p : once) want.push_back(scaledOnFace(p, centre, 7, 0.5, 2));
    expectPointsNear(anchors("box"), want, 1e-6);
    EXPECT_EQ(layerArt().size(), count);
}

TEST_F(ScaleTool, TheDialogRefusesTextsThatAreNoNumberAndZeroPercent) {
    const auto before = anchors("box");
    const auto undo = undoTexts();
    // One bad field is enough to refuse the dialog, even when the other holds a usable number such
    // as 50.
    const struct {
        const char* h;
        const char* v;
    } cases[] = {{"abc", "100"}, {"100", "0"}, {"0", "0"}, {"", "50"}, {"50", "x"}};
    for (const auto& c : cases) {
        host.onModal("Scale Art on Axis",
                     ModalResponse().field("Horizontal scale:", c.h).field("Vertical scale:", c.v).radio("Top").ok());
        clickAt(ArtboardPoint(150, 150), kOption);
        EXPECT_EQ(anchors("box"), before) << c.h << " " << c.v;
        // Both factors read 1 afterwards, including the one whose field was valid.
        EXPECT_DOUBLE_EQ(plugin().opScaleH, 1.0);
        EXPECT_DOUBLE_EQ(plugin().opScaleV, 1.0);
        EXPECT_EQ(undoTexts(), undo);
        ASSERT_FALSE(alerts().empty());
        EXPECT_NE(alerts().back().text.find("0 %"), std::string::npos) << alerts().back().text;
    }
}

TEST_F(ScaleTool, NothingSelectedScalesNothingAndNoKeyStaysBound) {
    host.mouseDown(210, 210);
    host.mouseDrag(250, 250);
    // The selection goes away in mid-press, and the release must still unbind the drag keys.
    host.documents().deselectAll();
    host.mouseUp(250, 250);
    EXPECT_FALSE(anyDragKeyBound());

    host.documents().deselectAll();
    host.application().afterEvent();
    const auto undo = undoTexts();
    const double h = plugin().opScaleH;
    // The command reports success with nothing selected, yet adds no undo step and keeps the last
    // factor.
    EXPECT_TRUE(host.transformAgain());
    EXPECT_EQ(undoTexts(), undo);
    EXPECT_EQ(plugin().opScaleH, h);
    trackAt(ArtboardPoint(300, 300));
    const auto texts = drawn(DrawOp::text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "Select art to scale\nOpt to toggle axonometric planes");
}

}  // namespace
