// "Orvane Draw Settings" as the user works it: the width fields with their
// units, the line tool following, the ruler units switching the fields,
// the fill radios and checkboxes, and which controls write the file.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "kit/notifier.h"
#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;

constexpr const char* kDrawSettings = "Orvane Draw Settings";
constexpr double mm = qz::pointsPerMillimetre;

class DrawSettings : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        doc = openDocument();
        if (!settings().visible()) {
            ASSERT_EQ(settings().show(), "");
        }
    }
    sim::PanelDriver settings() { return host.panel(kDrawSettings); }
    const sim::WidgetSpec& widgetNamed(const std::string& name) {
        const sim::DialogWidget* w = settings().widget(name);
        static const sim::WidgetSpec none;
        EXPECT_NE(w, nullptr) << name;
        return w ? w->desc : none;
    }
    std::string fieldText(const std::string& label) {
        const sim::DialogRecord* w = settings().window();
        for (const sim::DialogWidget& l : w->widgets)
            if (l.desc.text == label && l.desc.linkedField != 0)
                for (const sim::DialogWidget& f : w->widgets)
                    if (f.id == l.desc.linkedField) return f.desc.text;
        ADD_FAILURE() << label;
        return "";
    }
    void typeWidth(const std::string& label, const std::string& text) {
        ASSERT_EQ(settings().type(label, text, sim::TypingEnd::returnKey), "");
    }
    nlohmann::json fileTree() const {
        std::ifstream in(prefsFile());
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }

    sim::DocId doc = 0;
};

