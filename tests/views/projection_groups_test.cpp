// Dressing projected paths as faces: groups, outline pieces and their
// widths, fills by mode and shading, compound paths with holes.

#include <algorithm>
#include <string>

#include "kit/current_document.h"
#include "views/projection_groups.h"
#include "tests/views/plugin_session.h"

namespace views_test {
namespace {

using kit::Angle;
using kit::Art;
using kit::ArtColor;

// The depth directions the Projection panel passes for each face, from the
// current (isometric) view.
Angle rightFace() { return gGlobals.currentView.leftAxisDirection; }
// The axes cross over: the left face recedes along the right axis, as the right face does along
// the left one. All three helpers read currentView when called, so a test that changes the view
// must do it first.
Angle leftFace() { return gGlobals.currentView.rightAxisDirection.constrainPiOver2To3PiOver2(); }
Angle topFace() { return gGlobals.currentView.verticalDirection; }

// Sets the extrusion options before each test, so a test body names only those it changes. The
// helpers then take apart a group that projectCompound made.
class ProjectionGroups : public PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        gGlobals.extrudeApplyWt = true;
        gGlobals.extrudeFillMode = 2;
        // 0.25 and 0.75 are exact in binary, so the tests can compare stroke widths for equality,
        // with no tolerance.
        gGlobals.extrudeDetailWt = 0.25;
        gGlobals.extrudeOutlineWt = 0.75;
        gGlobals.extrudeStepVal = 0.1;
    }
    // Goes one level down only, topmost child first, so the last entry is the one at the bottom of
    // the stack.
    std::vector<Art> children(const Art& group) {
        std::vector<Art> out;
        for (kit::ArtIterator it(group.firstChild()); !it.atEnd(); ++it) out.push_back(it.art());
        return out;
    }
    // The stroke widths of a group's outline pieces, in stacking order.
    std::vector<double> pieceWidths(const Art& group) {
        std::vector<double> out;
        for (const Art& a : children(group))
            if (a.name() == orv::groups::kOutline) out.push_back(a.path().pathStyle().stroke.width);
        return out;
    }
    // Gives an empty Art when there is no base, which callers detect with valid(); the face groups
    // of a compound path are such a case.
    Art baseOf(const Art& group) {
        for (const Art& a : children(group))
            if (a.name() == orv::groups::kBase) return a;
        return Art();
    }
};

// It takes both settings: with fill mode 2 a path is still dressed when widths are off, as
// WithoutWidthsThePiecesGoAndTheSquareKeepsItsStroke shows.
TEST_F(ProjectionGroups, NothingIsDressedWithoutWidthsInWireframe) {
    gGlobals.extrudeApplyWt = false;
    gGlobals.extrudeFillMode = 1;
    load("rect r 100 100 50 50 fill=gray(0.5)\nselect r");
    const auto style = art("r").path().pathStyle();
    EXPECT_TRUE(plugin().projectCompound(rightFace()).empty());
    EXPECT_EQ(art("r").path().pathStyle(), style);
    EXPECT_EQ(art("r").parent().artType(), kit::ArtTypeGroup) << "still in its layer";
    // A layer's own group has the ordinary group type, so the type check above would pass for a
    // projection group as well; this one rules that out.
    EXPECT_TRUE(art("r").parent().isLayerGroup());
}

TEST_F(ProjectionGroups, AnOpenPathTakesTheDetailStyleAndNoGroup) {
    load("path p 0,0 50,20 stroke=rgb(1,0,0) width=3\nselect p");
    const auto made = plugin().projectCompound(rightFace());
    ASSERT_EQ(made.size(), 1u);
    // The path is restyled in place, so the handle returned is the path itself rather than a new
    // group.
    EXPECT_EQ(Art(made[0]), art("p"));
    const auto style = art("p").path().pathStyle();
    EXPECT_EQ(style.stroke.width, 0.25);
    EXPECT_EQ(style.stroke.color, ArtColor::black());
    EXPECT_FALSE(style.fillOn);
}

// A closed path whose cut outline would pass the host's 32,000 points is
// left as it was, style included, and the user is told.
TEST_F(ProjectionGroups, APathPastThePointLimitIsLeftAsItWasWithAnAlert) {
    gGlobals.extrudeStepVal = 1.0;
    std::string arches = "path big";
    // The bound is inclusive, giving 16,002 points, which is within the limit. One cut in each of
    // the 16,001 arches between neighbours would bring them to 32,003, past 32,000.
    for (int i = 0; i <= 16001; ++i) {
        // Each point is written as its place, its incoming handle and its outgoing handle. Both
        // handles sit 20 above it, so the span from (0, 0) to (30, 0) has handles at (10, -20) and
        // (20, -20) and bulges upwards.
        const std::string x = std::to_string(i * 30), in = std::to_string(i * 30 - 10), out = std::to_string(i * 30 + 10);
        arches += " " + x + ",0/" + in + ",-20/" + out + ",-20";
    }
    load(arches + " closed stroke=rgb(1,0,0) width=3");
    const Art big = art("big");
    const auto before = big.path().segPoints(0, big.path().segPointCount());
    const auto styleBefore = big.path().pathStyle();
    const std::size_t alertsBefore = alerts().size();

    EXPECT_EQ(Art(plugin().projectArtItem(big.hostArtHandle(), rightFace(), false)), big);

    EXPECT_EQ(big.path().segPoints(0, big.path().segPointCount()), before);
    EXPECT_EQ(big.path().pathStyle(), styleBefore);
    EXPECT_TRUE(big.parent().isLayerGroup()) << "no projection group made";
    ASSERT_EQ(alerts().size(), alertsBefore + 1);
    EXPECT_NE(alerts().back().text.find("32,000"), std::string::npos);
}

