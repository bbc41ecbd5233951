// The selection extruded as a user asks for it with "Extrude Path": plain
// paths, paths in groups, and compound paths with their holes and cap.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/current_document.h"
#include "host/dialogs.h"
#include "host/panel_driver.h"
#include "host/suites.h"
#include "tests/views/plugin_session.h"
#include "tests/views/undo_redo_check.h"

namespace solids_test {
namespace {

using kit::Art;
using qz::gGlobals;

class ExtrudeSelectionTest : public views_test::PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        gGlobals.extrudeFillMode = 3;
    }
};

TEST_F(ExtrudeSelectionTest, ExtrudePathExtrudesEachSelectedPathAlongTheEnvironmentView) {
    load("rect r 100 100 40 20 fill=gray(0.5)\nrect other 300 100 10 10\nselect r");
    ASSERT_TRUE(choose("Extrude Path"));
    const std::vector<Art> made = named("Orv Extrusion");
    ASSERT_EQ(made.size(), 1u) << "the unselected rectangle is left alone";
    EXPECT_TRUE(made[0].selected());
    // Before any drag the environment view is the document's, whose right
    // axis points at 30 degrees; the stored depth is 18 points.
    const auto b = made[0].bounds();
    EXPECT_NEAR(b.right() - b.left(), 40.0 + 18.0 * std::cos(M_PI / 6.0), 1e-6);
    EXPECT_NEAR(b.bottom() - b.top(), 20.0 + 18.0 * 0.5, 1e-6);
    EXPECT_EQ(undoTexts().back(), "Undo Extrude");
}

TEST_F(ExtrudeSelectionTest, TransformAgainExtrudesAgainOnlyWithTheExtrudeToolCurrent) {
    load("rect r 100 100 40 20 fill=gray(0.5)\nrect s 300 100 10 10 fill=gray(0.5)\nselect r");
    ASSERT_TRUE(choose("Extrude Path"));
    EXPECT_NE(host.application().suites().transformAgainTarget(), nullptr);
    host.documents().deselectAll();
    host.documents().select(art("s").hostArtHandle());
    host.application().afterEvent();

    ASSERT_TRUE(host.selectTool("OrvDrawTool"));
    host.transformAgain();
    EXPECT_EQ(named("Orv Extrusion").size(), 1u) << "the line tool repeats nothing";

    ASSERT_TRUE(host.selectTool("OrvExtrudeTool"));
    ASSERT_TRUE(host.transformAgain());
    EXPECT_EQ(named("Orv Extrusion").size(), 2u);
}

// A view with A below 0 turns the direction by a half turn; A of exactly 0
// does not.
TEST_F(ExtrudeSelectionTest, ANegativeAReversesTheDirection) {
    struct Case {
        double A;
        double left;
        double right;
    };
    for (const Case c : {Case{0.0, 100.0, 158.0}, Case{-10.0, 82.0, 140.0}}) {
        SCOPED_TRACE(c.A);
        load("rect r 100 100 40 20 fill=gray(0.5)\nselect r");
        gGlobals.workView = qz::qzProjectionView();
        gGlobals.workView.A = c.A;
        const qz::ArtHandles made = plugin().extrudeSelection(true, 18.0);
        ASSERT_EQ(made.size(), 1u);
        const auto b = Art(made[0]).bounds();
        EXPECT_NEAR(b.left(), c.left, 1.0);
        EXPECT_NEAR(b.right(), c.right, 1.0);
        host.documents().deselectAll();
        Art(made[0]).dispose();
    }
}

TEST_F(ExtrudeSelectionTest, PathsInsideAGroupAreExtrudedOneByOne) {
    load(R"(group g {
              rect a 0 0 10 10
              rect b 50 0 10 10
            }
            select g)");
    ASSERT_TRUE(choose("Extrude Path"));
    EXPECT_EQ(named("Orv Extrusion").size(), 2u);
}

TEST_F(ExtrudeSelectionTest, NothingSelectedMakesNothing) {
    load("rect r 0 0 10 10");
    EXPECT_TRUE(plugin().extrudeSelection(true, 20.0).empty());
    EXPECT_TRUE(named("Orv Extrusion").empty());
}

TEST_F(ExtrudeSelectionTest, TheWireFramePreviewLeavesCompoundPathsAlone) {
    load(R"(compound ring {
              rect outer 0 0 100 100 fill=gray(0.4)
              rect inner 25 25 50 50
            }
            select ring)");
    plugin().extrudeSelection(false, 20.0);
    EXPECT_TRUE(named("Orv Compound Extrusion").empty());
}

