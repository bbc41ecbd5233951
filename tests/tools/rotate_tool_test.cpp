// The rotate tool as a user drives it: the face chosen with Option and the
// dialog's radios following it, the protractor, drags that turn the
// selection on a face (Shift in 15-degree steps, Option on a copy), the
// click that moves the pivot, the Option click's dialog and Transform Again.
#include <cmath>

#include "tests/tools/face_tool_session.h"

namespace {

using namespace face_test;
using sim::ModalResponse;

// On the left face a flat x goes to (0.70711x, 0.40825x) and a flat y adds 0.8165y downward, so
// (100, 0) lands here.
const ArtboardPoint kStart(70.711, 40.825);  // (100, 0) on the left face
// The flat point is (86.603, -50). Its x gives 61.237, and its y is 35.355 - 40.825 = -5.470.
const ArtboardPoint kEnd(61.237, -5.470);    // 30 degrees round from it

// The faces have two sets of numbers. toolPlane is 7 for the top, 4 for the left and 1 for the
// right, while opType and the helpers that turn points use 6, 7 and 8 for the same three. A 7
// therefore means top in one and left in the other.
class RotateTool : public FaceToolSession {
protected:
    void SetUp() override {
        FaceToolSession::SetUp();
        // The first anchor lies at kStart, so a drag from there takes hold of it and its path can
        // be compared with the cursor's.
        load("path tri 70.711,40.825 90,60 100,40 closed\nselect tri");
        host.application().afterEvent();
        ASSERT_TRUE(host.selectTool("OrvRotateTool"));
        // Choosing the tool does not yet settle the face. This first track does, and the tests
        // count on starting from the top face, plane 7.
        trackAt(ArtboardPoint(200, 200));
    }
    // Option pressed and released over the canvas: one step of the cycle.
    void stepFace() {
        trackAt(ArtboardPoint(201, 200), kOption);
        trackAt(ArtboardPoint(202, 200));
    }
    void faceTo(int plane) {
        // The cycle has three faces, so three steps would come back to the start and more could
        // not help.
        for (int i = 0; i < 3 && plane != plugin().toolPlane; ++i) stepFace();
        // A failed ASSERT leaves this helper only, not the test that called it, so the checks
        // after it still run.
        ASSERT_EQ(plugin().toolPlane, plane);
    }
    std::vector<ArtboardPoint> turnedOnLeftFace(const std::vector<ArtboardPoint>& points, double degrees) {
        std::vector<ArtboardPoint> out;
        for (const auto& p : points) out.push_back(turnedOnFace(p, ArtboardPoint(0, 0), 7, degrees));
        return out;
    }
    // The titles of all chosen radios are joined, so two chosen at once would read like "LeftTop"
    // and fail the comparison with a single title.
    std::string chosenRadio() {
        static const char* titles[] = {"Left", "Top", "Right"};
        std::string out;
        for (int i = 0; i < 3; ++i)
            if (plugin().rotateFaceRadios[i].chosen()) out += titles[i];
        return out;
    }
};

// The plane passes through two values: a leftover 5 becomes 8 when the tool is chosen, and the
// first track turns that into 7. The pivot is likewise unset at first and filled in by the track.
TEST_F(RotateTool, SelectedOnAScaleHandleItStartsOnTheTopFaceAndTheFirstTrackShowsIt) {
    plugin().toolPlane = 5;
    ASSERT_TRUE(host.selectTool("OrvRotateTool"));
    EXPECT_EQ(plugin().toolPlane, 8);
    EXPECT_EQ(gGlobals.pivotPoint, kUnset);

    trackAt(ArtboardPoint(200, 200));
    EXPECT_EQ(plugin().toolPlane, 7);
    const auto images = drawn(DrawOp::pngImage);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images.front().imageId, 22020);
    const ArtboardPoint cursor = toView(ArtboardPoint(200, 200));
    EXPECT_NEAR(images.front().coords[0], cursor.x + 16, 1e-9);
    EXPECT_NEAR(images.front().coords[1], cursor.y - 32, 1e-9);
    const auto outline = drawn(DrawOp::polygon);
    ASSERT_EQ(outline.size(), 1u);
    // There are 24 ticks, each with its outer end and then the pivot, two numbers per point: 24 *
    // 2 * 2 = 96. Indexes 2 and 3 are therefore the pivot after the first tick.
    EXPECT_EQ(outline[0].coords.size(), 96u);
    // The pivot became the selection's centre, between every two tick ends.
    const ArtboardPoint pivot = toView(gGlobals.pivotPoint);
    EXPECT_NEAR(outline[0].coords[2], pivot.x, 1e-9);
    EXPECT_NEAR(outline[0].coords[3], pivot.y, 1e-9);
    // Top face colour on the diameters.
    const auto diameters = drawn(DrawOp::line);
    ASSERT_EQ(diameters.size(), 2u);
    EXPECT_DOUBLE_EQ(diameters[0].green, 1.0);
    EXPECT_DOUBLE_EQ(diameters[0].alpha, 0.6);
}

