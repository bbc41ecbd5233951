#pragma once
// Projection types: which face of the view a mapping concerns and in which
// direction, the fixed sequence of rotations and one scaling that carries it
// out, and the projection of single points.

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "kit/artboard_point.h"
#include "kit/transform_matrix.h"
#include "core/state/projection_view.h"

namespace orv {

// The integer code of a projection. Codes below -1 or above 8 behave like
// ProjectionNone.
enum ProjectionType : int {
    ProjectionFreeDirection = -1,  // onto the left face of the environment view; art only
    ProjectionNone = 0,
    UnprojectFromTopLeft = 1,
    UnprojectFromTopRight = 2,
    UnprojectFromLeft = 3,
    UnprojectFromRight = 4,
    ProjectToTopLeft = 5,
    ProjectToTopRight = 6,
    ProjectToLeft = 7,
    ProjectToRight = 8,
};

inline constexpr bool isUnprojection(ProjectionType type) { return type >= 1 && type <= 4; }
inline constexpr bool isProjection(ProjectionType type) { return type >= 5 && type <= 8; }
// The type that undoes this one (1 <-> 5, ..., 4 <-> 8); ProjectionNone for
// the other codes.
inline constexpr ProjectionType inverseProjectionType(ProjectionType type) {
    if (isUnprojection(type)) return static_cast<ProjectionType>(type + 4);
    if (isProjection(type)) return static_cast<ProjectionType>(type - 4);
    return ProjectionNone;
}

// The menu text of a type ("Project to Left", ...); empty for the others.
std::string projectionTypeText(ProjectionType type);

// The common reference point of the type's face in the shared state; null
// for codes outside 1 to 8.
kit::ArtboardPoint* commonReferencePoint(ProjectionType type);

// One step of a projection: a rotation by an angle in degrees, or a scaling.
struct ProjectionStep {
    enum Kind { Rotate, Scale } kind = Rotate;
    double degrees = 0.0;  // Rotate
    double sx = 1.0;       // Scale
    double sy = 1.0;
};

// The steps of a type with a view, in the order they are applied, all about
// one centre. Empty for codes outside 1 to 8.
struct ProjectionSteps {
    std::array<ProjectionStep, 3> steps{};
    int count = 0;
    const ProjectionStep* begin() const { return steps.data(); }
    const ProjectionStep* end() const { return steps.data() + count; }
};
ProjectionSteps projectionSteps(const qzProjectionView& view, ProjectionType type);

// The steps of one view and type composed once into a linear map, so that a
// run of points costs one multiply-add per coordinate each.
class PointProjection {
public:
    PointProjection(const qzProjectionView& view, ProjectionType type);

    kit::ArtboardPoint operator()(const kit::ArtboardPoint& point,
                                        const kit::ArtboardPoint& origin) const {
        const double dx = point.x - origin.x;
        const double dy = point.y - origin.y;
        return {m_.a * dx + m_.c * dy + origin.x, m_.b * dx + m_.d * dy + origin.y};
    }
    // The composed map about (0, 0).
    const kit::TransformMatrix& matrix() const { return m_; }

private:
    kit::TransformMatrix m_;
};

// The map of the last view and type asked for, kept by whoever projects runs
// of points one call at a time with a view that seldom changes.
class ViewProjectionCache {
public:
    // The map for the stored view (its derived members refreshed) and type.
    const PointProjection& of(const qzProjectionView& stored, ProjectionType type);

private:
    // The steps read only these members, which the refresh copies unchanged.
    struct Key {
        std::array<double, 8> angles{};
        int type = 0;
        bool operator==(const Key&) const = default;
    };
    std::optional<std::pair<Key, PointProjection>> last_;
};

}  // namespace orv
