#pragma once

#include <optional>

#include "kit/angle.h"
#include "kit/artboard_point.h"

namespace kit {

// An affine map of the artboard: x' = a x + c y + tx, y' = b x + d y + ty.
//
// Kit choice on order: translate(), rotate() and scale() append a step that
// happens after those already in the matrix, so
//   m.translate(-px, -py); m.rotate(a); m.translate(px, py);
// rotates about (px, py). Likewise m1 * m2 applies m1 first, then m2.
// rotate(+a) turns counterclockwise on the page, like ArtboardPoint::rotate.
class TransformMatrix {
public:
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    constexpr TransformMatrix() = default;
    constexpr TransformMatrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    static constexpr TransformMatrix identity() { return TransformMatrix(); }
    static constexpr TransformMatrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static TransformMatrix rotation(const Angle& angle);
    static constexpr TransformMatrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    constexpr bool operator==(const TransformMatrix&) const = default;
    constexpr bool isIdentity() const { return *this == TransformMatrix(); }

    TransformMatrix& translate(double x, double y) { return *this = *this * translation(x, y); }
    TransformMatrix& rotate(const Angle& angle) { return *this = *this * rotation(angle); }
    TransformMatrix& scale(double sx, double sy) { return *this = *this * scaling(sx, sy); }

    // first * second: apply first, then second.
    friend constexpr TransformMatrix operator*(const TransformMatrix& m, const TransformMatrix& n) {
        return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c,
                m.c * n.b + m.d * n.d, m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
    }

    constexpr ArtboardPoint apply(const ArtboardPoint& p) const {
        return ArtboardPoint(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty);
    }
    // Nothing when the matrix collapses the plane (determinant 0).
    std::optional<TransformMatrix> inverse() const;
};

}  // namespace kit
