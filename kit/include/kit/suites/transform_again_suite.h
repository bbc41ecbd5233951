#pragma once
// "Transform Again Suite": names the plug-in whose Transform Again the
// host's command repeats. Functions return 0 on success.

#include <cstdint>

struct HostTransformAgainSuite {
    static constexpr const char* name = "Transform Again Suite";
    static constexpr int version = 1003;

    // `plugin` is the plug-in's host reference (kit::Plugin::hostReference).
    std::int32_t (*setTransformAgain)(const void* plugin);
};