TEST_F(RotateTool, OptionPressedAndReleasedStepsRightLeftTopWithTheDialogsRadios) {
    ASSERT_EQ(plugin().toolPlane, 7);
    const struct {
        int plane;
        const char* radio;
    } cycle[] = {{1, "Right"}, {4, "Left"}, {7, "Top"}, {1, "Right"}};
    // The fourth step repeats the first, which shows that the cycle wraps round after the top
    // face.
    for (const auto& c : cycle) {
        stepFace();
        EXPECT_EQ(plugin().toolPlane, c.plane);
        EXPECT_EQ(chosenRadio(), c.radio);
    }
    // Held, it steps nothing however far the cursor goes.
    for (int i = 0; i < 4; ++i) trackAt(ArtboardPoint(210 + i, 200), kOption);
    EXPECT_EQ(plugin().toolPlane, 1);
    // Releasing after the long hold counts as one step, from the right face to the left.
    trackAt(ArtboardPoint(220, 200));
    EXPECT_EQ(plugin().toolPlane, 4);
}

TEST_F(RotateTool, TheProtractorIsAQuarterScreenWideAtAnyZoomAndLiesOnTheFace) {
    // Fixes the screen size, because the radius is worked out from it. The zoom divides it again,
    // so that the size on the screen stays the same.
    host.application().setMainScreenSize(1600, 1000);
    host.zoom(2, 0, 0);
    faceTo(4);
    clickAt(ArtboardPoint(0, 0));
    ASSERT_EQ(gGlobals.pivotPoint, ArtboardPoint(0, 0));
    const auto outline = drawn(DrawOp::polygon);
    ASSERT_EQ(outline.size(), 1u);
    const auto& xy = outline[0].coords;
    ASSERT_EQ(xy.size(), 96u);
    const double radius = 200;  // 1600 / 4 / 2
    for (int k = 0; k < 24; ++k) {
        // Ticks stand 15 degrees apart: every sixth, at 0, 90, 180 and 270 degrees, has the full
        // 200, those at 45 degrees between them 100, and the others 50.
        const double length = k % 6 == 0 ? radius : k % 3 == 0 ? radius / 2 : radius / 4;
        const ArtboardPoint flat = ArtboardPoint(0, 0).move(length, kit::Angle::fromDegrees(15 * k));
        const ArtboardPoint want = toView(onFace(flat, ArtboardPoint(0, 0), 7));
        EXPECT_NEAR(xy[4 * k], want.x, 1e-6) << "tick " << k;
        EXPECT_NEAR(xy[4 * k + 1], want.y, 1e-6) << "tick " << k;
    }
    // A second check with fixed numbers, so that the result does not rest on onFace alone: a flat
    // (200, 0) on the left face is (141.42, 81.65).
    const ArtboardPoint tick0 = toView(ArtboardPoint(141.42, 81.65));
    EXPECT_NEAR(xy[0], tick0.x, 0.05);
    EXPECT_NEAR(xy[1], tick0.y, 0.05);
}

