#pragma once
// A host colour: none, gray, CMYK, RGB, gradient or pattern. Channels are kept
// in single precision as the host keeps them, and are not clamped (a CMYK
// value above 1 is passed on as it is).
// Host choices: gray 0 is white and gray 1 black; CMYK converts to RGB
// naively (r = (1 - c)(1 - k), ...); RGB to CMYK with k = 1 - max(r, g, b);
// Lab (lightness 0..1, a and b -1..1, that is L*/100 and a*, b*/128) converts
// through XYZ with the D65 white to sRGB; a colour of the none kind (and a
// pattern) converts to black; a gradient converts to the colour at the start
// of its ramp, black when empty.

#include <array>

#include "kit/gradient.h"

namespace kit {

class ArtColor {
public:
    enum Kind : int { KindNone = 0, KindGray = 1, KindCMYK = 2, KindRGB = 3, KindGradient = 4, KindPattern = 5,
                      KindLab = 6 };
    enum Model : int { ModelGray = 1, ModelCMYK = 2, ModelRGB = 3, ModelLab = 4 };

    ArtColor() = default;  // the none kind

    static ArtColor none() { return ArtColor(); }
    static ArtColor black() { return gray(1.0); }
    static ArtColor white() { return gray(0.0); }
    static ArtColor gray(double g);
    static ArtColor cmyk(double c, double m, double y, double k);
    static ArtColor rgb(double r, double g, double b);
    static ArtColor lab(double lightness, double a, double b);
    // A gradient fill starting at origin (artboard), along angle (degrees)
    // for length points.
    static ArtColor gradient(const Gradient& g, double originX = 0.0, double originY = 0.0,
                             double angleDegrees = 0.0, double length = 0.0);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == KindNone; }
    bool isGradient() const { return kind_ == KindGradient; }
    bool isPattern() const { return kind_ == KindPattern; }

    // The channels in a model: gray 1 value, CMYK 4, RGB 3, Lab 3, whatever
    // the kind.
    std::array<double, 4> channels(Model m) const;
    // The stored channels as set (gray: [0]; CMYK: [0..3]; RGB, Lab: [0..2]).
    std::array<double, 4> raw() const;

    Gradient gradientStyle() const { return gradient_; }
    double gradientAngle() const { return gradAngle_; }
    double gradientLength() const { return gradLength_; }
    double gradientOriginX() const { return gradX_; }
    double gradientOriginY() const { return gradY_; }

    friend bool operator==(const ArtColor&, const ArtColor&) = default;

private:
    Kind kind_ = KindNone;
    std::array<float, 4> v_{};
    Gradient gradient_;
    double gradX_ = 0.0, gradY_ = 0.0, gradAngle_ = 0.0, gradLength_ = 0.0;
};

}  // namespace kit
