#include "hdi/core/art_color.h"

#include <algorithm>

namespace hdi::core {

namespace {

double unit(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

ArtColor ArtColor::gray(double g) {
    ArtColor c;
    c.kind_ = KindGray;
    c.v_[0] = static_cast<float>(g);
    return c;
}

ArtColor ArtColor::cmyk(double cy, double m, double y, double k) {
    ArtColor c;
    c.kind_ = KindCMYK;
    c.v_ = {static_cast<float>(cy), static_cast<float>(m), static_cast<float>(y), static_cast<float>(k)};
    return c;
}

ArtColor ArtColor::rgb(double r, double g, double b) {
    ArtColor c;
    c.kind_ = KindRGB;
    c.v_ = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 0.0f};
    return c;
}

ArtColor ArtColor::gradient(const Gradient& g, double originX, double originY, double angleDegrees, double length) {
    ArtColor c;
    c.kind_ = KindGradient;
    c.gradient_ = g;
    c.gradX_ = originX;
    c.gradY_ = originY;
    c.gradAngle_ = angleDegrees;
    c.gradLength_ = length;
    return c;
}

std::array<double, 4> ArtColor::raw() const { return {v_[0], v_[1], v_[2], v_[3]}; }

std::array<double, 4> ArtColor::channels(Model m) const {
    // Everything goes through RGB, except what each kind gives directly.
    double r = 0, g = 0, b = 0;
    switch (kind_) {
        case KindGray:
            if (m == ModelGray) return {v_[0], 0, 0, 0};
            if (m == ModelCMYK) return {0, 0, 0, v_[0]};
            r = g = b = 1.0 - unit(v_[0]);
            break;
        case KindCMYK:
            if (m == ModelCMYK) return raw();
            r = (1 - unit(v_[0])) * (1 - unit(v_[3]));
            g = (1 - unit(v_[1])) * (1 - unit(v_[3]));
            b = (1 - unit(v_[2])) * (1 - unit(v_[3]));
            break;
        case KindRGB:
            if (m == ModelRGB) return {v_[0], v_[1], v_[2], 0};
            r = unit(v_[0]), g = unit(v_[1]), b = unit(v_[2]);
            break;
        case KindGradient: {
            ArtColor start;
            if (gradient_.colorAtPosition(0.0, start)) return start.channels(m);
            break;
        }
        default:
            break;
    }
    if (m == ModelRGB) return {r, g, b, 0};
    if (m == ModelGray) return {1.0 - (0.299 * r + 0.587 * g + 0.114 * b), 0, 0, 0};
    const double k = 1.0 - std::max({r, g, b});
    if (k >= 1.0) return {0, 0, 0, 1};
    return {(1 - r - k) / (1 - k), (1 - g - k) / (1 - k), (1 - b - k) / (1 - k), k};
}

bool Gradient::colorAtPosition(double, ArtColor&) const {
    // No host gradients yet: every handle is empty.
    return false;
}

}  // namespace hdi::core
