/*
 * Pins down the plane geometry that the rest of the kit builds on: directions count
 * counterclockwise although y grows downwards, and measuring an angle, moving along it and
 * rotating by it must agree with each other. Rectangles and path points are checked for keeping
 * exactly what was stored, including negative sizes and handles a hair away from their anchor. The
 * compile-time checks keep the two point types and bare numbers from converting silently.
 * Comparisons are exact where the result should be, and use a small tolerance where sines, cosines
 * or roots round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"
#include "kit/artboard_seg_point.h"
#include "kit/color.h"
#include "kit/point.h"
#include "kit/rect.h"
#include "kit/seg_point.h"

namespace {

using kit::Angle;
using kit::ArtboardPoint;
using kit::ArtboardRect;
using kit::Point;

Angle deg(double d) { return Angle(d, Angle::Degrees); }

// The two coordinate spaces must never mix silently.
static_assert(!std::is_convertible_v<Point, ArtboardPoint>);
static_assert(!std::is_convertible_v<ArtboardPoint, Point>);
// A bare number carries no unit, so it must be wrapped in an Angle explicitly before it can serve
// as a direction.
static_assert(!std::is_convertible_v<double, Angle>);

TEST(PointAngle, CountsCounterclockwiseOnThePageWithYDown) {
    // Up on the page is negative y, hence (0, -1) is 90 degrees. The range is half open, so a half
    // turn reads -180 and not 180.
    struct Case { double dx, dy, degrees; } cases[] = {
        {1, 0, 0},    {0, -1, 90},   {-1, 0, -180}, {0, 1, -90},
        {1, -1, 45},  {1, 1, -45},   {-1, -1, 135}, {-1, 1, -135},
        {std::sqrt(3.0), 1, -30},    {std::sqrt(3.0), -1, 30},
    };
    // Starting away from (0, 0) shows that the angle comes from the difference of the points, not
    // from the target alone.
    const ArtboardPoint from(5, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const Angle a = from.angle(from.offset(c.dx, c.dy));
        EXPECT_NEAR(a.degrees(), c.degrees, 1e-12);
        EXPECT_GE(a.degrees(), -180);
        EXPECT_LT(a.degrees(), 180);
    }
    // Coincident points have no direction; the result is 0 rather than NaN.
    EXPECT_EQ(from.angle(from).radians(), 0.0);
}

TEST(PointMove, PolarMoveFollowsTheAngleConvention) {
    // The expected results rely on a default point being (0, 0).
    const ArtboardPoint o;
    // Along the page axes the moves are exact (the kit snaps the tiny sines and cosines).
    EXPECT_EQ(o.move(100, deg(90)), ArtboardPoint(0, -100));
    EXPECT_EQ(o.move(100, deg(-90)), ArtboardPoint(0, 100));
    EXPECT_EQ(o.move(10, deg(180)), ArtboardPoint(-10, 0));
    EXPECT_EQ(o.move(10, Angle()), ArtboardPoint(10, 0));
    // -30 degrees heads right and down: x grows by 2 * cos 30 = sqrt(3), y by 2 * sin 30 = 1.
    const ArtboardPoint p = ArtboardPoint(1, 1).move(2, deg(-30));
    EXPECT_NEAR(p.x, 1 + std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(p.y, 2, 1e-12);
    // Moving by the distance along the angle to a point reaches that point.
    const ArtboardPoint a(12.5, -3), b(-40, 17.25);
    // Distance and angle are the polar form of b seen from a, so a sign slip in either angle or
    // move would miss b.
    const ArtboardPoint reached = a.move(a.dist(b), a.angle(b));
    EXPECT_NEAR(reached.x, b.x, 1e-12);
    EXPECT_NEAR(reached.y, b.y, 1e-12);
    EXPECT_DOUBLE_EQ(ArtboardPoint(1, 2).dist(ArtboardPoint(4, 6)), 5);
}

TEST(PointRotate, TurnsCounterclockwiseOnThePage) {
    // About (0, 0): (x, y) -> (x cos t + y sin t, -x sin t + y cos t).
    EXPECT_EQ(ArtboardPoint(1, 0).rotate(deg(90)), ArtboardPoint(0, -1));
    EXPECT_EQ(ArtboardPoint(0, -1).rotate(deg(90)), ArtboardPoint(-1, 0));
    EXPECT_EQ(ArtboardPoint(3, 4).rotate(deg(180)), ArtboardPoint(-3, -4));
    const double t = deg(30).radians();
    // With t = 30 degrees this is about (1.732 + 1.5, -1 + 2.598) = (3.232, 1.598).
    const ArtboardPoint r = ArtboardPoint(2, 3).rotate(deg(30));
    EXPECT_NEAR(r.x, 2 * std::cos(t) + 3 * std::sin(t), 1e-12);
    EXPECT_NEAR(r.y, -2 * std::sin(t) + 3 * std::cos(t), 1e-12);
    // About a centre: the distance stays and the direction from the centre grows by the angle.
    const ArtboardPoint c(10, 10), p(14, 7);
    EXPECT_EQ(ArtboardPoint(11, 10).rotate(deg(90), c), ArtboardPoint(10, 9));
    const ArtboardPoint q = p.rotate(deg(50), c);
    EXPECT_NEAR(c.dist(q), c.dist(p), 1e-12);
    // The direction to p is about 36.87 degrees, so the sum of 86.87 stays below 180 and can be
    // compared without wrapping.
    EXPECT_NEAR(c.angle(q).degrees(), c.angle(p).degrees() + 50, 1e-9);
    EXPECT_EQ(p.rotate(Angle(), c), p);
}

TEST(PointTolerance, BothCoordinatesWithinTheToleranceInclusive) {
    const ArtboardPoint a(10, 10);
    // 10.5, 9.5 and 0.5 are exact in binary, so both differences equal the tolerance exactly and
    // test the inclusive edge.
    EXPECT_TRUE(a.equalWithinTol(ArtboardPoint(10.5, 9.5), 0.5));
    EXPECT_FALSE(a.equalWithinTol(ArtboardPoint(10.5, 10.51), 0.5));
    EXPECT_FALSE(a.equalWithinTol(ArtboardPoint(9.49, 10), 0.5));
    EXPECT_TRUE(a.equalWithinTol(a, 0));
    // The unset point is compared exactly, with no tolerance.
    EXPECT_NE(ArtboardPoint(2048, 2048), ArtboardPoint(2048, 2048.0000001));
}

TEST(PointArithmetic, ViewPointsShareTheOperations) {
    EXPECT_EQ(ArtboardPoint(1, 2) + ArtboardPoint(3, -5), ArtboardPoint(4, -3));
    EXPECT_EQ(ArtboardPoint(1, 2) - ArtboardPoint(3, -5), ArtboardPoint(-2, 7));
    EXPECT_EQ(-ArtboardPoint(1, 2) * 2, ArtboardPoint(-2, -4));
    EXPECT_EQ(Point(1, 0).rotate(deg(90), Point(0, 0)), Point(0, -1));
    EXPECT_EQ(Point(3, 3).move(2, deg(90)), Point(3, 1));
}

TEST(Rect, EdgesCentreAreaAndInsetKeepTheStoredShape) {
    const ArtboardRect r(ArtboardPoint(10, 20), kit::Size(30, 40));
    EXPECT_EQ(r.right(), 40);
    EXPECT_EQ(r.bottom(), 60);
    EXPECT_EQ(r.midCenter(), ArtboardPoint(25, 40));
    EXPECT_EQ(r.area(), 1200);
    EXPECT_EQ(ArtboardRect::fromEdges(10, 20, 40, 60), r);
    EXPECT_EQ(ArtboardRect(), ArtboardRect(0, 0, 0, 0));
    // A view smaller than twice the inset keeps its negative size.
    const ArtboardRect small = ArtboardRect(0, 0, 300, 500).inset(200, 200);
    // The width becomes 300 - 2 * 200 = -100 and the height 500 - 400 = 100. Nothing is swapped or
    // clamped, so the area is negative and the centre is still 200 - 50 = 150 across.
    EXPECT_EQ(small, ArtboardRect(200, 200, -100, 100));
    EXPECT_EQ(small.area(), -10000);
    EXPECT_EQ(small.midCenter(), ArtboardPoint(150, 250));
}

TEST(Rect, UniteHoldsBothAndTreatsAPointRectAsAPoint) {
    const ArtboardRect a(0, 0, 10, 10), b(20, -5, 5, 5);
    // b spans 20 to 25 across and -5 to 0 down, so the union runs from (0, -5) to (25, 10).
    EXPECT_EQ(a.unite(b), ArtboardRect::fromEdges(0, -5, 25, 10));
    EXPECT_EQ(b.unite(a), a.unite(b));
    // A reversed rectangle counts by its extent.
    EXPECT_EQ(a.unite(ArtboardRect(30, 30, -5, -5)), ArtboardRect::fromEdges(0, 0, 30, 30));
    // A zero-size rectangle is a point, not nothing.
    EXPECT_EQ(ArtboardRect().unite(ArtboardRect(5, 5, 1, 1)), ArtboardRect(0, 0, 6, 6));
    // The edges belong to the rectangle. The reversed one below covers 0 to 10 both ways and is
    // tested by that extent.
    EXPECT_TRUE(a.contains(ArtboardPoint(10, 0)));
    EXPECT_FALSE(a.contains(ArtboardPoint(10.001, 5)));
    EXPECT_TRUE(ArtboardRect(10, 10, -10, -10).contains(ArtboardPoint(5, 5)));
    EXPECT_EQ(kit::Rect(1, 2, 3, 4).offset(1, 1), kit::Rect(2, 3, 3, 4));
}

TEST(SegPoint, RetractedHandlesEqualTheAnchorExactly) {
    const kit::ArtboardSegPoint corner(ArtboardPoint(3, 4));
    EXPECT_TRUE(corner.inRetracted());
    EXPECT_TRUE(corner.outRetracted());
    EXPECT_TRUE(corner.corner);
    // The out handle is off by 0.0000001, which already counts as extended: retraction is tested
    // without a tolerance. The corner flag stays false although one handle is retracted.
    kit::ArtboardSegPoint smooth(ArtboardPoint(3, 4), ArtboardPoint(3, 4), ArtboardPoint(3.0000001, 4));
    EXPECT_TRUE(smooth.inRetracted());
    EXPECT_FALSE(smooth.outRetracted());
    EXPECT_FALSE(smooth.corner);
    EXPECT_EQ(kit::ArtboardSegPoint(), kit::ArtboardSegPoint(ArtboardPoint(), ArtboardPoint(), ArtboardPoint()));
    EXPECT_EQ(kit::SegPoint(Point(1, 1)).out, Point(1, 1));
}

TEST(Color, NamedColoursAndAlpha) {
    using kit::Color;
    // Channels run from 0 to 1, so byte values are divided by 255. Alpha is 1 when left out.
    EXPECT_EQ(Color::Orange, Color(1, 165.0 / 255.0, 0, 1));
    EXPECT_EQ(Color::Blue.withAlpha(0.5), Color(0, 0, 1, 0.5));
    EXPECT_EQ(Color::Gray, Color(0.5, 0.5, 0.5));
    EXPECT_EQ(Color().alpha, 1.0);
}

}  // namespace
