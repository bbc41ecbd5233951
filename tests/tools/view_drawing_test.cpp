// The view-coordinate helpers at zoom 2 with the view off the page centre,
// and without a document; the drawing helpers through a recorded draw pass.
#include <gtest/gtest.h>

#include <functional>

#include "core/plugin/plugin.h"
#include "kit/annotator.h"
#include "kit/current_document.h"
#include "kit/dispatcher.h"
#include "kit/draw.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "tools/view_drawing.h"

namespace {

using kit::Angle;
using kit::ArtboardPoint;
using kit::ArtboardSegPoint;
using kit::Color;
using kit::Point;
using kit::Rect;
using kit::SegPoint;
using kit::internal::DrawCall;
using kit::internal::DrawOp;

// Checks the helpers that convert artboard geometry to the view and draw handles, markers and
// outlines there. Conversions are called directly and compared with worked coordinates. Drawing
// helpers run through the fixture's `drawn`, which hooks a callback into one draw pass and returns
// the recorded calls in order, so the tests can address them by index. The fixture's zoom and
// centre lie behind the expected numbers, and a separate test uses a host without a document.
constexpr double kEps = 1e-9;

// For points that pass through zoom or trigonometry, where exact equality could fail on rounding.
// A failure is reported at these lines, not at the caller's.
void expectNear(const Point& a, const Point& b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
}

// A started host whose document is zoomed to 2 and centred on (410, 320)
// of the page, so view = (artboard - (410, 320)) * 2 + (400, 300).
class ViewDrawing : public ::testing::Test {
protected:
    ViewDrawing() {
        host.start();
        host.documents().newDocument();
        host.application().afterEvent();
        host.zoom(2, 410, 320);
    }

    // Runs `body` inside a draw pass and returns what it drew.
    std::vector<DrawCall> drawn(std::function<void()> body) {
        // The annotator's callback takes an object and a member function, so this wraps the plain
        // function. The sink is a local variable and has to outlive the annotator.
        struct Sink {
            std::function<void()> body;
            void draw() { body(); }
        } sink{std::move(body)};
        kit::Annotator a("test", kit::__Callback<Sink>(&sink, &Sink::draw));
        orv::Plugin::instance()->kitPlugin->dispatcher().addAnnotator(a);
        // Asks for a redraw; the pass itself runs inside the afterEvent that follows.
        kit::draw::invalidateAllViews();
        host.application().afterEvent();
        // Must happen before the return, or a later pass would call into a sink that no longer
        // exists.
        a.destroy();
        return host.application().lastDrawPass();
    }

