/*
 * Turns numbers and lengths into the text a field shows and reads such text back. Reading takes
 * the leading number, then at most one word behind it, and refuses anything left over. Lengths are
 * in points for the caller and in a unit within the text. The suite functions take the separator
 * and ruler units from numberFormatSettings(), one object shared by the process, while the format
 * and parse functions get them as arguments.
 */
#include "host/user_suite.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "kit/internal/document_host.h"
#include "kit/internal/host_seam.h"
#include "kit/suites/user_suite.h"

namespace sim {
namespace {

struct RulerUnit {
    int code;
    double pointsPerUnit;
    const char* shortName;
};

// A cm is 72 / 2.54, about 28.35 points. Points stay in the first row, which rulerUnit() returns
// for a code it does not know.
constexpr std::array<RulerUnit, 6> rulerUnitTable{{
    {0, 1.0, "pt"},
    {10, 72.0, "in"},
    {20, 72.0 / 2.54, "cm"},
    {30, 72.0 / 25.4, "mm"},
    {40, 12.0, "pc"},
    {50, 1.0, "px"},
}};

const RulerUnit& rulerUnit(int code) {
    for (const auto& unit : rulerUnitTable) {
        if (unit.code == code) return unit;
    }
    return rulerUnitTable[0];
}

struct UnitWord {
    std::string_view word;
    int code;
};

// Words are in lower case because wordAt() lower-cases what was typed. A code missing from
// rulerUnitTable would be read as points.
constexpr std::array<UnitWord, 24> unitWords{{
    {"pt", 0},           {"pts", 0},         {"point", 0},        {"points", 0},
    {"pc", 40},          {"pica", 40},       {"picas", 40},       {"in", 10},
    {"inch", 10},        {"inches", 10},     {"\"", 10},          {"mm", 30},
    {"millimeter", 30},  {"millimeters", 30}, {"millimetre", 30}, {"millimetres", 30},
    {"cm", 20},          {"centimeter", 20}, {"centimeters", 20}, {"centimetre", 20},
    {"centimetres", 20}, {"px", 50},         {"pixel", 50},       {"pixels", 50},
}};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t skipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

// Reads a number at the start of the text: blanks, a sign, digits with at
// most one separator, an exponent. `end` receives the position behind it.
std::optional<double> readLeadingNumber(std::string_view text, char separator, std::size_t& end) {
    std::size_t at = skipBlanks(text, 0);
    // Rebuilt in the form std::from_chars reads, whatever the separator: "+1,5" with a comma
    // becomes "1.5". A plus sign is dropped because from_chars takes none in front.
    std::string digits;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        if (text[at] == '-') digits += '-';
        ++at;
    }
    auto isDigit = [&](std::size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    bool anyDigit = false;
    bool seenSeparator = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isDigit(at)) {
            digits += c;
            anyDigit = true;
        } else if (c == separator && !seenSeparator) {
            digits += '.';
            seenSeparator = true;
        } else {
            break;
        }
    }
    // ".5" and "5." pass with a point as separator; a sign or separator alone does not.
    if (!anyDigit) return std::nullopt;
    // An "e" is an exponent only with digits behind it; "1em" is no number.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // `at` moves on only if digits follow: "2e3" is read as 2000, while "1em" stops behind the
        // 1 and leaves "em" for the unit lookup, which does not know it.
        std::size_t exponent = at + 1;
        std::string sign;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) {
            if (text[exponent] == '-') sign = "-";
            ++exponent;
        }
        if (isDigit(exponent)) {
            digits += 'e' + sign;
            for (at = exponent; isDigit(at); ++at) digits += text[at];
        }
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too large for a double, such as 1e999, fails here. `end` is set on success only.
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    end = at;
    return value;
}

// The word behind a number up to the next blank, lower-cased; `end`
// receives the position behind it.
std::string wordAt(std::string_view text, std::size_t at, std::size_t& end) {
    end = at;
    std::string word;
    while (end < text.size() && !isBlank(text[end]))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[end++])));
    return word;
}

std::optional<int> unitCode(std::string_view word) {
    for (const auto& unitWord : unitWords)
        if (unitWord.word == word) return unitWord.code;
    return std::nullopt;
}

