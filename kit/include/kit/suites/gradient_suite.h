#pragma once
// "Gradient Suite": gradients of the current document and their stops.
// Host Unicode strings are UTF-8 std::string here. Each call returns 0 on
// success; on failure it leaves its out-values as they were.

#include <cstdint>
#include <string>

#include "kit/suites/color_record.h"

// A stop: midpoint and ramp point in percent, the colour and its opacity.
struct HostGradientStop {
    float midPoint = 50.0f;
    float rampPoint = 0.0f;
    HostColor color;
    float opacity = 1.0f;
};

struct HostGradientSuite {
    static constexpr const char* name = "Gradient Suite";
    static constexpr int version = 1008;

    std::int32_t (*newGradient)(HostGradientHandle* out);
    // Turns name into one no gradient of the current document has yet.
    std::int32_t (*newGradientName)(std::string& name);
    std::int32_t (*setGradientName)(HostGradientHandle g, const std::string& name);
    std::int32_t (*setGradientType)(HostGradientHandle g, std::int16_t type);  // 0 linear, 1 radial
    std::int32_t (*getNthGradientStop)(HostGradientHandle g, std::int16_t n, HostGradientStop* out);
    std::int32_t (*setNthGradientStop)(HostGradientHandle g, std::int16_t n, const HostGradientStop* stop);
    std::int32_t (*insertGradientStop)(HostGradientHandle g, std::int16_t n, const HostGradientStop* stop);
    std::int32_t (*countGradientStops)(HostGradientHandle g, std::int16_t* count);
    // The current document's gradient of that name.
    std::int32_t (*findGradient)(const std::string& name, HostGradientHandle* out);
};
