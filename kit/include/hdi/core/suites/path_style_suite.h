#pragma once
// "AI Path Style Suite": sets the paint of a path. Returns 0 on success.

#include <cstdint>

#include "hdi/core/handles.h"
#include "hdi/core/suites/color_record.h"

struct AIPathStyle {
    bool fillPaint = false;
    AIColor fillColor;
    bool strokePaint = false;
    AIColor strokeColor;
    double strokeWidth = 0.0;
};

struct AIPathStyleSuite {
    static constexpr const char* name = "AI Path Style Suite";
    static constexpr int version = 1012;

    std::int32_t (*setPathStyle)(hdi::core::ArtHandle art, const AIPathStyle* style);
};