TEST_F(RotateTool, ADragTurnsTheSelectionOnTheFaceAboutThePivot) {
    faceTo(4);
    clickAt(ArtboardPoint(0, 0));
    const std::vector<ArtboardPoint> before = anchors("tri");
    dragThrough({kStart, ArtboardPoint(75, 20), kEnd});

    EXPECT_NEAR(plugin().opDegrees, 30.0, 0.01);
    EXPECT_EQ(plugin().opType, 7);
    const auto after = anchors("tri");
    views_test::expectNear(after[0], kEnd, 0.01, "the anchor under the press follows the cursor");
    // kStart and kEnd are rounded, so the angle is only near 30. Turning the old points by the
    // angle actually recorded lets this check be much tighter than the one against kEnd.
    expectPointsNear(after, turnedOnLeftFace(before, plugin().opDegrees), 1e-6);
    EXPECT_EQ(layerArt().size(), 1u);
    EXPECT_EQ(undoTexts().back(), "Undo Orv Rotate");
    EXPECT_TRUE(host.application().suites().transformAgainTarget() != nullptr);
    EXPECT_FALSE(anyDragKeyBound());
    EXPECT_EQ(gGlobals.pivotPoint, ArtboardPoint(0, 0));
}

TEST_F(RotateTool, OptionLeavesAnUnturnedDeselectedCopyBelow) {
    faceTo(4);
    clickAt(ArtboardPoint(0, 0));
    const std::vector<ArtboardPoint> before = anchors("tri");
    dragThrough({kStart, ArtboardPoint(75, 20), kEnd}, kOption);

    const auto art = layerArt();
    ASSERT_EQ(art.size(), 2u);
    expectPointsNear(views_test::anchors(art[0]), turnedOnLeftFace(before, 30.0), 0.01);
    EXPECT_TRUE(art[0].selected());
    // The art left behind must match the old points exactly, as it was never turned. The selected
    // original is the one above it.
    EXPECT_EQ(views_test::anchors(art[1]), before);
    EXPECT_FALSE(art[1].selected());
}

TEST_F(RotateTool, ShiftTurnsInFifteenDegreeStepsHalvesAwayFromZero) {
    faceTo(7);
    const ArtboardPoint pivot(300, 300);
    clickAt(pivot);
    const struct {
        double swept, turned;
    } cases[] = {{37, 30}, {38, 45}, {-7.51, -15}, {7.4, 0}, {-52.6, -60}};
    // The swept angle is divided by 15 and rounded: 37 gives 2.47, so 2 steps or 30 degrees, while
    // 38 gives 2.53, so 45. -7.51 gives -0.5007 and goes to -15. The 7.4 case follows it, so its 0
    // must really have been written over the -15.
    for (const auto& c : cases) {
        const ArtboardPoint from = onFace(pivot + ArtboardPoint(100, 0), pivot, 6);
        const ArtboardPoint to =
            onFace(pivot.move(100, kit::Angle::fromDegrees(c.swept)), pivot, 6);
        dragThrough({from, to}, kShift);
        EXPECT_NEAR(plugin().opDegrees, c.turned, 1e-9) << c.swept;
    }
}

TEST_F(RotateTool, ThePlainClickMovesThePivotAndRedrawsTheProtractorAboutIt) {
    const auto before = anchors("tri");
    clickAt(ArtboardPoint(250, 150));
    EXPECT_EQ(gGlobals.pivotPoint, ArtboardPoint(250, 150));
    EXPECT_EQ(anchors("tri"), before);
    const auto outline = drawn(DrawOp::polygon);
    ASSERT_EQ(outline.size(), 1u);
    const ArtboardPoint pivot = toView(ArtboardPoint(250, 150));
    EXPECT_NEAR(outline[0].coords[2], pivot.x, 1e-9);
    EXPECT_NEAR(outline[0].coords[3], pivot.y, 1e-9);
    // The next drag keeps it.
    host.mouseMove(100, 100);
    EXPECT_EQ(gGlobals.pivotPoint, ArtboardPoint(250, 150));
}