TEST_F(ExtrudeSelectionTest, ARingBecomesOneCompoundExtrusionCappedByItself) {
    load(R"(compound ring {
              rect outer 0 0 100 100 fill=gray(0.4)
              rect inner 25 25 50 50
            }
            select ring)");
    ASSERT_TRUE(choose("Extrude Path"));
    const std::vector<Art> whole = named("Orv Compound Extrusion");
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(whole[0].selected());
    const Art cap = whole[0].firstChild();
    EXPECT_EQ(cap.name(), "Orv compound cap");
    EXPECT_EQ(cap.lastChild().name(), "Orv Compound");
    EXPECT_EQ(cap.lastChild().artType(), kit::ArtTypeCompoundPath);
    EXPECT_EQ(named("Orv Extrusion").size(), 1u);
    EXPECT_EQ(named("Orv Inversion").size(), 1u) << "the hole is extruded inverted";
    EXPECT_EQ(named("Orv Extrusion").size() + named("Orv Inversion").size(), 2u);
}

// A part inside two others is solid again, and it stacks into the hole
// that holds it, not into the outermost part.
TEST_F(ExtrudeSelectionTest, NestedContoursAlternateBetweenSolidAndHole) {
    load(R"(compound target {
              rect outer 0 0 120 120 fill=gray(0.4)
              rect middle 20 20 80 80
              rect core 40 40 40 40
            }
            select target)");
    ASSERT_TRUE(choose("Extrude Path"));
    const std::vector<Art> solids = named("Orv Extrusion");
    const std::vector<Art> holes = named("Orv Inversion");
    ASSERT_EQ(solids.size(), 2u);
    ASSERT_EQ(holes.size(), 1u);
    // The core's extrusion sits inside the hole's extrusion.
    bool coreInHole = false;
    for (const Art& s : solids)
        if (s.parent() == holes[0]) coreInHole = true;
    EXPECT_TRUE(coreInHole);
}

// The compound path, as the cap, moves along the direction as the kit
// turns art (the page's y grows downwards): by the depth against the
// direction for a negative distance, with it in a reversed view, not at
// all when both hold. The direction here slants, 30 degrees (210 reversed).
TEST_F(ExtrudeSelectionTest, TheCompoundCapMovesAlongTheSlantingDirection) {
    struct Case {
        const char* name;
        double A;
        double distance;
        double dx, dy;
    };
    const double along = 30.0 * std::cos(M_PI / 6.0);
    for (const Case c : {Case{"forward", 35.0, 30.0, 0.0, 0.0}, Case{"negative distance", 35.0, -30.0, -along, 15.0},
                         Case{"reversed view", -35.0, 30.0, -along, 15.0},
                         Case{"reversed view, negative distance", -35.0, -30.0, 0.0, 0.0}}) {
        SCOPED_TRACE(c.name);
        load(R"(compound ring {
                  ellipse outer 200 200 120 120 fill=gray(0.4)
                  ellipse inner 200 200 56 56
                }
                select ring)");
        gGlobals.workView = qz::qzProjectionView();
        gGlobals.workView.A = c.A;
        gGlobals.workView.rightAxisDirection = kit::Angle::fromDegrees(30.0);
        const qz::ArtHandles made = plugin().extrudeSelection(true, c.distance);
        ASSERT_EQ(made.size(), 1u);
        const std::vector<Art> caps = named("Orv Compound");
        ASSERT_EQ(caps.size(), 1u);
        const auto got = caps[0].bounds();
        EXPECT_NEAR(got.left(), 140.0 + c.dx, 0.01);
        EXPECT_NEAR(got.right(), 260.0 + c.dx, 0.01);
        EXPECT_NEAR(std::min(got.top(), got.bottom()), 140.0 + c.dy, 0.01);
        EXPECT_NEAR(std::max(got.top(), got.bottom()), 260.0 + c.dy, 0.01);
        host.documents().deselectAll();
        Art(made[0]).dispose();
    }
}

