// The version service's answer: any body is either one finite number,
// written with digits, a point and a sign only, or no answer at all.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "prefs/version_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto answer = qz::parseVersionAnswer(body);
    if (!answer) return 0;
    if (!std::isfinite(answer->value) || answer->text.empty()) std::abort();
    for (char c : answer->text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) std::abort();
    if (body.find(answer->text) == std::string_view::npos) std::abort();
    return 0;
}
