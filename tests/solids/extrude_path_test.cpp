// One path extruded: its groups, panels, connectors and cap; the settings
// that shape it; and what it does with paths it cannot take.
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/panel_driver.h"
#include "tests/views/plugin_session.h"
#include "tests/views/undo_redo_check.h"

namespace solids_test {
namespace {

using kit::Angle;
using kit::Art;
using kit::ArtColor;
using qz::gGlobals;

class ExtrudePathTest : public views_test::PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        gGlobals.extrudeApplyWt = false;
        gGlobals.extrudeBackFaces = false;
        gGlobals.extrudeFillMode = 3;
        gGlobals.extrudeDetailWt = 0.25;
        gGlobals.extrudeOutlineWt = 0.75;
    }
    Art extrude(const std::string& name, double degrees = 0.0, double distance = 50.0, bool invert = false) {
        return Art(Plugin::extrudePath(art(name), Angle::fromDegrees(degrees), invert, true, distance));
    }
    // Every art below root, depth first, front to back.
    static void walk(const Art& root, const std::function<void(const Art&)>& f) {
        for (Art c = root.firstChild(); !c.isEmpty(); c = c.nextSibling()) {
            f(c);
            walk(c, f);
        }
    }
    static std::vector<Art> named(const Art& root, const std::string& name) {
        std::vector<Art> out;
        walk(root, [&](const Art& a) {
            if (a.name() == name) out.push_back(a);
        });
        return out;
    }
    static std::vector<std::string> childNames(const Art& root) {
        std::vector<std::string> out;
        for (Art c = root.firstChild(); !c.isEmpty(); c = c.nextSibling()) out.push_back(c.name());
        return out;
    }
    using Plugin = orv::Plugin;
};

TEST_F(ExtrudePathTest, ArtThatIsNoPathComesBackUnchanged) {
    load(R"(group g {
              rect inner 0 0 10 10
            }
            compound cp {
              rect part 0 0 10 10
            })");
    for (const char* name : {"g", "cp"}) {
        const std::string before = host.documents().svg();
        EXPECT_EQ(extrude(name), art(name)) << name;
        EXPECT_EQ(host.documents().svg(), before) << name;
    }
}

TEST_F(ExtrudePathTest, AnOpenLineBecomesOnePanelWithConnectorsAndABackEdge) {
    gGlobals.extrudeApplyWt = true;
    load("path line 100,100 100,200 stroke=gray(1) width=2");
    const Art outer = extrude("line");
    EXPECT_EQ(outer.name(), "Orv Extrusion");
    EXPECT_TRUE(art("line").isEmpty() || !art("line").valid());
    ASSERT_EQ(childNames(outer), (std::vector<std::string>{"Orv Surface"}));
    const auto panels = named(outer, "Orv panel");
    ASSERT_EQ(panels.size(), 1u);
    const auto box = panels[0].bounds();
    EXPECT_NEAR(box.left(), 100, 1e-6);
    EXPECT_NEAR(box.size.width, 50, 1e-6);
    EXPECT_NEAR(box.size.height, 100, 1e-6);
    EXPECT_EQ(named(outer, "Orv Connector").size(), 1u);
    EXPECT_EQ(named(outer, "Orv connector").size(), 1u);
    EXPECT_TRUE(named(outer, "Orv cap").empty());
    // The copy 50 to the right, its back edge on the line's own place; every
    // line with the outline width.
    int onLine = 0, copies = 0;
    walk(outer, [&](const Art& a) {
        if (a.artType() != kit::ArtTypePath || a.name() == "Orv panel") return;
        EXPECT_EQ(a.path().pathStyle().stroke.width, 0.75) << a.name();
        const auto b = a.bounds();
        if (b.size.width < 1e-6 && std::fabs(b.left() - 100) < 1e-6) ++onLine;
        if (b.size.width < 1e-6 && std::fabs(b.left() - 150) < 1e-6) ++copies;
    });
    EXPECT_EQ(onLine, 1);
    EXPECT_EQ(copies, 1);
}

struct RectCase {
    const char* what;
    bool invert, backFaces;
    std::vector<double> panelLefts;  // of the panels left, sorted
};