TEST_F(RotateTool, TheOptionClickAsksAndTurnsACopyOnTheChosenFaceAboutTheClick) {
    const ArtboardPoint click(150, 150);
    const auto before = anchors("tri");
    // The answer has to be registered before the click, since the dialog opens and closes within
    // it.
    host.onModal("Rotate Art on Axis",
                 ModalResponse().field("Rotation angle:", "90").radio("Top").check("Rotate a copy", true).ok());
    clickAt(click, kOption);

    ASSERT_EQ(host.modalShowings().size(), 1u);
    EXPECT_EQ(host.modalShowings()[0].outcome, "answered");
    const auto art = layerArt();
    ASSERT_EQ(art.size(), 2u);
    std::vector<ArtboardPoint> want;
    for (const auto& p : before) want.push_back(turnedOnFace(p, click, 6, 90));
    expectPointsNear(views_test::anchors(art[0]), want, 1e-6);
    EXPECT_EQ(views_test::anchors(art[1]), before);
    // The click is the centre for this one turn only. It does not become the pivot, and the
    // dialog's choice of face leaves the tool's own face alone.
    EXPECT_EQ(gGlobals.pivotPoint, kUnset);
    EXPECT_EQ(plugin().toolPlane, 7);
    EXPECT_EQ(plugin().opType, 6);
    EXPECT_DOUBLE_EQ(plugin().opDegrees, 90);
    EXPECT_FALSE(anyDragKeyBound());
}

TEST_F(RotateTool, TheDialogTellsWhatItCannotReadAndTurnsNothing) {
    const auto before = anchors("tri");
    const double degrees = plugin().opDegrees;
    const auto undo = undoTexts();
    for (const char* text : {"abc", "", "-"}) {
        // The answer is given again for each text, as each click opens the dialog anew.
        host.onModal("Rotate Art on Axis", ModalResponse().field("Rotation angle:", text).radio("Left").ok());
        clickAt(ArtboardPoint(150, 150), kOption);
        EXPECT_EQ(anchors("tri"), before) << text;
        EXPECT_EQ(plugin().opDegrees, degrees) << text;
        EXPECT_EQ(undoTexts(), undo) << text;
        ASSERT_FALSE(alerts().empty()) << text;
        EXPECT_NE(alerts().back().text.find("number"), std::string::npos) << alerts().back().text;
    }
}

// Tilt 0 shows the top face edge-on: flattening it would lose the art.
TEST_F(RotateTool, AFaceSeenEdgeOnTurnsNothingAndTheDialogSaysWhy) {
    plugin().setViewFromTiltTurn(0, 45);
    const auto before = anchors("tri");
    const auto undo = undoTexts();
    // Alerts from before are dropped so that exactly one can be expected from this dialog.
    host.application().clearAlerts();
    host.onModal("Rotate Art on Axis", ModalResponse().field("Rotation angle:", "30").radio("Top").ok());
    clickAt(ArtboardPoint(150, 150), kOption);
    EXPECT_EQ(anchors("tri"), before);
    EXPECT_EQ(undoTexts(), undo);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_NE(alerts()[0].text.find("edge-on"), std::string::npos) << alerts()[0].text;

    // A drag reaches the turn without the dialog, so it needs its own check. The plane is asserted
    // first, because the test would prove nothing on a face that is not edge-on.
    trackAt(ArtboardPoint(200, 200));
    ASSERT_EQ(plugin().toolPlane, 7);
    dragThrough({ArtboardPoint(120, 60), ArtboardPoint(140, 20)});
    EXPECT_EQ(anchors("tri"), before);
    EXPECT_EQ(undoTexts(), undo);
}

TEST_F(RotateTool, TransformAgainAfterTheDialogTurnsAboutTheSelectionsCentre) {
    host.onModal("Rotate Art on Axis", ModalResponse().field("Rotation angle:", "45").radio("Right").ok());
    clickAt(ArtboardPoint(150, 150), kOption);
    ASSERT_EQ(gGlobals.pivotPoint, kUnset);
    const auto before = anchors("tri");
    // Taken before the repeat, which moves the anchors. With the pivot unset after the dialog,
    // this centre is what the repeat turns about, not the earlier click at (150, 150).
    const ArtboardPoint centre = orv::Plugin::selectionCentre();

    ASSERT_TRUE(host.transformAgain());
    std::vector<ArtboardPoint> want;
    for (const auto& p : before) want.push_back(turnedOnFace(p, centre, 8, 45));
    expectPointsNear(anchors("tri"), want, 1e-6);
}

