// The walk's direction questions answered from a chord must be exactly the
// answers its measured angle gives: at, and a few ulps either side of, every
// threshold, at every scale, and for values that are no ordinary number.
#include "solids/walk_directions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace solids_test {
namespace {

using kit::Angle;
using kit::ArtboardPoint;
using orv::Heading;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;

const ArtboardPoint kOrigin(0.0, 0.0);

Heading chord(double dx, double dy) { return Heading::chord(kOrigin, ArtboardPoint(dx, dy)); }
Angle measured(double dx, double dy) { return kOrigin.angle(ArtboardPoint(dx, dy)); }

std::string show(double dx, double dy) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.17g, %.17g)", dx, dy);
    return buf;
}

void expectSameAsMeasured(double dx, double dy) {
    const Heading::Facing f = chord(dx, dy).facing();
    const Angle a = measured(dx, dy);
    EXPECT_EQ(f.level, orv::isLevel(a)) << "level " << show(dx, dy);
    EXPECT_EQ(f.levelOrUp, orv::isLevel(a) || orv::facesUp(a)) << "level or up " << show(dx, dy);
}

void expectSameTurn(double ux, double uy, double vx, double vy) {
    const bool measuredTurn = orv::smallestDifference(measured(ux, uy), measured(vx, vy)) < 5.0;
    EXPECT_EQ(chord(ux, uy).within5Degrees(chord(vx, vy)), measuredTurn)
        << show(ux, uy) << " against " << show(vx, vy);
}

// The parameter values around where a decision flips: found by bisection
// between lo and hi (which decide differently), then every value a few ulps
// either side of the flip and a few relative steps across the chord test's
// margin.
std::vector<double> aroundFlip(double lo, double hi, const std::function<bool(double)>& decide) {
    const bool atLo = decide(lo);
    EXPECT_NE(atLo, decide(hi)) << "the range holds no flip";
    for (int k = 0; k < 2000 && std::nextafter(lo, hi) != hi; ++k) {
        const double mid = lo + (hi - lo) / 2;
        if (mid == lo || mid == hi) break;
        (decide(mid) == atLo ? lo : hi) = mid;
    }
    std::vector<double> out;
    double below = lo, above = hi;
    for (int k = 0; k < 12; ++k) {
        out.push_back(below);
        out.push_back(above);
        below = std::nextafter(below, -kInf);
        above = std::nextafter(above, kInf);
    }
    for (double rel : {1e-12, 5e-10, 1e-9, 2e-9, 1e-8, 1e-6})
        for (double s : {-1.0, 1.0}) out.push_back(hi * (1.0 + s * rel));
    return out;
}

const double kScales[] = {1e-250, 1e-5, 1.0, 3.7, 1e6, 1e250};

TEST(WalkDirections, LevelAndFacingMatchTheAngleAroundEveryThreshold) {
    // The slope where level ends, and the slope where a leftward chord tips
    // from 180 (not up) into the second quadrant.
    const auto levelFlip = aroundFlip(1e-4, 1e-3, [](double s) { return orv::isLevel(measured(1.0, s)); });
    const auto halfTurnFlip = aroundFlip(1e-17, 1e-12, [](double s) { return orv::facesUp(measured(-1.0, -s)); });
    for (double L : kScales) {
        for (double sx : {1.0, -1.0})
            for (double sy : {1.0, -1.0}) {
                for (double s : levelFlip) expectSameAsMeasured(sx * L, sy * L * s);
                for (double s : halfTurnFlip) expectSameAsMeasured(sx * L, sy * L * s);
                // Near the quadrant bounds at 90 and 270.
                for (double s : halfTurnFlip) expectSameAsMeasured(sx * L * s, sy * L);
                for (double deg : {0.0, 0.01, 45.0, 89.99, 90.0, 135.0, 179.99, 180.0})
                    expectSameAsMeasured(sx * L * std::cos(deg * kPi / 180), sy * L * std::sin(deg * kPi / 180));
            }
    }
}

TEST(WalkDirections, NoughtsInfinitiesNaNsAndSubnormalsMatchTheAngle) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double values[] = {0.0, -0.0, tiny, -tiny, 1e-310, -1e-310, 1e-300, 1.0, -1.0, 1e300, -1e300,
                             std::numeric_limits<double>::max(), kInf, -kInf, kNaN};
    for (double dx : values)
        for (double dy : values) expectSameAsMeasured(dx, dy);
    for (double ux : values)
        for (double uy : {0.0, -1.0, 1e300, kInf, kNaN, tiny})
            for (double vx : values)
                for (double vy : {-0.0, 1.0, -1e-300, -kInf, kNaN}) expectSameTurn(ux, uy, vx, vy);
}

TEST(WalkDirections, TurnsBelowFiveDegreesMatchTheAngleAroundTheThreshold) {
    // From several directions, across the half turn where the measured
    // angles wrap, turned either way by about 5 degrees.
    for (double baseDeg : {0.0, 30.0, 90.0, 177.5, 180.0, -100.0, -2.5})
        for (double L : kScales)
            for (double sign : {1.0, -1.0}) {
                const double b = baseDeg * kPi / 180;
                const double ux = L * std::cos(b), uy = -L * std::sin(b);
                auto turned = [&](double t) {
                    const double a = b + sign * t * kPi / 180;
                    return ArtboardPoint(0.7 * L * std::cos(a), -0.7 * L * std::sin(a));
                };
                const auto flip = aroundFlip(4.9, 5.1, [&](double t) {
                    return orv::smallestDifference(measured(ux, uy), measured(turned(t).x, turned(t).y)) < 5.0;
                });
                for (double t : flip) expectSameTurn(ux, uy, turned(t).x, turned(t).y);
                for (double t : {0.0, 1.0, 89.0, 90.0, 91.0, 175.0, 180.0})
                    expectSameTurn(ux, uy, turned(t).x, turned(t).y);
            }
}

TEST(WalkDirections, AChordsAngleIsTheMeasuredOneToTheLastBit) {
    const ArtboardPoint points[] = {{0, 0}, {-0.0, 3}, {1e-9, -2}, {123.456, 789.01}, {-5e7, 1e-7}, {0.1, 0.2}};
    for (const ArtboardPoint& from : points)
        for (const ArtboardPoint& to : points) {
            if (from == to) continue;
            const Angle want = from.angle(to), got = Heading::chord(from, to).angle();
            EXPECT_EQ(std::signbit(got.radians()), std::signbit(want.radians()));
            EXPECT_EQ(got.radians(), want.radians()) << show(from.x, from.y) << " to " << show(to.x, to.y);
        }
    const Angle a = Angle::fromDegrees(-37.5);
    EXPECT_EQ(Heading::of(a).angle().radians(), a.radians());
}

}  // namespace
}  // namespace solids_test
