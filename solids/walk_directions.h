#pragma once
// What the extrusion walk asks of a segment's direction: whether it lies
// level, whether it faces up the page, and whether two directions differ by
// less than 5 degrees.
//
// A straight segment's direction is its chord. Far from a threshold the
// chord's components answer at once; near one (within a relative 1e-9, far
// beyond the rounding either way) the angle is measured as before, so each
// answer is the one the angle gives. The walk asks this of every segment.

#include <cmath>

#include "kit/angle.h"
#include "kit/artboard_point.h"

namespace orv {

// Within 0.01 degree of 0 or 180 (vertical sense 0).
bool isLevel(const kit::Angle& a);
// In the first or second quadrant, as Angle::quadrant places it.
bool facesUp(const kit::Angle& a);
// The shortest turn between the two, in degrees.
double smallestDifference(const kit::Angle& a, const kit::Angle& b);

// A direction: a chord, whose angle is measured only when asked for, or an
// angle already measured (a curve's tangent).
class Heading {
public:
    Heading() = default;
    static Heading chord(const kit::ArtboardPoint& from, const kit::ArtboardPoint& to) {
        Heading h;
        h.dx_ = to.x - from.x;
        h.dy_ = to.y - from.y;
        h.chord_ = true;
        return h;
    }
    static Heading of(const kit::Angle& a) {
        Heading h;
        h.angle_ = a;
        return h;
    }

    // For a chord, from.angle(to) to the last bit.
    kit::Angle angle() const;

    // What the walk asks of a straight segment: level(), and whether it is
    // level or faces up. Out of level by the chord test, it faces up exactly
    // when it rises: the quadrant bounds lie no nearer than 0.01 degree.
    struct Facing {
        bool level, levelOrUp;
    };
    Facing facing() const {
        if (chord_) {
            const double ax = std::fabs(dx_), ay = std::fabs(dy_), bound = kLevelSlope * ax;
            if (ay < bound * (1.0 - kMargin) && bound >= kTiny) return {true, true};
            if (ay > bound * (1.0 + kMargin) && ay >= kTiny) return {false, dy_ < 0.0};
        }
        const kit::Angle a = angle();
        const bool lv = isLevel(a);
        return {lv, lv || orv::facesUp(a)};
    }

    // smallestDifference(angle(), other.angle()) < 5. Near 5 degrees the dot
    // product is most of |u||v| and the cross product a tenth of it, so
    // neither loses precision; a dot product too small or too large to trust
    // (underflow, overflow) leaves it to the angles.
    bool within5Degrees(const Heading& other) const {
        if (chord_ && other.chord_) {
            const double dot = dx_ * other.dx_ + dy_ * other.dy_;
            const double cross = std::fabs(dx_ * other.dy_ - dy_ * other.dx_);
            if (dot >= kTiny && dot <= kHuge) {
                if (cross < kTan5 * (1.0 - kMargin) * dot) return true;
                if (cross > kTan5 * (1.0 + kMargin) * dot) return false;
            } else if (dot <= -kTiny) {
                return false;  // more than a quarter turn
            }
        }
        return smallestDifference(angle(), other.angle()) < 5.0;
    }

private:
    // tan 0.01 and tan 5 degrees.
    static constexpr double kLevelSlope = 1.745329269716253e-4;
    static constexpr double kTan5 = 0.08748866352592401;
    static constexpr double kMargin = 1e-9;
    // Values outside these bounds may have lost their relative precision.
    static constexpr double kTiny = 1e-280;
    static constexpr double kHuge = 1e280;

    double dx_ = 0.0, dy_ = 0.0;
    kit::Angle angle_;
    bool chord_ = false;
};

}  // namespace orv
