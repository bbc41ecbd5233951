// The Orv tool as a user drives it: drags that move the selection along an
// axis or by reference from a flat view, copies with Option, partly
// selected paths, the reference markers with Command, the click, its texts
// and cursors, and Transform Again of the last move.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "kit/current_document.h"
#include "kit/dictionary.h"
#include "host/suites.h"
#include "tests/views/plugin_session.h"

namespace {

using kit::Art;
using kit::ArtboardPoint;
using views_test::expectNear;
using views_test::toward;

// Each value is a single bit, so modifiers combine with |: kShift | kOption is 3.
constexpr int kShift = 1, kOption = 2, kCommand = 8;
// Stands for a point that has not been set. The tests both write it to clear a marker and expect
// to read it back, so no test may use (2048, 2048) as a real place.
const ArtboardPoint kUnset(2048, 2048);

// Somewhere in the axonometric area, away from the art.
const ArtboardPoint kPress(400, 400);

// Each test starts with one selected box, 40 by 20, whose first anchor is at (100, 100), with no
// reference markers set and the tool chosen. y grows downward, so a move up has a negative y.
class OrvTool : public views_test::PluginSession {
protected:
    // The markers live in gGlobals, which belongs to no single test, so they are cleared here
    // rather than left as an earlier test had them. The art is loaded and selected, and the event
    // finished, before the tool is chosen.
    void SetUp() override {
        PluginSession::SetUp();
        views_test::plainToolSettings();
        setCommonPoints(kUnset, kUnset, kUnset, kUnset, kUnset);
        load("rect box 100 100 40 20\nselect box");
        host.application().afterEvent();
        ASSERT_TRUE(host.selectTool("OrvTool"));
        // These tests read the texts the tool leaves, which the annotator
        // would draw and empty after each event.
        plugin().annotator.disable();
    }
    void TearDown() override {
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
        // A test that presses the mouse must also release it, even when it reads its results in
        // mid drag.
        EXPECT_FALSE(host.application().buttonDown());
    }

    static void setCommonPoints(ArtboardPoint topLeft, ArtboardPoint topRight, ArtboardPoint left,
                                ArtboardPoint right, ArtboardPoint orv) {
        gGlobals.commonTopLeftPt = topLeft;
        gGlobals.commonTopRightPt = topRight;
        gGlobals.commonLeftPt = left;
        gGlobals.commonRightPt = right;
        gGlobals.commonOrvPt = orv;
    }

