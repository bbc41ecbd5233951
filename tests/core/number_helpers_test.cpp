#include "core/state/number_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/documents.h"
#include "host/host.h"
#include "host/user_suite.h"

namespace {

// The host's user suite acquired, in a document measured in `rulerUnits`.
class NumbersWithHost : public ::testing::Test {
protected:
    void SetUp() override {
        sim::numberFormatSettings() = sim::NumberFormatSettings{};
        qz::userSuite = sim::makeUserSuite();
    }
    void TearDown() override {
        qz::userSuite = nullptr;
        sim::numberFormatSettings() = sim::NumberFormatSettings{};
    }
    static void useRulerUnits(int code) {
        sim::numberFormatSettings().rulerUnits = [code] { return code; };
    }
    static void useComma() { sim::numberFormatSettings().decimalSeparator = ','; }
};

// A text, whether it reads, and what it reads as.
struct ReadCase {
    const char* text;
    bool read;
    double value;
};

struct RealCase {
    std::int16_t precision;
    double value;
    const char* text;
};

TEST_F(NumbersWithHost, RealToStringWritesTheHostsTrimmedFormat) {
    const RealCase cases[] = {
        {4, 30.0, "30"},
        {-1, 16.0, "16"},
        {-1, 0.1, "0.1"},          // the float nearest 0.1, four decimals
        {7, 1.23456, "1.2346"},    // above 4: four decimals
        {0, 2.6, "3"},
        {2, -0.001, "0"},          // never "-0"
        {4, 16.1021, "16.1021"},
        {4, 0.00005, "0"},         // as a float it lies below the half
        {4, -12.25, "-12.25"},
        {4, 1e40, "340282346638528859811704183484516925440"},  // clamped to the float range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qz::realToString(c.precision, c.value), c.text) << c.precision << " " << c.value;
    }
}

TEST_F(NumbersWithHost, CommaHostWritesAndReadsItsSeparator) {
    useComma();
    EXPECT_EQ(qz::realToString(1, 1.5), "1,5");
    EXPECT_EQ(qz::realToString(4, 30), "30");
    double value = 0;
    ASSERT_TRUE(qz::stringToReal("1,5", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_FALSE(qz::stringToReal("2.5", value));  // a full stop is no part of this host's number
    EXPECT_EQ(value, 1.5);
    // Degrees are written with a full stop, so a comma host trims nothing.
    EXPECT_EQ(qz::formatDegrees(5, 30), "30.00000\xC2\xB0");
}

TEST_F(NumbersWithHost, StringToRealReadsTheLeadingNumberAsAFloat) {
    const ReadCase cases[] = {
        {"12.5", true, 12.5},
        {"  -3", true, -3.0},
        {"+4", true, 4.0},
        {"45\xC2\xB0", true, 45.0},  // a degree sign behind the number
        {"1 in", true, 1.0},          // a unit behind the number is the caller's to weigh
        {"12 pt", true, 12.0},
        {"50%", true, 50.0},
        {"1e3", true, 1000.0},        // an exponent
        {"-2.5E-1", true, -0.25},
        {"1e", false, 0},             // an e without digits
        {"1em", false, 0},
        {"33,5", false, 0},           // never its leading digits
        {"12 pt 3", false, 0},
        {"4x", false, 0},
        {"1 foot", false, 0},
        {".5", true, 0.5},
        {"0.1", true, static_cast<double>(0.1f)},
        {"abc", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1e39", false, 0},  // beyond the float range
        {"999999999999999999999999999999999999999999", false, 0},  // beyond the float range
    };
    for (const auto& c : cases) {
        double value = -7.0;
        EXPECT_EQ(qz::stringToReal(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.read ? c.value : -7.0) << c.text;  // untouched on failure
    }
}

TEST_F(NumbersWithHost, StringToFloatReadsLengthsIntoPoints) {
    struct Case {
        int rulerUnits;
        const char* text;
        bool read;
        double points;
    };
    const Case cases[] = {
        {0, "12", true, 12.0},
        {0, "1 in", true, 72.0},
        {0, "1in", true, 72.0},
        {0, "2\"", true, 144.0},
        {0, "10 mm", true, static_cast<double>(static_cast<float>(28.346456692913384))},
        {0, "1 PC", true, 12.0},
        {0, "1 Inches", true, 72.0},
        {10, "0.5", true, 36.0},  // no unit: the document's ruler units
        {30, "10", true, static_cast<double>(static_cast<float>(28.346456692913384))},
        {0, "2 points", true, 2.0},
        {0, "2 picas", true, 24.0},
        {0, "1e2 px", true, 100.0},
        {0, "+.5in", true, 36.0},
        {0, "3 xyz", false, 0},
        {0, "33,5 mm", false, 0},
        {0, "3 pt extra", false, 0},
        {0, "pt", false, 0},
        {0, "", false, 0},
    };
    for (const auto& c : cases) {
        useRulerUnits(c.rulerUnits);
        double value = -7.0;
        EXPECT_EQ(qz::stringToFloat(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.read ? c.points : -7.0) << c.text;
    }
}

TEST_F(NumbersWithHost, FormatLengthWritesPointsMillimetresOrRulerUnits) {
    EXPECT_EQ(qz::formatLength(-1, "mm", 2.8346456692913384), "1 mm");
    EXPECT_EQ(qz::formatLength(-1, "pt", 12), "12 pt");
    EXPECT_EQ(qz::formatLength(2, "pt", 1.005), "1 pt");
    EXPECT_EQ(qz::formatMillimetres(1, 28.346456692913384), "10 mm");
    EXPECT_EQ(qz::formatPoints(-1, 0.75), "0.75 pt");
    useRulerUnits(10);
    EXPECT_EQ(qz::formatLength(-1, "", 72), "1 in");
    EXPECT_EQ(qz::formatLength(-1, "", 1), "0.0139 in");
    // 0..4 reach the host as 4, so two decimals ask for four here.
    EXPECT_EQ(qz::formatLength(2, "", 1), "0.0139 in");
    useRulerUnits(20);
    EXPECT_EQ(qz::formatLength(-1, "cm", 72), "2.54 cm");
}

TEST_F(NumbersWithHost, FormatPercentAndDegrees) {
    EXPECT_EQ(qz::formatPercent(2, 0.125), "12.5%");
    EXPECT_EQ(qz::formatPercent(-1, 1), "100%");
    const RealCase degrees[] = {
        {5, 30, "30\xC2\xB0"},
        {5, 12.5, "12.5\xC2\xB0"},
        {5, -0.25, "-0.25\xC2\xB0"},
        {5, 0, "0\xC2\xB0"},
        {5, 35.26439, "35.26439\xC2\xB0"},
        {4, 100, "100\xC2\xB0"},                    // zeros of the integer part stay
        {12, 1.123456789, "1.12345679\xC2\xB0"},   // at most eight decimals
        {-1, 1.0 / 3.0, "0.333333\xC2\xB0"},        // six significant digits
        {5, -0.000001, "0\xC2\xB0"},               // rounds to zero: no sign
        {5, -0.0, "0\xC2\xB0"},
        {-1, -0.0, "0\xC2\xB0"},
        {-1, -1e-7, "-1e-07\xC2\xB0"},              // not zero, keeps its sign
    };
    for (const auto& c : degrees) {
        EXPECT_EQ(qz::formatDegrees(c.precision, c.value), c.text) << c.value;
    }
}

TEST_F(NumbersWithHost, ParseLengthReadsPointsItselfAndHandsTheRestToTheHost) {
    const ReadCase cases[] = {
        {"3 PT", true, 3.0},   {"12pt", true, 12.0},   {"0.5 pts", true, 0.5},
        {"-2 ppt", true, -2.0}, {"0.1 pt", true, 0.1},  // read here, not as a float
        {"3 in", true, 3.0},    // the host's number reading
        {"", false, 0},         {"p", false, 0},
    };
    for (const auto& c : cases) {
        double value = -7.0;
        EXPECT_EQ(qz::parseLength(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.read ? c.value : -7.0) << c.text;
        double viaPt = -7.0;
        EXPECT_EQ(qz::parseLengthPt(c.text, viaPt), c.read) << c.text;
    }
}

TEST_F(NumbersWithHost, LengthsFollowTheCurrentDocumentsRulerUnits) {
    sim::Host host;
    EXPECT_EQ(qz::formatLength(-1, "", 12), "12 pt");  // no document: points
    host.documents().newDocument(800, 600, 30);
    EXPECT_EQ(qz::formatLength(-1, "", 2.8346456692913384), "1 mm");
    double points = 0;
    ASSERT_TRUE(qz::stringToFloat("5", points));
    EXPECT_NEAR(points, 5 * qz::pointsPerMillimetre, 1e-5);
    host.documents().newDocument(800, 600, 10);
    EXPECT_EQ(qz::formatLength(-1, "", 36), "0.5 in");
}

TEST(NumbersWithoutHost, PointTextsNeedNoHostAndNumbersStillWrite) {
    ASSERT_EQ(qz::userSuite, nullptr);
    double value = 0;
    ASSERT_TRUE(qz::parseLength("3 PT", value));
    EXPECT_EQ(value, 3.0);
    EXPECT_FALSE(qz::parseLength("3 in", value));
    EXPECT_FALSE(qz::stringToReal("3", value));
    EXPECT_FALSE(qz::stringToFloat("3 pt", value));
    EXPECT_EQ(value, 3.0);
    // The host-version check writes 16 before the suites are acquired.
    EXPECT_EQ(qz::realToString(-1, 16), "16");
    EXPECT_EQ(qz::realToString(4, 30), "30");
    EXPECT_EQ(qz::realToString(2, -0.001), "0");
    EXPECT_EQ(qz::formatLength(-1, "", 12.5), "12.5 pt");
    EXPECT_EQ(qz::formatDegrees(5, 30), "30\xC2\xB0");
}

TEST(NumberTexts, ParseFraction) {
    const ReadCase cases[] = {
        {"3/4", true, 0.75},
        {"1 1/2", true, 1.5},
        {"-1 1/2", true, -1.5},  // the sign holds for the whole text
        {"-3/4", true, -0.75},
        {"1/0", false, 0},
        {"2 3/0", false, 0},
        {"7.5 in", true, 7.5},
        {"2 x", true, 2.0},
        {"3/x", true, 3.0},
        {"abc", true, 0.0},
        {"", true, 0.0},
    };
    for (const auto& c : cases) {
        double value = -7.0;
        EXPECT_EQ(qz::parseFraction(c.text, value), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(NumberTexts, ReplaceFindAndTrim) {
    EXPECT_EQ(qz::replaceAll("aaa", "a", "aa"), "aaaaaa");  // resumes behind each replacement
    EXPECT_EQ(qz::replaceAll("$n and $n", "$n", "Orvane"), "Orvane and Orvane");
    EXPECT_EQ(qz::replaceAll("abc", "", "x"), "abc");  // nothing to find: no endless loop
    EXPECT_EQ(qz::findNoCase("Ab,C", ","), 2);
    EXPECT_EQ(qz::findNoCase("abc", "B"), 1);
    EXPECT_EQ(qz::findNoCase("abc", "d"), -1);
    EXPECT_EQ(qz::trimNewlines("\n\nHelp\n"), "Help");
    EXPECT_EQ(qz::trimNewlines("\n\n"), "");
    EXPECT_EQ(qz::trimNewlines("a\nb"), "a\nb");
    EXPECT_EQ(qz::removeBlanks("A b c."), "Abc");
    EXPECT_EQ(qz::removeBlanks(" a b"), " ab");
    EXPECT_EQ(qz::lineCount(""), 1);
    EXPECT_EQ(qz::lineCount("a\nb\n"), 3);
}

TEST(NumberTexts, SplitString) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(qz::splitString("a,b,", ','), (Pieces{"a", "b"}));
    EXPECT_EQ(qz::splitString("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(qz::splitString(",a", ','), (Pieces{"", "a"}));
    EXPECT_EQ(qz::splitString("", ','), Pieces{});
    EXPECT_EQ(qz::splitString("30/30|Iso\t15/15|Di", '\t'), (Pieces{"30/30|Iso", "15/15|Di"}));
}

TEST(NumberTexts, TrimTrailingZerosAndDisplayLength) {
    EXPECT_EQ(qz::trimTrailingZeros("10.500"), "10.5");
    EXPECT_EQ(qz::trimTrailingZeros("3.000"), "3");
    EXPECT_EQ(qz::trimTrailingZeros("100"), "100");
    EXPECT_EQ(qz::trimTrailingZeros("0.0"), "0");
    EXPECT_EQ(qz::displayLength("\xE2\x80\x93"), 1u);         // en dash
    EXPECT_EQ(qz::displayLength("a\xE2\x80\xA6" "b"), 3u);     // ellipsis
    EXPECT_EQ(qz::displayLength("\xE2\x81\x84"), 1u);         // fraction slash
    EXPECT_EQ(qz::displayLength("\xC3\xA9"), 2u);             // other characters count bytes
}

TEST(NumberTexts, FormatInchFraction) {
    struct Case {
        double inches;
        const char* text;
    };
    const Case cases[] = {
        {3.5, "3-1/2"},     {0.75, "3/4"},        {3.0, "3"},          {0.0, "0"},
        {-2.0, "0"},        {1.03125, "1-1/32"},  {0.9375, "15/16"},   {3.28125, "3.28125"},
        {0.28125, "0.28125"},
        {2.999999, "3"},    // rounds up into the whole number, not "2-1"
        {0.0000001, "0"},   // rounds to nothing: still a number
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qz::formatInchFraction(c.inches), c.text) << c.inches;
    }
}

}  // namespace
