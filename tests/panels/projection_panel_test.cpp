// The Projection panel as the user sees and works it: the dials, the cube
// preview, the fields' texts, the preset choice and the option toggles.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;
using kit::internal::WidgetDrawCall;
using kit::internal::WidgetDrawOp;

constexpr const char* kTiltDial = "Drag this dial to adjust the tilt setting";
constexpr const char* kTurnDial = "Drag this dial to adjust the turn setting";
constexpr const char* kRefPoints = "Click to enable/disable use of reference points when projecting";
constexpr const char* kCopyArt = "Click to enable/disable 'Always copy when projecting' option";
constexpr const char* kRotateEllipses = "Click to enable/disable 'Rotate ellipses when projecting' option";
constexpr const char* kApplyWeights = "Click to enable/disable multiple stroke widths";

class ProjectionPanel : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        showPanel();
    }
    const std::vector<WidgetDrawCall>& drawing(const std::string& name) {
        const sim::DialogWidget* w = panel().widget(name);
        static const std::vector<WidgetDrawCall> none;
        return w ? w->drawing : none;
    }
    // The one image a dial drew; 0 when it drew none or more.
    std::int64_t dialImage(const std::string& name) {
        const auto& calls = drawing(name);
        return calls.size() == 1 && calls[0].op == WidgetDrawOp::image ? calls[0].imageId : 0;
    }
    const sim::DialogWidget* preset() { return &panel().window()->widgets[24]; }
};