    // Measured from where SetUp put the box, so it adds up over several moves: two moves of -100
    // read as -200. It holds only while the box in the document is the one loaded at (100, 100).
    ArtboardPoint boxMovedBy() const { return anchors("box").front() - ArtboardPoint(100, 100); }
    // Nothing selected, reference points on: drags are for the markers.
    void markersOnly() {
        host.documents().deselectAll();
        host.application().afterEvent();
        gGlobals.useRefPts = true;
    }
    bool transformAgainTarget() { return host.application().suites().transformAgainTarget() != nullptr; }
};

// The marker points matter in the cases with refPts on, where the flat view is found from them.
// movedBy is the shift from this one drag, not from the box's first place.
struct DragCase {
    const char* what;
    bool refPts;
    ArtboardPoint topLeft, left;
    ArtboardPoint from, to;
    int modifiers;
    ArtboardPoint movedBy;
};

// An axis move keeps the drag's whole length and changes only its direction: 100 points toward 80
// degrees give 100 straight up, not the projected 98.5. By reference, lengths shrink with the
// view: 10 along the left axis becomes (7.071, 4.083), and 10 down becomes 8.165.
TEST_F(OrvTool, ADragMovesTheSelectionAlongAnAxisOrByReference) {
    const ArtboardPoint refLeft(400, 400), refTopLeft(400, 100);
    const DragCase cases[] = {
        {"face 0, toward 80 degrees: straight up", false, kUnset, kUnset, kPress, toward(kPress, 80, 100), 0,
         ArtboardPoint(0, -100)},
        {"face 0, Shift toward 30 degrees: 45 degrees", false, kUnset, kUnset, kPress, toward(kPress, 30, 100), kShift,
         ArtboardPoint(70.711, -70.711)},
        {"left view, (10, 0): along the left axis", true, refTopLeft, refLeft, refLeft, refLeft + ArtboardPoint(10, 0),
         0, ArtboardPoint(7.071, 4.083)},
        {"left view, (0, 10): down the vertical", true, refTopLeft, refLeft, refLeft, refLeft + ArtboardPoint(0, 10), 0,
         ArtboardPoint(0, 8.165)},
        {"top view from the left, (0, 10): back along the right axis", true, refTopLeft, refLeft, refTopLeft,
         refTopLeft + ArtboardPoint(0, 10), 0, ArtboardPoint(-7.071, 4.083)},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The box is not put back between cases, so each one measures from where the last left it.
        const ArtboardPoint before = anchors("box").front();
        gGlobals.useRefPts = c.refPts;
        setCommonPoints(c.topLeft, kUnset, c.left, kUnset, kUnset);
        dragFromTo(c.from, c.to, c.modifiers);
        expectNear(anchors("box").front() - before, c.movedBy, 1e-3);
        // Moved whole, and nothing else is left in the layer: no guide, no copy.
        EXPECT_EQ(anchors("box")[2] - anchors("box")[0], ArtboardPoint(40, 20));
        EXPECT_EQ(layerArt().size(), 1u);
        EXPECT_TRUE(art("box").fullySelected());
        EXPECT_EQ(undoTexts().back(), "Undo Orv Move");
    }
}

// The events are sent one by one instead of through dragFromTo, because the guide exists only
// while the button is down and has to be looked at between steps.
TEST_F(OrvTool, EachDragStepMovesFromWhereTheArtWasAtMouseDownAndDrawsTheGuideFromTheSecond) {
    host.mouseMove(kPress.x, kPress.y);
    host.mouseDown(kPress.x, kPress.y);
    host.mouseDrag(kPress.x, kPress.y - 50);
    expectNear(boxMovedBy(), ArtboardPoint(0, -50), 1e-9);
    EXPECT_EQ(layerArt().size(), 1u);  // no guide on the first step
    // This step is 80 from the press. Had it been added to the first step's result, the box would
    // stand at -130.
    host.mouseDrag(kPress.x, kPress.y - 80);
    expectNear(boxMovedBy(), ArtboardPoint(0, -80), 1e-9);
    ASSERT_EQ(layerArt().size(), 2u);
    // The guide runs 7200 points either way from the start, along the move.
    const auto guide = views_test::anchors(layerArt().front());
    ASSERT_EQ(guide.size(), 2u);
    // From the press at (400, 400), a vertical move puts the guide's ends at y -6800 and y 7600.
    // The guide comes first in the layer, above the box.
    expectNear(guide[0], kPress + ArtboardPoint(0, -7200), 1e-6);
    expectNear(guide[1], kPress + ArtboardPoint(0, 7200), 1e-6);
    // Releasing at the last drag point must take the guide away without moving the box a second
    // time.
    host.mouseUp(kPress.x, kPress.y - 80);
    expectNear(boxMovedBy(), ArtboardPoint(0, -80), 1e-9);
    EXPECT_EQ(layerArt().size(), 1u);
    EXPECT_NEAR(plugin().opDistance, 80, 1e-9);
    // Angles are counted with up as 90 degrees although y grows downward, so a move of (0, -80) is
    // recorded as distance 80 at 90 degrees.
    EXPECT_NEAR(plugin().opAngle.degrees(), 90, 1e-9);
    EXPECT_FALSE(plugin().opCopy);
    EXPECT_TRUE(transformAgainTarget());
}

TEST_F(OrvTool, OptionLeavesAnUnselectedCopyDirectlyBelowWhereTheArtWas) {
    dragFromTo(kPress, kPress + ArtboardPoint(0, -100), kOption);
    expectNear(boxMovedBy(), ArtboardPoint(0, -100), 1e-9);
    const auto art = layerArt();
    ASSERT_EQ(art.size(), 2u);
    // The original is the one that moves and stays selected, and the copy is what remains at the
    // old place. The local art hides the fixture's method of that name, hence this->.
    EXPECT_EQ(art[0], this->art("box"));
    EXPECT_EQ(views_test::anchors(art[1]).front(), ArtboardPoint(100, 100));
    EXPECT_FALSE(art[1].selected());
    EXPECT_TRUE(art[0].fullySelected());
    EXPECT_TRUE(plugin().opCopy);
}

// No modifier is passed, so the copy can come only from the setting. opCopy must record it just as
// it does for Option, since a repeat depends on it.
TEST_F(OrvTool, AlwaysCopyCopiesWithoutOption) {
    gGlobals.copyArt = true;
    dragFromTo(kPress, kPress + ArtboardPoint(0, -100));
    EXPECT_EQ(layerArt().size(), 2u);
    EXPECT_TRUE(plugin().opCopy);
}

// Each segment is written as anchor/in handle/out handle, and "select bent 1 2" picks segments 1
// and 2 alone. Option is held on purpose, to show that it has no effect on a partly selected path.
TEST_F(OrvTool, APartlySelectedPathMovesOnlyItsSelectedAnchorsWithTheirHandlesAndIsNeverCopied) {
    load("path bent 300,100 340,100/330,90/350,110 340,140 300,140/290,150/310,130 closed\nselect bent 1 2");
    // The box is still selected from SetUp. Left so, it would move and be copied with the drag,
    // and the count at the end would not tell about the path.
    host.documents().select(art("box").hostArtHandle(), false);
    host.application().afterEvent();
    const auto before = segPoints("bent");
    dragFromTo(kPress, kPress + ArtboardPoint(0, -100), kOption);
    const auto after = segPoints("bent");
    ASSERT_EQ(after.size(), 4u);
    const ArtboardPoint up(0, -100);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[3], before[3]);
    // Both handles must shift by the same amount as their anchor. Handles left behind would bend
    // the curve even between the two anchors that moved together.
    for (int i : {1, 2}) {
        EXPECT_EQ(after[i].p, before[i].p + up);
        EXPECT_EQ(after[i].in, before[i].in + up);
        EXPECT_EQ(after[i].out, before[i].out + up);
    }
    EXPECT_EQ(layerArt().size(), 2u);  // the box and the path, no copy
}

