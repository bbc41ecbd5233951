/*
 * Holds a colour in the model it was given in and converts it on request to gray, CMYK, RGB or
 * Lab. The static makers set the kind and store the components as floats; channels() returns them
 * directly if the wanted model matches, and otherwise goes through RGB. A gradient is stood for by
 * its colour at position 0, which the document host supplies. Gray counts ink, so 0 is white and 1
 * is black, the reverse of an RGB channel.
 */
#include "kit/art_color.h"

#include <algorithm>
#include <cmath>

#include "kit/internal/document_host.h"
#include "kit/internal/host_seam.h"

namespace kit {

namespace {

double unit(double v) { return std::clamp(v, 0.0, 1.0); }

// CIE Lab with the D65 white and sRGB.
constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;
// The point where Lab's cube-root curve gives way to a straight line, and that line's slope. Both
// directions use the same pair so that they undo each other.
constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;

// Lightness comes in as 0 to 1 and a and b in units of 128, so they are scaled up first. For (1,
// 0, 0) fy is 116 / 116 = 1, which gives the white point and so RGB very close to (1, 1, 1).
std::array<double, 3> labToRgb(double l, double a, double b) {
    const double fy = (l * 100.0 + 16.0) / 116.0, fx = fy + a * 128.0 / 500.0, fz = fy - b * 128.0 / 200.0;
    auto inv = [](double f) { return f * f * f > kEpsilon ? f * f * f : (116.0 * f - 16.0) / kKappa; };
    const double x = kWhiteX * inv(fx), y = kWhiteY * inv(fy), z = kWhiteZ * inv(fz);
    auto gamma = [](double v) {
        // Colours outside sRGB can give negative values here. They take the straight branch, so
        // pow never gets a negative base, and unit() then clamps the result.
        v = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
        return unit(v);
    };
    return {gamma(3.2404542 * x - 1.5371385 * y - 0.4985314 * z), gamma(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z),
            gamma(0.0556434 * x - 0.2040259 * y + 1.0572252 * z)};
}

std::array<double, 4> rgbToLab(double r, double g, double b) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    r = linear(r), g = linear(g), b = linear(b);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhiteZ;
    auto f = [](double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; };
    const double fx = f(x), fy = f(y), fz = f(z);
    // Undoes the scaling in labToRgb: lightness back to 0 to 1, a and b divided by 128. The fourth
    // value is unused padding.
    return {(116.0 * fy - 16.0) / 100.0, 500.0 * (fx - fy) / 128.0, 200.0 * (fy - fz) / 128.0, 0.0};
}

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

ArtColor ArtColor::lab(double lightness, double a, double b) {
    ArtColor c;
    c.kind_ = KindLab;
    c.v_ = {static_cast<float>(lightness), static_cast<float>(a), static_cast<float>(b), 0.0f};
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

// Components went in as floats, so 0.1 comes back as about 0.1000000015.
std::array<double, 4> ArtColor::raw() const { return {v_[0], v_[1], v_[2], v_[3]}; }

// A direct return gives the components as stored, even outside 0 to 1; the routes through RGB
// clamp them first.
std::array<double, 4> ArtColor::channels(Model m) const {
    // Everything goes through RGB, except what each kind gives directly.
    double r = 0, g = 0, b = 0;
    switch (kind_) {
        case KindGray:
            if (m == ModelGray) return {v_[0], 0, 0, 0};
            if (m == ModelCMYK) return {0, 0, 0, v_[0]};
            // Ink turns into light: a gray of 0.25 becomes 0.75 in each channel, and the weighted
            // sum further down turns that back into 0.25.
            r = g = b = 1.0 - unit(v_[0]);
            break;
        case KindCMYK:
            if (m == ModelCMYK) return raw();
            // Each ink dims its channel and black dims all three: cyan 0.2 with black 0.5 gives r
            // = 0.8 * 0.5 = 0.4.
            r = (1 - unit(v_[0])) * (1 - unit(v_[3]));
            g = (1 - unit(v_[1])) * (1 - unit(v_[3]));
            b = (1 - unit(v_[2])) * (1 - unit(v_[3]));
            break;
        case KindRGB:
            if (m == ModelRGB) return {v_[0], v_[1], v_[2], 0};
            r = unit(v_[0]), g = unit(v_[1]), b = unit(v_[2]);
            break;
        case KindLab: {
            if (m == ModelLab) return {v_[0], v_[1], v_[2], 0};
            const auto c = labToRgb(v_[0], v_[1], v_[2]);
            r = c[0], g = c[1], b = c[2];
            break;
        }
        case KindGradient: {
            ArtColor start;
            // The start colour converts itself by its own kind. If the host can't supply it, r, g
            // and b stay 0 and the result is black.
            if (gradient_.colorAtPosition(0.0, start)) return start.channels(m);
            break;
        }
        default:
            break;
    }
    if (m == ModelRGB) return {r, g, b, 0};
    if (m == ModelLab) return rgbToLab(r, g, b);
    if (m == ModelGray) return {1.0 - (0.299 * r + 0.587 * g + 0.114 * b), 0, 0, 0};
    // Black takes up as much as the brightest channel allows: (0.4, 0.5, 0.5) gives k = 0.5 and
    // cyan (1 - 0.4 - 0.5) / 0.5 = 0.2.
    const double k = 1.0 - std::max({r, g, b});
    // Pure black has 1 - k = 0, which the line below would divide by.
    if (k >= 1.0) return {0, 0, 0, 1};
    return {(1 - r - k) / (1 - k), (1 - g - k) / (1 - k), (1 - b - k) / (1 - k), k};
}

bool Gradient::colorAtPosition(double pos, ArtColor& out) const {
    const auto* documents = internal::seam().documents;
    // An id of 0 means no gradient, and then neither the host nor out is touched.
    return id_ != 0 && documents && documents->gradientColorAt(id_, pos, out);
}

}  // namespace kit
