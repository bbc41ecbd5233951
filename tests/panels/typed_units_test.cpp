// Lengths typed as a user types them, read as the user means them: one
// table of typed texts in documents of each ruler unit, each typed into the
// Draw Settings panel's detail width and the Extrude panel's distance. A
// bare number takes the width fields' unit (millimetres in a centimetre or
// millimetre document, else points) and the document's unit for the
// distance; a unit word says its own. Anything else is refused, never read
// as its leading digits: the width keeps its value and the field shows it,
// the distance field says so and shows the distance it held.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/path_style.h"
#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;

constexpr double mm = qz::pointsPerMillimetre;
constexpr double no = NAN;  // refused
constexpr double kHeldWidth = 0.25;
constexpr const char* kDetail = "Detail stroke width";
constexpr const char* kDistance = "Distance to extrude";
constexpr const char* kBadDistance = "Please enter a valid distance to extrude.";

enum Units { pt = 0, in = 10, cm = 20, mmUnits = 30, pc = 40, px = 50 };

struct Case {
    const char* text;
    Units units;
    double width;     // points, or refused
    double distance;  // points, or refused
};

const Case kCases[] = {
    // A bare number.
    {"12", pt, 12, 12},
    {"12", in, 12, 864},
    {"2", cm, 2 * mm, 20 * mm},
    {"2", mmUnits, 2 * mm, 2 * mm},
    {"1", pc, 1, 12},
    {"3", px, 3, 3},
    // With its unit, with or without a blank, in any case.
    {"1 in", pt, 72, 72},
    {"1in", mmUnits, 72, 72},
    {"1 inch", cm, 72, 72},
    {"2\"", pt, 144, 144},
    {"0.5 cm", mmUnits, 5 * mm, 5 * mm},
    {"0.5cm", pt, 5 * mm, 5 * mm},
    {"10 MM", in, 10 * mm, 10 * mm},
    {"2 points", mmUnits, 2, 2},
    {"2pt", mmUnits, 2, 2},
    {"1 pc", pt, 12, 12},
    {"2 picas", in, 24, 24},
    {"4 px", cm, 4, 4},
    // A sign, a decimal point, an exponent.
    {"+3 pt", pt, 3, 3},
    {".5 in", pt, 36, 36},
    {"1e2", pt, 100, 100},
    {"2.5E-1 in", pt, 18, 18},
    {"1e3", pt, 1000, 1000},
    // Beyond the widest stroke, or beyond the canvas.
    {"1001", pt, no, 1001},
    {"15 in", pt, no, 1080},
    {"1e9 in", pt, no, no},
    // Not a length.
    {"33,5", pt, no, no},
    {"1 foot", pt, no, no},
    {"12 ptx", pt, no, no},
    {"1x", pt, no, no},
    {"2 in 3", pt, no, no},
    {"1e", pt, no, no},
    {"30\xC2\xB0", pt, no, no},
    {"abc", pt, no, no},
};

class TypedUnits : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        ASSERT_EQ(host.panel("Orvane Draw Settings").show(), "");
        ASSERT_EQ(host.panel("Orvane Extrude").show(), "");
    }
    // A document in those units, its ruler switching the width fields.
    void openIn(Units units) {
        host.documents().newDocument(800, 600, units);
        host.application().afterEvent();
        ASSERT_EQ(host.documents().load("rect r 100 100 40 20 fill=gray(0.5)\nselect r\n"), "");
        host.application().afterEvent();
        ASSERT_TRUE(host.setRulerUnits(units));
    }
    std::string field(const char* panel, const char* label) { return fieldText(panel, label); }
};

TEST_F(TypedUnits, ATypedLengthIsReadAsMeantOrRefused) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.text) + " in units " + std::to_string(c.units));
        openIn(c.units);

        ASSERT_EQ(gGlobals.extrudeDetailWt, kHeldWidth);  // each document starts from the stored width
        const std::string heldWidth = field("Orvane Draw Settings", kDetail);
        ASSERT_EQ(host.panel("Orvane Draw Settings").type(kDetail, c.text, sim::TypingEnd::returnKey), "");
        if (std::isnan(c.width)) {
            EXPECT_EQ(gGlobals.extrudeDetailWt, kHeldWidth);
            EXPECT_EQ(field("Orvane Draw Settings", kDetail), heldWidth);
        } else {
            EXPECT_NEAR(gGlobals.extrudeDetailWt, c.width, c.width * 1e-6);
        }

        // The distance along the right axis, so "Extrude" keeps its sign.
        sim::PanelDriver extrude = host.panel("Orvane Extrude");
        ASSERT_EQ(extrude.type("Angle", "30", sim::TypingEnd::returnKey), "");
        const std::string heldDistance = field("Orvane Extrude", kDistance);
        clearAlerts();
        ASSERT_EQ(extrude.type(kDistance, c.text, sim::TypingEnd::returnKey), "");
        if (std::isnan(c.distance)) {
            EXPECT_EQ(alerts(), std::vector<std::string>{kBadDistance});
            EXPECT_EQ(field("Orvane Extrude", kDistance), heldDistance);
        } else {
            EXPECT_TRUE(alerts().empty());
            plugin().opDepth = 0.0;  // so an "Extrude" that did nothing shows
            ASSERT_EQ(extrude.click("Extrude"), "");
            // As the field shows it: four decimals in the document's unit.
            EXPECT_NEAR(plugin().opDepth, c.distance, 1e-3 * std::max(1.0, c.distance));
        }
    }
}

// The widest width the host takes is the widest a field takes.
TEST_F(TypedUnits, TheWidestStrokeIsTheHostsAndAWiderOneIsRefused) {
    openIn(pt);
    sim::PanelDriver settings = host.panel("Orvane Draw Settings");
    ASSERT_EQ(settings.type(kDetail, "1000 pt", sim::TypingEnd::returnKey), "");
    EXPECT_EQ(gGlobals.extrudeDetailWt, kit::kMaxStrokeWidth);
    ASSERT_EQ(settings.type(kDetail, "1000.1 pt", sim::TypingEnd::returnKey), "");
    EXPECT_EQ(gGlobals.extrudeDetailWt, kit::kMaxStrokeWidth);
    EXPECT_EQ(field("Orvane Draw Settings", kDetail), "1000 pt");
}

}  // namespace
