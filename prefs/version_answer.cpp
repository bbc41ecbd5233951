/*
 * Turns the text of a version answer into a finite number kept with its trimmed text, and brings a
 * day count into the range 1 to 180.
 */
#include "prefs/version_answer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qz {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<VersionAnswer> parseVersionAnswer(std::string_view body) {
    while (!body.empty() && blank(body.front())) body.remove_prefix(1);
    while (!body.empty() && blank(body.back())) body.remove_suffix(1);
    // Sign, digits, at most one point, at least one digit: from_chars alone
    // would also take "inf", "nan" and exponents.
    std::string_view number = body;
    // from_chars takes no leading plus, so the sign is cut off here and a minus applied at the
    // end: "-1.5" is parsed as 1.5, then negated.
    if (!number.empty() && (number.front() == '-' || number.front() == '+')) number.remove_prefix(1);
    std::size_t digits = 0, points = 0;
    for (char c : number) {
        if (digit(c)) ++digits;
        else if (c == '.') ++points;
        else return std::nullopt;
    }
    // Needing a digit also turns away an empty body, so body.front() below has a character to
    // read.
    if (digits == 0 || points > 1 || digits > 64) return std::nullopt;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(v)) return std::nullopt;
    if (body.front() == '-') v = -v;
    return VersionAnswer{v, std::string(body)};
}

std::int32_t checkDaysInRange(double days) {
    // clamp would let NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(days)) days = 30.0;
    // The fraction is cut off after clamping: 0.2 gives 1, 45.9 gives 45.
    return static_cast<std::int32_t>(std::clamp(days, 1.0, 180.0));
}

}  // namespace qz