std::optional<float> toFloat(double value) {
    // Tested before the cast, as converting a double outside the range of float is undefined; 1e39
    // is refused.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

std::int32_t suiteRealToString(float value, std::int16_t precision, std::string& text) {
    text = formatHostNumber(value, precision, numberFormatSettings().decimalSeparator);
    return userSuiteNoError;
}

std::int32_t suiteStringToReal(const std::string& text, float* value) {
    const auto read = parseHostNumber(text, numberFormatSettings().decimalSeparator);
    if (!read || value == nullptr) return userSuiteBadText;
    *value = *read;
    return userSuiteNoError;
}

std::int32_t suiteRealToStringUnits(float points, std::int16_t precision, std::string& text) {
    const auto& settings = numberFormatSettings();
    text = formatHostLength(points, precision, settings.rulerUnits(), settings.decimalSeparator);
    return userSuiteNoError;
}

std::int32_t suiteStringToRealUnits(const std::string& text, float* points) {
    const auto& settings = numberFormatSettings();
    const auto read = parseHostLength(text, settings.rulerUnits(), settings.decimalSeparator);
    if (!read || points == nullptr) return userSuiteBadText;
    *points = *read;
    return userSuiteNoError;
}

}  // namespace

int currentDocumentRulerUnits() {
    const auto* documents = kit::internal::seam().documents;
    // A negative value stands for no units, whether there is no document side or it answers so
    // itself, and is turned into points.
    const int units = documents ? documents->rulerUnits() : -1;
    return units < 0 ? 0 : units;
}

NumberFormatSettings& numberFormatSettings() {
    static NumberFormatSettings settings;
    return settings;
}

std::string formatHostNumber(float value, std::int16_t precision, char separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
    // Any precision outside 0 to 4 counts as 4. The largest float then needs 39 digits, a sign, a
    // point and 4 decimals, 45 characters, so the buffer holds it.
    const int decimals = (precision >= 0 && precision <= 4) ? precision : 4;
    std::array<char, 64> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, static_cast<double>(value));
    std::string text(buffer.data(), static_cast<std::size_t>(length));
    const auto point = text.find('.');
    // Zeros are cut only behind a point, so "100" keeps its own. "2.5000" becomes "2.5"; "2.0000"
    // loses the point as well, and the size test then skips the separator.
    if (point != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        if (text.size() > point) text[point] = separator;
    }
    // -0.00001 at 4 decimals is printed as "-0.0000" and cut to "-0".
    if (text == "-0") text = "0";
    return text;
}

std::optional<float> parseHostNumber(std::string_view text, char separator) {
    std::size_t at = 0;
    const auto value = readLeadingNumber(text, separator, at);
    if (!value) return std::nullopt;
    // What a field shows behind its number may follow it: a unit, a degree
    // or a percent sign; nothing else.
    std::size_t end = 0;
    const std::string word = wordAt(text, skipBlanks(text, at), end);
    // A unit is let through but not applied: "10 mm" reads as 10. parseHostLength is the one that
    // converts.
    if (!word.empty() && word != "\xC2\xB0" && word != "%" && !unitCode(word)) return std::nullopt;
    if (skipBlanks(text, end) != text.size()) return std::nullopt;
    return toFloat(*value);
}

std::string formatHostLength(float points, std::int16_t precision, int rulerUnits, char separator) {
    const auto& unit = rulerUnit(rulerUnits);
    const auto inUnit = static_cast<float>(static_cast<double>(points) / unit.pointsPerUnit);
    return formatHostNumber(inUnit, precision, separator) + " " + unit.shortName;
}

std::optional<float> parseHostLength(std::string_view text, int rulerUnits, char separator) {
    std::size_t at = 0;
    const auto number = readLeadingNumber(text, separator, at);
    if (!number) return std::nullopt;
    std::size_t end = 0;
    const std::string word = wordAt(text, skipBlanks(text, at), end);
    if (skipBlanks(text, end) != text.size()) return std::nullopt;
    // A bare number is in the ruler's units and a word overrides them: "25.4 mm" gives 72 points
    // even when the ruler is in inches. A percent or degree sign is refused here, being no unit.
    const std::optional<int> code = word.empty() ? std::optional<int>(rulerUnits) : unitCode(word);
    if (!code) return std::nullopt;
    return toFloat(*number * rulerUnit(*code).pointsPerUnit);
}

const HostUserSuite* makeUserSuite() {
    // Filled by position; the two functions that write text share a signature, as do the two that
    // read it, so a swap would still compile.
    static const HostUserSuite suite{
        &suiteRealToString,
        &suiteStringToReal,
        &suiteRealToStringUnits,
        &suiteStringToRealUnits,
    };
    return &suite;
}

}  // namespace sim
