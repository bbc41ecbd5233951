#pragma once
// Numbers, lengths and short texts as every panel field, annotation and
// stored setting writes and reads them. The conversions marked "host" go
// through the host's user suite (numbers cross it as 32-bit floats); the
// rest are plain text work. Nothing here keeps state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct HostUserSuite;

namespace qz {

// Points in one millimetre, as stored (72 / 25.4 differs in the last bit).
inline constexpr double pointsPerMillimetre = 2.8346456692913384;

// --- through the host ---

// The host's number text with `precision` decimals when it lies in 0..4
// (read as unsigned 16-bit), else with 4: so -1 means 4.
std::string realToString(std::int16_t precision, double value);
// The host's reading of a number; `value` is written only when it succeeds.
bool stringToReal(const std::string& text, double& value);
// The host's reading of a length (with or without a unit) into points;
// `value` is written only when it succeeds.
bool stringToFloat(const std::string& text, double& value);
// "pt" and "mm" are written here; any other unit (the empty text too) asks
// the host for the document's ruler units.
std::string formatLength(std::int16_t precision, const std::string& unit, double points);
std::string formatPercent(std::int16_t precision, double ratio);
std::string formatPoints(std::int16_t precision, double points);
std::string formatMillimetres(std::int16_t precision, double points);
// Degrees with min(precision, 8) decimals (negative: six significant
// digits), trailing zeros dropped when the text holds the host's separator,
// then the degree sign.
std::string formatDegrees(std::int16_t precision, double degrees);

// --- plain text ---

// "12 pt", "12pt", "0.5 pts" are read here; anything else goes to
// stringToReal. An empty text is false without asking the host.
bool parseLength(const std::string& text, double& value);
bool parseLengthPt(const std::string& text, double& value);
// "a/b", "w a/b", or the number the text begins with (0 when none).
bool parseFraction(const std::string& text, double& value);

std::string replaceAll(const std::string& text, const std::string& find, const std::string& replacement);
// Position of `find` in `text`, both lower-cased, or -1.
int findNoCase(const std::string& text, const std::string& find);
char toLowerChar(char c);
std::string trimNewlines(const std::string& text);
std::vector<std::string> splitString(const std::string& text, char delimiter);
int lineCount(const std::string& text);
std::string pointerToString(const void* pointer);
std::string removeBlanks(const std::string& text);
std::string trimTrailingZeros(const std::string& text);
// Bytes, with the three-byte punctuation that begins E2 80 or E2 81 counted once.
std::size_t displayLength(const std::string& text);
// Inches as a whole number and a thirty-second fraction: 3.5 gives "3-1/2".
std::string formatInchFraction(double inches);

// The user suite the host conversions go through; null until the plug-in
// acquires it at start-up. Until then (and if the host does not offer it)
// numbers are written in the host's own format with a full stop, and
// texts read as no number.
extern const HostUserSuite* userSuite;

}  // namespace qz
