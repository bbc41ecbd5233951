#pragma once
// The host's "User Suite" as the plug-in acquires it by name: a plain
// table of host functions, not part of the kit. Only the four conversions
// the plug-in uses are offered.
//
// Stand-in choices: the host's Unicode strings are UTF-8 std::string here;
// every number crosses as a 32-bit float; a function returns 0 on success
// and a non-zero host error otherwise, leaving its output untouched.

#include <cstdint>
#include <string>

struct HostUserSuite {
    static constexpr const char* name = "User Suite";
    static constexpr int version = 1010;

    // The number in the host's number format with `precision` decimals.
    std::int32_t (*realToString)(float value, std::int16_t precision, std::string& text);
    // A number in the host's number format.
    std::int32_t (*stringToReal)(const std::string& text, float* value);
    // A length in points as text in the current document's ruler units.
    std::int32_t (*realToStringUnits)(float points, std::int16_t precision, std::string& text);
    // A length text, with or without a unit, in points.
    std::int32_t (*stringToRealUnits)(const std::string& text, float* points);
};
