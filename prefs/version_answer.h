#pragma once
// The version service's answer: the trimmed body read as one finite
// decimal number ("16.224", "-1", "0"), the same whatever the locale.
// Anything else (an empty body, a page, a number with text after it,
// "nan", "1e3") is no answer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qz {

struct VersionAnswer {
    double value = 0.0;
    std::string text;  // the number as received, trimmed
};

std::optional<VersionAnswer> parseVersionAnswer(std::string_view body);

// Days between automatic checks brought into 1 to 180 as a real, before
// any integer conversion: NaN gives 30.
std::int32_t checkDaysInRange(double days);

}  // namespace qz
