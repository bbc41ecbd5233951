/*
 * Checks the projection of single points by type code, and the texts, inverses and reference
 * points looked up by the same codes. Codes 5 to 8 project and 1 to 4 unproject. The point tests
 * go through one helper that passes a point, a fixed origin and a code; the view is not passed but
 * read from gGlobals.currentView, so a test sets that before it projects. Expected values come
 * from isometric constants, from round trips, or from the view's own axis directions and scale
 * factors.
 */
#include "core/state/projection_types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/state/globals.h"
#include "view_fixture.h"
#include "core/plugin/plugin.h"

namespace {

using kit::ArtboardPoint;
using orv::ProjectionType;

ProjectionType type(int t) { return static_cast<ProjectionType>(t); }

ArtboardPoint project(ArtboardPoint p, ArtboardPoint origin, int t) {
    return orv::Plugin::projectPointByType(p, origin, type(t));
}

// The page direction of a kit angle as a unit vector (y down).
ArtboardPoint along(const kit::Angle& a, double length) {
    // The sine is negated because page y grows downwards: an angle of 90 degrees with length 1
    // gives (0, -1), up the page.
    return {length * std::cos(a.radians()), -length * std::sin(a.radians())};
}

using PointProjectionTest = views_test::IsometricView;

TEST_F(PointProjectionTest, IsometricUnitVectorsLandOnTheFaces) {
    const double a = 1.0 / std::sqrt(2.0);
    const double b = 1.0 / std::sqrt(6.0);
    struct Case {
        int type;
        ArtboardPoint in, out;
    };
    // The map is linear about the origin, so a corner is the sum of the scaled unit images: for
    // type 6, (100, 100) goes to 100 * (a + a, -b + b) = (141.421, 0).
    const Case cases[] = {
        {7, {1, 0}, {a, b}},  {7, {0, 1}, {0, 0.8165}}, {8, {1, 0}, {a, -b}}, {8, {0, 1}, {0, 0.8165}},
        {6, {1, 0}, {a, -b}}, {6, {0, 1}, {a, b}},      {5, {1, 0}, {a, b}},  {5, {0, 1}, {-a, b}},
        // A square's corners, projected to the left face and to the top.
        {7, {100, 0}, {70.711, 40.825}}, {7, {100, 100}, {70.711, 122.474}},
        {6, {100, 100}, {141.421, 0}},   {5, {100, 100}, {0, 81.650}},
    };
    for (const auto& c : cases) {
        const ArtboardPoint got = project(c.in, {0, 0}, c.type);
        EXPECT_NEAR(got.x, c.out.x, 2e-3) << "type " << c.type << " (" << c.in.x << ", " << c.in.y << ")";
        EXPECT_NEAR(got.y, c.out.y, 2e-3) << "type " << c.type << " (" << c.in.x << ", " << c.in.y << ")";
    }
}

TEST_F(PointProjectionTest, EveryUnprojectionUndoesItsProjection) {
    const qzProjectionView views[] = {gGlobals.currentView, qzProjectionView(30, 30, 0), qzProjectionView(20, 60, 0),
                                      qzProjectionView(75, 10, 0)};
    const ArtboardPoint origins[] = {{0, 0}, {100, 200}, {-3.5, 2048}, qz::unsetPoint()};
    const ArtboardPoint points[] = {{0, 0}, {1, 0}, {0, 1}, {123.25, -40.5}, {-500, 800}, {2048, 2048}};
    for (const auto& view : views) {
        gGlobals.currentView = view;
        for (int t = 5; t <= 8; ++t) {
            const int inverse = orv::inverseProjectionType(type(t));
            for (const auto& o : origins) {
                for (const auto& p : points) {
                    const ArtboardPoint there = project(p, o, t);
                    const ArtboardPoint back = project(there, o, inverse);
                    // The tolerance is far finer than the five-place rounding of the stored
                    // isometric constants, so an unprojection has to invert the very numbers its
                    // projection used, not the ideal ones.
                    EXPECT_NEAR(back.x, p.x, 1e-9) << "tilt " << view.C << " type " << t;
                    EXPECT_NEAR(back.y, p.y, 1e-9) << "tilt " << view.C << " type " << t;
                    // And the other way round.
                    const ArtboardPoint flat = project(p, o, inverse);
                    const ArtboardPoint again = project(flat, o, t);
                    EXPECT_NEAR(again.x, p.x, 1e-9);
                    EXPECT_NEAR(again.y, p.y, 1e-9);
                }
            }
        }
    }
}

TEST_F(PointProjectionTest, TheOriginIsFixedAndOtherCodesChangeNothing) {
    const ArtboardPoint origin{37.5, -12};
    for (int t = 1; t <= 8; ++t) {
        // Exact equality can be asked because the offset from the origin is zero, so no factor can
        // round it.
        EXPECT_EQ(project(origin, origin, t), origin) << t;
    }
    const ArtboardPoint p{12.5, 99};
    for (int t : {0, -1, 9, -5, 1000}) {
        EXPECT_EQ(project(p, origin, t), p) << t;
    }
    // The unset point is an origin like any other.
    const ArtboardPoint moved = project({2148, 2048}, qz::unsetPoint(), 7);
    // The offset from the origin is (100, 0), and type 7 sends it to 100 * (0.70711, 0.40825).
    EXPECT_NEAR(moved.x, 2048 + 70.711, 2e-3);
    EXPECT_NEAR(moved.y, 2048 + 40.825, 2e-3);
}

TEST_F(PointProjectionTest, TakesTheCurrentViewOnEveryCallAndLeavesItAlone) {
    const ArtboardPoint iso = project({1, 0}, {0, 0}, 7);
    gGlobals.currentView = qzProjectionView(30, 30, 0);
    const qzProjectionView before = gGlobals.currentView;
    const ArtboardPoint other = project({1, 0}, {0, 0}, 7);
    EXPECT_GT(std::fabs(other.x - iso.x) + std::fabs(other.y - iso.y), 1e-3);
    EXPECT_TRUE(gGlobals.currentView == before);
}

// The faces of a view, projected: the flat unit axes must come out along the
// view's page directions, each as long as its axis's shortening factor.
TEST_F(PointProjectionTest, FaceProjectionsAgreeWithThePageDirectionsOverAGridOfViews) {
    for (double tilt = 5; tilt < 90; tilt += 10) {
        for (double turn = 5; turn < 90; turn += 10) {
            const qzProjectionView v(tilt, turn, 0);
            gGlobals.currentView = v;
            // The left axis goes with xScaler and the right one with zScaler. Swapping the two
            // would go unnoticed in the isometric view, where both axes are equally shortened, but
            // not over this grid.
            const ArtboardPoint x = along(v.leftAxisDirection, v.xScaler);
            const ArtboardPoint y = along(v.verticalDirection, v.yScaler);
            const ArtboardPoint z = along(v.rightAxisDirection, v.zScaler);
            struct Expect {
                int type;
                ArtboardPoint u, w;  // images of (1, 0) and (0, 1)
            };
            // In the isometric view x is (a, b), y is (0, 0.8165) and z is (a, -b), the images
            // listed in the first test. Type 5 runs its second axis backwards along z, hence -z,
            // or (-a, b).
            const Expect expects[] = {{7, x, y}, {8, z, y}, {6, z, x}, {5, x, -z}};
            for (const auto& e : expects) {
                const ArtboardPoint u = project({1, 0}, {0, 0}, e.type);
                const ArtboardPoint w = project({0, 1}, {0, 0}, e.type);
                EXPECT_NEAR(u.x, e.u.x, 1e-9) << "tilt " << tilt << " turn " << turn << " type " << e.type;
                EXPECT_NEAR(u.y, e.u.y, 1e-9) << "tilt " << tilt << " turn " << turn << " type " << e.type;
                EXPECT_NEAR(w.x, e.w.x, 1e-9) << "tilt " << tilt << " turn " << turn << " type " << e.type;
                EXPECT_NEAR(w.y, e.w.y, 1e-9) << "tilt " << tilt << " turn " << turn << " type " << e.type;
            }
        }
    }
}

TEST(ProjectionTypes, TextsInversesAndReferencePoints) {
    struct Row {
        int type;
        const char* text;
        int inverse;
        ArtboardPoint* point;
    };
    // A code and its inverse differ by 4 and share one reference point: 3 and 7 both use
    // commonLeftPt. The codes outside 1 to 8 give an empty text, inverse 0 and a null pointer, so
    // callers must check the pointer before using it.
    const Row rows[] = {
        {1, "Unproject from Top (Left)", 5, &gGlobals.commonTopLeftPt},
        {2, "Unproject from Top (Right)", 6, &gGlobals.commonTopRightPt},
        {3, "Unproject from Left", 7, &gGlobals.commonLeftPt},
        {4, "Unproject from Right", 8, &gGlobals.commonRightPt},
        {5, "Project to Top (Left)", 1, &gGlobals.commonTopLeftPt},
        {6, "Project to Top (Right)", 2, &gGlobals.commonTopRightPt},
        {7, "Project to Left", 3, &gGlobals.commonLeftPt},
        {8, "Project to Right", 4, &gGlobals.commonRightPt},
        {0, "", 0, nullptr},
        {-1, "", 0, nullptr},
        {9, "", 0, nullptr},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(orv::projectionTypeText(type(r.type)), r.text);
        EXPECT_EQ(orv::inverseProjectionType(type(r.type)), r.inverse);
        // Addresses are compared, so the lookup must return the global point itself and not a copy
        // of its value.
        EXPECT_EQ(orv::commonReferencePoint(type(r.type)), r.point);
    }
}

}  // namespace