// Selecting a container can also select what is inside it. If both were moved, the contents would
// go 200 up, to y 100, instead of from 300 to 200.
TEST_F(OrvTool, ContainersMoveOnceWithTheirContents) {
    load("group g {\n rect inner 300 300 10 10\n}\ncompound c {\n rect hole 500 300 10 10\n}\nselect g\nselect c");
    host.documents().select(art("box").hostArtHandle(), false);
    host.application().afterEvent();
    dragFromTo(kPress, kPress + ArtboardPoint(0, -100), kOption);
    EXPECT_EQ(anchors("inner").front(), ArtboardPoint(300, 200));
    EXPECT_EQ(anchors("hole").front(), ArtboardPoint(500, 200));
    // Each container left one copy below itself, and the box stayed.
    EXPECT_EQ(layerArt().size(), 5u);
    EXPECT_EQ(boxMovedBy(), ArtboardPoint(0, 0));
}

using Markers = std::array<ArtboardPoint, 5>;  // top-left, top-right, left, right, axonometric

// The order here must match the Markers lists and the arguments of setCommonPoints, because the
// cases address markers by index.
Markers markers() {
    return {gGlobals.commonTopLeftPt, gGlobals.commonTopRightPt, gGlobals.commonLeftPt, gGlobals.commonRightPt,
            gGlobals.commonOrvPt};
}