class RectangleExtrusion : public ExtrudePathTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectangleExtrusion, HiddenFacesGoByTheInvertFlagAndTheBackFacesSetting) {
    const RectCase& c = GetParam();
    gGlobals.extrudeBackFaces = c.backFaces;
    load("rect r 0 0 100 40 fill=cmyk(0,1,1,0)");
    const Art outer = extrude("r", 0.0, 50.0, c.invert);
    EXPECT_EQ(outer.name(), c.invert ? "Orv Inversion" : "Orv Extrusion");
    std::vector<double> lefts;
    for (const Art& p : named(outer, "Orv panel")) lefts.push_back(std::round(p.bounds().left()));
    std::sort(lefts.begin(), lefts.end());
    EXPECT_EQ(lefts, c.panelLefts);
    // The base on top, inside the cap.
    const Art cap = outer.firstChild();
    EXPECT_EQ(cap.name(), "Orv cap");
    EXPECT_EQ(childNames(cap).front(), "Orv base");
    const auto names = childNames(outer);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Orv Surface*"), 1 + (names.size() > 3 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Table, RectangleExtrusion,
                         ::testing::Values(RectCase{"plain", false, false, {100}},
                                           RectCase{"inverted", true, false, {0, 0, 0}},
                                           RectCase{"back faces kept", false, true, {0, 0, 0, 100}}),
                         [](const auto& info) { return std::string(info.param.invert ? "Inverted" : "Plain") +
                                                       (info.param.backFaces ? "BackFaces" : ""); });

// The subdivider starts a closed path at its lowest anchor (the first of
// the two bottom corners in its order), so a start at the top-left corner
// cannot arise; the surface groups follow the bottom corner it starts at.
TEST_F(ExtrudePathTest, ARectanglesSurfaceGroupsFollowTheCornerItStartsAt) {
    const char* const outlines[] = {
        "0,0 100,0 100,40 0,40",  "100,0 100,40 0,40 0,0", "100,40 0,40 0,0 100,0",
        "0,40 0,0 100,0 100,40",  "0,0 0,40 100,40 100,0", "100,40 100,0 0,0 0,40",
    };
    std::set<double> starts;
    for (const char* outline : outlines) {
        SCOPED_TRACE(outline);
        openDocument();
        gGlobals.extrudeBackFaces = false;
        gGlobals.extrudeFillMode = 3;
        load(std::string("path r ") + outline + " closed fill=cmyk(0,1,1,0)");
        const Art outer = extrude("r");
        std::vector<std::string> surfaces;
        for (const std::string& n : childNames(outer))
            if (n.rfind("Orv Surface", 0) == 0) surfaces.push_back(n);
        const auto base = named(outer, "Orv base");
        ASSERT_EQ(base.size(), 1u);
        const kit::ArtboardPoint start = views_test::anchors(base.front()).front();
        // From the bottom-left corner the top side makes a run of its own.
        ASSERT_TRUE(start == kit::ArtboardPoint(0, 40) || start == kit::ArtboardPoint(100, 40));
        starts.insert(start.x);
        if (start.x == 0)
            EXPECT_EQ(surfaces, (std::vector<std::string>{"Orv Surface*", "Orv Surface*", "Orv Surface"}));
        else
            EXPECT_EQ(surfaces, (std::vector<std::string>{"Orv Surface*", "Orv Surface"}));
        const auto panels = named(outer, "Orv panel");
        ASSERT_EQ(panels.size(), 1u) << "only the right-hand side faces the viewer";
        EXPECT_NEAR(panels.front().bounds().left(), 100, 1e-9);
        EXPECT_EQ(childNames(outer).front(), "Orv cap");
    }
    EXPECT_EQ(starts.size(), 2u) << "both bottom corners were tried";
}