TEST_F(RotateTool, TransformAgainRepeatsTheRotationAsMadeWhateverAProjectionWroteSince) {
    load("rect other 300 300 20 20");
    faceTo(4);
    clickAt(ArtboardPoint(0, 0));
    dragThrough({kStart, kEnd});
    const auto turnedOnce = anchors("tri");

    // A projection with a copy of other art writes the shared record.
    host.documents().deselectAll();
    load("select other");
    gGlobals.copyArt = true;
    ASSERT_TRUE(choose("Project to Right"));
    gGlobals.copyArt = false;
    // These two make sure that the projection has overwritten the type and the copy flag. A repeat
    // reading them would turn on the right face and leave a copy.
    ASSERT_EQ(plugin().opType, 8);
    ASSERT_TRUE(plugin().opCopy);

    host.documents().deselectAll();
    load("select tri");
    host.application().afterEvent();
    // Counted after the projection, whose own copy is already in the layer.
    const std::size_t artCount = layerArt().size();
    ASSERT_TRUE(host.transformAgain());
    EXPECT_EQ(layerArt().size(), artCount) << "no copy";
    const ArtboardPoint pivot = qz::isUnsetPoint(gGlobals.pivotPoint) ? ArtboardPoint() : gGlobals.pivotPoint;
    ASSERT_EQ(pivot, ArtboardPoint(0, 0));
    expectPointsNear(anchors("tri"), turnedOnLeftFace(turnedOnce, 30.0), 0.01);
}

TEST_F(RotateTool, WithNothingSelectedNothingTurnsAndNothingIsRecorded) {
    faceTo(4);
    clickAt(ArtboardPoint(0, 0));
    dragThrough({kStart, kEnd});
    host.documents().deselectAll();
    host.application().afterEvent();
    const auto undo = undoTexts();
    const auto before = anchors("tri");
    const double degrees = plugin().opDegrees;
    // A value that no rotation writes, so any recording by the repeat or by the drag would show.
    plugin().opType = 5;

    // The command still reports success with nothing selected, although no art is turned. The
    // earlier drag is there so that a rotation exists to be repeated.
    EXPECT_TRUE(host.transformAgain());
    dragThrough({kStart, kEnd});
    EXPECT_EQ(anchors("tri"), before);
    EXPECT_EQ(undoTexts(), undo);
    EXPECT_EQ(plugin().opDegrees, degrees);
    EXPECT_EQ(plugin().opType, 5);
    EXPECT_FALSE(anyDragKeyBound());
}

// The keys are bound at the press, while art is selected. Their release must not depend on the
// selection, or they would stay bound once it is gone at mouse up.
TEST_F(RotateTool, NoDragKeyStaysBoundWhenTheSelectionGoesMidPress) {
    host.mouseDown(kStart.x, kStart.y);
    EXPECT_TRUE(anyDragKeyBound());
    host.mouseDrag(kEnd.x, kEnd.y);
    host.documents().deselectAll();
    host.mouseUp(kEnd.x, kEnd.y);
    EXPECT_FALSE(anyDragKeyBound());
}

TEST_F(RotateTool, TrackHelpTextsAndTheDragsAngle) {
    gGlobals.useHelpText = true;
    trackAt(ArtboardPoint(200, 200));
    auto texts = drawn(DrawOp::text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text,
              "Drag to rotate art on a plane\nPress Opt to toggle axonometric planes\nShift drag to constrain "
              "rotation by 15\u00B0");
    faceTo(4);
    clickAt(ArtboardPoint(0, 0));
    host.mouseDown(kStart.x, kStart.y);
    host.mouseDrag(kEnd.x, kEnd.y);
    texts = drawn(DrawOp::text);
    ASSERT_FALSE(texts.empty());
    // rfind from position 0 can match only at the start, so this tests how the text begins and
    // leaves open what follows the 30.
    EXPECT_EQ(texts[0].text.rfind("Rotating 30", 0), 0u) << texts[0].text;
    host.mouseUp(kEnd.x, kEnd.y);

    host.documents().deselectAll();
    host.application().afterEvent();
    trackAt(ArtboardPoint(200, 200));
    texts = drawn(DrawOp::text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "Select art to rotate\nOpt to toggle axonometric planes");
}

}  // namespace