struct MarkerCase {
    const char* what;
    Markers before;
    // An index into before, from 0 to 4. It has to name a marker that is set, as the drag starts
    // from its position.
    std::size_t dragged;  // the marker the press starts on
    Markers after;
};

// Views that share a direction move together. Dragging the left marker by (10, 5) gives the
// top-left one the 10 across and the right one the 5 down. The axonometric one gets (7.071, 4.083)
// for the 10 plus 4.082 for the 5, so (7.071, 8.165). In the second case, 10 across in the
// top-right view is 10 up in the top-left one, and 5 down there is 5 across.
TEST_F(OrvTool, CommandDragWithNothingSelectedMovesTheMarkersEachInItsOwnView) {
    const MarkerCase cases[] = {
        {"from the left marker, the top-right one unset",
         {ArtboardPoint(100, 50), kUnset, ArtboardPoint(100, 300), ArtboardPoint(400, 300), ArtboardPoint(250, 450)},
         2,
         {ArtboardPoint(110, 50), kUnset, ArtboardPoint(110, 305), ArtboardPoint(400, 305),
          ArtboardPoint(257.071, 458.165)}},
        {"from the top-right marker, the axonometric one unset",
         {ArtboardPoint(100, 50), ArtboardPoint(300, 50), ArtboardPoint(100, 300), ArtboardPoint(400, 300), kUnset},
         1,
         {ArtboardPoint(105, 40), ArtboardPoint(310, 55), ArtboardPoint(105, 300), ArtboardPoint(410, 300), kUnset}},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.what);
        markersOnly();
        setCommonPoints(c.before[0], c.before[1], c.before[2], c.before[3], c.before[4]);
        dragFromTo(c.before[c.dragged], c.before[c.dragged] + ArtboardPoint(10, 5), kCommand);
        for (std::size_t i = 0; i < 5; ++i) expectNear(markers()[i], c.after[i], 1e-3, "marker");
        EXPECT_EQ(boxMovedBy(), ArtboardPoint(0, 0));
        // The list may be empty when nothing was recorded, so that is tested before back() is
        // called.
        EXPECT_TRUE(undoTexts().empty() || undoTexts().back() != "Undo Orv Move");

        // Stored in the document: leaving it and coming back keeps them.
        const sim::DocId here = host.documents().currentDocument();
        openDocument();
        // A new document starts with unset markers. This shows that the globals were really
        // replaced, so the values found after switching back were read from the document.
        EXPECT_EQ(gGlobals.commonLeftPt, kUnset);
        switchTo(here);
        for (std::size_t i = 0; i < 5; ++i) expectNear(markers()[i], c.after[i], 1e-3, "stored marker");
    }
}

// moveCommonPoints is called directly after the click is over, so no drag event chooses the face.
// Both checked shifts are those of a single left view move: (10, 5) for the left marker and (10,
// 0) for the top-left one. The three calls in a row do not add up.
TEST_F(OrvTool, MovingTheCommonPointsByAPointGoesByTheFaceAloneAndKeepsUnsetOnesUnset) {
    setCommonPoints(ArtboardPoint(100, 50), kUnset, ArtboardPoint(100, 300), kUnset, kUnset);
    host.mouseMove(100, 300);
    host.mouseDown(100, 300);  // copies the points; with a selection, faceCode stays as the track left it
    host.mouseUp(100, 300);
    for (const std::int32_t face : {0, 5, 3}) {
        plugin().faceCode = face;
        plugin().moveCommonPoints(ArtboardPoint(110, 305));
    }
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(110, 305));
    EXPECT_EQ(gGlobals.commonTopLeftPt, ArtboardPoint(110, 50));
    EXPECT_EQ(gGlobals.commonTopRightPt, kUnset);
    EXPECT_EQ(gGlobals.commonRightPt, kUnset);
    EXPECT_EQ(gGlobals.commonOrvPt, kUnset);
}

