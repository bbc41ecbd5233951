// The path facet: ranges, the point limit, and the path operations.
#include <cmath>
#include <numbers>
#include <span>

#include "kit/artboard_seg_point.h"
#include "kit/bezier.h"
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::ArtboardSegPoint;
using kit::ArtPath;
using kit::maxSegPoints;

// Reads the whole path but keeps the anchors only, so a comparison through this helper says
// nothing about handles or corner flags.
std::vector<ArtboardPoint> anchors(const ArtPath& p) {
    std::vector<ArtboardPoint> out;
    for (const auto& s : p.segPoints(0, p.segPointCount())) out.push_back(s.p);
    return out;
}

// The path starts with points 0 to 2. One accepted write sits among the refused calls, and the
// single comparison at the end shows that no refusal left a trace.
TEST_F(DocumentTest, RangesOutsideThePathAreErrorsAndChangeNothing) {
    load("path p 0,0 10,0 20,0");
    ArtPath p = art("p").path();
    EXPECT_EQ(p.segPoints(1, 10).size(), 2u) << "fewer come back when the path is shorter";
    // A start equal to the point count reads nothing, yet the same index 3 is a legal place to
    // write further down.
    EXPECT_TRUE(p.segPoints(3, 1).empty());
    EXPECT_TRUE(p.segPoints(4, 1).empty());
    EXPECT_TRUE(p.segPoints(-1, 2).empty());
    const std::vector<ArtboardSegPoint> one{ArtboardSegPoint(ArtboardPoint(5, 5))};
    EXPECT_FALSE(p.setSegPoints(4, one)) << "a gap after the end";
    EXPECT_FALSE(p.setSegPoints(-1, one));
    EXPECT_TRUE(p.setSegPoints(3, one)) << "writing at the end extends";
    EXPECT_EQ(p.segPointCount(), 4);
    EXPECT_FALSE(p.setSegPointCount(-1));
    EXPECT_FALSE(p.splitBezier(3, 0.5)) << "an open path of four points has three Béziers";
    EXPECT_FALSE(p.splitBezier(0, 1.5));
    // Index 4 is past the last point, while index 1 in the next check is a real point, so there
    // only the path being open can be the reason to refuse.
    EXPECT_FALSE(p.rotateStart(4));
    EXPECT_FALSE(p.rotateStart(1)) << "an open path has no cycle to turn";
    EXPECT_EQ(anchors(p), (std::vector<ArtboardPoint>{{0, 0}, {10, 0}, {20, 0}, {5, 5}}));
}

// The limit itself is allowed and one more is not, whichever call would add the point: a new
// count, a write or a split.
TEST_F(DocumentTest, APathHoldsAtMost32000Points) {
    load("path p 0,0 1,1");
    ArtPath p = art("p").path();
    EXPECT_TRUE(p.setSegPointCount(maxSegPoints));
    EXPECT_FALSE(p.setSegPointCount(maxSegPoints + 1));
    EXPECT_EQ(p.segPointCount(), maxSegPoints);
    // The start is a valid index; it is the end that goes too far, since maxSegPoints - 1 plus 2
    // points makes maxSegPoints + 1.
    EXPECT_FALSE(p.setSegPoints(maxSegPoints - 1, std::vector<ArtboardSegPoint>(2)));
    // A split adds one point, so a full path must refuse it even though the Bézier and the
    // parameter are both valid.
    EXPECT_FALSE(p.splitBezier(0, 0.5));
    EXPECT_EQ(p.segPointCount(), maxSegPoints);
    // Shrinking cuts from the end, so the two points the path was loaded with are still there.
    EXPECT_TRUE(p.setSegPointCount(2));
    EXPECT_EQ(anchors(p), (std::vector<ArtboardPoint>{{0, 0}, {1, 1}}));
}

