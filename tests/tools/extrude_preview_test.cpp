// What the extrude tool's live drag shows, read from the SVG of its last
// event and of the release: a compound path's members as wireframes, no flat
// copy the release does not leave, and the connecting lines and the guide
// drawn in a thin line of the art's colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/current_document.h"
#include "tests/tools/extrude_session.h"
#include "tests/views/undo_redo_check.h"

namespace {

using kit::ArtboardPoint;
using views_test::toward;

constexpr int kOption = 2, kCommand = 8;

// One <path> of the SVG: its name (empty when it has none), outline and paint.
struct SvgPath {
    std::string name, d, fill, stroke, width;
};

std::string attribute(const std::string& element, const std::string& key) {
    const std::size_t at = element.find(" " + key + "=\"");
    if (at == std::string::npos) return "";
    const std::size_t from = at + key.size() + 3;
    return element.substr(from, element.find('"', from) - from);
}

std::vector<SvgPath> paths(const std::string& svg) {
    std::vector<SvgPath> out;
    for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) {
        const std::string element = svg.substr(at, svg.find("/>", at) - at);
        out.push_back({attribute(element, "data-name"), attribute(element, "d"), attribute(element, "fill"),
                       attribute(element, "stroke"), attribute(element, "stroke-width")});
    }
    return out;
}

std::vector<SvgPath> pathsNamed(const std::vector<SvgPath>& all, const std::string& name) {
    std::vector<SvgPath> out;
    for (const SvgPath& p : all)
        if (p.name == name) out.push_back(p);
    return out;
}

// The guide runs 7200 points to either side of the press.
bool isGuide(const SvgPath& p) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!p.name.empty() || std::sscanf(p.d.c_str(), "M%lf %lf L%lf %lf", &x1, &y1, &x2, &y2) != 4) return false;
    return std::abs(std::hypot(x2 - x1, y2 - y1) - 14400) < 0.01;
}

class ExtrudePreview : public tools_test::ExtrudeSession {
protected:
    // A press at `from` dragged in three steps to `to`: the SVG of the last
    // drag event and of the release.
    std::pair<std::string, std::string> dragAndRelease(const ArtboardPoint& from, const ArtboardPoint& to,
                                                       int modifiers) {
        EXPECT_TRUE(host.selectTool("OrvExtrudeTool"));
        host.setModifiers(modifiers);
        host.mouseMove(from.x, from.y);
        host.mouseDown(from.x, from.y);
        const ArtboardPoint d = to - from;
        host.mouseDrag(from.x + d.x * 0.3 + 7, from.y + d.y * 0.3 - 5);
        host.mouseDrag(from.x + d.x * 0.7, from.y + d.y * 0.7 + 3);
        host.mouseDrag(to.x, to.y);
        const std::string drag = host.documents().svg();
        host.mouseUp(to.x, to.y);
        host.setModifiers(0);
        return {drag, host.documents().svg()};
    }
    // Undo gives the document as it was, redo the release again.
    void expectUndoRedo(const std::string& before, const std::string& released) {
        views_test::expectUndoRedo(host, "Extrude", before, released);
    }
};

struct CompoundCase {
    const char* what;
    const char* art;
    std::vector<std::string> members;
    const char* colour;  // of the members' wires and the guide
    std::vector<std::string> undrawn = {};  // held by the compound path, not drawn by it
};

// A compound path draws only its own paths: those are shown as wireframes
// beside it, in its colour, each with its copy and connecting lines, and the
// guide in that colour too, whichever member is selected; what it holds but
// does not draw is not shown. The release leaves the compound extrusion.
TEST_F(ExtrudePreview, ACompoundPathIsShownAsItsMembersWireframes) {
    const CompoundCase cases[] = {
        {"a ring as drawn, unpainted",
         "compound ring {\n ellipse outer 150 150 100 100\n ellipse inner 150 150 50 50\n}\nselect ring",
         {"outer", "inner"}, "#000000"},
        {"a painted ring",
         "compound ring {\n ellipse outer 150 150 100 100 fill=gray(0.5) stroke=cmyk(1,0,0,0) width=2\n"
         " ellipse inner 150 150 50 50\n}\nselect ring",
         {"outer", "inner"}, "#00ffff"},
        {"a ring filled, not stroked",
         "compound ring {\n ellipse outer 150 150 100 100 fill=rgb(1,0,0)\n ellipse inner 150 150 50 50\n}\n"
         "select ring",
         {"outer", "inner"}, "#ff0000"},
        {"a ring in a selected group, with a plain path",
         "group g {\n compound ring {\n  ellipse outer 150 150 100 100 stroke=gray(1)\n"
         "  ellipse inner 150 150 50 50\n }\n rect box 300 100 40 20 stroke=gray(1)\n}\nselect g",
         {"outer", "inner", "box"}, "#000000"},
        {"one member of a red ring selected",
         "compound ring {\n ellipse outer 150 150 100 100 fill=rgb(1,0,0)\n"
         " ellipse inner 150 150 50 50 stroke=gray(1)\n}\nselect inner",
         {"outer", "inner"}, "#ff0000"},
        {"a compound path holding a group",
         "compound cp {\n group gg {\n  rect a 100 100 60 60 fill=rgb(1,0,0)\n }\n"
         " rect b 200 100 60 60 fill=rgb(0,1,0)\n}\nselect cp",
         {"b"}, "#00ff00", {"a"}},
    };
    for (const int fillMode : {1, 2, 3, 4}) {
        for (const CompoundCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", fill mode " + std::to_string(fillMode));
            openDocument();
            gGlobals.extrudeFillMode = fillMode;
            load(c.art);
            host.application().afterEvent();
            const std::string before = host.documents().svg();
            const auto [drag, released] = dragAndRelease({150, 150}, toward({150, 150}, 25, 80), 0);
            const std::vector<SvgPath> shown = paths(drag);
            for (const std::string& member : c.members) {
                const std::vector<SvgPath> wires = pathsNamed(shown, member);
                ASSERT_EQ(wires.size(), 2u) << member << ": the path and its copy";
                if (member != "box")
                    for (const SvgPath& w : wires) {
                        EXPECT_EQ(w.stroke, c.colour) << member;
                        EXPECT_EQ(w.fill, "none") << member;
                    }
            }
            for (const std::string& held : c.undrawn) {
                EXPECT_TRUE(pathsNamed(shown, held).empty()) << held << " is not drawn, nor extruded";
            }
            std::size_t lines = 0, guides = 0;
            for (const SvgPath& p : shown) {
                if (!p.name.empty()) continue;
                if (isGuide(p)) {
                    ++guides;
                    EXPECT_EQ(p.stroke, c.colour) << "the guide";
                } else {
                    ++lines;
                }
            }
            EXPECT_EQ(guides, 1u);
            EXPECT_GE(lines, 4u * c.members.size()) << "the connecting lines";
            EXPECT_NE(released.find("data-name=\"Orv Compound Extrusion\""), std::string::npos);
            EXPECT_NE(released.find("data-name=\"Orv Compound\""), std::string::npos);
            expectUndoRedo(before, released);
        }
    }
}

