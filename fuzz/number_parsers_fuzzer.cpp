// Typed field texts: the number and length readers, on the host's user
// suite with either separator and any ruler unit, must never crash and
// never report a value they do not give.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/state/number_helpers.h"
#include "host/user_suite.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr int rulerUnits[] = {0, 10, 20, 30, 40, 50, 7};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the host's settings, the rest is the text.
    const std::uint8_t setup = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto& settings = sim::numberFormatSettings();
    settings.decimalSeparator = (setup & 1) ? ',' : '.';
    const int units = rulerUnits[(setup >> 1) % std::size(rulerUnits)];
    settings.rulerUnits = [units] { return units; };
    qz::userSuite = (setup & 0x80) ? nullptr : sim::makeUserSuite();

    double value = 0;
    if (qz::stringToReal(text, value)) check(std::isfinite(value));
    if (qz::stringToFloat(text, value)) check(std::isfinite(value));
    const bool viaLength = qz::parseLength(text, value);
    double viaPt = 0;
    check(qz::parseLengthPt(text, viaPt) == viaLength);
    if (qz::parseFraction(text, value)) check(!std::isnan(value));

    // What is written reads back as a number through the same host.
    if (qz::userSuite && qz::stringToReal(text, value) && std::fabs(value) < 1e30) {
        double again = 0;
        check(qz::stringToReal(qz::realToString(static_cast<std::int16_t>(setup % 7) - 1, value), again));
        check(qz::stringToFloat(qz::formatLength(-1, "", value), again));
    }
    qz::splitString(text, '\t');
    qz::replaceAll(text, "$", "$$");
    qz::trimNewlines(text);
    qz::displayLength(text);
    return 0;
}