// What a typed width gives, from the metric switch before it: the width in
// points, the switch after and what the field shows again. Refused texts
// keep the old 0.25 points.
TEST_F(DrawSettings, ATypedWidthIsReadInItsUnitOrKeptWhenItIsNoWidth) {
    struct Case {
        const char* text;
        bool metricBefore;
        double points;
        bool metricAfter;
        const char* shown;
    };
    const Case cases[] = {
        {"1 mm", false, mm, true, "1 mm"},
        {"2", true, 2 * mm, true, "2 mm"},
        {"2", false, 2, false, "2 pt"},
        {"mm 2", false, 0.25, false, "0.25 pt"},
        {"3 mm pt", true, 0.25, true, "0.0882 mm"},  // two units: no width, the switch stays
        {"0.5 cm", true, static_cast<float>(5 * mm), true, "5 mm"},  // the host reads lengths as floats
        {"1 in", false, 72, false, "72 pt"},
        {"2 points", true, 2, true, "0.7056 mm"},
        {"33,5", false, 0.25, false, "0.25 pt"},  // never its leading digits
        {"1e1", false, 10, false, "10 pt"},
        {"4 PT", true, 4, false, "4 pt"},
        {"abc", false, 0.25, false, "0.25 pt"},
        {"-1", false, 0.25, false, "0.25 pt"},
        {"0", false, 0.25, false, "0.25 pt"},
        {"99999999999999999999999999999999999999999", false, 0.25, false, "0.25 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gGlobals.extrudeDetailWt = 0.25;
        gGlobals.useMetricStrokes = c.metricBefore;
        typeWidth("Detail stroke width", c.text);
        EXPECT_DOUBLE_EQ(gGlobals.extrudeDetailWt, c.points);
        EXPECT_EQ(gGlobals.useMetricStrokes, c.metricAfter);
        EXPECT_EQ(fieldText("Detail stroke width"), c.shown);
        EXPECT_TRUE(std::isfinite(gGlobals.extrudeDetailWt));
    }
    EXPECT_EQ(gGlobals.extrudeOutlineWt, 0.75);
}

// The line tool's width moves with the width it equals, and only with it.
TEST_F(DrawSettings, TheLineToolFollowsTheWidthItDrewWith) {
    plugin().lineToolWidth = gGlobals.extrudeDetailWt;
    typeWidth("Outline stroke width", "2 pt");
    EXPECT_EQ(plugin().lineToolWidth, 0.25);
    typeWidth("Detail stroke width", "0.5 pt");
    EXPECT_EQ(plugin().lineToolWidth, 0.5);
    plugin().lineToolWidth = 2;
    typeWidth("Detail stroke width", "1 pt");
    EXPECT_EQ(plugin().lineToolWidth, 2);
    typeWidth("Outline stroke width", "3 pt");
    EXPECT_EQ(plugin().lineToolWidth, 3);
    typeWidth("Outline stroke width", "abc");
    EXPECT_EQ(plugin().lineToolWidth, 3);
}

// Inches and points show points, centimetres and millimetres show
// millimetres, and no document shows points; the widths stay.
TEST_F(DrawSettings, TheRulerUnitsSwitchTheWidthFields) {
    struct Case {
        int units;  // -1: the document closed
        bool metric;
        const char* detail;
        const char* outline;
    };
    const Case cases[] = {
        {10, false, "0.25 pt", "0.75 pt"},
        {20, true, "0.0882 mm", "0.2646 mm"},
        {30, true, "0.0882 mm", "0.2646 mm"},
        {0, false, "0.25 pt", "0.75 pt"},
        {-1, false, "0.25 pt", "0.75 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        if (c.units < 0) {
            closeDocument(doc);
            host.notify(kit::DocumentRulerUnitChangedNotifier);
        } else {
            ASSERT_TRUE(host.setRulerUnits(c.units));
        }
        EXPECT_EQ(gGlobals.useMetricStrokes, c.metric);
        EXPECT_EQ(fieldText("Detail stroke width"), c.detail);
        EXPECT_EQ(fieldText("Outline stroke width"), c.outline);
        EXPECT_EQ(gGlobals.extrudeDetailWt, 0.25);
        EXPECT_EQ(gGlobals.extrudeOutlineWt, 0.75);
    }
    EXPECT_FALSE(host.setRulerUnits(30));
}

// The radios and checkboxes set the shared state; the Projection panel's
// toggle shows the apply-widths switch too. Only the toggle writes the file.
TEST_F(DrawSettings, TheControlsSetTheSettingsAndOnlyTheToggleWritesTheFile) {
    const struct {
        const char* radio;
        std::int64_t mode;
    } radios[] = {{"Fill with white", 2}, {"Fill with shaded object color", 4}, {"Fill with object color", 3},
                  {"Wireframe", 1}};
    for (const auto& r : radios) {
        ASSERT_EQ(settings().click(r.radio), "");
        EXPECT_EQ(gGlobals.extrudeFillMode, r.mode) << r.radio;
    }
    ASSERT_EQ(settings().click("Extrude hidden faces"), "");
    EXPECT_TRUE(gGlobals.extrudeBackFaces);
    const bool concat = gGlobals.autoConcatLines;
    ASSERT_EQ(settings().click("Automatically concatenate lines"), "");
    EXPECT_EQ(gGlobals.autoConcatLines, !concat);

    showPanel();
    const bool stored = fileTree()["extrudeApplyWt"].get<bool>();
    ASSERT_EQ(settings().click("Apply stroke widths to new art"), "");
    EXPECT_EQ(gGlobals.extrudeApplyWt, !stored);
    EXPECT_EQ(fileTree()["extrudeApplyWt"], stored) << "the checkbox writes no file";
    const sim::DialogWidget* toggle = panel().widget("Click to enable/disable multiple stroke widths");
    ASSERT_NE(toggle, nullptr);
    const auto litImages = toggle->desc.images;

    ASSERT_EQ(panel().click("Click to enable/disable multiple stroke widths"), "");
    EXPECT_EQ(gGlobals.extrudeApplyWt, stored);
    EXPECT_EQ(fileTree()["extrudeApplyWt"], stored);
    EXPECT_EQ(widgetNamed("Apply stroke widths to new art").state, stored ? 1 : 0);
    EXPECT_NE(panel().widget("Click to enable/disable multiple stroke widths")->desc.images, litImages);
    ASSERT_EQ(panel().click("Click to enable/disable multiple stroke widths"), "");
    EXPECT_EQ(fileTree()["extrudeApplyWt"], !stored);
}

// Fill mode 0, the stored default, shows as object colour and stays 0.
TEST_F(DrawSettings, FillModeZeroShowsObjectColour) {
    gGlobals.extrudeFillMode = 0;
    plugin().updatePanelState();
    EXPECT_EQ(widgetNamed("Fill with object color").state, 1);
    EXPECT_EQ(widgetNamed("Wireframe").state, 0);
    EXPECT_EQ(gGlobals.extrudeFillMode, 0);
}

// The panel's widgets are disabled without a document.
TEST_F(DrawSettings, TheWidgetsAreDisabledWithoutADocument) {
    closeDocument(doc);
    EXPECT_FALSE(widgetNamed("Wireframe").enabled);
    EXPECT_NE(settings().click("Extrude hidden faces"), "");
    EXPECT_EQ(fieldText("Detail stroke width"), "");
}

}  // namespace
