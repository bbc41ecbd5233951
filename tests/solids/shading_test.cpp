// Shading ramps: the swatch found or made by name, the ramp's stops, the
// light of a panel and the colour it picks, and what a failing host leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/dialogs.h"
#include "host/host.h"
#include "host/panel_driver.h"
#include "host/suites.h"
#include "host/swatches.h"

namespace solids_test {
namespace {

using kit::ArtColor;
using orv::Plugin;
using qz::gGlobals;

class ShadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start());
        host.documents().newDocument();
        host.application().afterEvent();
    }
    sim::Swatches& swatches() { return host.documents().current()->swatches; }
    std::size_t artCount() {
        return host.documents().matchingArt(0, 0).size();
    }
    // The Lab lightness of each stop, by ramp point.
    std::vector<std::pair<float, double>> stopLightness(const kit::Gradient& g) {
        std::vector<std::pair<float, double>> out;
        const sim::HostGradient* h = swatches().gradient(g.hostHandle());
        if (!h) return out;
        for (const auto& s : h->stops)
            out.emplace_back(s.rampPoint, sim::toArtColor(s.color).channels(ArtColor::ModelLab)[0]);
        return out;
    }

    sim::Host host;
};

TEST_F(ShadingTest, TheSwatchIsNamedAfterTheColourAndFoundAgainWithoutANewGradient) {
    const std::tuple<ArtColor, std::string> cases[] = {
        {ArtColor::cmyk(0, 0, 0, 1), "C0-M0-Y0-K100 ramp"},
        {ArtColor::cmyk(0.125, 0.5, 1, 0), "C13-M50-Y100-K0 ramp"},
        {ArtColor::cmyk(0.004, 0.006, 0.994, 0.995), "C0-M1-Y99-K100 ramp"},
    };
    for (const auto& [colour, name] : cases) {
        const kit::Gradient ramp = Plugin::shadingGradient(colour);
        ASSERT_FALSE(ramp.isEmpty()) << name;
        const sim::HostGradient* g = swatches().gradient(ramp.hostHandle());
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->name, name);
        EXPECT_EQ(g->type, 0);
        const sim::HostSwatchGroup* group = swatches().groupNamed("Orv Gradients");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->kind, 3);
        EXPECT_EQ(group->swatches.back().name, name);
    }
    const std::size_t gradients = swatches().gradients().size();
    const kit::Gradient again = Plugin::shadingGradient(ArtColor::cmyk(0, 0, 0, 1));
    EXPECT_EQ(swatches().gradients().size(), gradients);
    EXPECT_EQ(again.hostHandle(), swatches().gradients().front().id);
    EXPECT_EQ(swatches().groups().size(), 1u);
    EXPECT_EQ(artCount(), 0u);  // the carrier ellipse is gone
}

// Shaded cubes made one after another share the ramp of their colour,
// also after the user deleted the swatch group "Orv Gradients": the group is
// made again and the ramp, still in the document, is found again by the
// colour's name, never made a second time.
TEST_F(ShadingTest, ARampIsFoundAgainByTheColoursNameAfterItsGroupWasDeleted) {
    ASSERT_EQ(host.panel("Orvane Draw Settings").show(), "");
    ASSERT_EQ(host.panel("Orvane Draw Settings").click("Fill with shaded object color"), "");
    const struct {
        const char* what;
        bool deleteGroupFirst;
        int cubes;
    } rounds[] = {
        {"the first cubes", false, 2},
        {"cubes after the group was deleted", true, 3},
        {"cubes after it was deleted again", true, 2},
    };
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.what);
        if (r.deleteGroupFirst) {
            ASSERT_TRUE(swatches().removeGroup("Orv Gradients"));
        }
        for (int i = 0; i < r.cubes; ++i) {
            host.onModal("Create Primitive Object", sim::ModalResponse().field("Primitive size", "40 pt").ok());
            ASSERT_TRUE(host.chooseMenu("Object Utilities", "Axonometric Primitive..."));
        }
        // A new cube comes white: the ramp of no ink at all.
        ASSERT_EQ(swatches().gradients().size(), 1u);
        EXPECT_EQ(swatches().gradients().front().name, "C0-M0-Y0-K0 ramp");
        const sim::HostSwatchGroup* group = swatches().groupNamed("Orv Gradients");
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->swatches.size(), 1u);
        EXPECT_EQ(group->swatches.front().name, "C0-M0-Y0-K0 ramp");
        EXPECT_EQ(swatches().groups().size(), 1u);
    }
}

