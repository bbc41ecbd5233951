// Art never goes past the canvas. A press or drag there does not reach the
// plug-in; a drag, a typed value or a repeat that would carry art past it
// is refused whole, with a message where the user asked by name, and the
// document stays as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/dialogs.h"
#include "host/panel_driver.h"
#include "kit/canvas.h"
#include "kit/current_document.h"
#include "tests/views/plugin_session.h"

namespace {

using kit::Art;
using kit::ArtboardPoint;
using views_test::toward;

constexpr int kOption = 2;

class OffCanvas : public views_test::PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        views_test::plainToolSettings();
        gGlobals.extrudeFillMode = 3;
        plugin().primitiveSize = 0.0;
    }
    void TearDown() override {
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
        EXPECT_FALSE(host.application().buttonDown());
        // Whatever the case did, no point of any path left the canvas.
        kit::ArtList all = kit::CurrentDocument::matchingArt(kit::ArtTypePath, false);
        for (Art* a : all) {
            for (const auto& s : a->path().segPoints(0, a->path().segPointCount()))
                for (const ArtboardPoint& q : {s.p, s.in, s.out})
                    EXPECT_TRUE(kit::withinCanvas(q.x) && kit::withinCanvas(q.y))
                        << a->name() << " has a point at " << q.x << ", " << q.y;
            delete a;
        }
    }

public:
    using PluginSession::host;

    // A press at `from`, dragged to `to` and let go there; a release the
    // host refuses is made again where the press began.
    void pressDragRelease(ArtboardPoint from, ArtboardPoint to, int modifiers = 0) {
        host.setModifiers(modifiers);
        host.mouseMove(from.x, from.y);
        host.mouseDown(from.x, from.y);
        host.mouseDrag(to.x, to.y);
        host.mouseUp(to.x, to.y);
        if (host.application().buttonDown()) host.mouseUp(from.x, from.y);
        host.setModifiers(0);
    }
    void optionClick(ArtboardPoint at) {
        host.setModifiers(kOption);
        host.mouseMove(at.x, at.y);
        host.click(at.x, at.y);
        host.setModifiers(0);
    }
    void primitive(const std::string& size) {
        host.onModal("Create Primitive Object", sim::ModalResponse().field("Primitive size", size).ok());
        host.updateMenus();
        ASSERT_TRUE(host.chooseMenu("Object Utilities", "Axonometric Primitive..."));
    }
    std::string lastAlert() { return alerts().empty() ? std::string() : alerts().back().text; }
};

struct Refused {
    const char* name;
    const char* art;  // "box" is selected
    std::function<void(OffCanvas&)> act;
    const char* says;  // the last alert holds this; "" when none is shown
};

const char* const kBox = "rect box 100 100 50 50 fill=gray(0.5)\nselect box";
const char* const kBoxAtTheEdge = "rect box 9900000 9900000 50 50 fill=gray(0.5)\nselect box";
const std::string kWholePoints = "That would put art beyond the 10000000 points a page can hold. Nothing was ";

