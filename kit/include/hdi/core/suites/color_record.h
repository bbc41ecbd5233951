#pragma once
// The host's colour record as its suites speak it: a kind (the numbering of
// hdi::core::ArtColor::Kind: 0 none, 1 gray, 2 CMYK, 3 RGB, 4 gradient, 5
// pattern), channels in single precision (gray [0]; CMYK [0..3]; RGB
// [0..2]) and, for the gradient kind, the gradient and how it lies.

#include <array>
#include <cstdint>

// A host gradient, swatch list, swatch group and swatch; 0 is the null
// handle.
using AIGradientHandle = std::uint64_t;
using AISwatchListRef = std::uint64_t;
using AISwatchGroupRef = std::uint64_t;
using AISwatchRef = std::uint64_t;

struct AIGradientStyle {
    AIGradientHandle gradient = 0;
    double originX = 0.0, originY = 0.0;
    double angle = 0.0, length = 0.0;  // degrees, points
    double hiliteAngle = 0.0, hiliteLength = 0.0;
};

struct AIColor {
    std::int32_t kind = 0;
    std::array<float, 4> values{};
    AIGradientStyle gradient;
};