struct CopyCase {
    const char* what;
    int modifiers;
    double degrees;
};

// With Copy Art on, a drag that projects first leaves no flat copy behind,
// as the release leaves none: what the last event shows is what stays.
TEST_F(ExtrudePreview, ProjectingFirstLeavesNoCopyInTheDragOrTheRelease) {
    const CopyCase cases[] = {
        {"an Option drag onto the right face", kOption, 335},
        {"an Option drag onto the top", kOption, 85},
        {"a Command drag", kCommand, 12},
        {"a plain drag", 0, 25},
    };
    const std::string original = "M100 100 L140 100 L140 120 L100 120 L100 100 Z";
    for (const bool copyArt : {true, false}) {
        for (const CopyCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (copyArt ? ", Copy Art on" : ", Copy Art off"));
            openDocument();
            gGlobals.copyArt = copyArt;
            load("rect box 100 100 40 20 fill=gray(0.5) stroke=gray(1)\nselect box");
            host.application().afterEvent();
            const std::string before = host.documents().svg();
            const auto [drag, released] = dragAndRelease({400, 400}, toward({400, 400}, c.degrees, 100), c.modifiers);
            for (const auto& [when, svg] : {std::pair{"the drag", drag}, std::pair{"the release", released}}) {
                std::size_t flat = 0;
                for (const SvgPath& p : pathsNamed(paths(svg), "box")) flat += p.d == original;
                if (c.modifiers != 0) {
                    EXPECT_EQ(flat, 0u) << when << ": the rectangle where it was";
                }
            }
            EXPECT_EQ(pathsNamed(paths(drag), "box").size(), 2u) << "the path and its copy";
            expectUndoRedo(before, released);
            gGlobals.copyArt = false;
        }
    }
}

struct LineCase {
    const char* what;
    const char* style;
    const char* colour;
    int modifiers;
    double degrees;
};

// The connecting lines and the guide are drawn, thin, in the colour the art
// is seen in; the release takes the guide away. A Command drag has no guide.
TEST_F(ExtrudePreview, TheConnectingLinesAndTheGuideAreDrawn) {
    const LineCase cases[] = {
        {"a stroked rectangle", "fill=gray(0.5) stroke=cmyk(0,1,0,0) width=3", "#ff00ff", 0, 25},
        {"a filled rectangle", "fill=rgb(0,0,1)", "#0000ff", 0, 335},
        {"an unpainted rectangle", "", "#000000", 0, 85},
        {"a gradient fill", "fill=gradient(1,0,0,0/0,1,0,0)", "#000000", 0, 205},
        {"Option", "stroke=cmyk(0,1,0,0)", "#ff00ff", kOption, 335},
        {"Command", "stroke=cmyk(0,1,0,0)", "#ff00ff", kCommand, 12},
    };
    for (const bool weights : {false, true}) {
        for (const LineCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (weights ? ", stroke widths on" : ""));
            openDocument();
            gGlobals.extrudeApplyWt = weights;
            load(std::string("rect box 100 100 40 20 ") + c.style + "\nselect box");
            host.application().afterEvent();
            const auto [drag, released] = dragAndRelease({400, 400}, toward({400, 400}, c.degrees, 100), c.modifiers);
            std::size_t lines = 0, guides = 0;
            for (const SvgPath& p : paths(drag)) {
                if (!p.name.empty()) continue;
                (isGuide(p) ? guides : lines) += 1;
                EXPECT_EQ(p.stroke, c.colour) << p.d;
                EXPECT_EQ(p.width, "0.5") << p.d;
                EXPECT_EQ(p.fill, "none") << p.d;
            }
            EXPECT_EQ(lines, 4u) << "one a corner";
            EXPECT_EQ(guides, c.modifiers == kCommand ? 0u : 1u);
            for (const SvgPath& p : paths(released)) EXPECT_FALSE(isGuide(p)) << "the release leaves no guide";
            gGlobals.extrudeApplyWt = false;
        }
    }
}

}  // namespace