    sim::Host host;
};

TEST_F(ViewDrawing, ConversionsFollowTheViewsZoomAndCentre) {
    expectNear(qz::artboardToViewPoint(ArtboardPoint(410, 320)), Point(400, 300));
    expectNear(qz::artboardToViewPoint(ArtboardPoint(420, 300)), Point(420, 260));
    // The corner is moved and scaled, the size scaled alone: 10 by 5 becomes 20 by 10.
    const Rect r = qz::artboardRectToView(kit::ArtboardRect(410, 320, 10, 5));
    EXPECT_EQ(r, Rect(400, 300, 20, 10));
    const auto bez = qz::bezierToView(kit::Bezier::line(ArtboardPoint(410, 320), ArtboardPoint(411, 320)));
    expectNear(bez[3], Point(402, 300));
    const SegPoint s = qz::artboardSegPointToView(
        ArtboardSegPoint(ArtboardPoint(410, 320), ArtboardPoint(409, 320), ArtboardPoint(411, 321)));
    // Handles are converted as points of their own: x 409 is one point left of the centre, so (409
    // - 410) * 2 + 400 = 398.
    expectNear(s.in, Point(398, 300));
    expectNear(s.out, Point(402, 302));
}

TEST_F(ViewDrawing, RotationIsDoneInArtboardSpaceAndOffsetsKeepTheirScreenLength) {
    // 90 degrees turns a point 20 screen units right of another to 20 above.
    expectNear(qz::rotatePointAbout(Point(520, 300), Angle::fromDegrees(90), Point(500, 300)), Point(500, 280));
    // 10 screen units at zoom 2 are 5 artboard points.
    const Point moved = qz::offsetPointAlongAngle(Point(400, 300), Angle(0), 10);
    expectNear(moved, Point(410, 300));
    // Converted back, view x 410 is (410 - 400) / 2 + 410 = 415, five artboard points from where
    // it started.
    EXPECT_NEAR(kit::CurrentDocument::currentView().viewToArtboard(moved).x, 415, kEps);
}

TEST_F(ViewDrawing, SegmentListsScaleAboutACentreAndMoveByADifference) {
    const qz::SegPoints input{SegPoint(Point(10, 10), Point(5, 10), Point(15, 12)), SegPoint(Point(-4, 3))};
    EXPECT_EQ(qz::scaleRotateSegPoints(input, Angle(0), Point(7, 7), 1, 1), input);
    // The anchor is the centre and stays. The in handle, 5 to its left, goes to 10 - 5 * 2 = 0;
    // the out handle, 2 below it, goes to y 10 + 2 * 3 = 16.
    const auto scaled = qz::scaleRotateSegPoints(input, Angle(0), Point(10, 10), 2, 3);
    expectNear(scaled[0].p, Point(10, 10));
    expectNear(scaled[0].in, Point(0, 10));
    expectNear(scaled[0].out, Point(20, 16));

    qz::SegPoints list = input;
    EXPECT_EQ(qz::mapSegPoints(list, Point(3, 3), Point(3, 3)), input);
    EXPECT_EQ(list, input);
    // The shift is the first point minus the second, (8, 0) - (3, 3) = (5, -3), so (10, 10) moves
    // to (15, 7). The list is changed in place and also returned.
    const auto moved = qz::mapSegPoints(list, Point(8, 0), Point(3, 3));
    EXPECT_EQ(moved, list);
    EXPECT_EQ(list[0], SegPoint(Point(15, 7), Point(10, 7), Point(20, 9)));
    EXPECT_EQ(list[1].in, Point(1, 0));
    qz::SegPoints none;
    EXPECT_TRUE(qz::mapSegPoints(none, Point(1, 1), Point(0, 0)).empty());
}

TEST_F(ViewDrawing, HandleSquaresAreCentredOnTheirPoint) {
    EXPECT_EQ(qz::handleRect(Point(100, 50), 16), Rect(92, 42, 16, 16));
    // The point is converted to (400, 300) first, but the size is in screen units and isn't
    // zoomed: 400 - 4 / 2 = 398.
    EXPECT_EQ(qz::handleRectAt(ArtboardPoint(410, 320), 4), Rect(398, 298, 4, 4));
}

TEST(ViewDrawingWithoutADocument, ConversionsGiveTheOriginAndMovesGiveThePointBack) {
    sim::Host host;
    host.start();
    EXPECT_EQ(qz::artboardToViewPoint(ArtboardPoint(5, 6)), Point(0, 0));
    // With no view to convert through, moves hand the point back instead of the origin that
    // conversions give.
    EXPECT_EQ(qz::rotatePointAbout(Point(5, 6), Angle::fromDegrees(90), Point(0, 0)), Point(5, 6));
    EXPECT_EQ(qz::offsetPointAlongAngle(Point(5, 6), Angle(0), 10), Point(5, 6));
    EXPECT_EQ(qz::artboardSegPointToView(ArtboardSegPoint(ArtboardPoint(5, 6))), SegPoint(Point(0, 0)));
    for (const Point& p : qz::bezierToView(kit::Bezier::line(ArtboardPoint(1, 1), ArtboardPoint(2, 2))))
        EXPECT_EQ(p, Point(0, 0));
}

TEST_F(ViewDrawing, AMarkerIsAHalfBlueSquareAndLeavesTheColourAsItWas) {
    const auto pass = drawn([] {
        kit::draw::setColor(Color::Red);
        qz::drawMarkerAt(ArtboardPoint(410, 320));
        // Drawn after the marker to show that red at full opacity is in force again.
        kit::draw::line(Point(0, 0), Point(1, 1));
    });
    ASSERT_EQ(pass.size(), 2u);
    EXPECT_EQ(pass[0].op, DrawOp::rect);
    // The square is 16 wide at zoom 2 as well, so its corner is 400 - 8 = 392 and 300 - 8 = 292.
    EXPECT_EQ(pass[0].coords, (std::vector<double>{392, 292, 16, 16}));
    EXPECT_FALSE(pass[0].flag);
    EXPECT_EQ(pass[0].blue, 1);
    EXPECT_EQ(pass[0].alpha, 0.5);
    EXPECT_EQ(pass[1].red, 1);
    EXPECT_EQ(pass[1].alpha, 1);
}

TEST_F(ViewDrawing, SegmentPointMarkersAreEllipsesAtCornersAndSquaresElsewhere) {
    const auto pass = drawn([] {
        qz::drawSegPointMarkers({ArtboardSegPoint(ArtboardPoint(410, 320)),
                                 ArtboardSegPoint(ArtboardPoint(411, 320), ArtboardPoint(410, 320),
                                                  ArtboardPoint(412, 320), false)},
                                true);
    });
    ASSERT_EQ(pass.size(), 2u);
    EXPECT_EQ(pass[0].op, DrawOp::ellipse);
    EXPECT_EQ(pass[1].op, DrawOp::rect);
    // The flag tells a filled shape from an outlined one and follows the helper's last argument.
    EXPECT_TRUE(pass[1].flag);
}

TEST_F(ViewDrawing, TheLayerColourTakesTheOpacityAndTheLineWidth) {
    const auto pass = drawn([] {
        qz::useLayerColor(0.25, 3);
        kit::draw::line(Point(0, 0), Point(1, 1));
    });
    ASSERT_EQ(pass.size(), 1u);
    const Color layer = kit::CurrentDocument::currentLayer().color();
    // Opacity is checked by itself below, so the colour is rebuilt from its three channels alone.
    EXPECT_EQ(Color(pass[0].red, pass[0].green, pass[0].blue), layer);
    EXPECT_EQ(pass[0].alpha, 0.25);
    EXPECT_EQ(pass[0].lineWidth, 3);
}

TEST_F(ViewDrawing, TheControlPolygonLeavesOutTheOuterHandles) {
    const auto pass = drawn([] {
        qz::drawControlPolygon({SegPoint(Point(0, 0), Point(-1, 0), Point(1, 0)),
                                SegPoint(Point(10, 0), Point(9, 0), Point(11, 0))});
    });
    ASSERT_EQ(pass.size(), 1u);
    // The polygon runs anchor, out handle, next in handle, anchor. The handles at -1 and 11 belong
    // to no segment between the two points.
    EXPECT_EQ(pass[0].coords, (std::vector<double>{0, 0, 1, 0, 9, 0, 10, 0}));
}

TEST_F(ViewDrawing, ABoundingBoxNeedsNineDistinctHandlePoints) {
    std::vector<Point> grid;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) grid.emplace_back(col * 10, row * 10);
    EXPECT_TRUE(drawn([&] { qz::drawBoundingBox({grid.begin(), grid.begin() + 8}, {}); }).empty());
    // Nine points at one spot have the right count but no extent, and nothing is drawn either.
    std::vector<Point> flat(9, Point(5, 5));
    EXPECT_TRUE(drawn([&] { qz::drawBoundingBox(flat, {}); }).empty());
    const auto pass = drawn([&] {
        kit::draw::setColor(Color::Green);
        qz::drawBoundingBox(grid, ArtboardPoint(410, 320));
        kit::draw::line(Point(0, 0), Point(1, 1));
    });
    // Outline, nine white squares, nine outlined ones; the colour comes back.
    ASSERT_EQ(pass.size(), 20u);
    // The grid is filled row by row, so the outline takes its corners at indices 0, 2, 8 and 6.
    EXPECT_EQ(pass[0].coords, (std::vector<double>{0, 0, 20, 0, 20, 20, 0, 20}));
    // Grid index 4 is the middle point, drawn as call 5 after the outline. The centre passed in
    // replaces it: (400, 300) less half of 7 is (396.5, 296.5).
    EXPECT_EQ(pass[5].coords, (std::vector<double>{396.5, 296.5, 7, 7}));  // the centre moved
    // The corner square is 9 wide and the edge square next to it 7.
    EXPECT_EQ(pass[1].coords[2], 9);
    EXPECT_EQ(pass[2].coords[2], 7);
    EXPECT_EQ(pass[1].red + pass[1].green + pass[1].blue, 3);
    EXPECT_FALSE(pass[10].flag);
    EXPECT_EQ(pass[19].green, 1);
}