// The second drag starts on a marker with reference points on but without Command. The marker must
// stay at (100, 300) rather than follow to (140, 300).
TEST_F(OrvTool, WithoutASelectionNothingMovesAndNoUndoTextIsSet) {
    host.documents().deselectAll();
    host.application().afterEvent();
    const auto texts = undoTexts();
    dragFromTo(kPress, kPress + ArtboardPoint(0, -100));
    gGlobals.useRefPts = true;
    setCommonPoints(ArtboardPoint(100, 50), kUnset, ArtboardPoint(100, 300), kUnset, kUnset);
    dragFromTo(ArtboardPoint(100, 300), ArtboardPoint(140, 300));
    EXPECT_EQ(boxMovedBy(), ArtboardPoint(0, 0));
    EXPECT_EQ(undoTexts(), texts);
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(100, 300));
}

TEST_F(OrvTool, CommandWithReferencePointsOffMovesNothingAndSaysWhy) {
    host.documents().deselectAll();
    host.application().afterEvent();
    setCommonPoints(ArtboardPoint(100, 50), kUnset, ArtboardPoint(100, 300), kUnset, kUnset);
    // setModifiers holds the key until it is set again, so the test puts it back to 0 itself. The
    // text and the cursor are read before the release because they belong to the drag.
    host.setModifiers(kCommand);
    host.mouseMove(100, 300);
    host.mouseDown(100, 300);
    host.mouseDrag(120, 310);
    EXPECT_EQ(plugin().helpText, "You must enable reference points in order to move them\n");
    EXPECT_EQ(host.application().cursors().back().builtInType, 230);
    host.mouseUp(120, 310);
    host.setModifiers(0);
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(100, 300));
}

// A null track text means that the text before the press is not checked for that case.
struct TextCase {
    const char* what;
    bool copyArt;
    bool refPts;
    const char* track;
    const char* drag;
};

