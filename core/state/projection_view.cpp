/*
 * Derives an axonometric view record from a tilt, turn and spin in degrees and keeps its dependent
 * members in step. The constructor works out the inclinations first, then the angles that read
 * them, while current() starts from stored angles and rebuilds the scalers, page directions, tilt
 * and turn. Both get the page directions from setPageDirections. The static angle functions serve
 * rotated views and settle exact zeros before dividing by a sine.
 */
#include "core/state/projection_view.h"

#include "core/state/degree_trig.h"

namespace qz {

using kit::Angle;

namespace {

// Q and S share one shape: the angle whose sine leads over the one whose
// cosecant follows.
double guardedRatioAngle(double lead, double follow) {
    // Tested first so that two zeros give 0; the next line alone would give -90.
    if (lead == 0.0) return (follow == 0.0 || (follow > 0.0 && follow <= 90.0)) ? 0.0 : 180.0;
    if (follow == 0.0) return (lead > 0.0 && lead <= 90.0) ? 90.0 : -90.0;
    const double a = orv::atanDeg(orv::sinDeg(lead) * orv::cscDeg(follow));
    // The arc tangent covers just half a turn, so other values of follow add a half turn: lead 30
    // and follow -30 give atan(-1) = -45, then 135.
    return (follow > 0.0 && follow < 90.0) ? a : a + 180.0;
}

void setPageDirections(qzProjectionView& v, double spinDeg) {
    v.leftAxisDirection = Angle::fromDegrees(spinDeg - v.J);
    v.verticalDirection = Angle::fromDegrees(spinDeg - 90.0);
    v.rightAxisDirection = Angle::fromDegrees(v.H + spinDeg);
}

}  // namespace

qzProjectionView::qzProjectionView(double tiltDeg, double turnDeg, double spinDeg) {
    using namespace orv;
    const double T = tiltDeg;
    const double U = turnDeg;
    A = asinDeg(sinDeg(U) * cosDeg(T));
    B = asinDeg(cosDeg(U) * cosDeg(T));
    R = atanDeg(sinDeg(T) * cscDeg(A));
    Q = atanDeg(sinDeg(B) * cscDeg(T));
    H = atanDeg(sinDeg(T) * tanDeg(U));
    J = atanDeg(sinDeg(T) * cotDeg(U));
    C = T;
    H0 = H;
    J0 = J;
    Q0 = Q;
    R0 = R;
    S0 = U;
    lastRotation = 0.0;
    spin = spinDeg;
    S = U;
    tilt = T;
    turn = U;
    viewSpin = spinDeg;
    setPageDirections(*this, spinDeg);
    xScaler = cosDeg(asinDeg(cosDeg(U) * cosDeg(T)));
    yScaler = cosDeg(T);
    zScaler = cosDeg(asinDeg(sinDeg(U) * cosDeg(T)));
    origin = kit::ArtboardPoint(0.0, 0.0);
}

qzProjectionView qzProjectionView::orthographic() {
    qzProjectionView v;
    v.A = 90.0;
    v.H0 = 90.0;
    v.S0 = 90.0;
    v.H = 90.0;
    v.S = 90.0;
    v.xScaler = 1.0;
    v.yScaler = 1.0;
    v.zScaler = 0.0;
    // Set outright, because setPageDirections would put the right axis at H + spin = 90.
    v.leftAxisDirection = Angle::fromDegrees(0.0);
    v.verticalDirection = Angle::fromDegrees(-90.0);
    v.rightAxisDirection = Angle::fromDegrees(0.0);
    v.origin = unsetPoint();
    return v;
}

qzProjectionView qzProjectionView::current(const qzProjectionView& stored) {
    qzProjectionView v = stored;
    v.tilt = v.C;
    v.turn = v.S;
    v.xScaler = orv::cosDeg(v.B);
    v.yScaler = orv::cosDeg(v.C);
    v.zScaler = orv::cosDeg(v.A);
    setPageDirections(v, v.viewSpin);
    return v;
}

qzProjectionView qzProjectionView::withLightOffsets(const qzProjectionView& view, double lightTilt,
                                                    double lightTurn) {
    // The constructor resets H0 to S0 and lastRotation, so the result carries no trace of an
    // earlier rotation.
    return qzProjectionView(view.tilt + lightTilt, view.turn + lightTurn, view.viewSpin);
}

double qzProjectionView::angleQ(double B, double C) { return guardedRatioAngle(B, C); }

double qzProjectionView::angleS(double A, double B) { return guardedRatioAngle(A, B); }

double qzProjectionView::angleR(double A, double C) {
    // With A and C both 0 the answer is 90, where guardedRatioAngle would give 0.
    if (C == 0.0) {
        if (A == 0.0) return 90.0;
        return (A > 0.0 && A <= 90.0) ? 0.0 : 180.0;
    }
    if (A == 0.0) return (C > 0.0 && C <= 90.0) ? 90.0 : -90.0;
    const double r = orv::atanDeg(orv::sinDeg(C) * orv::cscDeg(A));
    return (A > 0.0 && A <= 90.0) ? r : r + 180.0;
}

qzProjectionView::AxisAngles qzProjectionView::anglesHJ(double A, double B, double C, double S) {
    const double up = C < 0.0 ? -90.0 : 90.0;
    if (B == 0.0) return {up, 0.0};  // with A = 0 or not, the right axis is upright
    // The sign follows both B and C: B = -20 with C = 30 gives J = -90.
    if (A == 0.0) return {0.0, B > 0.0 ? up : -up};
    if (C == 0.0) return {0.0, 0.0};
    return {orv::atanDeg(orv::sinDeg(C) * orv::tanDeg(S)), orv::atanDeg(orv::sinDeg(C) * orv::cotDeg(S))};
}

}  // namespace qz
