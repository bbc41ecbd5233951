#include "views/angle_snap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/state/globals.h"
#include "view_fixture.h"
#include "kit/app_prefs.h"

namespace {

using kit::Angle;

Angle deg(double d) { return Angle::fromDegrees(d); }

using AxisConstraint = views_test::IsometricView;

struct AxisCase {
    double drag;
    double expected;  // as returned, not folded
};

TEST_F(AxisConstraint, IsometricDragsGoToTheNearestOfSixDirections) {
    const AxisCase cases[] = {
        {10, 30},   {80, 90},   {130, 150}, {200, 210}, {260, 270}, {340, -30},
        // Exactly between two candidates: the first in candidate order wins.
        {0, 30},    {60, 30},   {120, 90},  {180, 150}, {240, 210}, {300, 270},
        // Either side of the right axis through the full turn.
        {-40, -30}, {385, 30},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(qz::constrainToAxes(deg(c.drag)).degrees(), c.expected, 1e-9) << "drag " << c.drag;
    }
}

TEST_F(AxisConstraint, FollowsTheCurrentViewNotTheIsometricDefaults) {
    gGlobals.currentView = qzProjectionView(30.0, 30.0, 0.0);  // left -40.893, right 16.102
    EXPECT_NEAR(qz::constrainToAxes(deg(10)).degrees(), 16.10211375, 1e-6);
    EXPECT_NEAR(qz::constrainToAxes(deg(150)).degrees(), 180.0 - 40.89339465, 1e-6);
    EXPECT_NEAR(qz::constrainToAxes(deg(-45)).degrees(), -40.89339465, 1e-6);
}

TEST(AngleSnapping, ConstrainAngleKeepsDirectionsWithinAQuarterTurnOfTheReference) {
    EXPECT_NEAR(qz::constrainAngle(deg(0), deg(89)).degrees(), 89, 1e-9);
    EXPECT_NEAR(qz::constrainAngle(deg(0), deg(90)).degrees(), 270, 1e-9);
    EXPECT_NEAR(qz::constrainAngle(deg(0), deg(91)).degrees(), 271, 1e-9);
    EXPECT_NEAR(qz::constrainAngle(deg(350), deg(60)).degrees(), 60, 1e-9);  // across the full turn
}

TEST(AngleSnapping, SnapTo45AndTo30PickTheFirstCandidateStrictlyInside) {
    const std::pair<double, double> by45[] = {{44, 0},   {46, 90},  {300, 270}, {45, 0},   {135, 0},
                                              {225, 0},  {315, 0},  {134.999, 90}, {135.001, 180}, {-10, 0}};
    for (auto [in, out] : by45) EXPECT_NEAR(qz::snapAngle45(deg(in)).degrees(), out, 1e-9) << in;
    const std::pair<double, double> by30[] = {{40, 30}, {100, 90}, {200, 210}, {350, 330}, {60, 0}, {0, 0}};
    for (auto [in, out] : by30) EXPECT_NEAR(qz::snapAngle30(deg(in)).degrees(), out, 1e-9) << in;
}

TEST(AngleSnapping, NearestStepFindsTheStepWhoseWindowHoldsTheAngle) {
    struct Case {
        double angle, base, step, window;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {45, 0, 90, 90, 0},      {-45, 0, 90, 90, -90},   {135, 0, 90, 90, 90},  {0.1, 0, 90, 90, 0},
        {47.5, 0, 90, 90, 90},   {200, 0, 90, 90, 180},   {-180, 0, 90, 90, 180}, {400, 0, 90, 90, 0},
        {2.5, 0, 90, 5, 0},      {3, 0, 90, 5, std::nullopt}, {47.5, 0, 90, 5, std::nullopt},
        {100, 10, 45, 45, 100},  {-170, 10, 45, 45, -170},
        // A step or window of 0 leaves the angle as it is, even past a turn.
        {400, 0, 0, 90, 400},    {400, 0, 90, 0, 400},
    };
    for (const auto& c : cases) {
        const auto got = qz::nearestAngleStep(c.angle, c.base, c.step, c.window);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.angle << " step " << c.step << " window " << c.window;
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-9) << c.angle;
        }
    }
}