TEST_F(ProjectionGroups, ASquareIsCutAtItsCornersWithWidthsByFacing) {
    load("rect r 100 100 50 50 fill=cmyk(0.5,0,0,0) stroke=gray(1) width=2\nselect r");
    const auto made = plugin().projectCompound(rightFace());
    ASSERT_EQ(made.size(), 1u);
    const Art group(made[0]);
    EXPECT_EQ(group.name(), orv::groups::kProjection);
    EXPECT_TRUE(group.selected());
    const Art base = baseOf(group);
    ASSERT_TRUE(base.valid());
    EXPECT_FALSE(base.path().pathStyle().strokeOn);
    // Fill mode 2 makes the face white whatever its own fill was; the cyan of the source would
    // show if it were kept.
    EXPECT_EQ(base.path().pathStyle().fill.color, ArtColor::white());
    // Turned so that depth runs along +x, no edge of the square is level:
    // two edges head up (detail), two down (outline).
    auto widths = pieceWidths(group);
    // Sorted because only the number of edges at each width is checked, not which piece lies where
    // in the stack.
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, (std::vector<double>{0.25, 0.25, 0.75, 0.75}));
    // Turned back, the base is where the square was.
    kit::ArtboardRect b = base.bounds();
    // Page y runs down, so the square's bottom is 100 + 50 = 150. The tolerance allows for the
    // rounding of turning the path there and back.
    EXPECT_NEAR(b.left(), 100, 1e-6);
    EXPECT_NEAR(b.bottom(), 150, 1e-6);
}

