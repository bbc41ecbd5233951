/*
 * Turns numbers and lengths into text and back, with small text utilities beside them.
 * realToString narrows the double to float, tries the host through userSuite, and formats the
 * number itself when the suite or its entry is null or the call returns non-zero; the length and
 * percent writers build on it. Reading through the host has no such fallback and reports failure
 * instead. parseLength and parseFraction scan the text first with scanNumber, which does not
 * depend on the locale. The shared pointer userSuite is tested before each use, so these functions
 * can be called before it is set.
 */
#include "core/state/number_helpers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>

#include "kit/suites/user_suite.h"

namespace qz {

const HostUserSuite* userSuite = nullptr;

namespace {

// The host works in single precision; a double beyond its range is clamped
// rather than converted (that conversion is undefined).
float toHostFloat(double value) {
    constexpr double limit = std::numeric_limits<float>::max();
    // Infinities have to leave before the clamp, which would turn them into the largest finite
    // float.
    if (std::isnan(value) || std::isinf(value)) return static_cast<float>(value);
    return static_cast<float>(std::clamp(value, -limit, limit));
}

std::int16_t clampedPrecision(std::int16_t precision) {
    return static_cast<std::uint16_t>(precision) <= 4 ? precision : std::int16_t{4};
}

std::string fixed(double value, int decimals) {
    // The largest double has 309 digits before the point, so 512 bytes hold it with the at most
    // five decimals asked for here. snprintf returns the length it wanted, not what it wrote,
    // hence the min below.
    std::array<char, 512> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    if (length < 0) return {};
    return std::string(buffer.data(), std::min(static_cast<std::size_t>(length), buffer.size() - 1));
}

// A plain decimal number at `at`: optional sign, digits with at most one
// full stop, at least one digit. `at` moves behind it on success.
bool scanNumber(std::string_view text, std::size_t& at, double& value) {
    // Works on a copy of the position, so a failed scan leaves both `at` and `value` as they were.
    std::size_t end = at;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    const std::size_t digitsBegin = end;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            anyDigit = true;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            // The first character that does not fit ends the number without failing it: "12.5.3"
            // gives 12.5 and "1e5" gives 1, with `at` left on the second point or the e.
            break;
        }
    }
    if (!anyDigit) return false;
    double magnitude = 0.0;
    // from_chars takes no leading plus, so the digits are handed over without their sign, which is
    // put back below. A number too large for a double comes back as an error and fails the scan.
    const auto [ptr, ec] = std::from_chars(text.data() + digitsBegin, text.data() + end, magnitude);
    if (ec != std::errc() || ptr != text.data() + end) return false;
    value = text[at] == '-' ? -magnitude : magnitude;
    at = end;
    return true;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string realToString(std::int16_t precision, double value) {
    const std::int16_t decimals = clampedPrecision(precision);
    const float hostValue = toHostFloat(value);
    std::string text;
    if (userSuite != nullptr && userSuite->realToString != nullptr &&
        userSuite->realToString(hostValue, decimals, text) == 0) {
        return text;
    }
    // Before the suite is acquired: the host's format with a full stop.
    text = trimTrailingZeros(fixed(static_cast<double>(hostValue), decimals));
    // A small negative value can round to nothing: -0.00001 at four decimals is "-0.0000", trimmed
    // to "-0", and shown as "0".
    return text == "-0" ? "0" : text;
}

namespace {

using HostReader = std::int32_t (*HostUserSuite::*)(const std::string&, float*);

// `reader` is a pointer to one of the suite's function-pointer members, so both host readers share
// the null tests and the error test. The result lands in a local float first, which keeps the
// caller's `value` untouched on failure.
bool readThroughHost(HostReader reader, const std::string& text, double& value) {
    if (userSuite == nullptr || userSuite->*reader == nullptr) return false;
    float read = 0.0f;
    if ((userSuite->*reader)(text, &read) != 0) return false;
    value = static_cast<double>(read);
    return true;
}

}  // namespace

bool stringToReal(const std::string& text, double& value) {
    return readThroughHost(&HostUserSuite::stringToReal, text, value);
}

bool stringToFloat(const std::string& text, double& value) {
    return readThroughHost(&HostUserSuite::stringToRealUnits, text, value);
}

std::string formatPoints(std::int16_t precision, double points) { return realToString(precision, points) + " pt"; }

std::string formatMillimetres(std::int16_t precision, double points) {
    // 72 points divided by this constant are 25.4 mm. The division is done in double, before
    // realToString narrows the result.
    return realToString(precision, points / pointsPerMillimetre) + " mm";
}

std::string formatLength(std::int16_t precision, const std::string& unit, double points) {
    // The unit is compared exactly, case included, so "PT" is not caught here and goes on to the
    // host.
    if (unit == "pt") return formatPoints(precision, points);
    if (unit == "mm") return formatMillimetres(precision, points);
    // Here the precision test is the other way round: only what exceeds 4
    // (so -1) reaches the host unchanged.
    const std::int16_t hostPrecision = static_cast<std::uint16_t>(precision) > 4 ? precision : std::int16_t{4};
    std::string text;
    if (userSuite != nullptr && userSuite->realToStringUnits != nullptr &&
        userSuite->realToStringUnits(toHostFloat(points), hostPrecision, text) == 0) {
        return text;
    }
    // When the host cannot answer, the length is shown in points whatever unit was asked for, with
    // the caller's own precision and not the one prepared for the host.
    return formatPoints(precision, points);
}

std::string formatPercent(std::int16_t precision, double ratio) { return realToString(precision, ratio * 100.0) + "%"; }

std::string formatDegrees(std::int16_t precision, double degrees) {
    std::ostringstream stream;
    // The classic locale fixes the full stop as decimal sign, whatever the global C++ locale is.
    stream.imbue(std::locale::classic());
    if (precision < 0) {
        stream << degrees;
    } else {
        stream << std::fixed << std::setprecision(std::min<int>(precision, 8)) << degrees;
    }
    std::string text = stream.str();
    // A value that rounds to zero is written without a sign ("-0.00000"
    // would show as -0°).
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    // The host's separator is found by formatting 1.5 and looking for a comma. If it is one, the
    // text above, written with a full stop, does not contain it and keeps its zeros.
    const std::string separator = realToString(1, 1.5).find(',') != std::string::npos ? "," : ".";
    // Without a separator in the text the zeros are part of the whole number: 90 at precision 0
    // must not become 9. With one, 45.50000 becomes 45.5 and 30.00000 becomes 30.
    if (findNoCase(text, separator) != -1) {
        while (text.size() > 1 && text.back() == '0') text.pop_back();
        if (text.size() > 1 && text.back() == separator[0]) text.pop_back();
    }
    return text + "\xC2\xB0";
}

bool parseLength(const std::string& text, double& value) {
    if (text.empty()) return false;
    std::string lower;
    lower.reserve(text.size());
    for (const char c : text) lower += toLowerChar(c);
    std::size_t at = 0;
    while (at < lower.size() && isSpace(lower[at])) ++at;
    double number = 0.0;
    // A number in points is taken at full double precision, without the host's float. "12,5 pt"
    // stops at the comma after 12, finds no p, and so goes to the host whole.
    if (scanNumber(lower, at, number)) {
        while (at < lower.size() && isSpace(lower[at])) ++at;
        std::size_t ps = 0;
        while (at < lower.size() && lower[at] == 'p') ++at, ++ps;
        std::size_t ts = 0;
        while (at < lower.size() && lower[at] == 't') ++at, ++ts;
        // One or more p followed by one or more t count as points, and what comes after is not
        // looked at, which lets "pts" through. "1p6" has no t after its p and is left to the host.
        if (ps > 0 && ts > 0) {
            value = number;
            return true;
        }
    }
    // The host gets the text as typed, not the lower-cased copy.
    return stringToReal(text, value);
}

bool parseLengthPt(const std::string& text, double& value) { return parseLength(text, value); }

bool parseFraction(const std::string& text, double& value) {
    std::size_t at = 0;
    double first = 0.0;
    // Text that does not begin with a number, a leading blank included, is read as 0 and still
    // counts as success.
    if (!scanNumber(text, at, first)) {
        value = 0.0;
        return true;
    }
    // The return value says whether "a/b" stands at `from`; `zero` separately reports a zero
    // denominator. The callers need the difference: "3/" falls back to 3, while "3/0" fails and
    // leaves `value` alone.
    const auto fractionAt = [&](std::size_t from, double& quotient, bool& zero) {
        double numerator = 0.0;
        double denominator = 0.0;
        if (!scanNumber(text, from, numerator) || from >= text.size() || text[from] != '/') return false;
        ++from;
        if (!scanNumber(text, from, denominator)) return false;
        zero = denominator == 0.0;
        quotient = zero ? 0.0 : numerator / denominator;
        return true;
    };
    double quotient = 0.0;
    bool zero = false;
    if (at < text.size() && text[at] == '/') {
        // Scans again from the start, because the number already read is the numerator.
        if (!fractionAt(0, quotient, zero)) {
            value = first;
            return true;
        }
        if (zero) return false;
        value = quotient;
        return true;
    }
    // Exactly one blank may part the whole number from the fraction; with two, the fraction scan
    // fails and the whole number alone is the result. The sign is taken with signbit below so that
    // "-0 1/2" gives -0.5.
    if (at < text.size() && text[at] == ' ' && fractionAt(at + 1, quotient, zero)) {
        if (zero) return false;
        // The whole number's sign holds for the fraction too: -1 1/2 is -1.5.
        value = std::signbit(first) ? first - std::fabs(quotient) : first + quotient;
        return true;
    }
    value = first;
    return true;
}

std::string replaceAll(const std::string& text, const std::string& find, const std::string& replacement) {
    // An empty `find` matches everywhere without moving `from` on, so the loop would not end.
    if (find.empty()) return text;
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        result.append(text, from, at - from);
        result += replacement;
        // The search resumes behind the match in the source text, so replacements are not searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        from = at + find.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

int findNoCase(const std::string& text, const std::string& find) {
    std::string lowerText(text.size(), '\0');
    std::transform(text.begin(), text.end(), lowerText.begin(), toLowerChar);
    std::string lowerFind(find.size(), '\0');
    std::transform(find.begin(), find.end(), lowerFind.begin(), toLowerChar);
    // Lower-casing goes byte by byte and keeps the length, so the position also holds in the
    // original text. An empty `find` gives 0.
    const auto at = lowerText.find(lowerFind);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// tolower is undefined for negative values other than EOF, which a plain char above 127 can be,
// hence the unsigned cast.
char toLowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string trimNewlines(const std::string& text) {
    const auto first = text.find_first_not_of('\n');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of('\n');
    return text.substr(first, last - first + 1);
}

// Empty pieces between delimiters are kept, but none is added after a final one: "a,,b," gives
// "a", "" and "b". An empty text gives no pieces.
std::vector<std::string> splitString(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto at = text.find(delimiter, from);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(from));
            break;
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return pieces;
}

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

std::string pointerToString(const void* pointer) {
    std::ostringstream stream;
    stream << pointer;
    return stream.str();
}

std::string removeBlanks(const std::string& text) {
    if (text.empty()) return text;
    // The first character is kept even when it is a blank, and one full stop at the end is
    // dropped: " 1 2." becomes " 12".
    std::string result(1, text[0]);
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] != ' ') result += text[i];
    }
    if (result.back() == '.') result.pop_back();
    return result;
}