// One degree a point, down for more tilt, right for more turn, from the
// angle the dial had when pressed, held within 1 to 89.
TEST_F(ProjectionPanel, DraggingADialSetsItsAngleWithinRange) {
    openDocument();
    struct Case {
        const char* dial;
        double fromX, fromY, toX, toY;
        double tilt, turn;
        const char* tiltText;
        const char* turnText;
    };
    const double iso = 35.264389682754654;
    const Case cases[] = {
        {kTiltDial, 5, 10, 5, 110, 89, 45, "89\u00B0", "45\u00B0"},
        {kTiltDial, 5, 50, 5, 10, 1, 45, "1\u00B0", "45\u00B0"},
        {kTurnDial, 10, 5, 20, 5, iso, 55, "35.26439\u00B0", "55\u00B0"},
        {kTurnDial, 50, 5, -100, 5, iso, 1, "35.26439\u00B0", "1\u00B0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dial) + " to " + std::to_string(c.toX) + "," + std::to_string(c.toY));
        plugin().setViewFromTiltTurn(iso, 45);
        ASSERT_EQ(panel().drag(c.dial, c.fromX, c.fromY, c.toX, c.toY, 7), "");
        EXPECT_NEAR(gGlobals.currentView.C, c.tilt, 1e-9);
        EXPECT_NEAR(gGlobals.currentView.S0, c.turn, 1e-9);
        EXPECT_EQ(text("Tilt"), c.tiltText);
        EXPECT_EQ(text("Turn"), c.turnText);
    }
}

// A dial lights up under the pointer and while pressed, wherever the
// pointer is; disabled, it is only a grey frame.
TEST_F(ProjectionPanel, DialsDrawLitNormalOrAsGreyFrames) {
    for (const auto& [dial, frame] : {std::pair{kTiltDial, std::vector<double>{0, 0, 10, 62}},
                                      std::pair{kTurnDial, std::vector<double>{0, 0, 62, 10}}}) {
        const auto& calls = drawing(dial);
        ASSERT_EQ(calls.size(), 1u) << dial;
        EXPECT_EQ(calls[0].op, WidgetDrawOp::frameRect);
        EXPECT_EQ(calls[0].coords, frame);
        EXPECT_EQ(calls[0].red, 0.5);
        EXPECT_EQ(calls[0].green, 0.5);
        EXPECT_EQ(calls[0].alpha, 1.0);
    }
    EXPECT_TRUE(drawing("#1").empty()) << "no preview without a document";

    openDocument();
    EXPECT_EQ(dialImage(kTiltDial), 25010);
    EXPECT_EQ(dialImage(kTurnDial), 25000);
    ASSERT_EQ(panel().drag(kTiltDial, 5, 10, 5, 20), "");
    EXPECT_EQ(dialImage(kTiltDial), 25030) << "released with the pointer over it";
    ASSERT_EQ(panel().drag(kTiltDial, 5, 10, 40, 20), "");
    EXPECT_EQ(dialImage(kTiltDial), 25010) << "released outside";
    // Held down, as its mouse-down leaves it, with the pointer outside.
    plugin().tiltDialPressed = true;
    plugin().tiltDial.redraw();
    host.application().afterEvent();
    EXPECT_FALSE(panel().widget(kTiltDial)->pointerOver);
    EXPECT_EQ(dialImage(kTiltDial), 25030) << "pressed, outside";
    plugin().tiltDialPressed = false;

    host.application().setMac(true);
    host.setScaleFactor(2);
    ASSERT_EQ(panel().drag(kTurnDial, 10, 5, 12, 5), "");
    ASSERT_EQ(drawing(kTurnDial).size(), 1u);
    EXPECT_EQ(drawing(kTurnDial)[0].imageId, 25021);
    EXPECT_EQ(drawing(kTurnDial)[0].scale, 2.0);
}

// The isometric cube: a regular hexagon about (30, 30), its three inner
// edges from the centre to every other corner. The document keeps the view
// in single precision, hence the tolerance.
TEST_F(ProjectionPanel, TheIsometricPreviewIsARegularHexagonAboutTheCentre) {
    openDocument();
    const auto& calls = drawing("#1");
    ASSERT_EQ(calls.size(), 4u);
    ASSERT_EQ(calls[0].op, WidgetDrawOp::polygon);
    const std::vector<double>& p = calls[0].coords;
    ASSERT_EQ(p.size(), 14u);
    EXPECT_EQ(p[0], p[12]);
    EXPECT_EQ(p[1], p[13]);
    const double r = std::hypot(p[0] - 30, p[1] - 30);
    EXPECT_GT(r, 10.0);
    for (int i = 0; i < 6; ++i) {
        const double x = p[2 * i], y = p[2 * i + 1];
        EXPECT_NEAR(std::hypot(x - 30, y - 30), r, 1e-6) << i;
        EXPECT_NEAR(std::hypot(p[2 * i + 2] - x, p[2 * i + 3] - y), r, 1e-6) << "side " << i;
    }
    EXPECT_EQ(calls[0].alpha, 1.0);
    EXPECT_EQ(calls[0].red, 0.25);
    for (int i = 0; i < 3; ++i) {
        const WidgetDrawCall& line = calls[1 + i];
        EXPECT_EQ(line.op, WidgetDrawOp::line);
        EXPECT_NEAR(line.coords[0], 30, 1e-6);
        EXPECT_NEAR(line.coords[1], 30, 1e-6);
        EXPECT_NEAR(line.coords[2], p[4 * i], 1e-6);
        EXPECT_NEAR(line.coords[3], p[4 * i + 1], 1e-6);
        EXPECT_DOUBLE_EQ(line.alpha, 0.6);
    }
}

TEST_F(ProjectionPanel, TheTurnFieldShowsTheReversedTurnWhenAsked) {
    openDocument();
    gGlobals.turnReversed = true;
    plugin().setViewFromTiltTurn(30, 45);
    EXPECT_EQ(text("Turn"), "45\u00B0");
    plugin().setViewFromTiltTurn(30, 30);
    EXPECT_EQ(text("Turn"), "60\u00B0");
    gGlobals.turnReversed = false;
    plugin().refreshProjectionPanel();
    EXPECT_EQ(text("Turn"), "30\u00B0");
}

// Axis angles with a preset choose it; others show the blank entry, which
// goes again once a preset matches.
TEST_F(ProjectionPanel, ThePresetFollowsTheAxesWithABlankEntryForNone) {
    openDocument();
    struct Case {
        double x, z;
        const char* id;  // "" for the blank entry
    };
    const Case cases[] = {{30, 30, "30/30"}, {20, 50, ""}, {25, 35, "25/35"}, {16.2, 40.8, ""},
                          {15, 45, "15/45"}};
    for (const Case& c : cases) {
        plugin().setViewFromAxes(c.x, c.z);
        const sim::WidgetSpec& popup = preset()->desc;
        EXPECT_EQ(popup.blankEntry, *c.id == '\0') << c.x << "/" << c.z;
        const std::string chosen =
            popup.current >= 0 && !popup.blankEntry ? popup.entries[static_cast<std::size_t>(popup.current)].id : "";
        EXPECT_EQ(chosen, c.id) << c.x << "/" << c.z;
    }
    EXPECT_EQ(preset()->desc.entries.size(), 7u);
    EXPECT_EQ(preset()->desc.entries[0].text, "Isometric (30\u00B0/30\u00B0)");
}

// A toggle flips its switch once, shows the images of the new value at once
// and keeps the switch in the preference file; its key does the same during
// a tool drag.
TEST_F(ProjectionPanel, ATogglesClickOrKeyFlipsSwitchImageAndFile) {
    openDocument();
    struct Case {
        const char* toggle;
        bool qzGlobals::*option;
        const char* key;
        std::int64_t offImage, onImage;
        char letter;
    };
    const Case cases[] = {
        {kRefPoints, &qzGlobals::useRefPts, "useRefPts", 23040, 23060, 'R'},
        {kCopyArt, &qzGlobals::copyArt, "copyArt", 23000, 23020, 'C'},
        {kRotateEllipses, &qzGlobals::rotateEllipses, "rotateEllipses", 23080, 23100, 'E'},
        {kApplyWeights, &qzGlobals::extrudeApplyWt, "extrudeApplyWt", 23120, 23130, 'W'},
    };
    ASSERT_TRUE(host.selectTool("OrvDrawTool"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const bool start = gGlobals.*c.option;
        auto stored = [&] { return nlohmann::json::parse(orv::test::readText(prefsFile())).value(c.key, !start); };
        auto image = [&] { return widget(c.toggle).images.at(0); };
        EXPECT_EQ(image(), start ? c.onImage : c.offImage);
        ASSERT_EQ(panel().click(c.toggle), "");
        EXPECT_EQ(gGlobals.*c.option, !start);
        EXPECT_EQ(image(), start ? c.offImage : c.onImage);
        EXPECT_EQ(stored(), !start);

        ASSERT_TRUE(host.mouseDown(300, 300));
        EXPECT_TRUE(host.pressKey(2110 + 10 * (c.letter - 'A')));
        ASSERT_TRUE(host.mouseUp(300, 300));
        EXPECT_EQ(gGlobals.*c.option, start);
        EXPECT_EQ(image(), start ? c.onImage : c.offImage);
        EXPECT_EQ(stored(), start);
    }
}

// Values set from code fire nothing: a refresh that rewrites every field
// and chooses a preset runs none of their callbacks.
TEST_F(ProjectionPanel, ARefreshFromCodeRunsNoCallback) {
    openDocument();
    plugin().setViewFromAxes(20, 50);
    const qzProjectionView before = gGlobals.currentView;
    plugin().tiltField.setText("abc");
    plugin().refreshProjectionPanel();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(gGlobals.currentView.J0, before.J0);
    EXPECT_EQ(gGlobals.currentView.H0, before.H0);
    EXPECT_EQ(text("Tilt"), qz::formatDegrees(5, before.C));
}

}  // namespace
