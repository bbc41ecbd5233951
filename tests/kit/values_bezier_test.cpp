#include <gtest/gtest.h>

#include <cmath>

#include "kit/bezier.h"
#include "kit/transform_matrix.h"

namespace {

using kit::Angle;
using kit::ArtboardPoint;
using kit::Bezier;

using P = ArtboardPoint;
constexpr double k = 0.5522847498307935;

// A quarter of a circle of radius 100 about (0, 0), from the right to the top of the page.
const Bezier quarter(P(100, 0), P(100, -100 * k), P(100 * k, -100), P(0, -100));
// An S whose tangent heads up, then down.
const Bezier ess(P(0, 0), P(30, -60), P(70, 60), P(100, 0));

void expectNear(const P& a, const P& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Length of the curve as a fine polyline: an independent check.
double polylineLength(const Bezier& z) {
    double len = 0;
    P prev = z.pointAt(0);
    for (int i = 1; i <= 200000; ++i) {
        const P next = z.pointAt(i / 200000.0);
        len += prev.dist(next);
        prev = next;
    }
    return len;
}

TEST(BezierPoint, EndsAndClampedParameters) {
    EXPECT_EQ(ess.pointAt(0), ess.start);
    EXPECT_EQ(ess.pointAt(1), ess.end);
    EXPECT_EQ(ess.pointAt(-3), ess.start);
    EXPECT_EQ(ess.pointAt(7), ess.end);
    expectNear(ess.pointAt(0.5), P(50, 0), 1e-12);
    expectNear(quarter.pointAt(0.5), P(100 / std::sqrt(2.0), -100 / std::sqrt(2.0)), 0.03);
}

TEST(BezierSplit, HalvesTraceTheSameCurve) {
    for (double t : {0.1, 0.37, 0.5, 0.9}) {
        SCOPED_TRACE(t);
        const auto [left, right] = ess.split(t);
        EXPECT_EQ(left.start, ess.start);
        EXPECT_EQ(right.end, ess.end);
        EXPECT_EQ(left.end, right.start);
        expectNear(left.end, ess.pointAt(t), 1e-12);
        for (double s : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            expectNear(left.pointAt(s), ess.pointAt(s * t), 1e-9);
            expectNear(right.pointAt(s), ess.pointAt(t + s * (1 - t)), 1e-9);
        }
        EXPECT_NEAR(left.length() + right.length(), ess.length(), 1e-7);
        // The new anchor is smooth: both halves leave it in one direction.
        EXPECT_NEAR(left.tangentAt(1).delta(right.tangentAt(0)).degrees(), 0, 1e-9);
    }
    // At the ends one half is a single point.
    EXPECT_EQ(ess.split(0).second, ess);
    EXPECT_EQ(ess.split(1).first, ess);
}

TEST(BezierTangent, StartRuleSkipsAHandleWithinAHundredthOfAThousandth) {
    struct Case { const char* what; Bezier z; double degrees; } cases[] = {
        {"handle gives the direction", Bezier(P(0, 0), P(0, -5), P(10, 0), P(10, 0)), 90},
        {"retracted start handle: towards the end handle", Bezier(P(0, 0), P(0, 0), P(10, 10), P(20, 0)), -45},
        {"handle within 0.0001: ignored", Bezier(P(0, 0), P(0, 0.00005), P(10, -10), P(20, 0)), 45},
        {"handle at 0.0002: used", Bezier(P(0, 0), P(0, 0.0002), P(10, -10), P(20, 0)), -90},
        {"both handles on the start: towards the end", Bezier(P(0, 0), P(0, 0), P(0, 0), P(-5, 0)), -180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.z.tangentAt(0).degrees(), c.degrees, 1e-9);
        // The mirror rule holds at the end of the reversed segment.
        EXPECT_NEAR((c.z.reversed().tangentAt(1) + Angle::Pi).delta(c.z.tangentAt(0)).degrees(), 0, 1e-9);
    }
    // A segment shorter than the rule's distance still has its direction.
    const Bezier tiny = Bezier::line(P(0, 0), P(0, 0.00003));
    EXPECT_EQ(tiny.tangentAt(0).degrees(), -90);
    EXPECT_EQ(tiny.tangentAt(1).degrees(), -90);
    // A single point has none: its tangent is NaN, which no direction test matches.
    const Bezier dot(P(3, 3), P(3, 3), P(3, 3), P(3, 3));
    for (double t : {0.0, 0.5, 1.0}) {
        const Angle a = dot.tangentAt(t);
        EXPECT_TRUE(std::isnan(a.radians()));
        EXPECT_EQ(a.quadrant(), 0);
        EXPECT_FALSE(a.equalWithinTol(Angle(), Angle(0.1)));
        EXPECT_NE(a, a);
    }
}

TEST(BezierTangent, RangeClampingNormalAndCusp) {
    const Bezier leftward = Bezier::line(P(10, 0), P(0, 0));
    EXPECT_EQ(leftward.tangentAt(0.5).degrees(), -180);  // [-180, 180): never +180
    EXPECT_EQ(leftward.normalAt(0.5).degrees(), -90);    // tangent + 90, not folded
    EXPECT_EQ(quarter.tangentAt(-1), quarter.tangentAt(0));
    EXPECT_EQ(quarter.tangentAt(2), quarter.tangentAt(1));
    EXPECT_NEAR(quarter.tangentAt(0).degrees(), 90, 1e-12);
    EXPECT_NEAR(quarter.tangentAt(0.5).degrees(), 135, 1e-9);
    EXPECT_NEAR(quarter.tangentAt(1).degrees(), -180, 1e-12);
    // The normal of a counterclockwise arc points to its centre.
    const P mid = quarter.pointAt(0.5);
    EXPECT_LT(mid.move(1, quarter.normalAt(0.5)).dist(P(0, 0)), mid.dist(P(0, 0)));
    // At a cusp the derivative vanishes; the direction comes from the points around it.
    const Bezier cusp(P(0, 0), P(1, -1), P(0, -1), P(1, 0));
    EXPECT_NEAR(cusp.tangentAt(0.5).degrees(), 0, 1e-6);
}

TEST(BezierCurved, ControlPolygonTurnTest) {
    struct Case { const char* what; Bezier z; bool curved; } cases[] = {
        {"handles on the chord", Bezier(P(0, 0), P(30, 0), P(70, 0), P(100, 0)), false},
        {"both retracted", Bezier::line(P(0, 0), P(100, 50)), false},
        {"both within 0.01 of their anchors", Bezier(P(0, 0), P(0.005, 0.005), P(100, 0.007), P(100, 0)), false},
        {"start handle off the chord", Bezier(P(0, 0), P(30, -20), P(70, 0), P(100, 0)), true},
        {"start retracted, end handle off the chord", Bezier(P(0, 0), P(0, 0), P(70, 20), P(100, 0)), true},
        {"start within 0.01, end handle off the chord", Bezier(P(0, 0), P(0.006, 0), P(70, 20), P(100, 0)), true},
        {"start retracted, end handle on the chord", Bezier(P(0, 0), P(0, 0), P(70, 0), P(100, 0)), false},
        {"turn of 0.005 over the handle length", Bezier(P(0, 0), P(100, 0), P(200, 0.005), P(200, 0.005)), false},
        {"turn of 0.015 over the handle length", Bezier(P(0, 0), P(100, 0), P(200, 0.015), P(200, 0.015)), true},
        {"0.2 handle at a joint turning down", Bezier(P(10.2, 0), P(10.4, 0), P(10.4, 10), P(10.4, 10)), true},
        {"handles doubling back on the line", Bezier(P(0, 0), P(50, 0), P(20, 0), P(100, 0)), true},
        {"a circle's quarter", quarter, true},
        // Beyond the first corner: the last leg bending makes a curve too.
        {"last leg bends", Bezier(P(0, 0), P(30, 0), P(60, 0), P(100, 50)), true},
        {"coincident handles on the chord", Bezier(P(0, 0), P(50, 0), P(50, 0), P(100, 0)), false},
        {"coincident handles off the chord", Bezier(P(0, 0), P(50, -50), P(50, -50), P(100, 0)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.z.isCurved(), c.curved);
        EXPECT_EQ(c.z.reversed().isCurved(), c.curved);
    }
}

TEST(BezierLength, MatchesAFinePolyline) {
    EXPECT_DOUBLE_EQ(Bezier::line(P(0, 0), P(30, 40)).length(), 50);
    EXPECT_EQ(Bezier(P(1, 1), P(1, 1), P(1, 1), P(1, 1)).length(), 0);
    EXPECT_NEAR(quarter.length(), polylineLength(quarter), 1e-6);
    EXPECT_NEAR(quarter.length(), 50 * 3.14159265358979, 0.05);
    EXPECT_NEAR(ess.length(), polylineLength(ess), 1e-6);
}

// A straight segment with its handles on its anchors is its chord: the
// length exactly, the direction the same at every parameter.
TEST(BezierLength, AStraightSegmentIsItsChord) {
    const struct {
        P a, b;
    } cases[] = {{P(0, 0), P(30, 40)}, {P(0.1, 0.2), P(0.3, 0.7)}, {P(5, 5), P(-200, 5)}, {P(1e6, 3), P(1e6 + 1, 3)}};
    for (const auto& c : cases) {
        const Bezier line = Bezier::line(c.a, c.b);
        EXPECT_EQ(line.length(), c.a.dist(c.b));
        for (double t : {0.0, 0.05, 0.5, 1.0}) EXPECT_EQ(line.tangentAt(t), c.a.angle(c.b)) << t;
    }
    EXPECT_TRUE(std::isnan(Bezier::line(P(2, 2), P(2, 2)).tangentAt(0.5).radians()));
}

TEST(BezierBounds, FollowTheCurveNotItsHandles) {
    const Bezier arch(P(0, 0), P(0, -100), P(100, -100), P(100, 0));
    EXPECT_EQ(arch.bounds(), kit::ArtboardRect::fromEdges(0, -75, 100, 0));
    const auto b = ess.bounds();
    EXPECT_NEAR(b.top(), std::min({ess.pointAt(0.2).y, ess.pointAt(0.211).y, ess.pointAt(0.19).y}), 1e-3);
    EXPECT_NEAR(b.top(), -b.bottom(), 1e-9);
    EXPECT_GT(b.top(), -60);
    EXPECT_EQ(b.left(), 0);
    EXPECT_EQ(b.right(), 100);
    for (int i = 0; i <= 100; ++i) EXPECT_TRUE(b.contains(ess.pointAt(i / 100.0)));
}

TEST(BezierNearest, FindsTheClosestParameter) {
    // Retracted handles make the parameter non-uniform; the nearest point is still found.
    const Bezier line = Bezier::line(P(0, 0), P(10, 0));
    expectNear(line.pointAt(line.nearestT(P(2.5, 5))), P(2.5, 0), 1e-9);
    EXPECT_EQ(Bezier::line(P(0, 0), P(10, 0)).nearestT(P(20, 1)), 1);
    EXPECT_EQ(Bezier::line(P(0, 0), P(10, 0)).nearestT(P(-20, 1)), 0);
    const double t = quarter.nearestT(P(300, -300));
    EXPECT_NEAR(t, 0.5, 1e-6);
    // Any point on the curve maps back to its own parameter.
    for (double s : {0.05, 0.33, 0.8}) EXPECT_NEAR(ess.nearestT(ess.pointAt(s)), s, 1e-7);
}

TEST(BezierCircleFit, RadiusOfCurvatureOrNothing) {
    const auto fit = quarter.circleFitAt(0.5);
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->radius, 100, 1);  // the cubic is within 1% of the circle
    expectNear(fit->centre, P(0, 0), 1);
    const auto tight = Bezier(P(0, 0), P(0, -10), P(10, -10), P(10, 0)).circleFitAt(0.5);
    ASSERT_TRUE(tight.has_value());
    EXPECT_LT(tight->radius, fit->radius);
    EXPECT_FALSE(Bezier::line(P(0, 0), P(10, 5)).circleFitAt(0.5).has_value());
    EXPECT_FALSE(Bezier(P(0, 0), P(30, 0), P(70, 0), P(100, 0)).circleFitAt(0.3).has_value());
}

TEST(BezierFit, PassesThroughThePointWithTheSameDirections) {
    const Bezier target(P(0, 0), P(20, -40), P(90, -30), P(100, 0));
    const Bezier guess(P(0, 0), P(10, -20), P(97, -9), P(100, 0));  // same directions, other lengths
    const auto fitted = guess.fitThrough(target.pointAt(0.4), 0.4);
    ASSERT_TRUE(fitted.has_value());
    expectNear(fitted->startHandle, target.startHandle, 1e-9);
    expectNear(fitted->endHandle, target.endHandle, 1e-9);
    // Retracted handles take the direction of the chord.
    const auto fromLine = Bezier::line(P(0, 0), P(100, 0)).fitThrough(P(50, 0), 0.5);
    EXPECT_FALSE(fromLine.has_value());  // both directions along one line: no unique fit
    const Bezier corner(P(0, 0), P(0, 0), P(100, -50), P(100, 0));
    const auto bent = corner.fitThrough(P(60, -20), 0.5);
    ASSERT_TRUE(bent.has_value());
    expectNear(bent->pointAt(0.5), P(60, -20), 1e-9);
    // No fit outside (0, 1) or with a handle pointing backwards.
    EXPECT_FALSE(target.fitThrough(P(50, -30), 0).has_value());
    EXPECT_FALSE(target.fitThrough(P(50, -30), 1).has_value());
    EXPECT_FALSE(target.fitThrough(P(50, 80), 0.5).has_value());
}

TEST(BezierTransform, MapsEveryControlPoint) {
    kit::TransformMatrix m;
    m.rotate(Angle(90, Angle::Degrees));
    const Bezier turned = quarter.transformed(m);
    expectNear(turned.start, P(0, -100), 1e-12);
    expectNear(turned.end, P(-100, 0), 1e-12);
    EXPECT_NEAR(turned.length(), quarter.length(), 1e-9);
    EXPECT_EQ(Bezier::between(kit::ArtboardSegPoint(P(0, 0), P(-1, 0), P(1, 1)),
                              kit::ArtboardSegPoint(P(5, 5), P(4, 4), P(6, 6))),
              Bezier(P(0, 0), P(1, 1), P(4, 4), P(5, 5)));
}

}  // namespace
