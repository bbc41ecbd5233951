/*
 * Makes new host lines and arcs starting at p and hands back their handles. The two line functions
 * keep the distance from p to q and adjust the direction alone. The arc takes its circle from the
 * chord and the tangent, may move the end along that circle, then replaces the points of a plain
 * line with cubic pieces.
 */
#include "views/line_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/artboard_seg_point.h"
#include "views/angle_snap.h"

namespace qz {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::ArtboardSegPoint;
using kit::ArtPath;

ArtHandle drawConstrainedLine(const ArtboardPoint& p, const ArtboardPoint& q, const Angle& direction) {
    const Angle along = constrainAngle(p.angle(q), direction);
    return Art::newLine(p, p.move(p.dist(q), along)).hostArtHandle();
}

ArtHandle drawSnappedLine(const ArtboardPoint& p, const ArtboardPoint& q, double baseDegrees, double stepDegrees) {
    const double raw = p.angle(q).degrees();
    const double snapped = nearestAngleStep(raw, baseDegrees, stepDegrees, stepDegrees).value_or(raw);
    return Art::newLine(p, p.move(p.dist(q), Angle::fromDegrees(snapped))).hostArtHandle();
}

ArtHandle drawTangentArc(const ArtboardPoint& p, const ArtboardPoint& q, const Angle& tangent, double snapStepDegrees,
                         bool marks) {
    if (p == q) return kNoArt;
    const Angle normal = tangent - Angle::fromDegrees(90.0);
    // Half the chord is the radius times the cosine of theta, the angle between chord and normal.
    // With p (0, 0), q (10, 10) and a tangent of 90 degrees, theta is 45 and the radius 7.07 /
    // 0.707 = 10. An obtuse theta makes the radius negative, which puts the centre on the other
    // side of p.
    const double theta = p.angle(q).delta(normal).degrees();
    if (theta == 0.0 || theta == 180.0) return kNoArt;
    const double cosTheta = std::cos(theta * M_PI / 180.0);
    if (std::fabs(cosTheta) < 1e-12) return kNoArt;  // straight ahead: the radius would be endless
    const double radius = (p.dist(q) / 2.0) / cosTheta;
    const ArtboardPoint centre = p.move(radius, normal);
    const double r = std::fabs(radius);

    ArtboardPoint end = q;
    const double fromDeg = centre.angle(p).degrees();
    if (snapStepDegrees != 0.0) {
        const double swept = centre.angle(q).degrees() - fromDeg;
        const double snapped =
            nearestAngleStep(swept, tangent.degrees(), snapStepDegrees, snapStepDegrees).value_or(swept);
        // Rotating p, not q, keeps the snapped end on the circle.
        end = p.rotate(Angle::fromDegrees(snapped), centre);
    }
    // An end left of the tangent curves the arc left: counterclockwise.
    const bool counterclockwise = !isAngleClockwise(tangent.degrees(), p.angle(end).degrees());
    double sweep = std::fmod(centre.angle(end).degrees() - fromDeg, 360.0);
    // The sweep must have the sign of the drawing direction. From 170 to -170 degrees the
    // difference is -340: counterclockwise it becomes 20, clockwise it stays. A zero sweep becomes
    // a full turn.
    if (counterclockwise && sweep <= 0.0) sweep += 360.0;
    if (!counterclockwise && sweep >= 0.0) sweep -= 360.0;

    // Points that are no numbers make no arc, and no count of pieces.
    if (!std::isfinite(sweep)) return kNoArt;
    // Cubic pieces of at most a quarter turn each.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0 - 1e-9)));
    // The step keeps the sign of the sweep: 200 degrees gives three pieces of 66.7.
    const double step = sweep / pieces;
    // The usual cubic fit to a circle, 4/3 tan(step / 4) times the radius; a quarter turn gives
    // 0.5523 r.
    const double handle = r * 4.0 / 3.0 * std::tan(std::fabs(step) * M_PI / 720.0);
    std::vector<ArtboardSegPoint> pts;
    for (int i = 0; i <= pieces; ++i) {
        const Angle at = Angle::fromDegrees(fromDeg + step * i);
        const ArtboardPoint anchor = centre.move(r, at);
        const Angle along = at + Angle::fromDegrees(step > 0.0 ? 90.0 : -90.0);
        ArtboardSegPoint sp(anchor, anchor.move(-handle, along), anchor.move(handle, along), false);
        if (i == 0) sp.in = anchor;
        if (i == pieces) sp.out = anchor;
        pts.push_back(sp);
    }
    // Puts back the exact start, which the trip through the centre may have rounded.
    pts.front().p = p;
    Art arc = Art::newLine(p, end);
    ArtPath path(arc);
    path.setSegPoints(0, pts);
    if (marks) {
        Art::newEllipse(p, 3.0, 3.0);
        Art::newLine(p, p.move(720.0, tangent));
    }
    return arc.hostArtHandle();
}

}  // namespace qz
