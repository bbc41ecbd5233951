// A primitive's outline extruded with ramp shading: its guards, where the
// group ends for either sign of the distance and of the view's A, the
// panels and cap of fill mode 4, and which colour gives the ramp.
#include <cmath>
#include <string>
#include <vector>

#include "tests/views/plugin_session.h"

namespace solids_test {
namespace {

using kit::Art;
using kit::ArtboardPoint;
using kit::ArtColor;
using orv::Plugin;
using qz::gGlobals;
using views_test::expectNear;
using views_test::toward;

const ArtColor kRed = ArtColor::cmyk(0, 1, 1, 0);

class ExtrudeShadedPathTest : public views_test::PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        gGlobals.setDefaultView();
        gGlobals.workView = gGlobals.currentView;
        gGlobals.extrudeApplyWt = false;
        gGlobals.extrudeBackFaces = false;
        gGlobals.extrudeFillMode = 3;
    }
    Art extrude(const std::string& name, double distance, bool invert = false) {
        return Art(plugin().extrudeShadedPath(art(name), invert, distance));
    }
    static ArtboardPoint centre(const Art& a) { return a.bounds().midCenter(); }
};

TEST_F(ExtrudeShadedPathTest, AFlatViewNoDepthOrNoPathLeavesTheSourceAsItWas) {
    struct Case {
        const char* what;
        double A;
        double distance;
        const char* source;
    };
    const Case cases[] = {
        {"distance 0", 35.26439, 0.0, "r"},
        {"A of 90", 90.0, 40.0, "r"},
        {"a group", 35.26439, 40.0, "g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openDocument();
        load("rect r 100 100 40 20 fill=cmyk(0,1,1,0)\ngroup g {\n rect inner 300 100 10 10\n}");
        gGlobals.workView.A = c.A;
        const auto before = anchors("r");
        const Art got = extrude(c.source, c.distance);
        EXPECT_EQ(got, art(c.source));
        EXPECT_EQ(anchors("r"), before);
        EXPECT_TRUE(named("Orv Extrusion").empty());
    }
}

// The base is the outline's face; "Orv path" the far one, made and deleted
// with the pieces, so the far face shows in the group's bounds only.
TEST_F(ExtrudeShadedPathTest, AReversedViewAndANegativeDistanceEachPutTheGroupOneDepthBack) {
    struct Case {
        const char* what;
        double A;
        double distance;
        double baseMovedBy;  // along the unturned right axis, 30 degrees
        double farFaceAt;
    };
    const Case cases[] = {
        {"plain", 35.26439, 40, 0, 40},
        {"negative distance", 35.26439, -40, -40, 0},
        {"reversed", -35.26439, 40, 40, 0},
        {"reversed, negative distance: the moves cancel", -35.26439, -40, 0, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openDocument();
        load("rect r 100 100 40 20 fill=cmyk(0,1,1,0)");
        gGlobals.workView.A = c.A;
        const ArtboardPoint start = centre(art("r"));
        const Art outer = extrude("r", c.distance);
        ASSERT_EQ(outer.name(), "Orv Extrusion");
        const auto bases = namedIn(outer, "Orv base");
        ASSERT_EQ(bases.size(), 1u);
        expectNear(centre(bases.front()), toward(start, 30, c.baseMovedBy), 1e-6, "base");
        // Both faces lie in the group's bounds: its centre is midway.
        const ArtboardPoint far = toward(start, 30, c.farFaceAt);
        const ArtboardPoint base = toward(start, 30, c.baseMovedBy);
        expectNear(centre(outer), (far + base) * 0.5, 1e-6, "group");
        EXPECT_TRUE(namedIn(outer, "Orv path").empty()) << "every piece was deleted";
    }
}

TEST_F(ExtrudeShadedPathTest, FillModeFourShadesPanelsAndCapFromTheRampOfTheOutlinesColour) {
    gGlobals.extrudeFillMode = 4;
    load("rect r 100 100 40 20 fill=cmyk(0,1,1,0)");
    const Art outer = extrude("r", 40);
    const kit::Gradient ramp = Plugin::shadingGradient(kRed);
    ASSERT_FALSE(ramp.isEmpty());
    EXPECT_EQ(gGlobals.shadingGradient.hostHandle(), ramp.hostHandle());

    ArtColor lit = kRed;
    ASSERT_TRUE(Plugin::shadePanelColor(lit, 0, 0, 0));
    const auto bases = namedIn(outer, "Orv base");
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_EQ(bases.front().path().pathStyle().fill.color, lit);

    // Each visible side is lit for its own turn: not the plain colour, and
    // the sides facing apart differ.
    const auto panels = namedIn(outer, "Orv panel");
    ASSERT_GE(panels.size(), 2u);
    std::vector<ArtColor> seen;
    for (const Art& p : panels) {
        const ArtColor c = p.path().pathStyle().fill.color;
        EXPECT_NE(c, kRed);
        seen.push_back(c);
    }
    bool differ = false;
    for (const ArtColor& c : seen) differ |= c != seen.front();
    EXPECT_TRUE(differ);
}

TEST_F(ExtrudeShadedPathTest, APatternOrGradientFillIsLeftOnThePanels) {
    gGlobals.extrudeFillMode = 4;
    load("rect r 100 100 40 20 fill=gradient(0,0,0,0/0,1,1,0)");
    const ArtColor fill = art("r").path().pathStyle().fill.color;
    ASSERT_TRUE(fill.isGradient());
    const Art outer = extrude("r", 40);
    for (const Art& p : namedIn(outer, "Orv panel")) EXPECT_EQ(p.path().pathStyle().fill.color, fill);
    for (const Art& b : namedIn(outer, "Orv base")) EXPECT_EQ(b.path().pathStyle().fill.color, fill);
}

// Nothing gives the plug-in its own colour yet: an outline inside a
// plug-in group is shaded from its own fill, not left unshaded.
TEST_F(ExtrudeShadedPathTest, AnOutlineInAPluginGroupIsShadedFromItsOwnFill) {
    gGlobals.extrudeFillMode = 4;
    load("plugin cube {\n result {\n  rect side 100 100 40 20 fill=cmyk(0,1,1,0)\n }\n}");
    ASSERT_TRUE(plugin().objectFillColor.isNone());
    const Art outer = extrude("side", 40);
    EXPECT_EQ(gGlobals.shadingGradient.hostHandle(), Plugin::shadingGradient(kRed).hostHandle());
    for (const Art& p : namedIn(outer, "Orv panel")) EXPECT_NE(p.path().pathStyle().fill.color, kRed);
}

}  // namespace
}  // namespace solids_test
