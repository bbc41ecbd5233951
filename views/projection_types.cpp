/*
 * Turns a projection type and a view's angles into a short ordered list of rotations and scalings,
 * and applies that list to points as one matrix. projectionSteps picks the steps, the
 * PointProjection constructor folds them into its matrix in the same order, and projectPointByType
 * runs a point through that matrix relative to an origin. The last matrix is kept between calls,
 * so further points under an unchanged view and type skip the rebuilding. Labels and reference
 * points come from separate switches over the same eight types.
 */
#include "views/projection_types.h"

#include <optional>
#include <utility>

#include "core/globals.h"
#include "core/plugin.h"
#include "views/degree_trig.h"

namespace orv {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using hdi::core::TransformMatrix;

std::string projectionTypeText(int type) {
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

// The result points into gGlobals, so a write through it changes the shared point. Projecting to a
// face and unprojecting from it use the same point; a type outside the eight gives null.
ArtboardPoint* commonReferencePoint(int type) {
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

// Each unprojection undoes its projection by taking the opposite steps in reverse order. With A =
// 30, ProjectToLeft turns by Q0 - 90, halves x (sine 0.5) and turns by H0; UnprojectFromLeft turns
// by -H0, doubles x (cosecant 2) and turns by 90 - Q0. Swapping a turn with an uneven scaling
// would give another map.
ProjectionSteps projectionSteps(const qzProjectionView& v, int type) {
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
        default: break;
    }
    return s;
}

PointProjection::PointProjection(const qzProjectionView& view, int type) {
    for (const ProjectionStep& step : projectionSteps(view, type)) {
        if (step.kind == ProjectionStep::Rotate) {
            m_.rotate(Angle::fromDegrees(step.degrees));
        } else {
            m_.scale(step.sx, step.sy);
        }
    }
}

namespace {

// The steps read only these members, which the current-view snapshot copies
// unchanged; the last map made from them is kept for the next call.
struct StepKey {
    // A step that comes to read another angle needs that angle here too, or a change in it would
    // go on serving the old map.
    std::array<double, 8> angles{};
    int type = 0;
    bool operator==(const StepKey&) const = default;
};

StepKey stepKey(const qzProjectionView& v, int type) {
    return {{v.A, v.B, v.C, v.H0, v.J0, v.Q0, v.R0, v.S0}, type};
}

}  // namespace

ArtboardPoint Plugin::projectPointByType(const ArtboardPoint& point, const ArtboardPoint& origin,
                                         ProjectionType type) {
    static std::optional<std::pair<StepKey, PointProjection>> last;
    const StepKey key = stepKey(gGlobals.currentView, type);
    // The angles are compared exactly, so even the slightest change builds a new map.
    if (!last || !(last->first == key)) last.emplace(key, PointProjection(qzProjectionView::current(), type));
    return last->second(point, origin);
}

}  // namespace orv