TEST_F(OrvTool, TrackAndDragHelpTexts) {
    const TextCase cases[] = {
        {"along an axis", false, false,
         "Click to define a view marker\nDrag to move a marker\nDrag to move artwork in orv view\n"
         "Drag in ortho view to move by reference in orv view\nOpt drag to copy artwork",
         "Drag to move artwork along axis\nOpt drag to copy artwork along axis"},
        {"always copy", true, false,
         "Click to define a view marker\nDrag to move a marker\nDrag to move artwork in orv view\n"
         "Drag in ortho view to move by reference in orv view",
         "Drag to move artwork along axis"},
        {"by reference", false, true, nullptr,
         "Press Cmd to move a reference marker\nDrag to move artwork by reference in orv view\n"
         "Opt drag to copy artwork by reference"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        gGlobals.copyArt = c.copyArt;
        gGlobals.useRefPts = c.refPts;
        // The by reference case needs the press to fall in a flat view, so the left marker is put
        // exactly on kPress.
        setCommonPoints(kUnset, kUnset, c.refPts ? ArtboardPoint(400, 400) : kUnset, kUnset, kUnset);
        host.mouseMove(kPress.x, kPress.y);
        if (c.track) {
            EXPECT_EQ(plugin().helpText, c.track);
        }
        host.mouseDown(kPress.x, kPress.y);
        host.mouseDrag(kPress.x + 20, kPress.y + 5);
        EXPECT_EQ(plugin().helpText, c.drag);
        host.mouseUp(kPress.x + 20, kPress.y + 5);
    }
}

TEST_F(OrvTool, CursorsOverArtWhileMovingAndCopying) {
    // Looks up the newest cursor at each call and returns a copy, so it must be called again after
    // each event.
    auto last = [&] { return host.application().cursors().back(); };
    host.mouseMove(120, 100);  // on the box's top edge
    EXPECT_EQ(last().imageIds[0], 16012);
    host.mouseMove(kPress.x, kPress.y);
    EXPECT_EQ(last().imageIds[0], 16004);
    host.mouseDown(kPress.x, kPress.y);
    host.mouseDrag(kPress.x, kPress.y - 20);
    EXPECT_EQ(last().builtInType, 140);
    // Option is pressed with the button already down. The next drag step alone must change the
    // cursor from moving to copying.
    host.setModifiers(kOption);
    host.mouseDrag(kPress.x, kPress.y - 30);
    EXPECT_EQ(last().builtInType, 150);
    host.mouseUp(kPress.x, kPress.y - 30);
    host.setModifiers(0);
    host.mouseMove(kPress.x + 50, kPress.y);
    EXPECT_EQ(last().imageIds[0], 16004);
}

// Nothing may move on a click, yet the point stored is the hit and not the raw cursor: (101, 99)
// is about 1.4 from the corner and becomes (100, 100).
TEST_F(OrvTool, AClickAsksForACommonPointAtTheHitAndMovesNothing) {
    // Within snapDist of the box's corner: the hit snaps to it.
    host.click(101, 99);
    EXPECT_EQ(gGlobals.clickedPoint, ArtboardPoint(100, 100));
    EXPECT_EQ(boxMovedBy(), ArtboardPoint(0, 0));
    // Off the art, the cursor's own location.
    host.click(300, 250);
    EXPECT_EQ(gGlobals.clickedPoint, ArtboardPoint(300, 250));
}

// At zoom 2 the 1.5 points of this drag are enough for the host to send a drag event, but too few
// for the tool to treat as a move. The click is then taken at the release, y 248.5, not at the
// press, y 250.
TEST_F(OrvTool, AtZoomTwoAMoveOfTwoPixelsIsStillAClick) {
    host.zoom(2, 400, 300);
    const ArtboardPoint before = anchors("box").front();
    host.mouseMove(300, 250);
    host.mouseDown(300, 250);
    host.mouseDrag(300, 248.5);  // 3 screen pixels: a drag reaches the tool
    host.mouseUp(300, 248.5);
    EXPECT_EQ(gGlobals.clickedPoint, ArtboardPoint(300, 248.5));
    EXPECT_EQ(anchors("box").front(), before);
}

TEST_F(OrvTool, AClickWithATransformationObjectCurrentMovesItsAnchorThere) {
    load("plugin obj {\n edit {\n  rect src 300 300 40 20\n }\n result {\n  rect shown 300 300 40 20\n }\n}");
    // Makes the object current by hand, since the click moves an anchor only for the object named
    // in currentRecord.
    plugin().currentRecord.art = art("obj").hostArtHandle();
    host.click(330, 200);
    EXPECT_EQ(gGlobals.pivotPoint, ArtboardPoint(330, 200));
    const auto record = art("obj").dictionary().getDictEntry(orv::kObjectRecordEntry);
    double x = 0, y = 0;
    ASSERT_TRUE(record.getRealEntry("anchorPtOffsetX", x));
    ASSERT_TRUE(record.getRealEntry("anchorPtOffsetY", y));
    // The anchor is stored as an offset from the centre of the art: the 40 by 20 rectangle at
    // (300, 300) has its centre at (320, 310), and (330, 200) minus that is (10, -110).
    EXPECT_EQ(ArtboardPoint(x, y), ArtboardPoint(10, -110));
}

TEST_F(OrvTool, WithoutAHitRecordThePressUsesTheCursorLocation) {
    // One call fails one hit test, so it is repeated before each of the four events.
    host.failNextHitTest();
    host.mouseMove(kPress.x, kPress.y);
    host.failNextHitTest();
    host.mouseDown(kPress.x, kPress.y);
    EXPECT_EQ(gGlobals.downPoint, kPress);
    host.failNextHitTest();
    host.mouseDrag(kPress.x, kPress.y - 40);
    host.failNextHitTest();
    host.mouseUp(kPress.x, kPress.y - 40);
    expectNear(boxMovedBy(), ArtboardPoint(0, -40), 1e-9);
}

// --- Transform Again ---

TEST_F(OrvTool, TransformAgainRepeatsTheLastMoveWhateverCameBetween) {
    dragFromTo(kPress, kPress + ArtboardPoint(0, -100));
    ASSERT_EQ(boxMovedBy(), ArtboardPoint(0, -100));
    // An Orv click, another tool's press, and a projection that copies.
    host.click(600, 500);
    host.selectTool("OrvDrawTool");
    host.mouseDown(10, 10);
    host.mouseDrag(60, 30);
    host.mouseUp(60, 30);
    gGlobals.copyArt = true;
    load("rect other 500 500 10 10\nselect other");
    host.documents().select(art("box").hostArtHandle(), false);
    host.application().afterEvent();
    ASSERT_TRUE(choose("Project to Left"));
    // Checks that the projection did set the shared flag to copy. Without that, a repeat that
    // wrongly read the flag would still pass.
    ASSERT_TRUE(plugin().opCopy);
    host.documents().deselectAll();
    host.documents().select(art("box").hostArtHandle());
    host.application().afterEvent();
    const std::size_t count = layerArt().size();

    // Transform Again works for this tool only while it is the chosen one. copyArt is still on
    // here, and the repeat must not follow it either.
    host.selectTool("OrvTool");
    ASSERT_TRUE(host.transformAgain());
    EXPECT_EQ(boxMovedBy(), ArtboardPoint(0, -200));
    EXPECT_EQ(layerArt().size(), count);  // the move made no copy, so neither does its repeat
    EXPECT_EQ(undoTexts().back(), "Undo Orv Move");
}

// Shift keeps the drag to the left exactly horizontal. One box and one copy from each of the two
// moves make three.
TEST_F(OrvTool, TransformAgainRepeatsACopyingMoveWithItsCopy) {
    dragFromTo(kPress, kPress + ArtboardPoint(-50, 0), kShift | kOption);
    ASSERT_EQ(layerArt().size(), 2u);
    host.transformAgain();
    EXPECT_EQ(boxMovedBy(), ArtboardPoint(-100, 0));
    EXPECT_EQ(layerArt().size(), 3u);
}

TEST_F(OrvTool, TransformAgainDoesNothingUnderAnotherToolOrBeforeAnyMove) {
    // Makes the command available without any move behind it, so the repeat has nothing to use and
    // must leave the box alone.
    plugin().setTransformAgainTarget();
    host.transformAgain();
    EXPECT_EQ(boxMovedBy(), ArtboardPoint(0, 0));
    dragFromTo(kPress, kPress + ArtboardPoint(0, -100));
    // Both a tool of the host and another tool of the plug-in are tried. The move itself is still
    // remembered, but neither may run it.
    host.selectTool("selection");
    host.transformAgain();
    host.selectTool("OrvDrawTool");
    host.transformAgain();
    EXPECT_EQ(boxMovedBy(), ArtboardPoint(0, -100));
}

TEST_F(OrvTool, AMoveTakenBackByCommandAtMouseUpIsNotTheOneRepeated) {
    dragFromTo(kPress, kPress + ArtboardPoint(0, -100));
    host.mouseMove(kPress.x, kPress.y);
    host.mouseDown(kPress.x, kPress.y);
    host.mouseDrag(kPress.x, kPress.y + 40);
    // Command pressed before the release cancels the 40 down, so the box returns to -100 instead
    // of staying at -60. The repeat then adds the earlier move of -100, giving -200.
    host.setModifiers(kCommand);
    host.mouseUp(kPress.x, kPress.y + 40);
    host.setModifiers(0);
    EXPECT_EQ(boxMovedBy(), ArtboardPoint(0, -100));
    host.transformAgain();
    EXPECT_EQ(boxMovedBy(), ArtboardPoint(0, -200));
}

}  // namespace
