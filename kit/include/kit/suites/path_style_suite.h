#pragma once
// "Path Style Suite": sets the paint of a path. Returns 0 on success.

#include <cstdint>

#include "kit/handles.h"
#include "kit/suites/color_record.h"

struct HostPathStyle {
    bool fillPaint = false;
    HostColor fillColor;
    bool strokePaint = false;
    HostColor strokeColor;
    double strokeWidth = 0.0;
};

struct HostPathStyleSuite {
    static constexpr const char* name = "Path Style Suite";
    static constexpr int version = 1012;

    std::int32_t (*setPathStyle)(kit::ArtHandle art, const HostPathStyle* style);
};