TEST_F(ShadingTest, TheRampRunsFromLightThroughTheColourToShadowAndReflectedLight) {
    const std::tuple<ArtColor, std::array<double, 4>> cases[] = {
        {ArtColor::cmyk(0, 0, 0, 1), {0.9, 0.0, 0.0, 0.25}},   // L = 0
        {ArtColor::cmyk(0, 0, 0, 0), {1.0, 1.0, 0.5, 0.625}},  // L = 1
    };
    for (const auto& [colour, want] : cases) {
        const auto stops = stopLightness(Plugin::shadingGradient(colour));
        ASSERT_EQ(stops.size(), 4u);
        const float ramps[] = {0, 25, 50, 100};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(stops[i].first, ramps[i]);
            // Lab to CMYK and back loses a little.
            EXPECT_NEAR(stops[i].second, want[i], 0.01) << "stop " << i;
        }
    }
    const sim::HostGradient& g = swatches().gradients().front();
    EXPECT_EQ(g.stops[1].midPoint, 50.0f);
    EXPECT_EQ(g.stops[1].opacity, 1.0f);
    EXPECT_EQ(g.stops[1].color.values, (std::array<float, 4>{0, 0, 0, 1}));  // the colour itself
}

TEST_F(ShadingTest, APanelTakesTheRampColourWhereItsLightFalls) {
    gGlobals.setDefaultView();
    gGlobals.workView = gGlobals.currentView;
    gGlobals.shadingGradient = Plugin::shadingGradient(ArtColor::cmyk(0, 1, 1, 0));
    ArtColor fill = ArtColor::cmyk(0, 1, 1, 0);
    ASSERT_TRUE(Plugin::shadePanelColor(fill, 0, 0, 0));
    EXPECT_NEAR(gGlobals.lightView.tilt, 85.26439, 1e-4);
    EXPECT_NEAR(gGlobals.lightView.turn, 20.0, 1e-9);
    EXPECT_NEAR(gGlobals.lightView.A, 1.6180, 1e-3);
    ArtColor want;
    ASSERT_TRUE(gGlobals.shadingGradient.colorAtPosition(0.49980, want));
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(fill.channels(ArtColor::ModelCMYK)[k], want.channels(ArtColor::ModelCMYK)[k], 1e-4);

    // A side panel turns the light away: another view, another colour.
    ArtColor side = ArtColor::cmyk(0, 1, 1, 0);
    ASSERT_TRUE(Plugin::shadePanelColor(side, -90, 0, 30));
    EXPECT_NE(gGlobals.lightView, qzProjectionView::withLightOffsets(gGlobals.workView, 50, -25));
}

TEST_F(ShadingTest, PatternAndGradientFillsAreLeftAloneLightIncluded) {
    gGlobals.shadingGradient = Plugin::shadingGradient(ArtColor::cmyk(0, 0, 0, 1));
    const qzProjectionView light = gGlobals.lightView;
    ArtColor fill = ArtColor::gradient(gGlobals.shadingGradient);
    const ArtColor before = fill;
    EXPECT_FALSE(Plugin::shadePanelColor(fill, 0, 0, 45));
    EXPECT_EQ(fill, before);
    EXPECT_EQ(gGlobals.lightView, light);
}

// A failed shading never blanks a fill: with no ramp, or a host that makes
// none, the colour stays as it was.
TEST_F(ShadingTest, WithoutARampTheFillKeepsItsColour) {
    gGlobals.shadingGradient = kit::Gradient();
    ArtColor fill = ArtColor::cmyk(0.2, 0.3, 0.4, 0);
    EXPECT_FALSE(Plugin::shadePanelColor(fill, 0, 0, 0));
    EXPECT_EQ(fill, ArtColor::cmyk(0.2, 0.3, 0.4, 0));
}

TEST_F(ShadingTest, ASwatchOfTheRampsNameHoldingNoGradientGivesNoRamp) {
    sim::Swatches& s = swatches();
    const HostSwatchGroupRef id = s.newGroup(3, -1);
    s.group(id)->name = "Orv Gradients";
    HostColor plain;
    plain.kind = ArtColor::KindCMYK;
    s.insertSwatch(*s.group(id), plain, -1);
    s.group(id)->swatches.back().name = "C0-M0-Y0-K100 ramp";
    EXPECT_TRUE(Plugin::shadingGradient(ArtColor::cmyk(0, 0, 0, 1)).isEmpty());
    EXPECT_TRUE(s.gradients().empty());
    EXPECT_EQ(artCount(), 0u);
}

TEST(ShadingWithoutHostHelp, AHostThatMakesNoGroupOrNoDocumentGivesNoRamp) {
    for (const char* withheld : {"Swatch Group Suite", "Gradient Suite", "Path Style Suite", ""}) {
        sim::Host host;
        if (*withheld) host.application().suites().withhold(withheld);
        ASSERT_TRUE(host.start());
        if (*withheld) host.documents().newDocument();  // else: no document at all
        host.application().afterEvent();
        EXPECT_TRUE(Plugin::shadingGradient(ArtColor::cmyk(0, 0, 0, 1)).isEmpty()) << withheld;
        ArtColor fill = ArtColor::gray(0.5);
        gGlobals.shadingGradient = Plugin::shadingGradient(fill);
        EXPECT_FALSE(Plugin::shadePanelColor(fill, 0, 0, 0));
        EXPECT_EQ(fill, ArtColor::gray(0.5));
        if (*withheld) {
            EXPECT_TRUE(host.documents().matchingArt(0, 0).empty()) << withheld;
        }
        host.stop();
    }
}

}  // namespace
}  // namespace solids_test
