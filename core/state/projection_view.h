#pragma once
// The axonometric view record: how the three model axes lie against the page,
// derived from a tilt, a turn and a spin in degrees.
//
// Letters as in every view formula: A, B, C are the inclinations of the Z, X
// and Y axes out of the page; H and J the page angles of the right and left
// axes; Q, R, S the rotations about the Z, X and Y axes (S is the turn);
// H0 to S0 the values before the last rotation about an axis.

#include "kit/angle.h"
#include "kit/artboard_point.h"

namespace qz {

// The point that means "not set" for every optional point (reference points,
// pivot, anchors, targets, view origins); tested by exact equality.
inline constexpr double kUnsetCoordinate = 2048.0;
inline constexpr kit::ArtboardPoint unsetPoint() { return {kUnsetCoordinate, kUnsetCoordinate}; }
inline constexpr bool isUnsetPoint(const kit::ArtboardPoint& p) { return p == unsetPoint(); }

class qzProjectionView {
public:
    // The page angles H and J that the guarded derivation gives together.
    struct AxisAngles {
        double H = 0.0;
        double J = 0.0;
    };

    double A = 0.0;
    double B = 0.0;
    double C = 0.0;
    double H0 = 0.0;
    double J0 = 0.0;
    double Q0 = 0.0;
    double R0 = 0.0;
    double S0 = 0.0;
    double lastRotation = 0.0;
    double spin = 0.0;
    double H = 0.0;
    double J = 0.0;
    double Q = 0.0;
    double R = 0.0;
    double S = 0.0;
    double xScaler = 0.0;
    double yScaler = 0.0;
    double zScaler = 0.0;
    kit::Angle leftAxisDirection;
    kit::Angle verticalDirection;
    kit::Angle rightAxisDirection;
    double tilt = 0.0;
    double turn = 0.0;
    double viewSpin = 0.0;
    kit::ArtboardPoint origin;

    // Every number, direction and the origin 0.
    qzProjectionView() = default;
    // The plain formulas, for any input: a tilt of 0 gives Q = 0, a turn of 0
    // gives J = 0 and R = 0, a tilt of 90 gives R = 0.
    qzProjectionView(double tiltDeg, double turnDeg, double spinDeg);

    // X and Y in the page at full length, Z into the page; origin unset.
    static qzProjectionView orthographic();
    // A copy of the stored current view with its derived members refreshed.
    static qzProjectionView current(const qzProjectionView& stored);
    // The view rebuilt with the light offsets added to its tilt and turn,
    // spin kept, origin (0, 0).
    static qzProjectionView withLightOffsets(const qzProjectionView& view, double lightTilt, double lightTurn);

    // The derivations a rotation about an axis uses: exact tests for the
    // zero and right-angle cases, which the snapped trigonometry does produce.
    static double angleQ(double B, double C);
    static double angleR(double A, double C);
    static double angleS(double A, double B);
    static AxisAngles anglesHJ(double A, double B, double C, double S);

    // The view turned about its X (1), Y (2) or Z (3) axis by an amount in
    // degrees about an origin; any other axis re-derives it unturned
    // (rotated_view.cpp).
    static qzProjectionView rotated(qzProjectionView view, int axis, const kit::ArtboardPoint& origin,
                                    double amount);

    // Member by member; the kit angles compare as the kit defines it.
    bool operator==(const qzProjectionView&) const = default;
};

// The spin a view turned about the axis (1 X, 2 Y, 3 Z) by its last rotation
// takes on the page, so that the turned face keeps its place.
double faceAngleOffset(const qzProjectionView& view, int axis);

}  // namespace qz

using qz::qzProjectionView;
