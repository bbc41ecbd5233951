/*
 * Pins down the results of the geometry, colour and path editing functions behind the views. The
 * first tests work on plain values: angles, colours, segment points and triangles. The tests on
 * PathsInADocument load a small drawing before they run, look art up by name and hand its handle
 * to the function under test, then read the path back through the same handle. Page y grows
 * downwards while angles count upwards, so a path running down the page has a tangent of -90
 * degrees.
 */
#include "views/line_drawing.h"
#include "views/path_editing.h"
#include "views/plane_geometry.h"
#include "views/shading_color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/bezier.h"
#include "kit/hit_data.h"
#include "host/documents.h"
#include "host/host.h"
#include "tests/host/document_fixture.h"

namespace {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::ArtboardSegPoint;
using kit::ArtColor;
using kit::ArtPath;
using kit::Bezier;

Angle deg(double d) { return Angle::fromDegrees(d); }

TEST(DirectionClass, RawCodesAndBothSenses) {
    using Mode = qz::AxisAngleMode;
    // The raw code counts eight directions from 3 at 0 degrees round to 10: odd codes are the
    // axes, even codes the open quadrants between them. An angle within 0.01 degrees of an axis
    // counts as on it, so 89.995 gives 5 and 90.02 gives 6. The vertical sense is -1 up the page
    // and 1 down it, the horizontal sense 1 to the right and -1 to the left, and 0 means the
    // direction lies on the other axis.
    struct Case {
        double degrees;
        int raw, vertical, horizontal;
    };
    const Case cases[] = {
        {0.005, 3, 0, 1},  {359.995, 3, 0, 1}, {-0.005, 3, 0, 1}, {0.02, 4, -1, 1},  {90, 5, -1, 0},
        {135, 6, -1, -1},  {180, 7, 0, -1},    {-180, 7, 0, -1},  {225, 8, 1, -1},   {270, 9, 1, 0},
        {-90, 9, 1, 0},    {300, 10, 1, 1},    {89.995, 5, -1, 0}, {90.02, 6, -1, -1}, {720.001, 3, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qz::classifyAxisAngle(deg(c.degrees), Mode::Direction), c.raw) << c.degrees;
        EXPECT_EQ(qz::classifyAxisAngle(deg(c.degrees), Mode::VerticalSense), c.vertical) << c.degrees;
        EXPECT_EQ(qz::classifyAxisAngle(deg(c.degrees), Mode::HorizontalSense), c.horizontal) << c.degrees;
        // A mode value of 3, beside the three modes used above, gives 0 whatever the angle.
        EXPECT_EQ(qz::classifyAxisAngle(deg(c.degrees), static_cast<Mode>(3)), 0) << c.degrees;
    }
    // An angle that is not a number has no direction. The senses report it as 2, because 0 already
    // stands for a direction along the other axis.
    const Angle none(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(qz::classifyAxisAngle(none, Mode::Direction), 0);
    EXPECT_EQ(qz::classifyAxisAngle(none, Mode::VerticalSense), 2);
    EXPECT_EQ(qz::classifyAxisAngle(none, Mode::HorizontalSense), 2);
}

// The vertical sense takes a shorter way than the direction code: at every
// edge of the 0.01 degree tolerance, at the axes and for directions the
// tangents make from exact vectors, both must tell the same.
TEST(DirectionClass, VerticalSenseAgreesWithTheDirectionCodeAtEveryEdge) {
    using Mode = qz::AxisAngleMode;
    // Indexed by code minus 3: codes 3 and 7 are the horizontal axis, 4 to 6 point up the page, 8
    // to 10 down.
    static constexpr int senseOfCode[8] = {0, -1, -1, -1, 0, 1, 1, 1};  // codes 3..10
    std::vector<Angle> angles;
    // Eleven axis values, some of them whole turns apart, with eight offsets and the two
    // neighbouring doubles of each sum give 264 angles. The neighbours catch a comparison that is
    // strict in one mode and not in the other.
    for (double axis : {-720.0, -360.0, -270.0, -180.0, -90.0, 0.0, 90.0, 180.0, 270.0, 360.0, 720.0})
        for (double off : {0.0, 0.01, -0.01, 0.009999999999, -0.009999999999, 0.0100000001, -0.0100000001, 1e-300})
            for (double d : {axis + off, std::nextafter(axis + off, 1e9), std::nextafter(axis + off, -1e9)})
                angles.push_back(deg(d));
    const double inf = std::numeric_limits<double>::infinity();
    // These go in as radians, without the conversion from degrees, and include both zeros and both
    // infinities.
    for (double r : {0.0, -0.0, std::numbers::pi, -std::numbers::pi, std::numbers::pi / 2, -std::numbers::pi / 2,
                     2 * std::numbers::pi, std::nextafter(2 * std::numbers::pi, 0.0), 1e-17, -1e-17, inf, -inf})
        angles.emplace_back(r);
    // 1.7453292519943e-4 is 0.01 degrees in radians, so with x = 1 or -1 the direction falls on
    // the edge of the tolerance. With x = 0 and y = 0 the two points coincide.
    for (double y : {0.0, -0.0, 1e-300, -1e-300, 1e-6, -1e-6, 1.7453292519943e-4, -1.7453292519943e-4})
        for (double x : {1.0, -1.0, 0.0})
            angles.push_back(ArtboardPoint(0, 0).angle(ArtboardPoint(x, y)));
    for (const Angle& a : angles) {
        const int code = qz::classifyAxisAngle(a, Mode::Direction);
        // Code 0 has to be caught first, as it would index the table at -3.
        const int sense = code == 0 ? 2 : senseOfCode[code - 3];
        EXPECT_EQ(qz::classifyAxisAngle(a, Mode::VerticalSense), sense) << a.radians();
    }
}

TEST(ColourAdjustment, LightensAndDarkensInCmykWithoutClamping) {
    const ArtColor rgb = ArtColor::rgb(0.2, 0.4, 0.6);
    // A factor of exactly 1 leaves an RGB colour in RGB, whereas the shading at 45 degrees below
    // is expected to come back as CMYK.
    EXPECT_EQ(qz::adjustColor(rgb, 1.0).kind(), ArtColor::KindRGB);
    struct Case {
        std::array<double, 4> in;
        double factor;
        std::array<double, 4> out;
    };
    // Up to 1 the factor scales each ink. The cases above 1 fit a scale of 2f - 1, with 2f - 2
    // added to black: for f = 1.5, cyan 0.8 becomes 1.6 and black 0.5 becomes 0.5 * 2 + 1 = 2.
    // Values past 1 are kept, and a factor that is not a number changes nothing.
    const Case cases[] = {
        {{1, 0.4, 0, 0.2}, 0.5, {0.5, 0.2, 0, 0.1}},
        {{0.5, 0, 0, 0}, 1.12, {0.62, 0, 0, 0.24}},
        {{0.8, 0, 0, 0.5}, 1.5, {1.6, 0, 0, 2}},
        {{0.3, 0.3, 0.3, 0.3}, std::numeric_limits<double>::quiet_NaN(), {0.3, 0.3, 0.3, 0.3}},
    };
    for (const auto& c : cases) {
        const ArtColor got = qz::adjustColor(ArtColor::cmyk(c.in[0], c.in[1], c.in[2], c.in[3]), c.factor);
        EXPECT_EQ(got.kind(), ArtColor::KindCMYK);
        const auto ch = got.channels(ArtColor::ModelCMYK);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(ch[static_cast<std::size_t>(i)], c.out[static_cast<std::size_t>(i)], 1e-6) << c.factor;
    }
    // No colour at all darkens as black.
    const auto black = qz::adjustColor(ArtColor(), 0.5).channels(ArtColor::ModelCMYK);
    // Channel 3 is black, which starts at 1 here and is halved.
    EXPECT_NEAR(black[3], 0.5, 1e-6);
    // Shading by angle: a = 0 gives 0.5 + 90/210, below 1, scaling the inks.
    const auto shaded = qz::shadeColorForAngle(ArtColor::cmyk(0.7, 0, 0, 0), 0).channels(ArtColor::ModelCMYK);
    // The factor is about 0.9286, so cyan 0.7 comes out as 0.65.
    EXPECT_NEAR(shaded[0], 0.7 * (0.5 + 90.0 / 210.0), 1e-6);
    EXPECT_EQ(qz::shadeColorForAngle(ArtColor::rgb(1, 0, 0), 45).kind(), ArtColor::KindCMYK);  // factor 1, converted
}

TEST(SegPoints, MergeTakesTheMidpointAndTheOuterHandles) {
    const ArtboardSegPoint a({0, 0}), b({10, 4});
    const ArtboardSegPoint m = qz::mergeSegPoints(a, b);
    EXPECT_EQ(m.p, ArtboardPoint(5, 2));
    // The handles of a and b lie on their own anchors. The merged ones have to move to (5, 2);
    // left at (0, 0) or (10, 4) they would no longer count as retracted.
    EXPECT_TRUE(qz::hasRetractedHandles(m));
    EXPECT_FALSE(m.corner);

    // The merged point prefers the first point's in handle and the second's out handle. Both lie
    // on their anchors here, so the other point's handle is taken in each case.
    const ArtboardSegPoint first({0, 0}, {0, 0}, {3, 1});
    const ArtboardSegPoint second({10, 0}, {8, -2}, {10, 0});
    const ArtboardSegPoint n = qz::mergeSegPoints(first, second);
    EXPECT_EQ(n.in, ArtboardPoint(8, -2));   // only the first's in handle is retracted
    EXPECT_EQ(n.out, ArtboardPoint(3, 1));  // only the second's out handle is retracted
}

TEST(SegPoints, SmoothingActsOnlyOnNearlyStraightPoints) {
    // Directions 1.95 degrees either side of +x: they differ by 3.9.
    auto bent = [](double halfTurn) {
        // The in handle is placed backwards by the negative length, so the curve arrives at
        // halfTurn and leaves at -halfTurn: the bend is twice the argument, and the handles are 10
        // and 20 long.
        const ArtboardPoint p(0, 0);
        return ArtboardSegPoint(p, p.move(-10, deg(halfTurn)), p.move(20, deg(-halfTurn)), true);
    };
    ArtboardSegPoint slight = bent(1.95);
    qz::smoothSegPoint(slight, qz::SmoothMode::AlongChord, 1.0);
    EXPECT_FALSE(slight.corner);
    // Smoothing turns the handles into one line but keeps their different lengths.
    EXPECT_NEAR(slight.in.dist(slight.p), 10, 1e-9);
    EXPECT_NEAR(slight.out.dist(slight.p), 20, 1e-9);
    EXPECT_NEAR(slight.in.angle(slight.p).delta(slight.p.angle(slight.out)).degrees(), 0, 1e-9);

    // A bend of 4.1 degrees, against 3.9 above, is already too sharp: the point stays as it was,
    // corner flag included.
    ArtboardSegPoint sharper = bent(2.05);
    const ArtboardSegPoint before = sharper;
    qz::smoothSegPoint(sharper, qz::SmoothMode::AlongChord, 1.0);
    EXPECT_EQ(sharper, before);

    // A handle lying on its anchor has no direction to smooth from, so the point must come through
    // unchanged for each mode value from 0 to 8.
    for (int mode = 0; mode <= 8; ++mode) {
        ArtboardSegPoint retracted({1, 1}, {1, 1}, {5, 1}, true);
        const ArtboardSegPoint same = retracted;
        qz::smoothSegPoint(retracted, static_cast<qz::SmoothMode>(mode), 90);
        EXPECT_EQ(retracted, same) << mode;
    }
    // Retracting pulls both handles onto the anchor but, unlike smoothing along the chord, leaves
    // the corner flag set.
    ArtboardSegPoint flags = bent(0.5);
    qz::smoothSegPoint(flags, qz::SmoothMode::Retract, 1.0);
    EXPECT_TRUE(qz::hasRetractedHandles(flags));
    EXPECT_TRUE(flags.corner);
}

TEST(SineRule, WritesBackItsAnglesAndRefusesDegenerateTriangles) {
    double a = 30, b = 60;
    // The angles come back as 60 and 90, which leaves 30 degrees for the third: 10 * sin 90 / sin
    // 30 = 20. The expected value is rounded to float because the result is only that precise.
    EXPECT_NEAR(qz::sineRuleSide(a, b, 10), static_cast<float>(10 * std::sin(M_PI / 2) / std::sin(M_PI / 6)), 1e-6);
    EXPECT_EQ(a, 60);
    EXPECT_EQ(b, 90);
    double c = 60, d = 0;
    EXPECT_EQ(qz::sineRuleSide(c, d, 10), 0.0);  // 120 + 60 closes no triangle
}

class PathsInADocument : public host_test::DocumentTest {
protected:
    void SetUp() override {
        ASSERT_EQ(docs.load(
                      "ellipse outer 100 100 80 80\n"
                      "ellipse inner 100 100 20 20\n"
                      "rect apart 300 300 10 10\n"
                      "group box {\n"
                      "  rect boxed 90 90 5 5\n"
                      "}\n"
                      "path open 0,0 50,0 50,50\n"),
                  "");
    }
    // The handle, as the functions under test take it.
    qz::ArtHandle art(const std::string& name) { return docs.artByName(name); }
};

TEST_F(PathsInADocument, EnclosureSearchesGoByTheFirstPoint) {
    // Results are indices into the list as passed, with groups still counted. A path is never its
    // own encloser, and a search that finds nothing gives -1, or no art from the variant that
    // returns a handle.
    const qz::ArtHandles all = {art("outer"), art("inner"), art("apart"), art("box")};
    EXPECT_EQ(qz::findEnclosingPathIndex(art("inner"), all), 0);
    EXPECT_EQ(qz::findEnclosingPath(art("inner"), all), art("outer"));
    EXPECT_EQ(qz::findEnclosingPathIndex(art("outer"), all), -1);
    EXPECT_EQ(qz::findEnclosingPathIndex(art("inner"), {art("inner")}), -1);
    EXPECT_EQ(qz::findEnclosingPath(art("inner"), {art("inner")}), qz::kNoArt);
    EXPECT_EQ(qz::findEnclosingPathIndex(art("boxed"), {art("box"), art("outer")}), 1);  // groups skipped
    EXPECT_EQ(qz::findEnclosingPathIndex(qz::kNoArt, all), -1);
    EXPECT_EQ(qz::findEnclosingPathIndex(art("box"), all), -1);

    // The group is not looked into: `boxed` lies within the outer ellipse, as found above, yet is
    // not collected, since only its group is in the list.
    EXPECT_EQ(qz::collectEnclosedPaths(art("outer"), all), qz::ArtHandles{art("inner")});
    EXPECT_TRUE(qz::collectEnclosedPaths(art("inner"), all).empty());
}

TEST_F(PathsInADocument, EndPointsTangentsAndPointEdits) {
    const qz::ArtHandle open = art("open");
    EXPECT_EQ(qz::firstPathPoint(open), ArtboardPoint(0, 0));
    EXPECT_EQ(qz::lastPathPoint(open), ArtboardPoint(50, 50));
    EXPECT_EQ(qz::firstPathPoint(art("box")), ArtboardPoint(0, 0));  // not a path
    EXPECT_EQ(qz::nearerEndIndex(open, {1, 1}), 0);
    // For this path of three points the far end is reported as 3, one past the last index.
    EXPECT_EQ(qz::nearerEndIndex(open, {50, 49}), 3);

    Angle start, end;
    qz::pathEndTangents(open, start, end);
    EXPECT_NEAR(start.degrees(), 0, 1e-9);
    EXPECT_NEAR(end.degrees(), -90, 1e-9);  // down the page
    EXPECT_NEAR(qz::endTangent(ArtPath(Art(open))).degrees(), -90, 1e-9);

    // After both additions the anchors are (-10, 0), (0, 0), (50, 0), (50, 50) and (0, 50). The
    // point put in front shifts the indices used further down by one.
    EXPECT_TRUE(qz::appendCornerPoint(open, {0, 50}, true));
    EXPECT_TRUE(qz::prependCornerPoint(open, {-10, 0}, true));
    EXPECT_EQ(ArtPath(Art(open)).segPointCount(), 5);
    EXPECT_EQ(qz::firstPathPoint(open), ArtboardPoint(-10, 0));
    EXPECT_TRUE(qz::moveLastPointTo(open, {1, 2}));
    EXPECT_EQ(qz::lastPathPoint(open), ArtboardPoint(1, 2));
    // Segment 1 now runs from (0, 0) to (50, 0), so its middle (25, 0) becomes point 2. An index
    // past the end is refused here, while segPointAtClamped falls back to the last point.
    EXPECT_TRUE(qz::insertPointInSegment(open, 1, 0.5));
    EXPECT_EQ(qz::segPointOf(open, 2).p, ArtboardPoint(25, 0));
    EXPECT_FALSE(qz::insertPointInSegment(open, 99, 0.5));
    EXPECT_EQ(qz::segPointAtClamped(open, 99).p, ArtboardPoint(1, 2));
    EXPECT_EQ(qz::segPointAtClamped(qz::kNoArt, 0), ArtboardSegPoint(ArtboardPoint(0, 0)));
    EXPECT_EQ(qz::segPointOf(qz::kNoArt, 0), ArtboardSegPoint());
    EXPECT_TRUE(qz::moveSegPointTo(open, 0, {-20, 5}));
    EXPECT_EQ(qz::firstPathPoint(open), ArtboardPoint(-20, 5));
}

TEST_F(PathsInADocument, SegmentReaders) {
    const ArtPath circle(Art(art("outer")));
    EXPECT_FALSE(qz::isSegmentStraight(circle, 0));
    EXPECT_EQ(qz::segmentStartClass(circle, 0), -1);
    const ArtPath square(Art(art("apart")));
    EXPECT_TRUE(qz::isSegmentStraight(square, 40000));  // past the limit: the last segment
    EXPECT_EQ(qz::segmentStartClass(square, 0), 0);
    EXPECT_NEAR(qz::segmentTangentDegrees(square, 0, 0.5), 0, 1e-9);
    // Point 1 is the corner at (50, 0): the path arrives going right and leaves going down the
    // page.
    const auto [in, out] = qz::tangentsAtSegPoint(ArtPath(Art(art("open"))), 1);
    EXPECT_NEAR(in.degrees(), 0, 1e-9);
    EXPECT_NEAR(out.degrees(), -90, 1e-9);
}

TEST_F(PathsInADocument, PointEditsSmoothCurveAndDelete) {
    ASSERT_EQ(docs.load("path bend 0,0 10,0 20,10\n"
                                     "path line 0,200 10,200 20,200 30,200\n"
                                     "path two 0,300 10,300\n"),
              "");
    const qz::ArtHandle bend = art("bend");
    // The path arrives at 0 degrees and leaves at -45, so the smoothed tangent is the mean, -22.5.
    // Each handle is 0.3905 of the distance to the neighbour on its side: 3.905 towards (0, 0) and
    // about 5.52 towards (20, 10).
    EXPECT_TRUE(qz::smoothPointAt(bend, 1));
    const ArtboardSegPoint smooth = qz::segPointOf(bend, 1);
    EXPECT_FALSE(smooth.corner);
    EXPECT_NEAR(smooth.p.angle(smooth.out).degrees(), -22.5, 1e-9);
    EXPECT_NEAR(smooth.in.angle(smooth.p).degrees(), -22.5, 1e-9);
    EXPECT_NEAR(smooth.p.dist(smooth.out), 0.3905 * std::sqrt(200.0), 1e-9);
    EXPECT_NEAR(smooth.p.dist(smooth.in), 0.3905 * 10, 1e-9);

    const qz::ArtHandle line = art("line");
    // Segment 1 runs from x = 10 to x = 20, so its handles end at 13.905 and 16.095.
    EXPECT_TRUE(qz::curveSegment(line, 1));
    const ArtboardSegPoint start = qz::segPointOf(line, 1), end = qz::segPointOf(line, 2);
    EXPECT_NEAR(start.out.x, 10 + 0.3905 * 10, 1e-9);
    EXPECT_NEAR(end.in.x, 20 - 0.3905 * 10, 1e-9);
    EXPECT_FALSE(start.corner);

    EXPECT_TRUE(qz::deleteSegPoint(line, 0));  // an open path's end is just dropped
    EXPECT_EQ(qz::firstPathPoint(line), ArtboardPoint(10, 200));
    // The first deletion renumbered the points, so index 1 is now the anchor at (20, 200).
    EXPECT_TRUE(qz::deleteSegPoint(line, 1));  // between a curve and a line: refitted
    EXPECT_EQ(ArtPath(Art(line)).segPointCount(), 2);
    const qz::ArtHandle two = art("two");
    // Success is reported even though the handle no longer names a path; a caller has to check
    // before using it again.
    EXPECT_TRUE(qz::deleteSegPoint(two, 0));  // too few points left: the path goes
    EXPECT_FALSE(Art(two).valid());
    EXPECT_FALSE(qz::deleteSegPoint(line, 7));
}

TEST_F(PathsInADocument, SideOfAHitSegment) {
    ASSERT_EQ(docs.load("path h 0,400 100,400\n"), "");
    // The side is judged along the segment's own direction, here left to right, so the point with
    // the smaller y lies on its left.
    const auto hit = kit::hitTest({50, 400}, kit::HitRequestAll, 2.0);
    ASSERT_TRUE(hit && hit->hit());
    EXPECT_FALSE(qz::isRightOfHitSegment({50, 390}, *hit));  // the normal points up the page
    EXPECT_TRUE(qz::isRightOfHitSegment({50, 410}, *hit));
}

TEST_F(PathsInADocument, TangentArcsLeaveAlongTheTangent) {
    struct Case {
        ArtboardPoint p, q;
        double tangent, snap;
        ArtboardPoint end;
    };
    // In the last case the circle has radius 90 and its centre at (0, 410). Cutting the 90 degree
    // turn to 60 puts the end at x = 90 sin 60 and y = 410 + 90 cos 60 = 455, so a snapped arc
    // does not reach q. The third case turns by about 152 degrees.
    const Case cases[] = {
        {{0, 500}, {100, 400}, 0, 0, {100, 400}},   // a quarter turn to the left, up the page
        {{0, 500}, {100, 600}, 0, 0, {100, 600}},   // and to the right
        {{0, 500}, {50, 300}, 0, 0, {50, 300}},     // past a quarter turn, up the page
        {{0, 500}, {90, 410}, 0, 60, {90 * std::sqrt(3.0) / 2, 455}},  // a quarter turn snapped to 60 degrees
    };
    for (const auto& c : cases) {
        const qz::ArtHandle arc = qz::drawTangentArc(c.p, c.q, Angle::fromDegrees(c.tangent), c.snap, false);
        const ArtPath path{Art(arc)};
        const auto pts = path.segPoints(0, path.segPointCount());
        ASSERT_GE(pts.size(), 2u);
        EXPECT_EQ(pts.front().p, c.p);
        EXPECT_NEAR(pts.back().p.x, c.end.x, 1e-6);
        EXPECT_NEAR(pts.back().p.y, c.end.y, 1e-6);
        // Only the first piece shows the tangent at p, since an arc may be made of several curves.
        Bezier first(pts[0].p, pts[0].out, pts[1].in, pts[1].p);
        EXPECT_NEAR(first.tangentAt(0).delta(Angle::fromDegrees(c.tangent)).degrees(), 0, 1e-6);
    }
    // Straight ahead along the tangent, or onto the start point itself: no circle fits.
    EXPECT_EQ(qz::drawTangentArc({0, 500}, {100, 500}, Angle(), 0, false), qz::kNoArt);
    EXPECT_EQ(qz::drawTangentArc({0, 500}, {0, 500}, Angle(), 0, false), qz::kNoArt);
}

}  // namespace
