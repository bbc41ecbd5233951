/*
 * Checks how a projection view is turned to lie on a face, how such a turn behaves at awkward
 * angles, and how a projection breaks down into rotate, scale, rotate. The face tests go through
 * Plugin::planeView, which reads the current view and light offsets from gGlobals, returns the
 * turned view and leaves the turned light in gGlobals.lightView, so the globals must be set before
 * each call. The rotation tests call qzProjectionView::rotated directly. The decomposition tests
 * hold the three steps against the view's own axis directions and against the point projection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "kit/art_path.h"
#include "host/documents.h"
#include "host/host.h"
#include "core/state/projection_types.h"
#include "core/state/projection_view.h"
#include "views/face_views.h"
#include "view_fixture.h"

namespace {

using kit::Angle;
using kit::ArtboardPoint;

// The isometric tilt, atan(1 / sqrt(2)), rounded to five decimals. Results derived from it are a
// little off the ideal angles, so the comparisons with round degrees below allow for that.
constexpr double kIso = 35.26439;

// The document's isometric view as stored (rounded constants, exact 45s).
qzProjectionView storedIso() {
    // setDefaultView() works on the shared current view, so that view is put aside and restored; a
    // caller gets the isometric view without losing its own.
    const qzProjectionView saved = gGlobals.currentView;
    gGlobals.setDefaultView();
    const qzProjectionView iso = gGlobals.currentView;
    gGlobals.currentView = saved;
    return iso;
}

using FaceViews = views_test::IsometricView;
using views_test::turnDifference;

// One row of expected angles in degrees. The value in spin is checked against both spin and
// viewSpin of the view, and left, vertical and right are the page directions of the three axes.
struct FaceCase {
    orv::ProjectionType type;
    double A, B, C, H, J, Q, R, S, spin, left, vertical, right;
};

TEST_F(FaceViews, FaceTypesTurnTheIsometricViewAsTheFacesLie) {
    const FaceCase cases[] = {
        {orv::ProjectToTopLeft, kIso, kIso, -kIso, -30, -30, 135, -45, 45, -60, -30, -150, -90},
        {orv::ProjectToTopRight, kIso, -kIso, -kIso, 30, 30, 225, -45, 135, 60, 30, -30, -90},
        {orv::ProjectToRight, kIso, -kIso, kIso, -30, -30, -45, 45, 135, 0, 30, -90, -210},
    };
    for (const auto& c : cases) {
        const qzProjectionView v = orv::Plugin::planeView(c.type, Angle(), false);
        const std::string at = "type " + std::to_string(c.type);
        EXPECT_NEAR(v.A, c.A, 1e-4) << at;
        EXPECT_NEAR(v.B, c.B, 1e-4) << at;
        EXPECT_NEAR(v.C, c.C, 1e-4) << at;
        EXPECT_NEAR(v.H, c.H, 1e-4) << at;
        EXPECT_NEAR(v.J, c.J, 1e-4) << at;
        EXPECT_NEAR(v.Q, c.Q, 1e-4) << at;
        EXPECT_NEAR(v.R, c.R, 1e-4) << at;
        EXPECT_NEAR(v.S, c.S, 1e-4) << at;
        EXPECT_NEAR(v.spin, c.spin, 1e-4) << at;
        EXPECT_NEAR(v.viewSpin, c.spin, 1e-4) << at;
        EXPECT_NEAR(v.leftAxisDirection.degrees(), c.left, 1e-4) << at;
        EXPECT_NEAR(v.verticalDirection.degrees(), c.vertical, 1e-4) << at;
        EXPECT_NEAR(v.rightAxisDirection.degrees(), c.right, 1e-4) << at;
        // The turned view's tilt and turn follow its new angles and are not those of the view it
        // started from: for ProjectToTopLeft the tilt becomes -35.26439.
        EXPECT_EQ(v.tilt, v.C) << at;
        EXPECT_EQ(v.turn, v.S) << at;
        EXPECT_EQ(v.origin, qz::unsetPoint()) << at;
        // The turned light follows the same rule.
        qzProjectionView light(50, -25, 0);
        if (c.type == 5 || c.type == 6) light = qzProjectionView::rotated(light, 1, qz::unsetPoint(), -90);
        // This turn starts from the light already turned about axis 1. Turns about different axes
        // do not commute, so swapping the two lines would give another light.
        if (c.type == 6) light = qzProjectionView::rotated(light, 3, qz::unsetPoint(), 90);
        if (c.type == 8) light = qzProjectionView::rotated(light, 2, qz::unsetPoint(), 90);
        EXPECT_TRUE(gGlobals.lightView == light) << at;
    }
}

TEST_F(FaceViews, LeftFaceKeepsTheViewAndAnUnturnedLight) {
    const qzProjectionView before = gGlobals.currentView;
    // The 33 degrees and the reverse flag have no effect on the left face; the view must come back
    // equal to the current one.
    const qzProjectionView v = orv::Plugin::planeView(orv::ProjectToLeft, Angle::fromDegrees(33), true);
    EXPECT_TRUE(v == before);
    EXPECT_TRUE(gGlobals.lightView == qzProjectionView(50, -25, 0));
    EXPECT_TRUE(gGlobals.currentView == before);
}

// The face views take the view and the light offsets they are given and
// touch no shared state; the member sets the light view from them.
TEST_F(FaceViews, FaceViewsTakeTheirOffsetsAsArgumentsAndTheMemberSetsTheLight) {
    const qzProjectionView current(30, 60, 0);
    for (auto type : {orv::ProjectToTopRight, orv::ProjectToRight, orv::ProjectionFreeDirection}) {
        gGlobals.currentView = current;
        // These offsets differ from the 40 and -10 passed below. If faceViews() read the globals
        // instead of its arguments, its light would not match the one planeView() produces further
        // down.
        gGlobals.lightTilt = 1;
        gGlobals.lightTurn = 2;
        const qzProjectionView lightBefore = gGlobals.lightView;
        const orv::FaceViews turned = orv::faceViews(current, 40, -10, type, Angle::fromDegrees(30), false);
        EXPECT_TRUE(gGlobals.lightView == lightBefore) << type;

        // Now the globals hold what was passed as arguments, so the member has to arrive at the
        // same view and the same light.
        gGlobals.lightTilt = 40;
        gGlobals.lightTurn = -10;
        EXPECT_TRUE(orv::Plugin::planeView(type, Angle::fromDegrees(30), false) == turned.view) << type;
        EXPECT_TRUE(gGlobals.lightView == turned.light) << type;
        // Guards against the same view being handed back in both fields, which the two comparisons
        // above would not notice.
        EXPECT_FALSE(turned.light == turned.view) << type;
    }
}

TEST_F(FaceViews, ReverseTurnsOnlyTheFreeDirectionAHalfTurnFurther) {
    // For types 5 to 8 the flag must change nothing at all, so the two views are compared whole.
    for (int t = 5; t <= 8; ++t) {
        const auto face = static_cast<orv::ProjectionType>(t);
        EXPECT_TRUE(orv::Plugin::planeView(face, Angle::fromDegrees(20), true) ==
                    orv::Plugin::planeView(face, Angle::fromDegrees(20), false))
            << t;
    }
    for (double d : {0.0, 20.0, 75.0, 160.0}) {
        const qzProjectionView ahead = orv::Plugin::planeView(orv::ProjectionFreeDirection, Angle::fromDegrees(d), false);
        const qzProjectionView back = orv::Plugin::planeView(orv::ProjectionFreeDirection, Angle::fromDegrees(d), true);
        // The difference may come out as 180 or -180, which is the same half turn, hence the
        // absolute value.
        EXPECT_NEAR(std::fabs(turnDifference(ahead.lastRotation, back.lastRotation)), 180.0, 1e-9) << d;
    }
    // Direction 0 on the isometric page is -45 degrees flat on the top face.
    EXPECT_NEAR(orv::Plugin::planeView(orv::ProjectionFreeDirection, Angle(), false).lastRotation, -45.0, 1e-4);
}

TEST(RotatedViews, AmountsFoldByOneTurnBeforeTheRotation) {
    const qzProjectionView iso(kIso, 45, 0);
    // At most one whole turn is taken off, so this is not a remainder: 720 becomes 360 and not 0,
    // and 359 stays as it is.
    const std::pair<double, double> folds[] = {{360, 0}, {-360, 0}, {720, 360}, {359, 359}};
    for (auto [amount, folded] : folds) {
        const qzProjectionView v = qzProjectionView::rotated(iso, 2, {0, 0}, amount);
        EXPECT_EQ(v.lastRotation, folded) << amount;
        // A whole turn more or less turns the view the same way.
        qzProjectionView same = qzProjectionView::rotated(iso, 2, {0, 0}, folded);
        // The recorded amount takes part in the comparison. For 720 the first view records 360,
        // but passing 360 in again folds it to 0, so the record is copied across and only the
        // geometry is left to differ.
        same.lastRotation = v.lastRotation;
        EXPECT_TRUE(v == same) << amount;
    }
    // Another axis value re-derives without turning, but still records the call.
    const qzProjectionView same = qzProjectionView::rotated(iso, 0, {5, 6}, 30);
    EXPECT_NEAR(same.A, iso.A, 1e-12);
    EXPECT_NEAR(same.S, iso.S, 1e-12);
    EXPECT_EQ(same.spin, 0.0);
    EXPECT_EQ(same.origin, ArtboardPoint(5, 6));
}

// The page directions of a turned view must move continuously with the
// amount wherever their axis is seen at all: a half-turn jump at an exact
// amount would send extrusions and gizmo arms the wrong way.
// Turning a view about an axis and back again gives the view back: the same
// inclinations, shortening factors and page directions.
TEST(RotatedViews, TurningBackRestoresTheView) {
    // Built, not stored: the stored constants are rounded and re-derive a
    // few millionths away.
    const qzProjectionView iso(kIso, 45, 0);
    // The second, third and fourth are the isometric view turned as types 5, 6 and 8 turn the
    // light above; the last one is not isometric.
    const qzProjectionView starts[] = {
        iso,
        qzProjectionView::rotated(iso, 1, qz::unsetPoint(), -90),
        qzProjectionView::rotated(qzProjectionView::rotated(iso, 1, qz::unsetPoint(), -90), 3, qz::unsetPoint(), 90),
        qzProjectionView::rotated(iso, 2, qz::unsetPoint(), 90),
        qzProjectionView(30, 30, 0),
    };
    for (std::size_t s = 0; s < std::size(starts); ++s) {
        for (int axis = 1; axis <= 3; ++axis) {
            for (double amount : {-135.0, -90.0, -30.0, 10.0, 45.0, 90.0, 170.0}) {
                const qzProjectionView there = qzProjectionView::rotated(starts[s], axis, {5, 5}, amount);
                const qzProjectionView back = qzProjectionView::rotated(there, axis, {5, 5}, -amount);
                const qzProjectionView& v = starts[s];
                const std::string at = "start " + std::to_string(s) + " axis " + std::to_string(axis) + " amount " +
                                       std::to_string(amount);
                // Only the geometry is compared. lastRotation and origin record the latest call,
                // here -amount and (5, 5), so they are not expected to return to their starting
                // values.
                EXPECT_NEAR(back.A, v.A, 1e-9) << at;
                EXPECT_NEAR(back.B, v.B, 1e-9) << at;
                EXPECT_NEAR(back.C, v.C, 1e-9) << at;
                EXPECT_NEAR(back.xScaler, v.xScaler, 1e-9) << at;
                EXPECT_NEAR(back.yScaler, v.yScaler, 1e-9) << at;
                EXPECT_NEAR(back.zScaler, v.zScaler, 1e-9) << at;
                views_test::expectPageDirectionsNear(back, v, 1e-9, at);
            }
        }
    }
}

TEST(RotatedViews, PageDirectionsAreContinuousInTheAmount) {
    std::vector<qzProjectionView> starts = {storedIso(), qzProjectionView(30, 30, 0),
                                            qzProjectionView(20, 60, 0), qzProjectionView::orthographic()};
    starts.push_back(qzProjectionView::rotated(starts[0], 1, qz::unsetPoint(), -90));
    starts.push_back(qzProjectionView::rotated(starts[0], 2, qz::unsetPoint(), 90));
    starts.push_back(qzProjectionView::rotated(qzProjectionView::orthographic(), 1, qz::unsetPoint(), 30));
    // The two neighbours lie 0.002 degrees apart, so the direction of an axis that is clearly seen
    // can hardly move between them, while a wrong branch shows as a jump of about 180.
    constexpr double eps = 0.001;
    // Counts the comparisons really made, so that the two skips below cannot quietly empty the
    // test.
    int checked = 0;
    for (std::size_t s = 0; s < starts.size(); ++s) {
        for (int axis = 1; axis <= 3; ++axis) {
            // Steps of 7.5 are exact in binary, so the loop lands exactly on 0, 45, 90 and the
            // like, where an inclination can become zero. That makes 97 amounts for each start and
            // axis.
            for (double amount = -360; amount <= 360; amount += 7.5) {
                const qzProjectionView at = qzProjectionView::rotated(starts[s], axis, {0, 0}, amount);
                const qzProjectionView lo = qzProjectionView::rotated(starts[s], axis, {0, 0}, amount - eps);
                const qzProjectionView hi = qzProjectionView::rotated(starts[s], axis, {0, 0}, amount + eps);
                struct Dir {
                    const char* name;
                    // A pointer to member, so that one row can read the same direction from the
                    // views below, at and above the amount.
                    Angle qzProjectionView::*member;
                    double scaler;
                };
                // Each direction goes with the shortening factor of its own axis; a factor near
                // zero means that axis points almost straight at the viewer.
                const Dir dirs[] = {{"left", &qzProjectionView::leftAxisDirection, at.xScaler},
                                    {"vertical", &qzProjectionView::verticalDirection, at.yScaler},
                                    {"right", &qzProjectionView::rightAxisDirection, at.zScaler}};
                for (const auto& d : dirs) {
                    const double l = (lo.*d.member).degrees();
                    const double h = (hi.*d.member).degrees();
                    if (std::fabs(turnDifference(l, h)) > 0.1) continue;  // axis seen end-on: no direction
                    if (d.scaler < 1e-3) continue;
                    ++checked;
                    // Comparing with the lower neighbour is enough, since the two neighbours have
                    // just been found to agree within 0.1 degree.
                    EXPECT_LT(std::fabs(turnDifference((at.*d.member).degrees(), l)), 0.1)
                        << "start " << s << " axis " << axis << " amount " << amount << " " << d.name;
                }
            }
        }
    }
    // Seven starts, three axes, 97 amounts and three directions give 6111 candidates at most;
    // fewer than about a sixth of them left would mean the skips had taken over.
    EXPECT_GT(checked, 1000);
}

TEST(RotatedViews, ExactZeroInclinationsTakeTheirNeighboursDirections) {
    // The isometric view turned 45 degrees about X puts the Z axis in the
    // page; its rules give a left direction of -210 where both sides give -30.
    const qzProjectionView v = qzProjectionView::rotated(storedIso(), 1, {0, 0}, 45);
    // Compared exactly on purpose: the rule under test applies at zero itself, and a tiny
    // remainder on either side would take the ordinary path. The two directions in question, -210
    // and -30, are a half turn apart.
    EXPECT_EQ(v.A, 0.0);
    EXPECT_NEAR(v.leftAxisDirection.degrees(), -30.0, 1e-6);
    // Turned -135 about Y, the X axis lies in the page: the right axis keeps
    // pointing as on either side instead of straight up.
    const qzProjectionView w = qzProjectionView::rotated(storedIso(), 2, {0, 0}, -135);
    // The neighbour a thousandth of a degree away supplies the expected direction; the tolerance
    // of 0.01 leaves room for the small real movement between them.
    const qzProjectionView w2 = qzProjectionView::rotated(storedIso(), 2, {0, 0}, -135.001);
    EXPECT_EQ(w.B, 0.0);
    EXPECT_NEAR(turnDifference(w.rightAxisDirection.degrees(), w2.rightAxisDirection.degrees()), 0.0, 0.01);
}

// Traced for the flat X axis: (1, 0) turned by -45 is (0.707, 0.707) on a page whose y grows
// downward. Scaling x by 0.577 gives (0.408, 0.707), which has length 0.816 and direction -60.
// Turning by 30 brings it to -30, the isometric left axis, with 0.816 as its shortening factor.
TEST(Decomposition, LeftFaceIsARotationAScalingAndARotation) {
    const qzProjectionView iso(kIso, 45, 0);
    const auto d = orv::Plugin::decomposeProjection(iso, orv::ProjectToLeft);
    EXPECT_NEAR(d.firstRotation, -45, 1e-5);
    EXPECT_NEAR(d.horizontalScale, 0.5773502737, 1e-6);
    EXPECT_EQ(d.verticalScale, 1.0);
    EXPECT_NEAR(d.secondRotation, 30, 1e-5);

    // With a turn of 135, past the quadrant, the second rotation carries an extra half turn;
    // without it both mapped axes would point the opposite way.
    const qzProjectionView turned(kIso, 135, 0);
    const auto e = orv::Plugin::decomposeProjection(turned, orv::ProjectToLeft);
    EXPECT_NEAR(e.secondRotation, turned.H + turned.spin + 180, 1e-9);
}

// Applying the three steps to the flat unit axes gives the view's X and Y
// axes, for views across the grid and for turned views.
TEST(Decomposition, MapsTheFlatAxesOntoTheViewsAxes) {
    // Sixteen upright views, with tilt and turn each 10, 30, 50 and 70, are joined by 54 turned
    // ones: three axes with 18 amounts from -170 to 170.
    std::vector<qzProjectionView> views;
    for (double tilt = 10; tilt < 90; tilt += 20) {
        for (double turn = 10; turn < 90; turn += 20) views.emplace_back(tilt, turn, 0);
    }
    for (int axis = 1; axis <= 3; ++axis) {
        for (double amount = -170; amount < 180; amount += 20) {
            views.push_back(qzProjectionView::rotated(storedIso(), axis, qz::unsetPoint(), amount));
        }
    }
    for (const auto& v : views) {
        const auto d = orv::Plugin::decomposeProjection(v, orv::ProjectToLeft);
        // The order is part of the result: the scaling acts along the page axes, so it shortens
        // the right direction only after the first rotation.
        auto apply = [&](ArtboardPoint p) {
            p = p.rotate(Angle::fromDegrees(d.firstRotation));
            p = ArtboardPoint(p.x * d.horizontalScale, p.y * d.verticalScale);
            return p.rotate(Angle::fromDegrees(d.secondRotation));
        };
        const ArtboardPoint x = apply({1, 0});
        const ArtboardPoint y = apply({0, 1});
        const double lx = v.leftAxisDirection.radians();
        const double ly = v.verticalDirection.radians();
        EXPECT_NEAR(x.x, v.xScaler * std::cos(lx), 1e-9) << v.tilt << "/" << v.turn;
        // Directions count counter-clockwise while y grows downward on the artboard, so the sine
        // changes sign: an axis at -30 degrees ends at a positive y.
        EXPECT_NEAR(x.y, -v.xScaler * std::sin(lx), 1e-9) << v.tilt << "/" << v.turn;
        EXPECT_NEAR(y.x, v.yScaler * std::cos(ly), 1e-9) << v.tilt << "/" << v.turn;
        EXPECT_NEAR(y.y, -v.yScaler * std::sin(ly), 1e-9) << v.tilt << "/" << v.turn;
    }
}

// On art, the three steps about a pin land every anchor where the left-face
// projection of the same view puts the point.
TEST(Decomposition, ProjectsArtLikeTheLeftFaceProjectionOfItsPoints) {
    sim::Host host;
    host.documents().newDocument();
    ASSERT_EQ(host.documents().load("path p 10,20/5,15/15,25 60,20 60,80/70,70/50,90 closed\n"), "");
    kit::Art art(host.documents().artByName("p"));
    const kit::ArtPath path(art);
    // Read before the projection, because projectArtDecomposed() moves the points of this same
    // path.
    const auto before = path.segPoints(0, path.segPointCount());
    const qzProjectionView view(30, 30, 0);
    const ArtboardPoint pin(40, 50);
    orv::Plugin::projectArtDecomposed(art, orv::ProjectToLeft, view, pin, false);
    const auto after = path.segPoints(0, path.segPointCount());
    // A separate route to the same result: it maps single points with the view and knows nothing
    // of the three steps. Both routes must use the same pin, or the results would lie a fixed
    // offset apart.
    const orv::PointProjection leftFace(view, orv::ProjectToLeft);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Both handles are checked along with the anchor, since a curve whose handles stayed
        // behind would change shape even with its anchors in place.
        for (auto [was, is] : {std::pair{before[i].p, after[i].p}, std::pair{before[i].in, after[i].in},
                               std::pair{before[i].out, after[i].out}}) {
            const ArtboardPoint expected = leftFace(was, pin);
            EXPECT_NEAR(is.x, expected.x, 1e-9) << i;
            EXPECT_NEAR(is.y, expected.y, 1e-9) << i;
        }
    }
}

// The offset is x + distance * cos and y - distance * sin: from (10, 20), 5 units at 90 degrees
// lead up the page to (10, 15). At distance 0 the direction does not matter and the base point
// comes back.
TEST(ViewPointOffset, MovesTheBasePointAlongTheDirection) {
    using kit::Point;
    const std::tuple<double, double, Point> cases[] = {
        {0, 5, {15, 20}}, {90, 5, {10, 15}}, {-90, 5, {10, 25}}, {180, 2, {8, 20}}, {45, 0, {10, 20}}};
    for (const auto& [degrees, distance, expected] : cases) {
        const Point got = orv::Plugin::projectPoint({10, 20}, Angle::fromDegrees(degrees), distance);
        EXPECT_NEAR(got.x, expected.x, 1e-12) << degrees;
        EXPECT_NEAR(got.y, expected.y, 1e-12) << degrees;
    }
}

}  // namespace