std::string trimTrailingZeros(const std::string& text) {
    // Without a full stop the zeros are significant, so "100" stays. Otherwise "12.500" becomes
    // "12.5" and "3.000" becomes "3".
    if (text.find('.') == std::string::npos) return text;
    std::string result = text;
    while (result.size() > 1 && result.back() == '0') result.pop_back();
    if (!result.empty() && result.back() == '.') result.pop_back();
    return result;
}

std::size_t displayLength(const std::string& text) {
    std::size_t pairs = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\xE2' && (text[i + 1] == '\x80' || text[i + 1] == '\x81')) {
            ++pairs;
            ++i;
        }
    }
    // Each match stands for three bytes shown as one character, so two are taken off: "a…b" has
    // five bytes and counts 3. Other multi-byte characters count by their bytes.
    return text.size() - 2 * pairs;
}

std::string formatInchFraction(double inches) {
    // Written as a negated comparison so that NaN ends here too, along with zero and negative
    // lengths.
    if (!(inches > 0.0) || std::isinf(inches)) return "0";
    struct Entry {
        std::string_view decimals;
        std::string_view fraction;
    };
    static constexpr std::array<Entry, 20> table{{
        {"0.00000", ""},      {"0.03125", "1/32"},  {"0.06250", "1/16"}, {"0.09375", "3/32"},
        {"0.12500", "1/8"},   {"0.15625", "5/32"},  {"0.18750", "3/16"}, {"0.21875", "7/32"},
        {"0.25000", "1/4"},   {"0.31250", "5/16"},  {"0.37500", "3/8"},  {"0.43750", "7/16"},
        {"0.50000", "1/2"},   {"0.56250", "9/16"},  {"0.62500", "5/8"},  {"0.68750", "11/16"},
        {"0.75000", "3/4"},   {"0.81250", "13/16"}, {"0.87500", "7/8"},  {"0.93750", "15/16"},
    }};
    double whole = inches >= 1.0 ? std::floor(inches) : 0.0;
    std::string fraction = fixed(inches - whole, 5);
    // A fraction that rounds up to a whole inch belongs to the whole number.
    if (fraction == "1.00000") {
        whole += 1.0;
        fraction = "0.00000";
    }
    // Matching is on the five-decimal text, which absorbs small rounding errors. A fraction
    // outside the table, such as 0.28125, stays decimal.
    for (const auto& entry : table) {
        if (entry.decimals == fraction) {
            fraction = entry.fraction;
            break;
        }
    }
    fraction = trimTrailingZeros(fraction);
    if (whole < 1.0) return fraction.empty() ? "0" : fraction;
    std::string text = fixed(whole, 0);
    // No table fraction begins with 0, so a leading 0 marks a decimal remainder, joined without
    // its zero: 2.3 gives "2" and ".3". Table fractions take the hyphen instead.
    if (!fraction.empty() && fraction[0] == '0') return text + fraction.substr(1);
    if (!fraction.empty()) return text + "-" + fraction;
    return text;
}

}  // namespace qz
