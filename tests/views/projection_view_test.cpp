/*
 * Checks the degree trigonometry helpers and the projection view, from raw angles up to whole
 * views. Tilt and turn give the inclinations A, B and C, which fix the scale factors, while H, J
 * and the spin fix the page directions; the tests follow that chain with worked values, degenerate
 * angles and general identities. Later tests cover the refreshed copy of the shared view, the
 * rebuild with light offsets and the guarded functions that recover Q, R, S, H and J from other
 * angles. Tests that touch the global state run on a fixture that puts it back, and the others
 * work on local views.
 */
#include "core/state/projection_view.h"

#include <gtest/gtest.h>

#include "tests/param_names.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "core/state/globals.h"
#include "core/state/degree_trig.h"
#include "tests/views/view_fixture.h"

namespace {

using kit::ArtboardPoint;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// About 26.565 degrees, the angle whose tangent is sin 30 / sin 90 = 0.5, which the guarded rows
// below need. It is const rather than constexpr because std::atan need not be usable in a constant
// expression.
const double kAtanHalf = std::atan(0.5) * 180.0 / std::numbers::pi;

double sq(double x) { return x * x; }
// A plain sine without snapping or clamping, so the identity checked with it does not lean on
// orv::sinDeg, which is itself under test.
double sinD(double deg) { return std::sin(deg * std::numbers::pi / 180.0); }

// Leaves the shared state as each test found it.
class SharedViewTest : public ::testing::Test {
protected:
    void TearDown() override { gGlobals = saved_; }

private:
    // GoogleTest builds a new fixture object for each test, so this copy is taken before the test
    // body runs and holds the state that body started from.
    qzGlobals saved_ = gGlobals;
};

// --- degree trigonometry ---

struct TrigCase {
    const char* name;
    double (*fn)(double);
    double arg;
    double expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const TrigCase& c, std::ostream* os) { *os << c.name << "(" << c.arg << ")"; }

class DegreeTrigExact : public ::testing::TestWithParam<TrigCase> {};

TEST_P(DegreeTrigExact, GivesExactly) {
    const TrigCase& c = GetParam();
    // The comparison is exact on purpose: a tolerance would also accept 1.2e-16 for sin 180, which
    // is the unsnapped result. Since 0.0 equals -0.0, the sign of a zero is not checked.
    EXPECT_EQ(c.fn(c.arg), c.expected) << c.name << "(" << c.arg << ")";
}

// Test names must be unique within a suite. The row index at the end of the name guarantees that,
// even if two arguments such as 1e-11 and 0 come out alike as text.
INSTANTIATE_TEST_SUITE_P(
    SnapsAndReciprocals, DegreeTrigExact,
    ::testing::Values(
        // results below the tolerance are exact zeros
        TrigCase{"sinDeg", orv::sinDeg, 180.0, 0.0}, TrigCase{"sinDeg", orv::sinDeg, -360.0, 0.0},
        TrigCase{"cosDeg", orv::cosDeg, 90.0, 0.0}, TrigCase{"cosDeg", orv::cosDeg, 270.0, 0.0},
        TrigCase{"tanDeg", orv::tanDeg, 180.0, 0.0},
        TrigCase{"atanDeg", orv::atanDeg, 1e-11, 0.0},  // below 1e-10 radians
        TrigCase{"asinDeg", orv::asinDeg, -1e-11, 0.0},
        // the reciprocals give 0 at a zero input or a zero denominator
        TrigCase{"cscDeg", orv::cscDeg, 0.0, 0.0}, TrigCase{"cscDeg", orv::cscDeg, 180.0, 0.0},
        TrigCase{"cotDeg", orv::cotDeg, 0.0, 0.0}, TrigCase{"cotDeg", orv::cotDeg, 180.0, 0.0},
        TrigCase{"secDeg", orv::secDeg, 90.0, 0.0}, TrigCase{"secDeg", orv::secDeg, 0.0, 1.0},
        TrigCase{"cscDeg", orv::cscDeg, 90.0, 1.0},
        // the arc sine's argument is clamped
        TrigCase{"asinDeg", orv::asinDeg, 1.0 + 1e-12, 90.0}, TrigCase{"asinDeg", orv::asinDeg, -7.0, -90.0},
        // a NaN argument counts as 0
        TrigCase{"sinDeg", orv::sinDeg, kNaN, 0.0}, TrigCase{"cosDeg", orv::cosDeg, kNaN, 1.0},
        TrigCase{"tanDeg", orv::tanDeg, kNaN, 0.0}, TrigCase{"cscDeg", orv::cscDeg, kNaN, 0.0},
        TrigCase{"cotDeg", orv::cotDeg, kNaN, 0.0}, TrigCase{"secDeg", orv::secDeg, kNaN, 1.0},
        TrigCase{"asinDeg", orv::asinDeg, kNaN, 0.0}, TrigCase{"atanDeg", orv::atanDeg, kNaN, 0.0},
        TrigCase{"degToRad", orv::degToRad, kNaN, 0.0}, TrigCase{"radToDeg", orv::radToDeg, kNaN, 0.0},
        // an infinite argument counts as the largest finite double
        TrigCase{"atanDeg", orv::atanDeg, kInf, 90.0}, TrigCase{"atanDeg", orv::atanDeg, -kInf, -90.0},
        TrigCase{"asinDeg", orv::asinDeg, -kInf, -90.0}, TrigCase{"degToRad", orv::degToRad, 180.0, std::numbers::pi},
        TrigCase{"radToDeg", orv::radToDeg, std::numbers::pi, 180.0}),
    [](const auto& info) { return orv::test::paramName({info.param.arg}, info.param.name) + "_" + std::to_string(info.index); });

TEST(DegreeTrig, CotangentOfNinetyIsTinyButNotSnapped) {
    // tan 90 degrees is 1.633e16, not infinite; the reciprocal is not snapped again.
    EXPECT_NEAR(orv::cotDeg(90.0), 6.123233995736766e-17, 1e-30);
    EXPECT_NE(orv::cotDeg(90.0), 0.0);
    // Doubles near 1.6e16 are 2 apart, so a tolerance of 1e3 is about 500 steps and still a tight
    // check at this size.
    EXPECT_NEAR(orv::tanDeg(90.0), 1.633123935319537e16, 1e3);
}

// Only values near zero are snapped. The cosine of 1e-4 degrees is about 1 - 1.5e-12, closer to
// one than the 1e-10 tolerance, so a snap towards one would turn it into exactly 1 and fail the
// strict comparison.
TEST(DegreeTrig, NothingIsSnappedNearOne) {
    EXPECT_LT(orv::cosDeg(1e-4), 1.0);
    EXPECT_GT(orv::sinDeg(90.0 - 1e-4), 0.9999999);
    EXPECT_LT(orv::sinDeg(90.0 - 1e-4), 1.0);
}

// The standard sine, cosine and tangent give NaN for an infinite argument, so finite results show
// that the argument was replaced first. The values themselves are not pinned here.
TEST(DegreeTrig, InfiniteArgumentsGiveFiniteResults) {
    for (double x : {kInf, -kInf}) {
        EXPECT_TRUE(std::isfinite(orv::sinDeg(x)));
        EXPECT_TRUE(std::isfinite(orv::cosDeg(x)));
        EXPECT_TRUE(std::isfinite(orv::tanDeg(x)));
        EXPECT_TRUE(std::isfinite(orv::cscDeg(x)));
        EXPECT_TRUE(std::isfinite(orv::secDeg(x)));
        EXPECT_TRUE(std::isfinite(orv::cotDeg(x)));
    }
}

// EXPECT_DOUBLE_EQ allows four units in the last place. This is needed because converting degrees
// to radians rounds: sin 30 can come out one step below 0.5.
TEST(DegreeTrig, ValuesAwayFromTheSnapsAreThePlainOnes) {
    EXPECT_DOUBLE_EQ(orv::sinDeg(30.0), 0.5);
    EXPECT_DOUBLE_EQ(orv::cosDeg(60.0), 0.5);
    EXPECT_DOUBLE_EQ(orv::tanDeg(45.0), 1.0);
    EXPECT_DOUBLE_EQ(orv::cscDeg(30.0), 2.0);
    EXPECT_DOUBLE_EQ(orv::secDeg(60.0), 2.0);
    EXPECT_DOUBLE_EQ(orv::cotDeg(-45.0), -1.0);
    EXPECT_DOUBLE_EQ(orv::asinDeg(0.5), 30.0);
    EXPECT_DOUBLE_EQ(orv::atanDeg(-1.0), -45.0);
}

// --- construction from tilt, turn and spin ---

struct ViewOracle {
    double tilt, turn;
    // Angles are in degrees and the scale factors are plain ratios. The rows fill the fields by
    // position, with H and J before Q and R, which is not the order DegenerateCase uses.
    double A, B, H, J, Q, R, xScaler, yScaler, zScaler;
};

void PrintTo(const ViewOracle& o, std::ostream* os) { *os << "tilt " << o.tilt << ", turn " << o.turn; }

class BuiltViewOracle : public ::testing::TestWithParam<ViewOracle> {};

TEST_P(BuiltViewOracle, MatchesTheWorkedValues) {
    const ViewOracle& o = GetParam();
    const qzProjectionView v(o.tilt, o.turn, 0.0);
    // The table gives its values to about ten digits, so 1e-8 is as close as the comparison can
    // usefully be. C and S are the tilt and turn taken over unchanged and are therefore compared
    // exactly.
    constexpr double eps = 1e-8;
    EXPECT_NEAR(v.A, o.A, eps);
    EXPECT_NEAR(v.B, o.B, eps);
    EXPECT_EQ(v.C, o.tilt);
    EXPECT_NEAR(v.H, o.H, eps);
    EXPECT_NEAR(v.J, o.J, eps);
    EXPECT_NEAR(v.Q, o.Q, eps);
    EXPECT_NEAR(v.R, o.R, eps);
    EXPECT_EQ(v.S, o.turn);
    // Each factor is the cosine of one inclination, but the letters do not line up: x goes with B,
    // y with C and z with A. For tilt 30 and turn 30, cos 48.590 = 0.6614, cos 30 = 0.8660 and cos
    // 25.659 = 0.9014.
    EXPECT_NEAR(v.xScaler, o.xScaler, eps);
    EXPECT_NEAR(v.yScaler, o.yScaler, eps);
    EXPECT_NEAR(v.zScaler, o.zScaler, eps);
    // With no spin the page directions are -J, -90 and H. J is stored as a positive slope for this
    // axis, so its sign flips when it becomes a direction.
    EXPECT_NEAR(v.leftAxisDirection.degrees(), -o.J, eps);
    EXPECT_NEAR(v.verticalDirection.degrees(), -90.0, eps);
    EXPECT_NEAR(v.rightAxisDirection.degrees(), o.H, eps);
}

// The rows can be checked by hand. For tilt 30 and turn 30, sin A = cos 30 · sin 30 = 0.433 and
// sin B = cos 30 · cos 30 = 0.75. Then tan Q = sin B / sin C = 1.5 gives 56.31, tan R = sin C /
// sin A = 1.1547 gives 49.11, tan H = sin 30 · tan 30 = 0.2887 gives 16.10 and tan J = sin 30 /
// tan 30 = 0.866 gives 40.89.
INSTANTIATE_TEST_SUITE_P(
    Views, BuiltViewOracle,
    ::testing::Values(
        ViewOracle{35.26439, 45, 35.26438952, 35.26438952, 30.00000019, 30.00000019, 44.99999966, 45.00000034,
                   0.8164965825, 0.8164965777, 0.8164965825},
        ViewOracle{30, 30, 25.65890627, 48.59037789, 16.10211375, 40.89339465, 56.30993247, 49.10660535,
                   0.6614378278, 0.8660254038, 0.9013878189},
        ViewOracle{20, 60, 54.46865224, 28.02432067, 30.64234205, 11.17022943, 53.94761127, 22.79587726,
                   0.882748234, 0.9396926208, 0.581148289},
        // the light view built at start-up
        ViewOracle{50, -25, -15.76270026, 35.63104239, -19.65735726, -58.67023006, 37.25235458, -70.47453529,
                   0.8127852522, 0.6427876097, 0.962395045}),
    [](const auto& info) { return orv::test::paramName({info.param.tilt, info.param.turn}, "Tilt"); });

TEST(ProjectionView, ConstructionKeepsTheBeforeValuesSpinAndOrigin) {
    // A spin of 15 leaves H, J, Q and R at their unspun values, so each equals its counterpart
    // ending in 0. The spin enters only when the page directions are formed.
    const qzProjectionView v(30.0, 30.0, 15.0);
    EXPECT_EQ(v.H0, v.H);
    EXPECT_EQ(v.J0, v.J);
    EXPECT_EQ(v.Q0, v.Q);
    EXPECT_EQ(v.R0, v.R);
    EXPECT_EQ(v.S0, 30.0);
    EXPECT_EQ(v.lastRotation, 0.0);
    EXPECT_EQ(v.spin, 15.0);
    EXPECT_EQ(v.viewSpin, 15.0);
    EXPECT_EQ(v.tilt, 30.0);
    EXPECT_EQ(v.turn, 30.0);
    EXPECT_EQ(v.origin, ArtboardPoint(0, 0));
    // the spin turns all three page directions
    EXPECT_NEAR(v.leftAxisDirection.degrees(), 15.0 - 40.89339465, 1e-8);
    // The left axis ends at 15 - 40.893 = -25.893 degrees, the vertical at 15 - 90 = -75 and the
    // right axis at 16.102 + 15 = 31.102.
    EXPECT_NEAR(v.verticalDirection.degrees(), -75.0, 1e-12);
    EXPECT_NEAR(v.rightAxisDirection.degrees(), 16.10211375 + 15.0, 1e-8);
}

// The degenerate angles give the values the formulas give, limits or not.
struct DegenerateCase {
    // Used directly as the test name, so it may hold only letters, digits and underscores, and
    // must differ from row to row.
    const char* name;
    double tilt, turn;
    // The rows are filled by position. Here Q and R come before H and J, the reverse of
    // ViewOracle, so a row copied between the two tables would compile but compare the wrong
    // angles.
    double A, B, Q, R, H, J, xScaler, yScaler, zScaler;
};

void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

class DegenerateView : public ::testing::TestWithParam<DegenerateCase> {};

// Zeros, ones and right angles are exact; the rest within rounding.
void expectDegenerate(double actual, double expected, const char* member) {
    // The exact branch catches a missing snap: cos 90 left at 6.1e-17 would pass the 1e-12
    // tolerance. Comparing the expected value with == is sound here because the zeros, ones and
    // nineties in the table are literals.
    if (expected == 0.0 || expected == 1.0 || expected == 90.0)
        EXPECT_EQ(actual, expected) << member;
    else
        EXPECT_NEAR(actual, expected, 1e-12) << member;
}

TEST_P(DegenerateView, GivesTheSpecifiedValues) {
    const DegenerateCase& c = GetParam();
    const qzProjectionView v(c.tilt, c.turn, 0.0);
    expectDegenerate(v.A, c.A, "A");
    expectDegenerate(v.B, c.B, "B");
    expectDegenerate(v.Q, c.Q, "Q");
    expectDegenerate(v.R, c.R, "R");
    expectDegenerate(v.H, c.H, "H");
    expectDegenerate(v.J, c.J, "J");
    expectDegenerate(v.xScaler, c.xScaler, "xScaler");
    expectDegenerate(v.yScaler, c.yScaler, "yScaler");
    expectDegenerate(v.zScaler, c.zScaler, "zScaler");
}

// At these angles a quotient loses its denominator, and since the reciprocal of a zero sine counts
// as 0, the quotient becomes 0 too. With tilt 0 and turn 30, sin B / sin C would be 0.866 / 0, yet
// Q is expected to be 0. With tilt 90 and turn 30 the quotients for H and J survive: atan(1 · tan
// 30) = 30 and atan(1 / tan 30) = 60.
INSTANTIATE_TEST_SUITE_P(
    Angles, DegenerateView,
    ::testing::Values(
        // tilt 0 and turn 0: Q = R = H = J = 0, the cosine of 90 snapped
        DegenerateCase{"tilt0turn0", 0, 0, 0, 90, 0, 0, 0, 0, 0, 1, 1},
        // tilt 0: Q = 0
        DegenerateCase{"tilt0", 0, 30, 30, 60, 0, 0, 0, 0, std::cos(std::numbers::pi / 3), 1,
                       std::cos(std::numbers::pi / 6)},
        // turn 0: J = 0 and R = 0
        DegenerateCase{"turn0", 30, 0, 0, 60, 60, 0, 0, 0, std::cos(std::numbers::pi / 3),
                       std::cos(std::numbers::pi / 6), 1},
        // tilt 90: A = B = 0 and R = 0
        DegenerateCase{"tilt90", 90, 30, 0, 0, 0, 0, 30, 60, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectionView, TurnNinetyGivesAnUprightRightAxisAndZeroJ) {
    for (double tilt : {0.5, 10.0, 35.26439, 60.0, 89.5}) {
        const qzProjectionView v(tilt, 90.0, 0.0);
        // Tan 90 is finite, about 1.6e16, so H only approaches 90. At tilt 0.5 the product with
        // sin 0.5 is about 1.4e14, which leaves H roughly 4e-13 degrees short and inside the
        // tolerance.
        EXPECT_NEAR(v.H, 90.0, 1e-12) << "tilt " << tilt;
        // Here the quotient sin(tilt) / tan 90 is at most about 6.1e-17, far below the 1e-10 under
        // which the arc tangent gives an exact zero, so no tolerance is needed.
        EXPECT_EQ(v.J, 0.0) << "tilt " << tilt;
    }
}

// Away from the degenerate angles every built view is a consistent
// projection: the inclinations satisfy sin²A + sin²B + sin²C = 1, the scale
// factors are the cosines of the inclinations, and the page images of the
// three unit axes form orthonormal rows.
TEST(ProjectionView, EveryBuiltViewIsAConsistentProjection) {
    // The steps avoid the degenerate angles: tilt runs from 0.5 to 88.5, and turn goes through
    // -95, -85, -5, 5, 85 and 95 but never meets 0, 90 or -90. A changed start or step must keep
    // that property, or the identities below can fail on views whose quotients were set to 0.
    for (double tilt = 0.5; tilt < 90.0; tilt += 4.0) {
        for (double turn = -175.0; turn < 180.0; turn += 10.0) {
            for (double spin : {0.0, 17.0}) {
                const qzProjectionView v(tilt, turn, spin);
                SCOPED_TRACE(::testing::Message() << "tilt " << tilt << " turn " << turn << " spin " << spin);
                // This holds because sin A = cos C · sin S and sin B = cos C · cos S. For tilt 30
                // and turn 30 the sum is 0.1875 + 0.5625 + 0.25 = 1.
                EXPECT_NEAR(sq(sinD(v.A)) + sq(sinD(v.B)) + sq(sinD(v.C)), 1.0, 1e-9);
                EXPECT_NEAR(v.xScaler, std::cos(v.B * std::numbers::pi / 180.0), 1e-12);
                EXPECT_NEAR(v.yScaler, std::cos(v.C * std::numbers::pi / 180.0), 1e-12);
                EXPECT_NEAR(v.zScaler, std::cos(v.A * std::numbers::pi / 180.0), 1e-12);

                // The two arrays are paired by index: the x factor with the left axis, y with the
                // vertical and z with the right axis.
                const double s[3] = {v.xScaler, v.yScaler, v.zScaler};
                const double d[3] = {v.leftAxisDirection.radians(), v.verticalDirection.radians(),
                                     v.rightAxisDirection.radians()};
                // These sums are the squared lengths of the page's horizontal and vertical rows
                // and their dot product. In the isometric view each squared factor is 2/3 and the
                // directions are -30, -90 and 30, so cc = 2/3 · (3/4 + 0 + 3/4) = 1, ss = 2/3 ·
                // (1/4 + 1 + 1/4) = 1 and the two mixed terms cancel. A spin rotates both rows
                // together and changes none of this.
                double cc = 0, ss = 0, cs = 0;
                for (int i = 0; i < 3; ++i) {
                    cc += sq(s[i] * std::cos(d[i]));
                    ss += sq(s[i] * std::sin(d[i]));
                    cs += sq(s[i]) * std::cos(d[i]) * std::sin(d[i]);
                }
                EXPECT_NEAR(cc, 1.0, 1e-9);
                EXPECT_NEAR(ss, 1.0, 1e-9);
                EXPECT_NEAR(cs, 0.0, 1e-9);
            }
        }
    }
}

// The stored isometric defaults are rounded constants; a view built from
// tilt 35.26439 and turn 45 differs from them by up to 3.4e-6 (the scale
// factors), so they agree within 1e-5, not to the seventh digit.
TEST(ProjectionView, BuiltIsometricViewAgreesWithTheStoredDefaults) {
    // A fresh local object supplies the stored defaults, so the result does not depend on what
    // other tests did to gGlobals.
    qzGlobals g;
    const qzProjectionView& stored = g.currentView;
    const qzProjectionView built(35.26439, 45.0, 0.0);
    constexpr double eps = 1e-5;
    using V = qzProjectionView;
    // Pointers to members let one loop compare the angles and factors of both views. A numeric
    // member added to the view is not covered until it is listed here.
    for (double V::*m : {&V::A, &V::B, &V::C, &V::H0, &V::J0, &V::Q0, &V::R0, &V::S0, &V::H, &V::J, &V::Q, &V::R,
                         &V::S, &V::xScaler, &V::yScaler, &V::zScaler, &V::tilt, &V::turn})
        EXPECT_NEAR(built.*m, stored.*m, eps);
    views_test::expectPageDirectionsNear(built, stored, eps);
    EXPECT_NE(built.xScaler, stored.xScaler);  // the defaults are not recomputed
}

// --- the orthographic view ---

TEST(ProjectionView, OrthographicViewHasItsFixedValues) {
    const qzProjectionView v = qzProjectionView::orthographic();
    EXPECT_EQ(v.A, 90.0);
    EXPECT_EQ(v.B, 0.0);
    EXPECT_EQ(v.C, 0.0);
    EXPECT_EQ(v.H0, 90.0);
    EXPECT_EQ(v.J0, 0.0);
    EXPECT_EQ(v.Q0, 0.0);
    EXPECT_EQ(v.R0, 0.0);
    EXPECT_EQ(v.S0, 90.0);
    EXPECT_EQ(v.lastRotation, 0.0);
    EXPECT_EQ(v.spin, 0.0);
    EXPECT_EQ(v.H, 90.0);
    EXPECT_EQ(v.J, 0.0);
    EXPECT_EQ(v.Q, 0.0);
    EXPECT_EQ(v.R, 0.0);
    EXPECT_EQ(v.S, 90.0);
    // The factors still follow the cosines of the inclinations: B and C are 0 and give full
    // length, while A is 90 and shrinks the z axis to nothing.
    EXPECT_EQ(v.xScaler, 1.0);
    EXPECT_EQ(v.yScaler, 1.0);
    EXPECT_EQ(v.zScaler, 0.0);
    EXPECT_EQ(v.leftAxisDirection.radians(), 0.0);
    EXPECT_DOUBLE_EQ(v.verticalDirection.degrees(), -90.0);
    EXPECT_EQ(v.rightAxisDirection.radians(), 0.0);  // not H + spin
    EXPECT_EQ(v.tilt, 0.0);
    EXPECT_EQ(v.turn, 0.0);  // while S is 90
    EXPECT_EQ(v.viewSpin, 0.0);
    // Unlike a view built from tilt and turn, whose origin is (0, 0), this one carries the unset
    // marker, so its origin must not be used as a real point before it is set.
    EXPECT_TRUE(qz::isUnsetPoint(v.origin));
}

// --- the current-view snapshot ---

TEST_F(SharedViewTest, CurrentRefreshesTheDerivedMembersAndLeavesTheSharedViewAlone) {
    qzProjectionView stale(30.0, 30.0, 0.0);
    // Each derived member gets a value that disagrees with the angles, so a member that was merely
    // copied shows up. Tilt 1 and turn 2, for example, must come back as C = 30 and S = 30.
    stale.tilt = 1.0;
    stale.turn = 2.0;
    stale.xScaler = stale.yScaler = stale.zScaler = 0.0;
    stale.leftAxisDirection = stale.verticalDirection = stale.rightAxisDirection = kit::Angle();
    stale.viewSpin = 10.0;
    stale.spin = 99.0;  // not a derived member: copied as it is
    stale.origin = ArtboardPoint(5, 6);
    gGlobals.currentView = stale;

    const qzProjectionView v = qzProjectionView::current(gGlobals.currentView);

    // The refresh has to work on a copy. The stale values are still in the shared view afterwards,
    // so code that needs derived members must use the returned view.
    EXPECT_EQ(gGlobals.currentView, stale);
    EXPECT_EQ(v.tilt, stale.C);
    EXPECT_EQ(v.turn, stale.S);
    EXPECT_DOUBLE_EQ(v.xScaler, std::cos(stale.B * std::numbers::pi / 180.0));
    EXPECT_DOUBLE_EQ(v.yScaler, std::cos(stale.C * std::numbers::pi / 180.0));
    EXPECT_DOUBLE_EQ(v.zScaler, std::cos(stale.A * std::numbers::pi / 180.0));
    // The directions use viewSpin, which is 10, and not spin, which is 99: 10 - 40.893 = -30.893,
    // 10 - 90 = -80 and 16.102 + 10 = 26.102.
    EXPECT_DOUBLE_EQ(v.leftAxisDirection.degrees(), 10.0 - stale.J);
    EXPECT_DOUBLE_EQ(v.verticalDirection.degrees(), -80.0);
    EXPECT_DOUBLE_EQ(v.rightAxisDirection.degrees(), stale.H + 10.0);
    EXPECT_EQ(v.spin, 99.0);
    EXPECT_EQ(v.viewSpin, 10.0);
    EXPECT_EQ(v.origin, ArtboardPoint(5, 6));
    EXPECT_EQ(v.A, stale.A);
    EXPECT_EQ(v.Q0, stale.Q0);
}

TEST_F(SharedViewTest, CurrentOfTheIsometricDefaultHasComputedScaleFactors) {
    gGlobals.setDefaultView();
    const qzProjectionView v = qzProjectionView::current(gGlobals.currentView);
    // This tolerance accepts both the stored 0.8165 and the computed 0.81649658, which lie 3.4e-6
    // apart. The tighter check that follows tells them apart.
    EXPECT_NEAR(v.xScaler, 0.8165, 1e-5);
    EXPECT_NEAR(v.xScaler, 0.81649658, 1e-8);  // cos 35.26439, not the stored 0.8165
    EXPECT_EQ(gGlobals.currentView.xScaler, 0.8165);
}

// --- light offsets ---

TEST_F(SharedViewTest, LightOffsetsRebuildTheViewWithTheGivenOffsets) {
    qzProjectionView view(20.0, 40.0, 12.0);
    view.origin = ArtboardPoint(300, 400);

    const qzProjectionView light = qzProjectionView::withLightOffsets(view, 50.0, -25.0);

    // The offsets are added to the angles, 20 + 50 = 70 and 40 - 25 = 15, and the spin of 12 is
    // kept. The result is a newly built view, so the origin (300, 400) is not carried over.
    EXPECT_EQ(light, qzProjectionView(70.0, 15.0, 12.0));
    EXPECT_EQ(light.origin, ArtboardPoint(0, 0));
}

TEST_F(SharedViewTest, LightOffsetsUseTiltTurnAndViewSpin) {
    qzProjectionView view(20.0, 40.0, 0.0);
    // tilt, turn and viewSpin are what the rebuild reads, not C, S and spin
    view.C = 70.0;
    view.S = 80.0;
    view.tilt = 30.0;
    view.turn = 20.0;
    view.spin = 3.0;
    view.viewSpin = 7.0;
    // Tilt 30 + 5, turn 20 + 10 and viewSpin 7 give the expected view. Reading C, S and spin
    // instead would give 75, 90 and 3.
    EXPECT_EQ(qzProjectionView::withLightOffsets(view, 5.0, 10.0), qzProjectionView(35.0, 30.0, 7.0));
}

// --- guarded derivations ---

struct GuardCase {
    // The meaning of the pair depends on the suite: B and C for Q, A and B for S, A and C for R.
    double first, second;
    double expected;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.first << ", " << c.second; }

class GuardedQ : public ::testing::TestWithParam<GuardCase> {};
TEST_P(GuardedQ, FromBAndC) {
    EXPECT_NEAR(qzProjectionView::angleQ(GetParam().first, GetParam().second), GetParam().expected, 1e-12)
        << "B " << GetParam().first << " C " << GetParam().second;
}
// Away from the guards the angle is atan(sin B / sin C), so B 30 and C -30 give atan(-1) + 180 =
// 135. When B is 0 the result is 0 or 180 depending on C, and when C is 0 it is 90 or -90
// depending on B, which avoids dividing by zero. B is tested together with C at 0, where the
// answer is 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, GuardedQ,
    ::testing::Values(GuardCase{0, 0, 0}, GuardCase{0, 45, 0}, GuardCase{0, 90, 0}, GuardCase{0, -30, 180},
                      GuardCase{0, 120, 180}, GuardCase{30, 0, 90}, GuardCase{90, 0, 90}, GuardCase{-30, 0, -90},
                      GuardCase{120, 0, -90}, GuardCase{45, 45, 45},  // atan(1)
                      GuardCase{30, 90, kAtanHalf + 180},              // 180 added at C = 90
                      GuardCase{30, -30, -45 + 180}),
    [](const auto& info) { return orv::test::paramName({info.param.first, info.param.second}, "Row"); });

class GuardedS : public ::testing::TestWithParam<GuardCase> {};
TEST_P(GuardedS, FromAAndB) {
    EXPECT_NEAR(qzProjectionView::angleS(GetParam().first, GetParam().second), GetParam().expected, 1e-12)
        << "A " << GetParam().first << " B " << GetParam().second;
}
// The quotient here is sin A / sin B. For A 45 and B 135 both sines are equal, so the arc tangent
// alone gives 45; the added 180 tells this case from A 45 and B 45.
INSTANTIATE_TEST_SUITE_P(Rows, GuardedS,
                         ::testing::Values(GuardCase{0, 0, 0}, GuardCase{0, 90, 0}, GuardCase{0, -10, 180},
                                           GuardCase{60, 0, 90}, GuardCase{-60, 0, -90}, GuardCase{45, 45, 45},
                                           GuardCase{30, 90, kAtanHalf + 180}, GuardCase{45, 135, 45 + 180}),
    [](const auto& info) { return orv::test::paramName({info.param.first, info.param.second}, "Row"); });

class GuardedR : public ::testing::TestWithParam<GuardCase> {};
TEST_P(GuardedR, FromAAndC) {
    EXPECT_NEAR(qzProjectionView::angleR(GetParam().first, GetParam().second), GetParam().expected, 1e-12)
        << "A " << GetParam().first << " C " << GetParam().second;
}
// The quotient is sin C / sin A. Two zeros give 90 here, while Q and S give 0 for two zeros, so
// the three functions cannot share one guard.
INSTANTIATE_TEST_SUITE_P(Rows, GuardedR,
                         ::testing::Values(GuardCase{0, 0, 90}, GuardCase{30, 0, 0}, GuardCase{90, 0, 0},
                                           GuardCase{-30, 0, 180}, GuardCase{0, 30, 90}, GuardCase{0, 90, 90},
                                           GuardCase{0, -30, -90}, GuardCase{0, 100, -90},
                                           GuardCase{90, 30, kAtanHalf},  // no 180 at A = 90
                                           GuardCase{45, 45, 45}, GuardCase{-45, 45, -45 + 180}),
    [](const auto& info) { return orv::test::paramName({info.param.first, info.param.second}, "Row"); });

struct HJCase {
    double A, B, C, S;
    double H, J;
};

void PrintTo(const HJCase& c, std::ostream* os) {
    *os << "A " << c.A << ", B " << c.B << ", C " << c.C << ", S " << c.S;
}

class GuardedHJ : public ::testing::TestWithParam<HJCase> {};
TEST_P(GuardedHJ, FromABCAndS) {
    const HJCase& c = GetParam();
    const auto hj = qzProjectionView::anglesHJ(c.A, c.B, c.C, c.S);
    EXPECT_NEAR(hj.H, c.H, 1e-8) << "A " << c.A << " B " << c.B << " C " << c.C << " S " << c.S;
    EXPECT_NEAR(hj.J, c.J, 1e-8) << "A " << c.A << " B " << c.B << " C " << c.C << " S " << c.S;
}
// With A and B both 0, or B alone, H is 90 with the sign of C and J is 0. With A 0 and B nonzero,
// H is 0 and J is 90 with the sign of B times C, so B -60 and C -30 give +90.
INSTANTIATE_TEST_SUITE_P(
    Rows, GuardedHJ,
    ::testing::Values(HJCase{0, 0, 90, 0, 90, 0}, HJCase{0, 0, -90, 0, -90, 0},   // A = 0, B = 0
                      HJCase{0, 60, 30, 0, 0, 90}, HJCase{0, 60, -30, 0, 0, -90}, // A = 0, B > 0
                      HJCase{0, -60, 30, 0, 0, -90}, HJCase{0, -60, -30, 0, 0, 90},  // A = 0, B < 0
                      HJCase{60, 0, 30, 90, 90, 0}, HJCase{60, 0, -30, 90, -90, 0},  // B = 0
                      HJCase{45, 45, 0, 45, 0, 0},                                    // C = 0
                      // otherwise the plain formulas: the (30, 30) view
                      HJCase{25.65890627325528, 48.59037789072916, 30, 30, 16.10211375, 40.89339465}),
    [](const auto& info) { return orv::test::paramName({info.param.A, info.param.B, info.param.C, info.param.S}, "ABCS"); });

TEST(ProjectionView, GuardedDerivationsAgreeWithConstructionForOrdinaryViews) {
    // The angles stay strictly between 0 and 90, where no guard and no added 180 applies. At the
    // edges the two ways differ: for tilt 0 and turn 0 construction gives R = 0, but angleR(0, 0)
    // gives 90.
    for (double tilt : {10.0, 35.26439, 70.0}) {
        for (double turn : {20.0, 45.0, 80.0}) {
            const qzProjectionView v(tilt, turn, 0.0);
            EXPECT_NEAR(qzProjectionView::angleQ(v.B, v.C), v.Q, 1e-9);
            EXPECT_NEAR(qzProjectionView::angleR(v.A, v.C), v.R, 1e-9);
            EXPECT_NEAR(qzProjectionView::angleS(v.A, v.B), v.S, 1e-9);
            const auto hj = qzProjectionView::anglesHJ(v.A, v.B, v.C, v.S);
            EXPECT_NEAR(hj.H, v.H, 1e-9);
            EXPECT_NEAR(hj.J, v.J, 1e-9);
        }
    }
}

}  // namespace