// Each of these would loop for ever, or for billions of rounds, in a search
// that steps through the candidates or folds by repeated turns.
TEST(AngleSnapping, NearestStepEndsForEveryInput) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(qz::nearestAngleStep(inf, 0, 90, 90));
    EXPECT_FALSE(qz::nearestAngleStep(-inf, 0, 90, 90));
    EXPECT_FALSE(qz::nearestAngleStep(nan, 0, 90, 90));
    EXPECT_FALSE(qz::nearestAngleStep(45, inf, 90, 90));
    EXPECT_FALSE(qz::nearestAngleStep(45, 0, inf, 90));
    EXPECT_FALSE(qz::nearestAngleStep(45, 0, nan, 90));

    // Huge angles are folded exactly: 1e15 + 45 is 45 past a whole number of turns... almost.
    const auto huge = qz::nearestAngleStep(3.6e15 + 40.0, 0, 90, 90);
    ASSERT_TRUE(huge);
    EXPECT_NEAR(*huge, 0.0, 1e-9);
    ASSERT_TRUE(qz::nearestAngleStep(1e300, 0, 90, 90));

    // A negative step has the same multiples as its magnitude.
    for (double a : {-170.0, -45.0, 10.0, 46.0, 179.0}) {
        EXPECT_EQ(qz::nearestAngleStep(a, 0, -90, 90), qz::nearestAngleStep(a, 0, 90, 90)) << a;
    }

    // A tiny step with a window of its own size lands next to the angle.
    const auto fine = qz::nearestAngleStep(33.3, 0, 1e-9, 1e-9);
    ASSERT_TRUE(fine);
    EXPECT_NEAR(*fine, 33.3, 1e-8);
    EXPECT_FALSE(qz::nearestAngleStep(33.3, 0, 1e-300, 1e-300));  // finer than a double can tell
    // A negative window holds nothing, and says so.
    EXPECT_FALSE(qz::nearestAngleStep(10, 0, 90, -90));
}

TEST(AngleTests, RangeClockwiseAndBetween) {
    EXPECT_TRUE(qz::inAngleRange(5, 10, 0));
    EXPECT_TRUE(qz::inAngleRange(10, 10, 0));
    EXPECT_FALSE(qz::inAngleRange(10.5, 10, 0));
    EXPECT_TRUE(qz::inAngleRange(0, 0, 10));

    EXPECT_FALSE(qz::isAngleClockwise(350, 10));
    EXPECT_TRUE(qz::isAngleClockwise(10, 350));
    EXPECT_FALSE(qz::isAngleClockwise(0, 180));  // a half turn counts as counterclockwise
    EXPECT_FALSE(qz::isAngleClockwise(0, -180));
    EXPECT_TRUE(qz::isAngleClockwise(1e17, 1e17 - 10));  // ends for huge values

    EXPECT_TRUE(qz::isAngleBetween(deg(45), deg(10), deg(80)));
    EXPECT_FALSE(qz::isAngleBetween(deg(10), deg(10), deg(80)));  // strictly
    EXPECT_TRUE(qz::isAngleBetween(deg(-300), deg(10), deg(80)));  // taken in 0..360
    EXPECT_FALSE(qz::isAngleBetween(deg(350), deg(300), deg(20)));  // high below low: nothing
}

TEST(AngleTests, HostConstrainAngleReadsTheApplicationPreference) {
    const auto missing = qz::hostConstrainAngle();
    if (!missing.first) {
        EXPECT_EQ(missing.second, 0.0);
    }
    kit::appPrefs::putReal("", "constrain/angle", 15.0);
    const auto found = qz::hostConstrainAngle();
    EXPECT_TRUE(found.first);
    EXPECT_EQ(found.second, 15.0);
}

}  // namespace
