#pragma once
// "AI Gradient Suite": gradients of the current document and their stops.
// Host Unicode strings are UTF-8 std::string here. Each call returns 0 on
// success; on failure it leaves its out-values as they were.

#include <cstdint>
#include <string>

#include "hdi/core/suites/color_record.h"

// A stop: midpoint and ramp point in percent, the colour and its opacity.
struct AIGradientStop {
    float midPoint = 50.0f;
    float rampPoint = 0.0f;
    AIColor color;
    float opacity = 1.0f;
};

struct AIGradientSuite {
    static constexpr const char* name = "AI Gradient Suite";
    static constexpr int version = 1008;

    std::int32_t (*newGradient)(AIGradientHandle* out);
    // Turns name into one no gradient of the current document has yet.
    std::int32_t (*newGradientName)(std::string& name);
    std::int32_t (*setGradientName)(AIGradientHandle g, const std::string& name);
    std::int32_t (*setGradientType)(AIGradientHandle g, std::int16_t type);  // 0 linear, 1 radial
    std::int32_t (*getNthGradientStop)(AIGradientHandle g, std::int16_t n, AIGradientStop* out);
    std::int32_t (*setNthGradientStop)(AIGradientHandle g, std::int16_t n, const AIGradientStop* stop);
    std::int32_t (*insertGradientStop)(AIGradientHandle g, std::int16_t n, const AIGradientStop* stop);
    std::int32_t (*countGradientStops)(AIGradientHandle g, std::int16_t* count);
};