// Points written past the end, one or many at a time, keep every point
// before them; copies and taken-back paths hold the points as they were.
TEST_F(DocumentTest, PathsGrownInStepsAndTheirCopiesKeepEveryPoint) {
    load("path p 0,0 1,0");
    Art p = art("p");
    std::vector<ArtboardSegPoint> want = p.path().segPoints(0, 2);
    // Each step appends 1 to 7 points (step % 7 + 1), so growth happens in uneven amounts. The 300
    // steps add 1197 points, which with the first two makes 1199.
    for (int step = 0; step < 300; ++step) {
        std::vector<ArtboardSegPoint> more;
        for (int k = 0; k <= step % 7; ++k) {
            // The anchor carries the step and the place within it, so no two appended points are
            // equal and a lost or moved one shows in the comparison. The handles differ from each
            // other and the corner flag alternates for the same reason.
            const ArtboardPoint a(step, k);
            more.emplace_back(a, a + ArtboardPoint(0, -1), a + ArtboardPoint(0, 1), k % 2 == 0);
        }
        ASSERT_TRUE(p.path().setSegPoints(p.path().segPointCount(), more));
        want.insert(want.end(), more.begin(), more.end());
    }
    // Asking for 10000 is a way to ask for everything, as a read past the end comes back shorter.
    ASSERT_EQ(p.path().segPoints(0, 10000), want);

    const Art copy = p.duplicate(Art(), kit::PlaceAbove);
    EXPECT_EQ(copy.path().segPoints(0, 10000), want);
    // A path without points is copied too, where there is no block of points to take over.
    load("path e");
    const Art emptyCopy = art("e").duplicate(Art(), kit::PlaceAbove);
    EXPECT_EQ(emptyCopy.path().segPointCount(), 0);

    // Two edits follow one mark: the path doubles to 2398 points and is then cut to 3. Taking back
    // must undo both, and the copy must not have followed either.
    docs.mark();
    ASSERT_TRUE(p.path().setSegPoints(static_cast<int>(want.size()), want));
    ASSERT_TRUE(p.path().setSegPointCount(3));
    docs.takeBack();
    docs.endMark();
    EXPECT_EQ(p.path().segPoints(0, 10000), want);
    EXPECT_EQ(copy.path().segPoints(0, 10000), want);
}

// Points cross the seam as blocks: each field must land in its own place
// on the host's side, and come back the same into a list holding others.
TEST_F(DocumentTest, PointsCrossTheSeamFieldForField) {
    load("path p 0,0 10,0 20,0");
    ArtPath p = art("p").path();
    // The six numbers in each point differ, so two swapped fields cannot pass. 1e300 and -1e-300
    // would not survive a trip through single precision: one overflows, the other becomes zero.
    const std::vector<ArtboardSegPoint> written{
        ArtboardSegPoint({1, 2}, {3, 4}, {5, 6}, true),
        ArtboardSegPoint({-7.5, 8.25}, {9, -10}, {11, 12}, false),
        ArtboardSegPoint({1e300, -0.0}, {-1e-300, 13}, {14, 15}, true),
    };
    // Writing three points from index 1 of a three-point path replaces points 1 and 2 and adds a
    // fourth.
    ASSERT_TRUE(p.setSegPoints(1, written));
    const kit::internal::HostSegPoint* first = nullptr;
    int got = 0;
    ASSERT_TRUE(docs.viewSegPoints(art("p").hostArtHandle(), 0, 4, first, got));
    ASSERT_EQ(got, 4);
    EXPECT_EQ(first[0].p.x, 0.0);
    for (std::size_t i = 0; i < written.size(); ++i) {
        // Point 0 was not written, so written[i] is found at index i + 1 in the host's block.
        const auto& h = first[i + 1];
        const auto& w = written[i];
        EXPECT_EQ((std::vector<double>{h.p.x, h.p.y, h.in.x, h.in.y, h.out.x, h.out.y}),
                  (std::vector<double>{w.p.x, w.p.y, w.in.x, w.in.y, w.out.x, w.out.y}))
            << i;
        EXPECT_EQ(h.corner, w.corner) << i;
    }
    // Seven old points are in the list before the read. It must end with exactly the three read,
    // not with leftovers behind them.
    std::vector<ArtboardSegPoint> into(7, ArtboardSegPoint(ArtboardPoint(99, 99)));
    p.segPoints(1, 3, into);
    EXPECT_EQ(into, written);
    p.segPoints(5, 1, into);
    EXPECT_TRUE(into.empty()) << "a range outside the path reads nothing";
    EXPECT_EQ(p.segPoints(1, 3), written);
    // An empty write is accepted and leaves the count at 4.
    EXPECT_TRUE(p.setSegPoints(0, std::span<const ArtboardSegPoint>()));
    EXPECT_EQ(p.segPointCount(), 4);
}

