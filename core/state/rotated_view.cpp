// Views turned about a model axis: the rotation's formulas and quadrant
// rules, and the page directions kept continuous where an inclination is 0.

#include <cmath>

#include "core/state/degree_trig.h"
#include "core/state/projection_view.h"

namespace qz {

using kit::Angle;
using kit::ArtboardPoint;
using orv::asinDeg;
using orv::cosDeg;
using orv::foldTurnInclusive;
using orv::foldTurnStrict;
using orv::sinDeg;

namespace {

bool in(double v, double lo, double hi) { return v >= lo && v <= hi; }

// The rotation exactly as its formulas and quadrant rules give it.
qzProjectionView rotatedByRules(qzProjectionView v, int axis, const ArtboardPoint& origin, double amount) {
    v.H0 = v.H;
    v.J0 = v.J;
    v.Q0 = v.Q;
    v.R0 = v.R;
    v.S0 = v.S;
    const double T = foldTurnInclusive(amount);
    v.lastRotation = T;
    v.origin = origin;

    const bool turnsAnAxis = axis == 1 || axis == 2 || axis == 3;
    if (axis == 1) {
        v.R = foldTurnStrict(v.R0 + T);
        v.A = asinDeg(cosDeg(v.B) * cosDeg(v.R));
        v.C = asinDeg(cosDeg(v.B) * sinDeg(v.R));
    } else if (axis == 2) {
        v.S = foldTurnStrict(v.S0 + T);
        v.A = asinDeg(cosDeg(v.C) * sinDeg(v.S));
        v.B = asinDeg(cosDeg(v.C) * cosDeg(v.S));
    } else if (axis == 3) {
        v.Q = foldTurnStrict(v.Q0 + T);
        v.B = asinDeg(cosDeg(v.A) * sinDeg(v.Q));
        v.C = asinDeg(cosDeg(v.A) * cosDeg(v.Q));
    }
    if (turnsAnAxis) {
        v.Q = qzProjectionView::angleQ(v.B, v.C);
        v.R = qzProjectionView::angleR(v.A, v.C);
        v.S = qzProjectionView::angleS(v.A, v.B);
    }
    const auto hj = qzProjectionView::anglesHJ(v.A, v.B, v.C, v.S);
    v.H = hj.H;
    v.J = hj.J;

    const double spin = foldTurnInclusive(faceAngleOffset(v, axis));
    v.spin = spin;
    v.viewSpin = spin;
    v.tilt = v.C;
    v.turn = v.S;
    v.xScaler = cosDeg(v.B);
    v.yScaler = cosDeg(v.C);
    v.zScaler = cosDeg(v.A);

    v.verticalDirection = Angle::fromDegrees(spin - 90.0);
    double left = spin - v.J;
    if ((v.R >= 90.0 && v.R < 270.0) || (v.R >= -270.0 && v.R < -90.0)) left -= 180.0;
    double right = 0.0;
    if (v.B != 0.0) {
        right = v.H + spin;
        if ((v.Q > -180.0 && v.Q <= 0.0) || (v.Q > 180.0 && v.Q <= 360.0)) right -= 180.0;
    } else {
        right = ((v.R > 0.0 && v.R <= 180.0) || (v.R > -360.0 && v.R <= -180.0)) ? 90.0 : -90.0;
        if (v.R == 90.0) left = 0.0;
    }
    v.leftAxisDirection = Angle::fromDegrees(left);
    v.rightAxisDirection = Angle::fromDegrees(right);
    return v;
}

// The signed difference b - a brought into [-180, 180).
double turnDifference(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d >= 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

// Where an inclination comes out exactly 0 the rules take their exact-zero
// branches, which can leave a page direction turned by a half turn (or, for
// the right axis, without the spin) against the views on either side of
// the amount. There the direction is taken as the limit of its neighbours,
// kept as near the rules' own value as a whole number of turns allows. An
// axis seen end-on (its direction differs on the two sides) keeps the rules'
// value; so does every view without such a zero.
void keepDirectionsContinuous(qzProjectionView& v, const qzProjectionView& start, int axis,
                              const ArtboardPoint& origin, double amount) {
    if (!(axis == 1 || axis == 2 || axis == 3)) return;
    if (v.A != 0.0 && v.B != 0.0 && v.C != 0.0) return;
    constexpr double nudge = 1e-6;     // degrees of rotation either side
    constexpr double agree = 1e-3;     // the two sides agree: the direction is defined
    constexpr double mismatch = 1e-5;  // the rules' value is off the limit
    const qzProjectionView lo = rotatedByRules(start, axis, origin, amount - nudge);
    const qzProjectionView hi = rotatedByRules(start, axis, origin, amount + nudge);
    auto mend = [&](Angle qzProjectionView::*member) {
        const double l = (lo.*member).degrees();
        const double h = (hi.*member).degrees();
        const double gap = turnDifference(l, h);
        if (std::fabs(gap) > agree) return;
        const double limit = l + gap / 2.0;
        const double own = (v.*member).degrees();
        const double off = turnDifference(own, limit);
        if (std::fabs(off) <= mismatch) return;
        // Written as the neighbours write it, whole turns included.
        double mended = own + off;
        mended -= 360.0 * std::round((mended - limit) / 360.0);
        v.*member = Angle::fromDegrees(mended);
    };
    mend(&qzProjectionView::leftAxisDirection);
    mend(&qzProjectionView::verticalDirection);
    mend(&qzProjectionView::rightAxisDirection);
}

}  // namespace

qzProjectionView qzProjectionView::rotated(qzProjectionView view, int axis, const ArtboardPoint& origin,
                                           double amount) {
    qzProjectionView v = rotatedByRules(view, axis, origin, amount);
    keepDirectionsContinuous(v, view, axis, origin, amount);
    return v;
}

double faceAngleOffset(const qzProjectionView& v, int axis) {
    const double T = v.lastRotation;
    switch (axis) {
        case 2:
            if (v.C == 90.0) return v.spin + T;
            if (v.C == -90.0) return v.spin - T;
            return v.spin;
        case 3: {
            if (v.A == 90.0) return v.spin + T;
            if (v.A == -90.0) return v.spin - T;
            const bool qIn = in(v.Q, 0.0, 180.0);
            const bool qStrictlyIn = v.Q > 0.0 && v.Q < 180.0;
            bool half = false;
            if (in(v.S0, 0.0, 90.0)) {
                half = !qIn;
            } else if (v.S0 > 90.0 && v.S0 <= 180.0) {
                half = qIn;
            } else if (v.S0 > 180.0 && v.S0 <= 270.0) {
                half = qStrictlyIn;
            } else if (v.S0 < 0.0 || v.S0 > 270.0) {
                half = !qStrictlyIn;
            }
            return v.spin + v.H0 - v.H + (half ? 180.0 : 0.0);
        }
        case 1: {
            if (v.B == 90.0) return v.spin + T;
            if (v.B == -90.0) return v.spin - T;
            const bool sIn = in(v.S0, 0.0, 180.0);
            const bool rIn = v.R > 90.0 && v.R < 270.0;
            return v.spin + v.J - v.J0 + (sIn == rIn ? 180.0 : 0.0);
        }
        default: return v.spin;
    }
}

}  // namespace qz