// With widths on, a closed solid's visible far edge is drawn with the
// outline width and the back edge in its cap with the detail width,
// whichever corner the rectangle starts at, the last run's edge included.
// Extruded 50 points along 0 degrees from the Extrude panel.
TEST_F(ExtrudePathTest, TheLastRunsEdgeIsDrawnAsEveryOtherRunsIs) {
    const char* const outlines[] = {
        "0,0 100,0 100,60 0,60", "100,0 100,60 0,60 0,0", "100,60 0,60 0,0 100,0",
        "0,60 0,0 100,0 100,60", "0,0 0,60 100,60 100,0", "100,60 100,0 0,0 0,60",
    };
    for (const char* outline : outlines) {
        SCOPED_TRACE(outline);
        openDocument();
        load(std::string("path r ") + outline + " closed fill=cmyk(0,1,1,0) stroke=gray(1) width=1\nselect r");
        sim::PanelDriver settings = host.panel("Orvane Draw Settings");
        ASSERT_EQ(settings.show(), "");
        if (!gGlobals.extrudeApplyWt) {
            ASSERT_EQ(settings.click("Apply stroke widths to new art"), "");
        }
        ASSERT_TRUE(gGlobals.extrudeApplyWt);
        sim::PanelDriver extrude = host.panel("Orvane Extrude");
        ASSERT_EQ(extrude.show(), "");
        ASSERT_EQ(extrude.type("#9", "0", sim::TypingEnd::returnKey), "");
        ASSERT_EQ(extrude.type("#0", "50", sim::TypingEnd::returnKey), "");
        ASSERT_EQ(extrude.click("Extrude"), "");
        const std::vector<Art> made = PluginSession::named("Orv Extrusion");
        ASSERT_EQ(made.size(), 1u);
        // The width of the one straight edge between the two points.
        const auto widthOfEdge = [&](kit::ArtboardPoint a, kit::ArtboardPoint b) {
            std::vector<double> widths;
            walk(made[0], [&](const Art& e) {
                if (e.artType() != kit::ArtTypePath) return;
                const auto p = views_test::anchors(e);
                if (p.size() != 2) return;
                const auto near = [](kit::ArtboardPoint u, kit::ArtboardPoint v) { return u.dist(v) < 1e-6; };
                if ((near(p[0], a) && near(p[1], b)) || (near(p[0], b) && near(p[1], a)))
                    widths.push_back(e.path().pathStyle().stroke.width);
            });
            EXPECT_EQ(widths.size(), 1u);
            return widths.empty() ? 0.0 : widths.front();
        };
        EXPECT_EQ(widthOfEdge({150, 0}, {150, 60}), 0.75) << "the far edge";
        EXPECT_EQ(widthOfEdge({100, 0}, {100, 60}), 0.25) << "the back edge on the cap";
    }
}

// Two segments make one panel when they face the same way, neither lies
// level (within 0.01 degree), and they turn by less than 5 degrees; the
// table sits on each side of those bounds.
struct RunCase {
    const char* what;
    double firstDegrees, turnDegrees;
    std::size_t panels;
};

class RunMerging : public ExtrudePathTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunMerging, TwoSegmentsShareAPanelOnlyWhenTheyTurnLittleAndNeitherIsLevel) {
    const RunCase& c = GetParam();
    const kit::ArtboardPoint p0(0, 0);
    const kit::ArtboardPoint p1 = p0.move(100, Angle::fromDegrees(c.firstDegrees));
    const kit::ArtboardPoint p2 = p1.move(80, Angle::fromDegrees(c.firstDegrees + c.turnDegrees));
    const Art path(host.documents().addPolygon({{p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}}, false));
    const Art outer(Plugin::extrudePath(path, Angle(), false, true, 50.0));
    EXPECT_EQ(named(outer, "Orv panel").size(), c.panels);
}