class RefusedOffCanvas : public OffCanvas, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedOffCanvas, LeavesTheDocumentAsItWas) {
    const Refused& c = GetParam();
    load(c.art);
    host.application().afterEvent();
    const std::string before = host.documents().svg();
    const std::size_t alertsBefore = alerts().size();
    c.act(*this);
    EXPECT_EQ(host.documents().svg(), before);
    if (*c.says) {
        EXPECT_NE(lastAlert().find(c.says), std::string::npos) << lastAlert();
    } else {
        EXPECT_EQ(alerts().size(), alertsBefore) << lastAlert();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedOffCanvas,
    ::testing::Values(
        Refused{"LineDraggedFarPastTheCanvas", kBox,
                [](OffCanvas& t) {
                    t.host.selectTool("OrvDrawTool");
                    t.pressDragRelease({300, 300}, {1e308, 300});
                },
                ""},
        Refused{"OrvToolDraggedFarPastTheCanvas", kBox,
                [](OffCanvas& t) {
                    t.host.selectTool("OrvTool");
                    t.host.onNextModal(sim::ModalResponse().cancel());
                    t.pressDragRelease({120, 120}, {3e9, 120});
                },
                ""},
        Refused{"OrvToolMovingTheSelectionPastTheEdge", kBoxAtTheEdge,
                [](OffCanvas& t) {
                    t.host.selectTool("OrvTool");
                    t.pressDragRelease({0, 0}, toward({0, 0}, 30, 5e6));
                },
                ""},
        Refused{"ExtrudeToolDraggedFarPastTheCanvas", kBox,
                [](OffCanvas& t) {
                    t.host.selectTool("OrvExtrudeTool");
                    t.host.mouseDown(120, 120);
                    t.host.mouseDrag(1e308, 1e308);
                    t.host.mouseDrag(-1e308, 1e308);
                    t.host.mouseUp(1e308, 1e308);
                    // The press is over once the mouse is back: a click extrudes
                    // by the last depth, 18 points, on the canvas.
                    ASSERT_TRUE(t.host.application().buttonDown());
                    t.host.documents().deselectAll();
                    t.host.mouseUp(120, 120);
                },
                ""},
        Refused{"ExtrudeToolDepthReachingPastTheEdge", kBoxAtTheEdge,
                [](OffCanvas& t) {
                    t.host.selectTool("OrvExtrudeTool");
                    t.pressDragRelease({0, 0}, toward({0, 0}, 30, 5e6));
                },
                "Nothing was extruded."},
        Refused{"ExtrudePanelDistancePastTheCanvas", kBox,
                [](OffCanvas& t) {
                    sim::PanelDriver panel = t.host.panel("Orvane Extrude");
                    panel.show();
                    panel.type("Angle", "30", sim::TypingEnd::returnKey);
                    // Refused as it is typed: the field shows its last good
                    // distance again.
                    panel.type("Distance to extrude", "100000000", sim::TypingEnd::returnKey);
                },
                "Please enter a valid distance to extrude."},
        Refused{"ScaleDialogPastTheCanvas", kBox,
                [](OffCanvas& t) {
                    t.host.selectTool("OrvScaleTool");
                    t.host.onModal("Scale Art on Axis", sim::ModalResponse()
                                                            .field("Horizontal scale:", "100000000")
                                                            .field("Vertical scale:", "100000000")
                                                            .ok());
                    t.optionClick({125, 125});
                },
                "Nothing was scaled."},
        Refused{"ScaleToolDraggedFromThePivotsLevel", kBox,
                [](OffCanvas& t) {
                    t.host.selectTool("OrvScaleTool");
                    t.host.mouseMove(125.002, 125);
                    t.pressDragRelease({125.002, 125}, {5e6, 125});
                },
                ""},
        Refused{"RotateDialogAboutAFarPivot", kBox,
                [](OffCanvas& t) {
                    t.host.selectTool("OrvRotateTool");
                    t.host.onModal("Rotate Art on Axis",
                                   sim::ModalResponse().field("Rotation angle:", "180").ok());
                    t.optionClick({9e6, 9e6});
                },
                "Nothing was rotated."},
        Refused{"PrimitiveSizedPastTheCanvas", kBox,
                [](OffCanvas& t) { t.primitive("100000000000000000000000000000000000000"); },
                "Please enter a valid primitive size."},
        Refused{"PrimitiveAtTheCanvasEdge", kBox,
                [](OffCanvas& t) {
                    ASSERT_TRUE(t.host.zoom(1.0, 9999990, 0));
                    t.primitive("72 pt");
                },
                "Nothing was made."}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// Turned onto an axis, a drag to the canvas' edge would end past it: the
// line keeps the last end that lay on the canvas.
TEST_F(OffCanvas, LineTurnedOntoAnAxisKeepsItsLastEndOnTheCanvas) {
    host.selectTool("OrvDrawTool");
    host.mouseDown(9e6, 9e6);
    host.mouseDrag(8e6, 9.1e6);
    const ArtboardPoint kept = gGlobals.currentPoint;
    ASSERT_TRUE(kit::withinCanvas(kept.y));
    host.mouseDrag(-9e6, 9.5e6);
    host.mouseUp(-9e6, 9.5e6);
    const auto lines = named("Orv Line");
    ASSERT_EQ(lines.size(), 1u);
    const auto ends = views_test::anchors(lines.front());
    ASSERT_EQ(ends.size(), 2u);
    views_test::expectNear(ends[0], ArtboardPoint(9e6, 9e6), 1e-6);
    views_test::expectNear(ends[1], kept, 1e-6);
}

// Repeats stop at the edge: the last one that fits stays, the next is
// refused with a message.
struct Repeat {
    const char* name;
    std::function<void(OffCanvas&)> first;
    const char* says;
};

class RepeatsStopAtTheEdge : public OffCanvas, public ::testing::WithParamInterface<Repeat> {};

TEST_P(RepeatsStopAtTheEdge, WithAMessage) {
    const Repeat& c = GetParam();
    load(kBox);
    host.application().afterEvent();
    c.first(*this);
    std::string last = host.documents().svg();
    int repeats = 0;
    for (; repeats < 12; ++repeats) {
        const std::size_t alertsBefore = alerts().size();
        ASSERT_TRUE(host.transformAgain());
        if (alerts().size() > alertsBefore) break;
        ASSERT_NE(host.documents().svg(), last) << "repeat " << repeats;
        last = host.documents().svg();
    }
    EXPECT_GT(repeats, 0);
    EXPECT_LT(repeats, 12);
    EXPECT_EQ(lastAlert(), kWholePoints + c.says);
    EXPECT_EQ(host.documents().svg(), last);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RepeatsStopAtTheEdge,
    ::testing::Values(Repeat{"OrvToolMove",
                             [](OffCanvas& t) {
                                 t.host.selectTool("OrvTool");
                                 t.pressDragRelease({125, 125}, toward({125, 125}, 30, 2e6));
                             },
                             "moved."},
                      Repeat{"ScaleDialog",
                             [](OffCanvas& t) {
                                 t.host.selectTool("OrvScaleTool");
                                 t.host.onModal("Scale Art on Axis", sim::ModalResponse()
                                                                         .field("Horizontal scale:", "1000")
                                                                         .field("Vertical scale:", "1000")
                                                                         .ok());
                                 t.optionClick({125, 125});
                             },
                             "scaled."}),
    [](const ::testing::TestParamInfo<Repeat>& info) { return std::string(info.param.name); });

// Dragged with Command in a flat view, the markers move together; a drag
// that would carry one past the canvas leaves all five where they were.
TEST_F(OffCanvas, MarkersStayWhenOneWouldLeaveTheCanvas) {
    gGlobals.useRefPts = true;
    gGlobals.commonTopLeftPt = ArtboardPoint(100, 100);
    gGlobals.commonTopRightPt = ArtboardPoint(300, 9.9e6);
    gGlobals.commonLeftPt = ArtboardPoint(0, 300);
    gGlobals.commonRightPt = ArtboardPoint(300, 300);
    gGlobals.commonOrvPt = ArtboardPoint(500, 500);
    host.selectTool("OrvTool");
    host.setModifiers(8);
    // From the left marker: in the left view a drag of dx moves the
    // top-right marker by dx down the page.
    host.mouseMove(0, 300);
    host.mouseDown(0, 300);
    host.mouseDrag(-50, 300);
    EXPECT_EQ(gGlobals.commonTopRightPt, ArtboardPoint(300, 9.9e6 - 50)) << "a drag that fits moves them";
    host.mouseDrag(2e5, 300);
    host.mouseUp(2e5, 300);
    host.setModifiers(0);
    EXPECT_EQ(gGlobals.commonTopRightPt, ArtboardPoint(300, 9.9e6));
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(0, 300));
    EXPECT_EQ(gGlobals.commonTopLeftPt, ArtboardPoint(100, 100));
}

}  // namespace