TEST_F(ViewDrawing, RotatedBoundsTurnAboutTheirPivot) {
    const kit::ArtboardRect r(400, 310, 20, 20);  // centre (410, 320)
    // A rectangle without width draws nothing, whatever the angle.
    EXPECT_TRUE(drawn([] { qz::drawRotatedBounds(kit::ArtboardRect(0, 5, 0, 5), Angle(1), {}); }).empty());
    const auto pass = drawn([&] { qz::drawRotatedBounds(r, Angle::fromDegrees(90), {}); });
    // One outline, nine squares and eight more. With an empty third argument the pivot is the
    // rectangle's own centre, whose square is the last of the nine, at index 9.
    ASSERT_EQ(pass.size(), 1u + 9u + 8u);
    // The top-left corner turns to the bottom-left about the centre, which stays.
    EXPECT_NEAR(pass[0].coords[0], 380, kEps);
    // The corner (400, 310) turns to (400, 330) on the artboard, which is (380, 320) in the view.
    EXPECT_NEAR(pass[0].coords[1], 320, kEps);
    EXPECT_EQ(pass[9].coords, (std::vector<double>{396.5, 296.5, 7, 7}));
}

TEST_F(ViewDrawing, BoundsHandlesGoClockwiseFromTheTopLeftFilledThenOutlined) {
    const auto pass = drawn([] { qz::drawBoundsHandles(Rect(0, 0, 20, 10), 4, Color::Red); });
    ASSERT_EQ(pass.size(), 16u);
    EXPECT_EQ(pass[0].coords, (std::vector<double>{-2, -2, 4, 4}));
    // Index 3 is the middle of the right side: (20, 5) less half of 4 is (18, 3).
    EXPECT_EQ(pass[3].coords, (std::vector<double>{18, 3, 4, 4}));
    EXPECT_TRUE(pass[7].flag);
    // The second round of eight starts here, so a fill can't cover an outline that was drawn
    // before it.
    EXPECT_FALSE(pass[8].flag);
    EXPECT_EQ(pass[8].lineWidth, 2);
    // No green means the outline has the red that was passed in and isn't white.
    EXPECT_EQ(pass[8].green, 0);
}

}  // namespace