// On the top faces the square's edges run level and upright in the turned
// frame: level edges count as facing, so only the edge heading down takes
// the outline width.
TEST_F(ProjectionGroups, LevelEdgesTakeTheDetailWidth) {
    struct Case {
        const char* what;
        Angle face;
        std::vector<double> widths;
    };
    // For the top face the two level edges and the one heading up make three at 0.25, leaving one
    // at 0.75.
    const Case cases[] = {
        {"right face, no edge level", rightFace(), {0.25, 0.25, 0.75, 0.75}},
        {"top face, two edges level", topFace(), {0.25, 0.25, 0.25, 0.75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::CurrentDocument::deselectAll();
        load("rect r 100 100 50 50 fill=gray(0.5)\nselect r");
        const auto made = plugin().projectCompound(c.face);
        ASSERT_EQ(made.size(), 1u);
        auto widths = pieceWidths(Art(made[0]));
        std::sort(widths.begin(), widths.end());
        EXPECT_EQ(widths, c.widths);
        Art(made[0]).dispose();
    }
}

TEST_F(ProjectionGroups, ArtFurtherAlongTheDepthDirectionEndsOnTop) {
    // Both loading orders are tried because one of them already has the right stacking before the
    // call and would pass without any sorting.
    for (bool farFirst : {true, false}) {
        SCOPED_TRACE(farFirst ? "far square loaded first" : "near square loaded first");
        kit::CurrentDocument::deselectAll();
        const kit::ArtboardPoint near(100, 300), far = near.move(80, rightFace());
        const std::string nearLine = "rect near " + std::to_string(near.x) + " " + std::to_string(near.y) + " 20 20\n";
        const std::string farLine = "rect far " + std::to_string(far.x) + " " + std::to_string(far.y) + " 20 20\n";
        load((farFirst ? farLine + nearLine : nearLine + farLine) + "select near\nselect far");
        const auto made = plugin().projectCompound(rightFace());
        // The result runs from nearest to farthest whatever the loading order was, so made[0] is
        // the near face.
        ASSERT_EQ(made.size(), 2u);
        // The paths are renamed as they are dressed; their places tell them apart.
        expectNear(Art(made[0]).bounds().midCenter(), near + kit::ArtboardPoint(10, 10), 1e-6, "near");
        expectNear(Art(made[1]).bounds().midCenter(), far + kit::ArtboardPoint(10, 10), 1e-6, "far");
        EXPECT_EQ(Art(made[1]).nextSibling(), Art(made[0])) << "the far face lies directly above the near one";
        EXPECT_TRUE(Art(made[0]).selected());
        EXPECT_TRUE(Art(made[1]).selected());
        Art(made[0]).dispose();
        Art(made[1]).dispose();
    }
}

TEST_F(ProjectionGroups, WithoutWidthsThePiecesGoAndTheSquareKeepsItsStroke) {
    gGlobals.extrudeApplyWt = false;
    load("rect r 100 100 50 50 stroke=gray(1) width=2\nselect r");
    const auto made = plugin().projectCompound(rightFace());
    ASSERT_EQ(made.size(), 1u);
    const auto inside = children(Art(made[0]));
    ASSERT_EQ(inside.size(), 1u);
    const auto style = inside[0].path().pathStyle();
    // The square was loaded with no fill, yet fill mode 2 turns the fill on and makes it white;
    // with no pieces made, the path itself keeps the stroke of width 2.
    EXPECT_TRUE(style.fillOn);
    EXPECT_EQ(style.fill.color, ArtColor::white());
    EXPECT_TRUE(style.strokeOn);
    EXPECT_EQ(style.stroke.width, 2.0);
}

TEST_F(ProjectionGroups, AHoleOfACompoundPathSwapsItsWidthsAndTheCompoundCarriesTheFill) {
    load("compound c {\n rect outer 100 100 80 80 fill=gray(0.3)\n rect hole 120 120 40 40 fill=gray(0.3)\n}\nselect c");
    const auto made = plugin().projectCompound(topFace());
    ASSERT_EQ(made.size(), 1u);
    const Art group(made[0]);
    EXPECT_EQ(group.name(), orv::groups::kCompoundProjection);
    const auto inside = children(group);
    ASSERT_EQ(inside.size(), 3u);
    EXPECT_EQ(inside.back().name(), orv::groups::kCompound);
    EXPECT_EQ(inside.back().artType(), kit::ArtTypeCompoundPath);
    EXPECT_EQ(inside.back().firstChild().path().pathStyle().fill.color, ArtColor::white());
    std::vector<std::string> names;
    for (std::size_t i = 0; i + 1 < inside.size(); ++i) {
        names.push_back(inside[i].name());
        EXPECT_FALSE(baseOf(inside[i]).valid()) << "the face copy goes; the compound path fills";
    }
    // Sorting makes the stacking order of the two groups irrelevant. The expected list must be in
    // sorted order too, so it depends on kInversion's text coming before kProjection's.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{orv::groups::kInversion, orv::groups::kProjection}));
    // The two squares run the same way, so the hole's edges take the
    // opposite widths of the outer ones.
    const Art outerGroup = inside[0].name() == orv::groups::kProjection ? inside[0] : inside[1];
    const Art holeGroup = inside[0].name() == orv::groups::kProjection ? inside[1] : inside[0];
    std::vector<double> outer = pieceWidths(outerGroup), swapped;
    // If the outer edges have 0.25 three times and 0.75 once, the hole has 0.75 three times and
    // 0.25 once; swapping the hole's values makes the lists equal.
    for (double w : pieceWidths(holeGroup)) swapped.push_back(w == 0.25 ? 0.75 : 0.25);
    std::sort(outer.begin(), outer.end());
    std::sort(swapped.begin(), swapped.end());
    // Two empty lists would compare equal, so there must be pieces to compare.
    EXPECT_FALSE(outer.empty());
    EXPECT_EQ(outer, swapped);
}

TEST_F(ProjectionGroups, ShadingDarkensTheRightFaceHalvesTheTopAndLeavesTheLeft) {
    gGlobals.extrudeFillMode = 4;
    struct Case {
        const char* what;
        Angle face;
        const char* fill;
        std::array<double, 4> cmyk;
    };
    // Mode 4 works from the path's own fill instead of white. The top halves cyan, 0.5 to 0.25;
    // the right face raises it to 0.62 and adds 0.24 of black; the left keeps it. A path with no
    // fill still gets a shaded one, black 0.364.
    const Case cases[] = {
        {"top", topFace(), "fill=cmyk(0.5,0,0,0)", {0.25, 0, 0, 0}},
        {"right", rightFace(), "fill=cmyk(0.5,0,0,0)", {0.62, 0, 0, 0.24}},
        {"left", leftFace(), "fill=cmyk(0.5,0,0,0)", {0.5, 0, 0, 0}},
        {"right, unfilled", rightFace(), "", {0, 0, 0, 0.364}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::CurrentDocument::deselectAll();
        load(std::string("rect r 100 100 50 50 ") + c.fill + "\nselect r");
        const auto made = plugin().projectCompound(c.face);
        ASSERT_EQ(made.size(), 1u);
        const auto raw = baseOf(Art(made[0])).path().pathStyle().fill.color.raw();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(raw[i], c.cmyk[i], 1e-6) << i;
        Art(made[0]).dispose();
    }
}

TEST_F(ProjectionGroups, APathInsideATransformationObjectIsLeftAlone) {
    // The path lies in a group inside the object's edit art, so looking at its direct parent is
    // not enough to find the object.
    load("plugin obj {\n edit {\n  group g {\n   rect inner 0 0 10 10\n  }\n }\n}\nselect inner");
    const auto style = art("inner").path().pathStyle();
    EXPECT_TRUE(plugin().projectCompound(rightFace()).empty());
    EXPECT_EQ(art("inner").path().pathStyle(), style);
}

}  // namespace
}  // namespace views_test
