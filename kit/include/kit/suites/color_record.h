#pragma once
// The host's colour record as its suites speak it: a kind (the numbering of
// kit::ArtColor::Kind: 0 none, 1 gray, 2 CMYK, 3 RGB, 4 gradient, 5
// pattern), channels in single precision (gray [0]; CMYK [0..3]; RGB
// [0..2]) and, for the gradient kind, the gradient and how it lies.

#include <array>
#include <cstdint>

// A host gradient, swatch list, swatch group and swatch; 0 is the null
// handle.
using HostGradientHandle = std::uint64_t;
using HostSwatchListRef = std::uint64_t;
using HostSwatchGroupRef = std::uint64_t;
using HostSwatchRef = std::uint64_t;

struct HostGradientStyle {
    HostGradientHandle gradient = 0;
    double originX = 0.0, originY = 0.0;
    double angle = 0.0, length = 0.0;  // degrees, points
    double hiliteAngle = 0.0, hiliteLength = 0.0;
};

struct HostColor {
    std::int32_t kind = 0;
    std::array<float, 4> values{};
    HostGradientStyle gradient;
};
