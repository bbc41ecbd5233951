#pragma once
// The host's user suite: number and length texts in the host's format.
//
// The host's number format, fixed once here:
// - numbers are taken as 32-bit floats and written in fixed notation with
//   the given count of decimals when it lies in 0..4, else with 4, rounded
//   to nearest; trailing zeros are trimmed, then a trailing separator
//   ("30" with 4 decimals is "30", 0.1 is "0.1"); "-0" is written "0";
//   no digit grouping; NaN is "NaN" and the infinities "∞" and "-∞";
// - the decimal separator is a full stop, or a comma when set so;
// - a number is read as a user types it: blanks, an optional sign, digits
//   with at most one separator (the host's own only), at least one digit,
//   an optional exponent (e or E, an optional sign, digits); behind it only
//   blanks and at most one of a unit word (below), a degree sign or a
//   percent sign, which the number conversion leaves to the caller; any
//   other text ("33,5" on a full-stop host, "1x", "12 pt 3") is refused,
//   never read as its leading digits; a number beyond the float range is
//   refused;
// - ruler units by kit code: 0 points "pt", 10 inches "in", 20 centimetres
//   "cm", 30 millimetres "mm", 40 picas "pc", 50 pixels "px" (1 pt each);
//   other codes count as points. A length is written as its number in the
//   ruler unit (as above), a blank and the unit's short name;
// - a length is read as such a number, optional blanks and an optional unit
//   word (pt, pts, point(s), pc, pica(s), in, inch(es), ", mm,
//   millimeter(s), millimetre(s), cm, centimeter(s), centimetre(s), px,
//   pixel(s); any case), then only blanks, and converted into points; no
//   unit means the ruler unit; any other word is refused.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct HostUserSuite;

namespace sim {

inline constexpr std::int32_t userSuiteNoError = 0;
inline constexpr std::int32_t userSuiteBadText = 1;  // the host's "not a number" error

int currentDocumentRulerUnits();

// What the host's conversions depend on; the application sets it.
struct NumberFormatSettings {
    char decimalSeparator = '.';
    // The current document's ruler units as a kit code; by default those of
    // the host's current document (points without one).
    std::function<int()> rulerUnits = currentDocumentRulerUnits;
};
NumberFormatSettings& numberFormatSettings();

// The conversions themselves, usable without the suite table.
std::string formatHostNumber(float value, std::int16_t precision, char separator);
std::optional<float> parseHostNumber(std::string_view text, char separator);
std::string formatHostLength(float points, std::int16_t precision, int rulerUnits, char separator);
std::optional<float> parseHostLength(std::string_view text, int rulerUnits, char separator);

// The suite table the host hands out under "User Suite"; its functions
// use numberFormatSettings().
const HostUserSuite* makeUserSuite();

}  // namespace sim
