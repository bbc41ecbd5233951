/*
 * Pins down the arithmetic of kit::Angle: unit conversion, trigonometry that snaps tiny results to
 * zero, comparison despite rounding noise, quadrants, and folding into half-open ranges. Many
 * tests run a table of degree values through the deg helper and compare the result in degrees.
 * Exact comparison is used where the precise double matters, a small tolerance where converting to
 * radians and back may cost the last digits. The quadrant is checked twice, with chosen angles and
 * against a reference function on the doubles around each bound.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "kit/angle.h"

namespace {

using kit::Angle;

Angle deg(double d) { return Angle(d, Angle::Degrees); }
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(Angle, UnitsConvertWithoutNormalising) {
    EXPECT_DOUBLE_EQ(Angle(200, Angle::Gradians).radians(), std::numbers::pi);
    EXPECT_DOUBLE_EQ(Angle(0.5, Angle::Turns).degrees(), 180);
    EXPECT_DOUBLE_EQ(Angle(std::numbers::pi / 2, Angle::Radians).value(Angle::Gradians), 100);
    EXPECT_DOUBLE_EQ(deg(720).turns(), 2);
    EXPECT_DOUBLE_EQ(deg(-90).turns(), -0.25);
    // A tangent in [-180, 180) plus 90 stays in [-90, 270).
    EXPECT_DOUBLE_EQ((deg(-180) + deg(90)).degrees(), -90);
    // The sum stays 260 and is not folded to -100, so code that adds angles can rely on the range
    // it works out by hand.
    EXPECT_DOUBLE_EQ((deg(170) + deg(90)).degrees(), 260);
    EXPECT_DOUBLE_EQ((2 * deg(30) - deg(15) / 3).degrees(), 55);
    EXPECT_EQ(Angle::Pi.radians(), std::numbers::pi);
}

// The rules the degree trigonometry of the views relies on.
TEST(AngleTrig, TinyResultsAreExactZerosAndNothingElseIsSnapped) {
    // The nearest double to a right angle has a cosine of about 6.1e-17, not zero. It lies below
    // the default tolerance of 1e-10, so it comes back as exactly 0.
    EXPECT_EQ(deg(90).cos(), 0.0);   // a view of tilt 0 and turn 0 has xScaler exactly 0
    EXPECT_EQ(deg(180).sin(), 0.0);  // so a cosecant of 180 degrees can be 0
    EXPECT_EQ(deg(-360).sin(), 0.0);
    EXPECT_EQ(deg(180).tan(), 0.0);
    // The tangent of 90 degrees is huge, not infinite, and its reciprocal is not snapped.
    EXPECT_NEAR(deg(90).tan(), 1.633123935319537e16, 1e1);
    EXPECT_NEAR(1 / deg(90).tan(), 6.123233995736766e-17, 1e-30);
    // The arc functions snap their result too: this argument of about 3e-17 would give an equally
    // small angle.
    EXPECT_EQ(Angle::atan(6.123233995736766e-17 * 0.5).radians(), 0.0);
    EXPECT_EQ(Angle::asin(-9.9e-11).radians(), 0.0);
    // The bound itself is kept: strictly below the tolerance snaps.
    EXPECT_EQ(Angle(1e-10).sin(), std::sin(1e-10));
    EXPECT_EQ(Angle(9.9e-11).sin(), 0.0);
    EXPECT_EQ(Angle::atan(2e-10).radians(), std::atan(2e-10));
    // Near 1 nothing moves.
    EXPECT_LT(Angle(1e-6).cos(), 1.0);
    // 1e-5 degrees is about 1.7e-7 radians, which leaves the sine short of 1 by about 1.5e-14.
    // That is far less than the tolerance and is still kept, because snapping applies around zero
    // only.
    EXPECT_LT(deg(90 - 1e-5).sin(), 1.0);
    EXPECT_EQ(Angle::asin(1).radians(), std::numbers::pi / 2);
    // A caller's own tolerance.
    EXPECT_EQ(Angle(1e-4).sin(1e-3), 0.0);
    // 1e-2 is above the tolerance passed in, so the plain sine comes back unchanged.
    EXPECT_EQ(Angle(1e-2).sin(1e-3), std::sin(1e-2));
}

TEST(AngleTrig, NanCountsAsZeroAndInfinityAsTheLargestDouble) {
    EXPECT_EQ(Angle(nan).sin(), 0.0);
    // NaN is replaced before the function is applied, so the cosine is that of zero, which is 1,
    // and not a zero result.
    EXPECT_EQ(Angle(nan).cos(), 1.0);
    EXPECT_EQ(Angle(nan).tan(), 0.0);
    EXPECT_EQ(Angle::atan(nan).radians(), 0.0);
    EXPECT_EQ(Angle::asin(nan).radians(), 0.0);
    EXPECT_EQ(Angle(inf).sin(), std::sin(DBL_MAX));
    EXPECT_EQ(Angle(-inf).cos(), std::cos(-DBL_MAX));
    EXPECT_EQ(Angle::atan(inf).radians(), std::atan(DBL_MAX));
    EXPECT_EQ(Angle::atan(-inf).radians(), -std::numbers::pi / 2);
    EXPECT_EQ(Angle::atan2(inf, 1).radians(), std::numbers::pi / 2);
    // NaN in the first argument becomes 0, and atan2 of 0 and -1 is half a turn.
    EXPECT_EQ(Angle::atan2(nan, -1).radians(), std::numbers::pi);
    // Out of range arcsine and arccosine arguments are clamped, never NaN.
    EXPECT_EQ(Angle::asin(1.0000001).radians(), std::numbers::pi / 2);
    EXPECT_EQ(Angle::acos(-inf).radians(), std::numbers::pi);
    EXPECT_EQ(Angle(nan).sin(1e-3), 0.0);
}

// Outside the trigonometric functions NaN is not replaced by zero: it equals nothing, itself
// included, and passes through delta and the folds as NaN.
TEST(Angle, NanIsNoDirectionAndInfinityTheLargestDouble) {
    const Angle none(nan);
    EXPECT_NE(none, Angle(0));
    EXPECT_NE(none, none);
    // A tolerance of half a turn covers the distance between any two real directions, so only the
    // NaN can make this false.
    EXPECT_FALSE(none.equalWithinTol(Angle(0), Angle::Pi));
    // Zero stands for no quadrant, which is why all four predicates are false below.
    EXPECT_EQ(none.quadrant(), 0);
    EXPECT_FALSE(none.firstQuadrant() || none.secondQuadrant() || none.thirdQuadrant() || none.fourthQuadrant());
    EXPECT_TRUE(std::isnan(none.delta(Angle(0)).radians()));
    EXPECT_TRUE(std::isnan(none.constrainPiTo2Pi().radians()));
    EXPECT_TRUE(std::isnan(none.nearest45().radians()));
    // Infinity is an ordinary (huge) value.
    const double n = Angle(inf).normalized().radians();
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 2 * std::numbers::pi);
    EXPECT_NE(Angle(-inf).quadrant(), 0);
}

TEST(Angle, ExactEqualityForgivesOnlyFloatNoise) {
    EXPECT_EQ(deg(90), Angle(std::numbers::pi / 2));
    // The two sides may differ in their last bits after conversion and addition, and equality has
    // to look past that.
    EXPECT_EQ(deg(0.1) + deg(0.2), deg(0.3));
    EXPECT_EQ(deg(-180), deg(180));
    EXPECT_EQ(deg(360), deg(0));
    EXPECT_EQ(deg(-30), deg(330));
    EXPECT_EQ(Angle(-1e-17), Angle(0));  // across the seam
    // 1e-12 degrees is about 1.7e-14 radians, more than a hundred times the spacing of doubles
    // near 30 degrees, so it counts as a real difference and not as noise.
    EXPECT_NE(deg(30), deg(30 + 1e-12));
    EXPECT_NE(deg(30), deg(30.0000001));
    EXPECT_NE(Angle(1e-9), Angle(0));
}

TEST(Angle, EqualWithinToleranceAcrossTheFullTurn) {
    // The distance is taken around the circle: 0.004 and 359.995 lie 0.009 apart and match within
    // 0.01, while -30 and 330.02 are 0.02 apart and do not. The values keep a little clear of the
    // tolerance itself, so rounding can't decide a case.
    struct Case { double a, b, tol; bool equal; } cases[] = {
        {10, 10.0099, 0.01, true},     {10, 9.9901, 0.01, true},   {10, 10.0101, 0.01, false},
        {0, 359.995, 0.01, true},      {359.995, 0, 0.01, true},   {0.004, 359.995, 0.01, true},
        {0, 359.98, 0.01, false},      {-30, 330, 0.01, true},     {-30, 330.02, 0.01, false},
        {720, 0.001, 0.01, true},      {180, -180, 1e-9, true},    {90, 270, 0.01, false},
        {10, 54.99, 45, true},         {10, 55.01, 45, false},        {0, 315.5, 45, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " ~ " << c.b << " within " << c.tol);
        EXPECT_EQ(deg(c.a).equalWithinTol(deg(c.b), deg(c.tol)), c.equal);
    }
}

TEST(Angle, DeltaIsTheShorterArc) {
    // Order and whole turns do not matter, and the result lies between 0 and 180. For -170 and 170
    // the plain difference is 340, so the shorter way round is 360 - 340 = 20.
    struct Case { double a, b, delta; } cases[] = {
        {10, 350, 20}, {350, 10, 20}, {0, 180, 180}, {-90, 90, 180}, {45, 405, 0},
        {-30, 30, 60}, {200, 10, 170}, {-170, 170, 20}, {270, -90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
        EXPECT_NEAR(deg(c.a).delta(deg(c.b)).degrees(), c.delta, 1e-9);
    }
}

TEST(Angle, Nearest45RoundsHalvesAwayFromZero) {
    // The result is not reduced to one turn: 337.5 goes up to 360 rather than 0, and 400 to 405.
    // Halves move away from zero on both sides, so 22.5 gives 45 and -22.5 gives -45.
    struct Case { double in, out; } cases[] = {
        {0, 0},     {22.4, 0},     {22.5, 45},   {-22.5, -45}, {67.5, 90},  {-67.5, -90},
        {100, 90},  {-100, -90},   {337.5, 360}, {400, 405},   {-0.1, 0},   {157.5, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_NEAR(deg(c.in).nearest45().degrees(), c.out, 1e-9);
    }
}

TEST(Angle, QuadrantLowerBoundsAreInclusive) {
    // A negative angle, however small, belongs to the end of the turn: -1e-17 is in quadrant 4,
    // although the equality test above treats it as equal to zero. In the last row, -990 plus
    // three turns is 90, which is the lower bound of quadrant 2.
    struct Case { Angle a; int quadrant; } cases[] = {
        {deg(0), 1},          {deg(89.9999), 1},        {deg(90), 2},           {deg(179.9999), 2},
        {deg(180), 3},        {deg(270), 4},            {deg(359.9999), 4},     {deg(360), 1},
        {deg(450), 2},        {deg(-270), 2},           {deg(-180), 3},         {deg(-90), 4},
        {Angle(1e-17), 1},    {Angle(-1e-17), 4},       {Angle(-0.00005), 4},   {Angle(0.00005), 1},
        {Angle(100, Angle::Gradians), 2}, {Angle(0.75, Angle::Turns), 4}, {Angle(std::numbers::pi), 3},
        // Whole turns away the conversion lands a hair below the bound; it still counts.
        {deg(-990), 2},       {deg(-1710), 2},          {deg(2070), 4},         {deg(-3420), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.degrees());
        EXPECT_EQ(c.a.quadrant(), c.quadrant);
        EXPECT_EQ(c.a.firstQuadrant(), c.quadrant == 1);
        EXPECT_EQ(c.a.secondQuadrant(), c.quadrant == 2);
        EXPECT_EQ(c.a.thirdQuadrant(), c.quadrant == 3);
        EXPECT_EQ(c.a.fourthQuadrant(), c.quadrant == 4);
    }
}

// The quadrant takes one noise test where it took up to three: at every
// bound, whole turns away and a few ulps either side, it must tell what the
// three tests in turn told.
int quadrantByEachBound(double r) {
    constexpr double twoPi = 2 * std::numbers::pi;
    double n = r;
    if (r > -twoPi && r < twoPi) {
        // For a tiny negative r the sum rounds to a full turn exactly. That is still above the
        // last bound below, so the answer is 4.
        n = r < 0 ? r + twoPi : r;
    } else {
        // fmod of infinity is NaN, so infinity is first replaced by the largest double of the same
        // sign. fmod keeps the sign of its first argument, hence the turn added for a negative
        // remainder. NaN fails both comparisons above, comes through here unchanged and gives 0
        // below.
        n = std::fmod(std::isinf(r) ? std::copysign(DBL_MAX, r) : r, twoPi);
        if (n < 0) n += twoPi;
    }
    auto atOrAbove = [n](double b) {
        // The allowance is relative to the larger value: near pi it is about 7e-15, so a double
        // that close below the bound counts as having reached it.
        return n >= b || std::fabs(n - b) <= 2.220446049250313e-15 * std::fmax(std::fabs(n), std::fabs(b));
    };
    if (std::isnan(n)) return 0;
    // The bounds are tried from the highest down, and the first one reached decides. In the other
    // order each angle past 90 degrees would be given quadrant 2.
    if (atOrAbove(1.5 * std::numbers::pi)) return 4;
    if (atOrAbove(std::numbers::pi)) return 3;
    if (atOrAbove(0.5 * std::numbers::pi)) return 2;
    return 1;
}

TEST(Angle, QuadrantAgreesWithATestAtEachBound) {
    std::vector<double> values{nan, inf, -inf, 0.0, -0.0, DBL_MAX, -DBL_MAX, 1e-300, -1e-300};
    for (int turns = -3; turns <= 3; ++turns)
        for (int quarter = 0; quarter <= 4; ++quarter) {
            const double exact = (turns * 4 + quarter) * std::numbers::pi / 2;
            // The same bound is taken once straight in radians and once converted from degrees,
            // since the two roundings may end on different doubles.
            for (double v : {exact, deg((turns * 4 + quarter) * 90.0).radians()}) {
                double up = v, down = v;
                // The first pass adds the value itself, the others its next eleven neighbours each
                // way. Further from zero doubles lie wider apart, so there these steps also leave
                // the noise allowance and test both sides of its edge.
                for (int ulp = 0; ulp < 12; ++ulp, up = std::nextafter(up, inf), down = std::nextafter(down, -inf)) {
                    values.push_back(up);
                    values.push_back(down);
                }
            }
        }
    for (double r : values) EXPECT_EQ(Angle(r).quadrant(), quadrantByEachBound(r)) << r;
}

TEST(Angle, FoldsByHalfTurnsIntoTheirRanges) {
    // The three columns are the ranges [90, 270), [180, 360) and [-90, 90) in degrees, reached by
    // adding or taking away half turns. For -1000, adding six half turns gives 80, which fits the
    // last range, and one more gives 260 for the other two. An upper bound is excluded, so 90
    // becomes -90 in the last column.
    struct Case { double in, piOver2To3PiOver2, piTo2Pi, negPiOver2ToPiOver2; } cases[] = {
        {30, 210, 210, 30},      {90, 90, 270, -90},     {270, 90, 270, -90},   {-30, 150, 330, -30},
        {0, 180, 180, 0},        {180, 180, 180, 0},     {360, 180, 180, 0},    {150, 150, 330, -30},
        {-90, 90, 270, -90},     {450, 90, 270, -90},    {730, 190, 190, 10},   {-1000, 260, 260, 80},
        // Many turns away: the rounded value must still fold onto the lower bound.
        {-990, 90, 270, -90},    {2160, 180, 180, 0},    {-3600, 180, 180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const Angle a = deg(c.in);
        // These comparisons would accept a result a hair outside its range, so the bounds are
        // tested separately below without a tolerance.
        EXPECT_NEAR(a.constrainPiOver2To3PiOver2().degrees(), c.piOver2To3PiOver2, 1e-9);
        EXPECT_NEAR(a.constrainPiTo2Pi().degrees(), c.piTo2Pi, 1e-9);
        EXPECT_NEAR(a.constrainNegPiOver2ToPiOver2().degrees(), c.negPiOver2ToPiOver2, 1e-9);
        // The results lie inside the half-open ranges, bounds included, whatever the rounding.
        EXPECT_GE(a.constrainPiOver2To3PiOver2().radians(), std::numbers::pi / 2);
        EXPECT_LT(a.constrainPiOver2To3PiOver2().radians(), 1.5 * std::numbers::pi);
        EXPECT_GE(a.constrainNegPiOver2ToPiOver2().radians(), -std::numbers::pi / 2);
        EXPECT_LT(a.constrainNegPiOver2ToPiOver2().radians(), std::numbers::pi / 2);
    }
    // A value already in range comes back untouched.
    EXPECT_EQ(deg(33.3).constrainNegPiOver2ToPiOver2().radians(), deg(33.3).radians());
    // Huge values still land in range.
    const double folded = Angle(DBL_MAX).constrainPiTo2Pi().radians();
    // Taking half a turn from DBL_MAX leaves the double unchanged, so folding by repeated
    // subtraction would never get here.
    EXPECT_GE(folded, std::numbers::pi);
    EXPECT_LT(folded, 2 * std::numbers::pi);
}

}  // namespace