// A compound path draws only the paths it holds directly: each of them
// becomes a solid in the compound path's paint, visible whatever the
// settings, and a group it holds, which it does not draw, is neither
// extruded nor left behind as a flat copy; undo gives back the compound
// path, redo the extrusion.
TEST_F(ExtrudeSelectionTest, ACompoundPathHoldingAGroupExtrudesOnlyWhatItDraws) {
    struct Settings {
        std::int64_t fillMode;
        bool backFaces, copyArt, isolated;
    };
    std::vector<Settings> settings;
    for (std::int64_t fill = 1; fill <= 4; ++fill)
        for (bool backFaces : {false, true})
            for (bool copyArt : {false, true})
                for (bool isolated : {false, true}) settings.push_back({fill, backFaces, copyArt, isolated});
    for (const Settings& s : settings) {
        SCOPED_TRACE("fill mode " + std::to_string(s.fillMode) + (s.backFaces ? ", back faces" : "") +
                     (s.copyArt ? ", Copy Art" : "") + (s.isolated ? ", isolated" : ""));
        openDocument();
        load(R"(group outer {
                  compound cp {
                    group gg {
                      rect a 100 100 60 60 fill=rgb(1,0,0)
                    }
                    rect b 300 100 60 60 fill=rgb(0,1,0) stroke=gray(1) width=1
                  }
                })");
        if (s.isolated) {
            ASSERT_TRUE(host.isolate("outer"));
        }
        host.documents().deselectAll();
        ASSERT_TRUE(host.documents().select(host.documents().artByName("cp")));
        host.application().afterEvent();
        gGlobals.extrudeFillMode = s.fillMode;
        gGlobals.extrudeBackFaces = s.backFaces;
        gGlobals.copyArt = s.copyArt;
        const std::string before = host.documents().svg();
        ASSERT_TRUE(choose("Extrude Path"));
        const std::string released = host.documents().svg();

        EXPECT_EQ(released.find("data-name=\"a\""), std::string::npos) << "no flat copy of the undrawn square";
        EXPECT_EQ(released.find("#ff0000"), std::string::npos) << "nothing red is drawn";
        ASSERT_EQ(named("Orv Extrusion").size(), 1u) << "one solid, of b";
        std::size_t panels = 0;
        walk(named("Orv Extrusion")[0], [&](const Art& a) {
            if (a.name() != "Orv panel") return;
            ++panels;
            const kit::PathStyle style = a.path().pathStyle();
            EXPECT_TRUE(style.fillOn || style.strokeOn) << "a side face is drawn";
            if (s.fillMode == 3) {
                EXPECT_TRUE(style.fillOn && style.fill.color == kit::ArtColor::rgb(0, 1, 0));
            }
        });
        EXPECT_GE(panels, 1u);
        const std::vector<Art> caps = named("Orv Compound");
        ASSERT_EQ(caps.size(), 1u);
        EXPECT_EQ(caps[0].firstChild().name(), "gg") << "the group stays in the compound path";

        views_test::expectUndoRedo(host, "Extrude", before, released);
    }
}

// An open part's panels stay: only a cap group's pieces join the compound cap.
TEST_F(ExtrudeSelectionTest, AnOpenPartKeepsItsPanels) {
    load(R"(compound mixed {
              path wave 0,0 40,30 80,0 fill=gray(0.4)
              rect box 100 0 40 40
            }
            select mixed)");
    ASSERT_TRUE(choose("Extrude Path"));
    // The wave's extrusion is the one without a cap group; each of its
    // segments keeps its panel.
    std::size_t waveSurfaces = 0;
    for (const Art& e : named("Orv Extrusion")) {
        if (e.firstChild().name() == "Orv cap") continue;
        for (Art c = e.firstChild(); !c.isEmpty(); c = c.nextSibling()) {
            ++waveSurfaces;
            EXPECT_FALSE(c.firstChild().isEmpty()) << "a surface of the open part lost its panel";
        }
    }
    EXPECT_EQ(waveSurfaces, 2u);
    const Art cap = named("Orv compound cap").at(0);
    for (Art c = cap.firstChild(); !c.isEmpty(); c = c.nextSibling())
        EXPECT_NE(c.name().rfind("Orv Surface", 0), 0u) << "no surface group moved into the cap";
}

// The compound path, the one cap of a ring, takes the fill its parts' caps
// were given: white, the ring's own colour, or that colour shaded for the
// face it looks from; the hole stays open. Extruded along the left axis
// backwards, where a shaded cap is inked by 1.12.
TEST_F(ExtrudeSelectionTest, ARingsCapTakesTheFillOfTheFillMode) {
    const struct {
        const char* radio;
        std::array<double, 4> cmyk;
    } cases[] = {
        {"Fill with white", {0, 0, 0, 0}},
        {"Fill with object color", {0.3, 0, 0.8, 0}},
        // More ink: g = 2 x 1.12 - 1 on cyan, magenta and yellow; black
        // g x 0 + g - 1.
        {"Fill with shaded object color", {0.3 * 1.24, 0, 0.8 * 1.24, 0.24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        openDocument();
        load(R"(compound ring {
                  ellipse outer 200 200 120 120 fill=cmyk(0.3,0,0.8,0) stroke=gray(1) width=1
                  ellipse inner 200 200 56 56 fill=cmyk(0.3,0,0.8,0) stroke=gray(1) width=1
                }
                select ring)");
        const std::size_t told = alerts().size();
        sim::PanelDriver settings = host.panel("Orvane Draw Settings");
        ASSERT_EQ(settings.show(), "");
        ASSERT_EQ(settings.click(c.radio), "");
        sim::PanelDriver extrude = host.panel("Orvane Extrude");
        ASSERT_EQ(extrude.show(), "");
        ASSERT_EQ(extrude.type("#9", "150", sim::TypingEnd::returnKey), "");
        ASSERT_EQ(extrude.type("#0", "30", sim::TypingEnd::returnKey), "");
        ASSERT_EQ(extrude.click("Extrude"), "");

        const std::vector<Art> caps = named("Orv Compound");
        ASSERT_EQ(caps.size(), 1u);
        ASSERT_EQ(caps[0].artType(), kit::ArtTypeCompoundPath);
        std::size_t members = 0;
        for (Art m = caps[0].firstChild(); !m.isEmpty(); m = m.nextSibling(), ++members) {
            const kit::PathStyle style = m.path().pathStyle();
            EXPECT_TRUE(style.fillOn);
            const auto got = style.fill.color.channels(kit::ArtColor::ModelCMYK);
            for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.cmyk[k], 1e-6) << "channel " << k;
        }
        EXPECT_EQ(members, 2u) << "the hole is still one of its contours";
        EXPECT_EQ(alerts().size(), told) << alerts().back().text;
    }
}