// The seam's vectorless calls refuse what the vector forms refuse, and a
// filled room is what the path then holds.
TEST_F(DocumentTest, PointsViewedAndFilledInPlaceFollowTheVectorForms) {
    // The group is there as art that has no path.
    load("path p 0,0 10,0 20,0\ngroup g {\n}");
    const kit::ArtHandle p = art("p").hostArtHandle(), g = art("g").hostArtHandle();
    using kit::internal::HostSegPoint;
    struct Case {
        kit::ArtHandle a;
        int index, count;
    };
    // In order: the whole path, a range cut short by the end, a start at the end, a start past it,
    // a negative start, a negative count, art that is no path, and no art at all.
    for (const Case& c : {Case{p, 0, 3}, Case{p, 1, 10}, Case{p, 3, 1}, Case{p, 4, 1}, Case{p, -1, 2}, Case{p, 0, -1},
                          Case{g, 0, 1}, Case{kit::ArtHandle(), 0, 1}}) {
        std::vector<HostSegPoint> vec;
        const HostSegPoint* first = nullptr;
        int got = -1;
        // The vector form sets the expected answer, so the test demands agreement and does not
        // spell out which ranges are accepted.
        const bool viaVector = docs.segPoints(c.a, c.index, c.count, vec);
        ASSERT_EQ(docs.viewSegPoints(c.a, c.index, c.count, first, got), viaVector) << c.index << " " << c.count;
        // Only an accepted range has points to compare; after a refusal the pointer and count are
        // not looked at.
        if (viaVector) {
            EXPECT_EQ(std::vector<HostSegPoint>(first, first + got), vec);
        }
    }
    HostSegPoint* room = nullptr;
    EXPECT_FALSE(docs.fillSegPoints(p, 4, 1, room)) << "a gap after the end";
    EXPECT_FALSE(docs.fillSegPoints(p, 0, -1, room));
    EXPECT_FALSE(docs.fillSegPoints(p, maxSegPoints - 1, 2, room));
    EXPECT_FALSE(docs.fillSegPoints(g, 0, 1, room));
    // Two points from index 2 of a three-point path: the old third point is overwritten and a
    // fourth is made, so room[0] is point 2 and room[1] is point 3. The values are put in after
    // the call has sized the path.
    ASSERT_TRUE(docs.fillSegPoints(p, 2, 2, room));
    room[0] = {{1, 2}, {3, 4}, {5, 6}, true};
    room[1] = {{7, 8}, {7, 8}, {7, 8}, false};
    EXPECT_EQ(anchors(art("p").path()), (std::vector<ArtboardPoint>{{0, 0}, {10, 0}, {1, 2}, {7, 8}}));
    EXPECT_EQ(art("p").path().segPoints(2, 1)[0].in, ArtboardPoint(3, 4));
}

// In the fixture text a point is anchor/in/out, so the middle point enters by (10, -1) and leaves
// by (10, 1) until the path is reversed.
TEST_F(DocumentTest, ReverseSwapsHandlesAndRotateStartKeepsTheCycle) {
    load("path p 0,0/0,-1/0,1 10,0/10,-1/10,1 20,0 closed");
    ArtPath p = art("p").path();
    ASSERT_TRUE(p.reverse());
    auto pts = p.segPoints(0, 3);
    EXPECT_EQ(pts[0].p, ArtboardPoint(20, 0));
    EXPECT_EQ(pts[1].in, ArtboardPoint(10, 1)) << "in and out trade places";
    EXPECT_EQ(pts[1].out, ArtboardPoint(10, -1));
    // After the reversal the anchors run (20,0), (10,0), (0,0). Point 2 becomes the first and the
    // others follow in the same cyclic order. Turning to index 0 then succeeds and changes
    // nothing.
    ASSERT_TRUE(p.rotateStart(2));
    EXPECT_EQ(anchors(p), (std::vector<ArtboardPoint>{{0, 0}, {20, 0}, {10, 0}}));
    ASSERT_TRUE(p.rotateStart(0));
    EXPECT_EQ(anchors(p), (std::vector<ArtboardPoint>{{0, 0}, {20, 0}, {10, 0}}));
}

TEST_F(DocumentTest, SplittingABezierKeepsItsShape) {
    load("path p 0,0/0,0/0,-40 100,0/100,-40/100,0");
    ArtPath p = art("p").path();
    const kit::Bezier whole(ArtboardPoint(0, 0), ArtboardPoint(0, -40), ArtboardPoint(100, -40),
                                  ArtboardPoint(100, 0));
    // At 0.25 the curve is at (15.625, -22.5), which becomes the new middle point.
    ASSERT_TRUE(p.splitBezier(0, 0.25));
    ASSERT_EQ(p.segPointCount(), 3);
    EXPECT_EQ(p.segPoints(1, 1)[0].p, whole.pointAt(0.25));
    ArtboardPoint a, b, c, d;
    ASSERT_TRUE(p.bezierPoints(1, a, b, c, d));
    const kit::Bezier second(a, b, c, d);
    // The second piece covers the original from 0.25 to 1, so its own t maps to 0.25 + 0.75 * t;
    // 0.3 there is 0.475 on the whole curve.
    for (double t : {0.0, 0.3, 0.7, 1.0}) {
        const ArtboardPoint got = second.pointAt(t), want = whole.pointAt(0.25 + 0.75 * t);
        EXPECT_NEAR(got.x, want.x, 1e-9);
        EXPECT_NEAR(got.y, want.y, 1e-9);
    }
    ASSERT_TRUE(p.bezierPoints(99, a, b, c, d)) << "an index past the end reads the last";
    EXPECT_EQ(d, ArtboardPoint(100, 0));
    EXPECT_EQ(p.bezier(99), second);
    // On a closed path the last Bézier runs back to the start.
    load("path tri 0,0 10,0 0,10 closed");
    ArtPath tri = art("tri").path();
    // Bézier 2 runs from (0,10) to (0,0), so its middle (0,5) is added after the last point and
    // the start stays where it was.
    ASSERT_TRUE(tri.splitBezier(2, 0.5));
    EXPECT_EQ(anchors(tri), (std::vector<ArtboardPoint>{{0, 0}, {10, 0}, {0, 10}, {0, 5}}));
}