INSTANTIATE_TEST_SUITE_P(Table, RunMerging,
                         ::testing::Values(RunCase{"DownTurningJustUnderFive", -45.0, -4.999999, 1},
                                           RunCase{"DownTurningJustOverFive", -45.0, -5.000001, 2},
                                           RunCase{"DownTurningBackJustUnderFive", -45.0, 4.999999, 1},
                                           RunCase{"DownLeftTurningUnderFive", -150.0, -4.9, 1},
                                           RunCase{"DownLeftTurningOverFive", -150.0, 5.1, 2},
                                           RunCase{"FirstLevel", 0.0099, 1.0, 2},
                                           RunCase{"FirstJustNotLevel", 0.0101, 1.0, 1},
                                           RunCase{"SecondLevel", 1.0, -0.9901, 2},
                                           RunCase{"SecondJustNotLevel", 1.0, -0.9899, 1},
                                           RunCase{"UpThenDown", 2.0, -4.0, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

// Fill mode 4 inks a panel of class X by the direction its piece runs
// once stretched out of the view (here A = 90, no stretch). The view's left
// axis is laid along the page's x so that extruding along it turns nothing.
TEST_F(ExtrudePathTest, ShadedFillInksAnXPanelByItsMiddleTangent) {
    const struct {
        const char* line;
        double factor;
    } cases[] = {{"200,200 300,200", 1.08}, {"300,200 200,200", 0.75}, {"286.6025,150 200,100", 1.04}};
    const ArtColor red = ArtColor::cmyk(0, 1, 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        openDocument();
        gGlobals.extrudeFillMode = 4;
        gGlobals.currentView.leftAxisDirection = Angle(0.0);
        gGlobals.workView = gGlobals.currentView;
        gGlobals.workView.A = 90;
        load(std::string("path l ") + c.line + " fill=cmyk(0,1,1,0)");
        const Art outer = extrude("l", 0.0);
        const auto panels = named(outer, "Orv panel");
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(panels.front().path().pathStyle().fill.color, Plugin::adjustColor(red, c.factor));
    }
}

// A bow tie's lobes run opposite ways round: each lobe's sides are judged
// by its own way, the diagonals split where they cross. Along the right
// axis (up and to the right) the faces seen are the right lobe's right side
// and the left lobe's two diagonal halves; the others hide behind the cap
// and go when back faces are off. However the path runs and wherever it
// starts, whatever the fill, Copy Art or isolation, and after undo and redo.
TEST_F(ExtrudePathTest, EachLobeOfABowTieKeepsTheFacesItShows) {
    struct Edge {
        kit::ArtboardPoint first, second;
        double shade;  // the ink of its face in fill mode 4, as a lone triangle's
    };
    const kit::ArtboardPoint tl(100, 100), bl(100, 200), tr(200, 100), br(200, 200), mid(150, 150);
    const std::vector<Edge> seen = {{tr, br, 1.12}, {tl, mid, 0.75}, {mid, bl, 1.09}};
    const std::vector<Edge> hidden = {{tl, bl, 0}, {mid, br, 0}, {tr, mid, 0}};
    const ArtColor colour = ArtColor::cmyk(0.5, 0, 0.5, 0);
    const char* outlines[] = {"100,100 200,200 200,100 100,200", "100,200 200,100 200,200 100,100",
                              "200,200 200,100 100,200 100,100"};
    const auto near = [](const kit::ArtboardPoint& a, const kit::ArtboardPoint& b) { return a.dist(b) < 0.01; };
    for (const char* outline : outlines)
        for (std::int64_t fill = 1; fill <= 4; ++fill)
            for (const bool backFaces : {false, true})
                for (const bool copyArt : {false, true})
                    for (const bool isolated : {false, true}) {
                        SCOPED_TRACE(std::string(outline) + ", fill mode " + std::to_string(fill) +
                                     (backFaces ? ", back faces" : "") + (copyArt ? ", Copy Art" : "") +
                                     (isolated ? ", isolated" : ""));
                        openDocument();
                        load(std::string("group g {\n path s ") + outline +
                             " closed fill=cmyk(0.5,0,0.5,0) stroke=gray(1) width=1\n}");
                        if (isolated) {
                            ASSERT_TRUE(host.isolate("g"));
                        }
                        host.documents().deselectAll();
                        ASSERT_TRUE(host.documents().select(host.documents().artByName("s")));
                        host.application().afterEvent();
                        gGlobals.extrudeFillMode = fill;
                        gGlobals.extrudeBackFaces = backFaces;
                        gGlobals.copyArt = copyArt;
                        const std::string before = host.documents().svg();
                        ASSERT_TRUE(choose("Extrude Path"));
                        const std::string released = host.documents().svg();

                        const std::vector<Art> panels = PluginSession::named("Orv panel");
                        const auto face = [&](const Edge& e) {
                            for (const Art& panel : panels) {
                                const kit::ArtPath path = panel.path();
                                bool from = false, to = false;
                                for (const auto& sp : path.segPoints(0, path.segPointCount())) {
                                    from = from || near(sp.p, e.first);
                                    to = to || near(sp.p, e.second);
                                }
                                if (from && to) return panel;
                            }
                            return Art();
                        };
                        for (const Edge& e : seen) {
                            SCOPED_TRACE("seen side " + std::to_string(e.first.x) + "," + std::to_string(e.first.y) +
                                         " to " + std::to_string(e.second.x) + "," + std::to_string(e.second.y));
                            const Art panel = face(e);
                            ASSERT_FALSE(panel.isEmpty());
                            if (fill == 4) {
                                EXPECT_EQ(panel.path().pathStyle().fill.color, Plugin::adjustColor(colour, e.shade));
                            }
                        }
                        for (const Edge& e : hidden)
                            EXPECT_EQ(!face(e).isEmpty(), backFaces)
                                << "hidden side " << e.first.x << "," << e.first.y << " to " << e.second.x << ","
                                << e.second.y;
                        EXPECT_EQ(panels.size(), backFaces ? 6u : 3u);

                        views_test::expectUndoRedo(host, "Extrude", before, released);
                    }
}

TEST_F(ExtrudePathTest, ANegativeDistanceMovesTheSolidOneDepthBack) {
    load("rect a 0 0 100 40\nrect b 0 0 100 40");
    gGlobals.extrudeBackFaces = true;
    const auto forward = extrude("a", 0.0, 50.0).bounds();
    const auto back = extrude("b", 0.0, -50.0).bounds();
    EXPECT_NEAR(back.left(), forward.left() - 50, 1e-6);
    EXPECT_NEAR(back.size.width, forward.size.width, 1e-6);
}

TEST_F(ExtrudePathTest, FillModesPaintBasePanelsAndCap) {
    const ArtColor red = ArtColor::cmyk(0, 1, 1, 0);
    const std::tuple<std::int64_t, bool, ArtColor> cases[] = {
        {1, false, red}, {2, true, ArtColor::white()}, {3, true, red}, {0, true, red}, {9, true, red}, {-2, true, red},
    };
    for (const auto& [mode, fillOn, colour] : cases) {
        gGlobals.extrudeFillMode = mode;
        gGlobals.extrudeBackFaces = true;
        load("rect r 0 0 100 40 fill=cmyk(0,1,1,0)");
        Art outer = extrude("r");
        for (const char* name : {"Orv panel", "Orv base"})
            for (const Art& a : named(outer, name)) {
                const auto s = a.path().pathStyle();
                EXPECT_EQ(s.fillOn, fillOn) << mode << " " << name;
                if (fillOn) {
                    EXPECT_EQ(s.fill.color, colour) << mode << " " << name;
                }
            }
        outer.dispose();
    }
}

// Shading by ink factors would flatten a gradient into a plain colour.
TEST_F(ExtrudePathTest, ShadedFillLeavesAGradientOnPanelsAndCap) {
    // Along the left and the vertical axis, whose cap factors are not 1.
    for (double degrees : {-30.0, -90.0}) {
        openDocument();
        gGlobals.extrudeFillMode = 4;
        gGlobals.extrudeBackFaces = true;
        gGlobals.workView = gGlobals.currentView;
        load("rect r 0 0 100 40 fill=gradient(0,0,0,0/0,1,1,0)");
        const ArtColor fill = art("r").path().pathStyle().fill.color;
        ASSERT_TRUE(fill.isGradient());
        const Art outer = extrude("r", degrees);
        std::size_t painted = 0;
        for (const char* name : {"Orv panel", "Orv base"})
            for (const Art& a : named(outer, name)) {
                EXPECT_EQ(a.path().pathStyle().fill.color, fill) << name;
                ++painted;
            }
        EXPECT_GT(painted, 1u);
    }
}

// With the all-zero view after start-up sin A is 0: the panels are shaded
// without the stretch, and nothing infinite reaches the document.
TEST_F(ExtrudePathTest, ShadedFillWithAFlatViewStaysFinite) {
    gGlobals.extrudeFillMode = 4;
    gGlobals.extrudeBackFaces = true;
    gGlobals.workView = qzProjectionView();
    load("ellipse e 50 50 80 40 fill=cmyk(0,1,1,0)");
    const Art outer = extrude("e", 30.0);
    std::size_t panels = 0;
    walk(outer, [&](const Art& a) {
        if (a.artType() != kit::ArtTypePath) return;
        for (const auto& p : a.path().segPoints(0, a.path().segPointCount()))
            ASSERT_TRUE(std::isfinite(p.p.x) && std::isfinite(p.p.y)) << a.name();
        panels += a.name() == "Orv panel";
    });
    EXPECT_GT(panels, 0u);
}

// The host keeps widths as floats: 0.3 read back must still count as the
// detail width, exactly as 0.25 does.
TEST_F(ExtrudePathTest, BackEdgesSwapStylesForAnyDetailWidth) {
    gGlobals.extrudeApplyWt = true;
    gGlobals.extrudeBackFaces = true;
    auto outlineBackEdges = [&](double detail) {
        gGlobals.extrudeDetailWt = detail;
        load("rect r 0 0 100 40 fill=cmyk(0,1,1,0)");
        Art outer = extrude("r");
        int outlines = 0, all = 0;
        for (Art c = outer.firstChild().firstChild(); !c.isEmpty(); c = c.nextSibling()) {
            if (c.name() == "Orv base") continue;
            ++all;
            outlines += c.path().pathStyle().stroke.width == 0.75;
        }
        outer.dispose();
        EXPECT_GT(all, 0);
        return outlines;
    };
    const int quarter = outlineBackEdges(0.25);
    EXPECT_GT(quarter, 0);
    EXPECT_EQ(outlineBackEdges(0.3), quarter);
}

// The last run's path is the copy itself. Unmarked, its band is built
// before its points are written; marked, after, through the host's reverse.
// Either way the solid must come out the same.
TEST_F(ExtrudePathTest, ASelectedPathExtrudesAsAnUnselectedOne) {
    const char* const shapes[] = {
        "path poly 300,250 343,275 343,325 300,350 257,325 257,275 closed fill=cmyk(0,1,1,0)",
        "path zig 0,0 10,20 20,0 30,20 40,0 stroke=gray(1) width=2",
        "path curve 0,0/0,0/20,-30 60,0/40,-30/60,0 60,40 0,40 closed fill=cmyk(1,0,0,0)",
    };
    for (const char* shape : shapes) {
        for (const bool wt : {false, true}) {
            auto extruded = [&](bool selected) {
                openDocument();
                // A new document brings its own settings: these come after.
                gGlobals.extrudeApplyWt = wt;
                gGlobals.extrudeBackFaces = true;
                load(shape);
                const std::string name = std::string(shape).substr(5, std::string(shape).find(' ', 5) - 5);
                host.documents().deselectAll();
                if (selected) host.documents().select(art(name).hostArtHandle());
                EXPECT_EQ(art(name).selected(), selected) << shape;
                extrude(name, 30.0, 20.0);
                return host.documents().svg();
            };
            const std::string plain = extruded(false);
            EXPECT_EQ(extruded(true), plain) << shape << (wt ? " with widths" : "");
        }
    }
}

TEST_F(ExtrudePathTest, APathTooLargeToSubdivideIsLeftAsItWasWithAnAlert) {
    // Each bump rises and falls, so the subdivider cuts it in two: past the
    // most points a path can hold.
    std::string text = "path big";
    for (int k = 0; k < 20000; ++k) {
        const int x = 10 * k;
        text += " " + std::to_string(x) + ",0/" + std::to_string(x) + ",0/" + std::to_string(x) + ",-10";
    }
    load(text);
    const auto before = segPoints("big");
    const std::size_t artBefore = host.documents().matchingArt(0, 0).size();
    EXPECT_EQ(extrude("big", 20.0), art("big"));
    EXPECT_EQ(segPoints("big"), before);
    EXPECT_EQ(host.documents().matchingArt(0, 0).size(), artBefore);
    ASSERT_FALSE(alerts().empty());
    EXPECT_NE(alerts().back().text.find("cannot be extruded"), std::string::npos);
}

}  // namespace
}  // namespace solids_test
