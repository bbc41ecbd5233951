/*
 * Sorts directions, merges path points, aligns handles and solves a triangle side, changing
 * nothing but the values passed by reference. A direction is brought into one turn first, then
 * tested for nearness to an axis before its quadrant is considered. Making one point of two path
 * ends takes two calls in order: mergeSegPoints builds the point, then smoothSegPoint aligns its
 * handles if they are straight enough.
 */
#include "views/plane_geometry.h"

#include <cmath>

namespace qz {

using kit::Angle;
using kit::ArtboardPoint;
using kit::ArtboardSegPoint;

namespace {

constexpr double kNearDegrees = 0.01;

// Shortest distance in degrees between a normalised angle and a direction.
double arcTo(double normalised, double target) {
    // Measures across the zero mark too: 359.995 against 0 differs by 359.995, which becomes 0.005
    // and counts as near.
    const double d = std::fabs(normalised - target);
    return d > 180.0 ? 360.0 - d : d;
}

}  // namespace

ArtboardPoint midpoint(const ArtboardPoint& p, const ArtboardPoint& q) {
    return ArtboardPoint((p.x + q.x) / 2.0, (p.y + q.y) / 2.0);
}

int classifyAxisAngle(Angle angle, AxisAngleMode axisMode) {
    const int mode = static_cast<int>(axisMode);
    int raw = 0;
    const double deg = angle.degrees();
    if (std::isfinite(deg)) {
        double n = (deg > -360.0 && deg < 360.0) ? deg : std::fmod(deg, 360.0);
        if (n < 0.0) n += 360.0;
        // A tiny negative angle plus 360 can round to exactly 360, which has to become 0 to stay
        // in range.
        if (n >= 360.0) n -= 360.0;
        // The walks ask this of every segment: a level direction is one near
        // 0 or 180, any other goes up in [0, 180) and down past it.
        if (axisMode == AxisAngleMode::VerticalSense) {
            if (arcTo(n, 0.0) < kNearDegrees || arcTo(n, 180.0) < kNearDegrees) return 0;
            return n < 180.0 ? -1 : 1;
        }
        if (arcTo(n, 0.0) < kNearDegrees) {
            raw = 3;
        } else if (arcTo(n, 180.0) < kNearDegrees) {
            raw = 7;
        } else if (arcTo(n, 90.0) < kNearDegrees) {
            raw = 5;
        } else if (arcTo(n, 270.0) < kNearDegrees) {
            raw = 9;
        } else if (n < 90.0) {
            raw = 4;
        } else if (n < 180.0) {
            raw = 6;
        } else if (n < 270.0) {
            raw = 8;
        } else {
            raw = 10;
        }
    }
    if (mode == 0) return raw;
    if (mode != 1 && mode != 2) return 0;
    // Rows: raw codes 3..10; columns: vertical sense, horizontal sense.
    static constexpr int senses[8][2] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};
    // An angle that is not a number leaves raw at 0 and would index before the table. Otherwise
    // the row is raw - 3: 135 degrees gives raw 6, row 3, and a horizontal sense of -1.
    if (raw == 0) return 2;
    return senses[raw - 3][mode - 1];
}

bool hasRetractedHandles(const ArtboardSegPoint& point) { return point.in == point.p && point.p == point.out; }

ArtboardSegPoint mergeSegPoints(const ArtboardSegPoint& first, const ArtboardSegPoint& second) {
    ArtboardSegPoint m;
    m.p = midpoint(first.p, second.p);
    // Handles are kept at their own positions, not shifted along with the averaged anchor.
    m.in = (first.inRetracted() && second.inRetracted()) ? m.p : second.in;
    m.out = (first.outRetracted() && second.outRetracted()) ? m.p : first.out;
    m.corner = false;
    return m;
}

void smoothSegPoint(ArtboardSegPoint& point, SmoothMode smoothMode, double toleranceDegrees) {
    const int mode = static_cast<int>(smoothMode);
    // A handle lying on the anchor has no direction to compare, so such a point is left alone in
    // every mode, the corner flag included.
    if (point.in == point.p || point.p == point.out) return;
    const Angle a1 = point.in.angle(point.p);
    const Angle a2 = point.p.angle(point.out);
    const double d = a1.delta(a2).degrees() / 4.0;
    const Angle chord = point.in.angle(point.out);
    // The value tested is a quarter of the turn, so a turn of 40 degrees just passes a tolerance
    // of 10. Written this way round, the test also rejects a NaN.
    if (!(toleranceDegrees >= std::fabs(d))) return;
    const double inLength = point.p.dist(point.in);
    const double outLength = point.p.dist(point.out);
    switch (mode) {
        case 1:
            point.in = point.p.move(inLength, point.out.angle(point.p));
            point.corner = false;
            break;
        case 2:
            // The chord was taken before either handle moved, so both use the same line. The
            // negative length puts the in handle behind the anchor, and both handles keep their
            // lengths.
            point.in = point.p.move(-inLength, chord);
            point.out = point.p.move(outLength, chord);
            point.corner = false;
            break;
        case 3:
            point.out = point.p.move(outLength, point.in.angle(point.p));
            point.corner = false;
            break;
        case 4:
            point.in = point.p;
            point.out = point.p;
            point.corner = true;
            break;
        case 5: point.corner = false; break;
        case 6: point.corner = true; break;
        case 7: point.corner = !point.corner; break;
        default: break;
    }
}

double sineRuleSide(double& aDegrees, double& bDegrees, double side) {
    // The original A is kept because B' needs it after A is doubled. A = 30, B = 60 and side 1
    // give A' = 60, B' = 90 and 1 / sin 30 = 2.
    const double a = aDegrees;
    aDegrees = 2.0 * a;
    bDegrees = bDegrees + a;
    const double denominator = Angle::fromDegrees(180.0 - aDegrees - bDegrees).sin();
    // Angles that add up to a whole number of half turns close no triangle.
    if (denominator == 0.0) return 0.0;
    return static_cast<float>(side * Angle::fromDegrees(bDegrees).sin() / denominator);
}

}  // namespace qz