TEST_F(DocumentTest, LengthInsideAndTheCircleTest) {
    load(R"(path line 0,0 3,4
            ellipse circle 0 0 20 20
            ellipse oval 0 0 40 20
            rect square 0 0 10 10
            path star 0,0 10,0 2,6 5,-3 8,6 closed)");
    EXPECT_DOUBLE_EQ(art("line").path().length(), 5.0);
    // The tolerance is needed because cubic Béziers only approximate a circle, here one of radius
    // 10.
    EXPECT_NEAR(art("circle").path().length(), 2 * std::numbers::pi * 10, 0.01);
    EXPECT_TRUE(art("circle").path().isCircle());
    EXPECT_FALSE(art("oval").path().isCircle());
    EXPECT_FALSE(art("square").path().isCircle());
    EXPECT_FALSE(art("line").path().isCircle());
    EXPECT_TRUE(art("square").path().containsPoint(ArtboardPoint(5, 5)));
    EXPECT_FALSE(art("square").path().containsPoint(ArtboardPoint(15, 5)));
    // The ellipse is centred on (0,0) with radius 10: (6,6) is about 8.5 away and (8,8) about
    // 11.3.
    EXPECT_TRUE(art("circle").path().containsPoint(ArtboardPoint(6, 6)));
    EXPECT_FALSE(art("circle").path().containsPoint(ArtboardPoint(8, 8))) << "inside the bounds, outside the curve";
    // The star's middle is covered twice: even-odd leaves it out.
    EXPECT_FALSE(art("star").path().containsPoint(ArtboardPoint(5, 2)));
    // This point is in the star's upper tip. A ray to the right crosses one edge from here, but
    // two from (5,2).
    EXPECT_TRUE(art("star").path().containsPoint(ArtboardPoint(5, -1)));
}

// A lens whose arch peaks at y = -15 while its handles reach y = -20: the
// handles' box is wider than the path, and only the path decides.
TEST_F(DocumentTest, ContainingIsDecidedByTheCurveNotItsHandles) {
    // The closing segment has its handles on its ends, so the lens has a straight base along y = 0
    // and (20, 1) lies just below it.
    load("path lens 0,0/0,0/10,-20 40,0/30,-20/40,0 closed");
    const struct {
        ArtboardPoint at;
        bool inside;
    } cases[] = {
        {{20, -14}, true},   // under the peak
        {{20, -16}, false},  // above the peak, within the handles' box
        {{20, -19}, false},
        {{2, -10}, false},   // beside the arch's foot
        {{-1, -1}, false},   // left of it all, level with the lens
        {{41, -1}, false},
        {{20, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(art("lens").path().containsPoint(c.at), c.inside) << c.at.x << ", " << c.at.y;
}

TEST_F(DocumentTest, NewShapesHaveTheHostsAnchorOrder) {
    // The arguments are centre, width and height, giving a box from 40 to 60 across and 45 to 55
    // down. y grows down the page, so clockwise from the left goes through (50, 45) first.
    const Art e = Art::newEllipse(ArtboardPoint(50, 50), 20, 10);
    EXPECT_EQ(anchors(e.path()), (std::vector<ArtboardPoint>{{40, 50}, {50, 45}, {60, 50}, {50, 55}}))
        << "leftmost first, then clockwise on the page";
    EXPECT_TRUE(e.path().closed());
    const Art r = Art::newRect(kit::ArtboardRect(0, 0, 10, 5));
    EXPECT_EQ(anchors(r.path()), (std::vector<ArtboardPoint>{{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
    const Art l = Art::newLine(ArtboardPoint(1, 2), ArtboardPoint(3, 4));
    EXPECT_FALSE(l.path().closed());
    EXPECT_EQ(l.parent(), kit::CurrentDocument::currentLayer().group());
    EXPECT_EQ(l.parent().firstChild(), l) << "new art without placement goes on top";
}

TEST_F(DocumentTest, StrokeWidthsAreKeptInSinglePrecision) {
    load("path p 0,0 1,1");
    kit::PathStyle s;
    s.strokeOn = true;
    s.stroke.width = 0.1;
    ASSERT_TRUE(art("p").path().setPathStyle(s));
    // 0.1 has no exact binary form, and its float and double values differ, so this exact
    // comparison fails if the width is kept in double.
    EXPECT_EQ(art("p").path().pathStyle().stroke.width, double(0.1f));
}

}  // namespace
}  // namespace host_test
