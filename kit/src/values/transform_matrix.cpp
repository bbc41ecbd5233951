#include "kit/transform_matrix.h"

#include <cmath>

namespace kit {

TransformMatrix TransformMatrix::rotation(const Angle& angle) {
    // Same sense as ArtboardPoint::rotate: (x, y) -> (x c + y s, -x s + y c).
    const double c = angle.cos(), s = angle.sin();
    return {c, -s, s, c, 0, 0};
}

std::optional<TransformMatrix> TransformMatrix::inverse() const {
    const double det = a * d - b * c;
    if (det == 0.0 || !std::isfinite(det)) return std::nullopt;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return TransformMatrix(ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id));
}

}  // namespace kit