// Every result stays in the layer and the group its source was in; among
// those that share a parent, each is placed right above the one whose left
// edge lies left of it.
TEST_F(ExtrudeSelectionTest, EachResultStaysInItsSourcesLayerAndGroup) {
    load(R"(rect a 100 100 40 20 fill=gray(0.5)
            group g1 {
              rect c2 260 200 40 20 fill=gray(0.5)
              rect c1 160 200 40 20 fill=gray(0.5)
              rect c3 60 200 40 20 fill=gray(0.5)
            }
            group g2 {
              rect d 300 300 40 20 fill=gray(0.5)
            }
            layer "Top layer"
            rect b 300 100 40 20 fill=gray(0.5)
            select a
            select c1
            select c2
            select c3
            select d
            select b)");
    const struct {
        const char* source;
        const char* parent;  // a group's name, or a layer's title
    } cases[] = {
        {"a", "Layer 1"}, {"b", "Top layer"}, {"c1", "g1"}, {"c2", "g1"}, {"c3", "g1"}, {"d", "g2"},
    };
    std::map<std::string, Art> source, parent;
    for (const auto& c : cases) {
        source[c.source] = art(c.source);
        parent[c.source] = art(c.source).parent();
    }
    ASSERT_TRUE(choose("Extrude Path"));
    const auto title = [](const Art& group) {
        if (!group.isLayerGroup()) return group.name();
        for (std::int32_t i = 0; i < kit::CurrentDocument::layerCount(); ++i)
            if (kit::CurrentDocument::layerAt(i).group() == group) return kit::CurrentDocument::layerAt(i).title();
        return std::string();
    };
    std::map<std::string, Art> made;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // The source is the base in the cap on top of its extrusion.
        made[c.source] = source[c.source].parent().parent();
        EXPECT_EQ(made[c.source].name(), "Orv Extrusion");
        EXPECT_EQ(made[c.source].parent(), parent[c.source]);
        EXPECT_EQ(title(made[c.source].parent()), c.parent);
    }
    EXPECT_EQ(made["c2"].nextSibling(), made["c1"]);
    EXPECT_EQ(made["c1"].nextSibling(), made["c3"]);
}

// A style the host refuses is not passed over in silence: the user hears
// of it once for the whole command, however many faces it touched.
TEST_F(ExtrudeSelectionTest, ARefusedStyleIsToldOnceForTheWholeCommand) {
    const struct {
        const char* what;
        const char* fixture;
        std::function<void()> make;
    } cases[] = {
        {"a rectangle", "rect r 100 100 40 20 fill=gray(0.5)\nselect r",
         [this] { EXPECT_TRUE(choose("Extrude Path")); }},
        {"a ring",
         "compound ring {\n ellipse outer 200 200 120 120 fill=gray(0.4)\n ellipse inner 200 200 56 56\n}\nselect ring",
         [this] { EXPECT_TRUE(choose("Extrude Path")); }},
        {"a cube", "",
         [this] {
             host.onModal("Create Primitive Object", sim::ModalResponse().field("Primitive size", "40 pt").ok());
             EXPECT_TRUE(host.chooseMenu("Object Utilities", "Axonometric Primitive..."));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openDocument();
        if (*c.fixture) load(c.fixture);
        const std::size_t told = alerts().size();
        host.documents().refusePathStyles(true);
        c.make();
        host.documents().refusePathStyles(false);
        ASSERT_EQ(alerts().size(), told + 1);
        EXPECT_EQ(alerts().back().kind, kit::internal::AlertKind::error);
        EXPECT_EQ(alerts().back().text,
                  "Some faces could not be given their fill or stroke: the host refused the style, so they keep the "
                  "one they had.");
    }
}

}  // namespace
}  // namespace solids_test
