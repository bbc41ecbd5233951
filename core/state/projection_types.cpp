/*
 * Describes each of eight projections as a short run of rotate and scale steps taken from a view's
 * angles, then folds the run into one matrix. projectionSteps holds the rules, PointProjection
 * applies them in order, and ViewProjectionCache keeps the last result for repeated calls with the
 * same view values and type. commonReferencePoint ties each projection to a point in the shared
 * gGlobals.
 */
#include "core/state/projection_types.h"

#include "core/state/globals.h"
#include "core/state/degree_trig.h"

namespace orv {

using kit::Angle;
using kit::ArtboardPoint;
using kit::TransformMatrix;

std::string projectionTypeText(ProjectionType type) {
    switch (type) {
        case UnprojectFromTopLeft: return "Unproject from Top (Left)";
        case UnprojectFromTopRight: return "Unproject from Top (Right)";
        case UnprojectFromLeft: return "Unproject from Left";
        case UnprojectFromRight: return "Unproject from Right";
        case ProjectToTopLeft: return "Project to Top (Left)";
        case ProjectToTopRight: return "Project to Top (Right)";
        case ProjectToLeft: return "Project to Left";
        case ProjectToRight: return "Project to Right";
        default: return {};
    }
}

// Both directions of a projection share one point. The pointer leads into gGlobals itself: a write
// through it changes the shared state, and the address stays good when gGlobals is assigned anew.
ArtboardPoint* commonReferencePoint(ProjectionType type) {
    switch (type) {
        case UnprojectFromTopLeft:
        case ProjectToTopLeft: return &gGlobals.commonTopLeftPt;
        case UnprojectFromTopRight:
        case ProjectToTopRight: return &gGlobals.commonTopRightPt;
        case UnprojectFromLeft:
        case ProjectToLeft: return &gGlobals.commonLeftPt;
        case UnprojectFromRight:
        case ProjectToRight: return &gGlobals.commonRightPt;
        default: return nullptr;
    }
}

namespace {

ProjectionStep rotate(double degrees) { return {ProjectionStep::Rotate, degrees, 1.0, 1.0}; }
ProjectionStep scale(double sx, double sy) { return {ProjectionStep::Scale, 0.0, sx, sy}; }

}  // namespace

// Each unprojection undoes its projection by taking the steps backwards, with angles negated and
// cscDeg in place of sinDeg. With S0 at 30, ProjectToTopLeft turns by -60 and then scales;
// UnprojectFromTopLeft scales first and then turns by 60. A change to one case needs the matching
// change in its partner.
ProjectionSteps projectionSteps(const qzProjectionView& v, ProjectionType type) {
    ProjectionSteps s;
    auto add = [&s](ProjectionStep step) { s.steps[static_cast<std::size_t>(s.count++)] = step; };
    switch (type) {
        case UnprojectFromTopLeft:
            add(scale(1.0, cscDeg(v.C)));
            add(rotate(90.0 - v.S0));
            break;
        case UnprojectFromTopRight:
            add(scale(1.0, cscDeg(v.C)));
            add(rotate(-v.S0));
            break;
        case UnprojectFromLeft:
            add(rotate(-v.H0));
            add(scale(cscDeg(v.A), 1.0));
            add(rotate(90.0 - v.Q0));
            break;
        case UnprojectFromRight:
            add(rotate(v.J0));
            add(scale(cscDeg(v.B), 1.0));
            add(rotate(-v.R0));
            break;
        case ProjectToTopLeft:
            add(rotate(v.S0 - 90.0));
            add(scale(1.0, sinDeg(v.C)));
            break;
        case ProjectToTopRight:
            add(rotate(v.S0));
            add(scale(1.0, sinDeg(v.C)));
            break;
        case ProjectToLeft:
            add(rotate(v.Q0 - 90.0));
            add(scale(sinDeg(v.A), 1.0));
            add(rotate(v.H0));
            break;
        case ProjectToRight:
            add(rotate(v.R0));
            add(scale(sinDeg(v.B), 1.0));
            add(rotate(-v.J0));
            break;
        // An unlisted type adds no steps, so a PointProjection built from it leaves its matrix as
        // constructed.
        default: break;
    }
    return s;
}

PointProjection::PointProjection(const qzProjectionView& view, ProjectionType type) {
    for (const ProjectionStep& step : projectionSteps(view, type)) {
        if (step.kind == ProjectionStep::Rotate) {
            m_.rotate(Angle::fromDegrees(step.degrees));
        } else {
            m_.scale(step.sx, step.sy);
        }
    }
}

const PointProjection& ViewProjectionCache::of(const qzProjectionView& stored, ProjectionType type) {
    // The key holds the stored values, so a hit skips both current() and the matrix work. Any
    // further view value the steps come to use must join it.
    const Key key{{stored.A, stored.B, stored.C, stored.H0, stored.J0, stored.Q0, stored.R0, stored.S0}, type};
    // There is one entry, so a miss replaces it: a returned reference holds only until the next
    // call with another view or type.
    if (!last_ || !(last_->first == key)) last_.emplace(key, PointProjection(qzProjectionView::current(stored), type));
    return last_->second;
}

}  // namespace orv
