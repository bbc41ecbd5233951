// The line tool as a user meets it: lines dragged along the view's axes,
// lines that continue an open path, the click's width toggle, the Option
// click's style pick-up, and the texts it leaves for the annotator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/current_document.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

using kit::Art;
using kit::ArtboardPoint;
using kit::ArtPath;
using sim::RegistrationKind;

// Each modifier is a single bit, so a case can hold several at once: kShift | kOption is 3.
constexpr std::int32_t kShift = 1, kOption = 2, kCommand = 8;

// Each test gets a host, a document and a selected tool of its own, but gGlobals is shared by the
// whole program. The constructor therefore sets the settings the tests lean on, and a test that
// changes any other one puts it back itself.
class LineTool : public ::testing::Test {
protected:
    LineTool() {
        host.start();
        host.documents().newDocument();
        host.application().afterEvent();
        gGlobals.setDefaultView();
        gGlobals.autoConcatLines = true;
        gGlobals.extrudeApplyWt = false;
        host.selectTool("OrvDrawTool");
        // These tests read the texts the tool leaves, which the annotator
        // would draw and empty after each event.
        plugin().annotator.disable();
    }
    // The check runs after each test, while the host member still exists. The message is evaluated
    // only on failure, so front() is not called on an empty list.
    ~LineTool() override { EXPECT_TRUE(host.errors().empty()) << host.errors().front(); }

    // The instance is dereferenced with no null check, so this may be called only once the host
    // has started.
    orv::Plugin& plugin() { return *orv::Plugin::instance(); }
    // A failed assertion leaves only this helper, and the calling test runs on. Being a void
    // function, it can also be called from a fixture's constructor, where ASSERT_EQ itself would
    // not compile.
    void load(const std::string& text) { ASSERT_EQ(host.documents().load(text), ""); }
    Art art(const std::string& name) { return Art(host.documents().artByName(name)); }

    // Every path of the document, front to back.
    static std::vector<Art> paths() {
        // The list hands out Art pointers that the caller must delete. Each Art is copied by value
        // first, and the copy still refers to the same piece of artwork, so tests can dispose of a
        // path through it.
        std::vector<Art> out;
        kit::ArtList all = kit::CurrentDocument::matchingArt(kit::ArtTypePath, false);
        for (Art* a : all) {
            out.push_back(*a);
            delete a;
        }
        return out;
    }
    static std::vector<ArtboardPoint> anchors(const Art& a) {
        std::vector<ArtboardPoint> out;
        const ArtPath p(a);
        // Only the anchor of each segment point is kept, so these comparisons say nothing about
        // direction handles.
        for (const auto& sp : p.segPoints(0, p.segPointCount())) out.push_back(sp.p);
        return out;
    }
    bool keysBound() {
        // Keys the host registered itself are passed over. What is left are the plug-in's own,
        // which the tests expect during a drag and not after it.
        for (const auto& [id, e] : host.application().registry())
            if (!e.hostOwned && e.registration.kind == RegistrationKind::key) return true;
        return false;
    }
    // A press from `from`, dragged through `to`, let go there, with the
    // modifier keys held throughout.
    void drawLine(ArtboardPoint from, ArtboardPoint to, std::int32_t modifiers = 0) {
        // The modifiers are set before the press and cleared after the release, so press, drag and
        // mouse-up all see the same keys. There is a single drag step; tests that need more send
        // the events themselves.
        host.setModifiers(modifiers);
        ASSERT_TRUE(host.mouseDown(from.x, from.y));
        ASSERT_TRUE(host.mouseDrag(to.x, to.y));
        ASSERT_TRUE(host.mouseUp(to.x, to.y));
        host.setModifiers(0);
    }
    // The point `length` away from `from` along a page angle in degrees.
    static ArtboardPoint toward(ArtboardPoint from, double degrees, double length) {
        const double r = degrees * M_PI / 180.0;
        // Page angles run anticlockwise while y grows downwards, hence the minus. From (100, 100),
        // 40 points at 30 degrees gives about (134.64, 80).
        return {from.x + length * std::cos(r), from.y - length * std::sin(r)};
    }
    void click(ArtboardPoint at, std::int32_t modifiers = 0) {
        host.setModifiers(modifiers);
        host.click(at.x, at.y);
        host.setModifiers(0);
    }

    sim::Host host;
};

// For points worked out with sine and cosine, where rounding rules out an exact comparison.
void expectNear(ArtboardPoint got, ArtboardPoint want, const std::string& what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

// The cursor moves out at 80 degrees, 10 away from the vertical and 50 from the axis at 30, so the
// line snaps upright.
TEST_F(LineTool, ADragDrawsOneStyledSelectedLineAlongTheNearestAxis) {
    ASSERT_TRUE(host.mouseDown(0, 0));
    for (double d : {20.0, 35.0, 50.0}) {
        const ArtboardPoint at = toward({0, 0}, 80, d);
        ASSERT_TRUE(host.mouseDrag(at.x, at.y));
        // Each drag step has to replace the line of the step before; otherwise the second step
        // would leave two paths.
        ASSERT_EQ(paths().size(), 1u) << "one rubber band at a time";
        EXPECT_NE(plugin().helpText.find("Shift drag to constrain to 45\u00B0\n"), std::string::npos);
    }
    EXPECT_TRUE(keysBound());
    const ArtboardPoint end = toward({0, 0}, 80, 50);
    host.mouseUp(end.x, end.y);

    const auto all = paths();
    ASSERT_EQ(all.size(), 1u);
    const Art line = all[0];
    // The line is as long as the cursor is far, 50, and not the cursor's projection onto the
    // vertical, which would be about 49.2.
    EXPECT_EQ(anchors(line), (std::vector<ArtboardPoint>{{0, 0}, {0, -50}}));
    EXPECT_EQ(line.name(), "Orv Line");
    EXPECT_TRUE(line.selected());
    const kit::PathStyle style = ArtPath(line).pathStyle();
    EXPECT_FALSE(style.fillOn);
    EXPECT_TRUE(style.strokeOn);
    EXPECT_EQ(style.stroke.color, kit::ArtColor::black());
    EXPECT_EQ(style.stroke.width, 0.5);
    EXPECT_EQ(plugin().lastLineUID, line.uniqueID());
    EXPECT_FALSE(keysBound());
    // Both points are globals, so they must be unset at the mouse-up or the next press would find
    // the old line's ends.
    EXPECT_TRUE(qz::isUnsetPoint(gGlobals.startPoint));
    EXPECT_TRUE(qz::isUnsetPoint(gGlobals.currentPoint));
    EXPECT_TRUE(host.documents().undoTexts().empty()) << "drawing a line names no step of its own";
}

TEST_F(LineTool, ModifierKeysChooseTheDirectionAndTheLineKeepsTheCursorsDistance) {
    struct Case {
        const char* what;
        std::int32_t modifiers;
        double cursorDegrees;
        double lineDegrees;
    };
    // The cursor angles lie off the expected ones, so that each rule shows. With Shift, 30 degrees
    // is 15 from 45 but 30 from 0, and goes to 45; without it, 30 would already be an axis.
    const Case cases[] = {
        {"nearest axis: straight up", 0, 80, 90},
        {"nearest axis: the right axis", 0, 20, 30},
        {"Shift: nearest multiple of 45", kShift, 30, 45},
        {"Shift wins over Option", kShift | kOption, 30, 45},
        {"Option: the cursor itself", kOption, 37, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArtboardPoint from{100, 100};
        drawLine(from, toward(from, c.cursorDegrees, 40), c.modifiers);
        Art line = paths().front();
        const auto a = anchors(line);
        ASSERT_EQ(a.size(), 2u);
        expectNear(a[1], toward(from, c.lineDegrees, 40));
        // The next case presses at the same point with auto-concatenation on, so a line left here
        // would offer it an open end to join.
        line.dispose();
    }
}

// The length that counts is measured on the page: 1.5 points cover 6 on the screen at this zoom
// and are still dropped. Exactly 2 points is enough to be kept.
TEST_F(LineTool, AtZoomFourLinesUnderTwoPointsAreNotKept) {
    host.zoom(4, 0, 0);
    drawLine({0, 0}, {0, -1.5});
    EXPECT_TRUE(paths().empty());
    drawLine({0, 0}, {0, -2});
    const auto all = paths();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name(), "Orv Line");
    EXPECT_EQ(anchors(all[0]), (std::vector<ArtboardPoint>{{0, 0}, {0, -2}}));
}

TEST_F(LineTool, APressWithoutAHitRecordMakesNothingToItsMouseUp) {
    // Cleared by hand, so that no start point from earlier can stand in for the one this press
    // fails to set.
    gGlobals.startPoint = qz::unsetPoint();
    host.failNextHitTest();
    ASSERT_TRUE(host.mouseDown(10, 10));
    EXPECT_FALSE(keysBound());
    // The abandoned press may leave the tool ignoring these events, so their results are not
    // asserted; what counts is that no path and no bound key comes of them.
    host.mouseDrag(60, 10);
    host.mouseDrag(80, 10);
    host.mouseUp(80, 10);
    EXPECT_TRUE(paths().empty());
    EXPECT_FALSE(keysBound());
    // The next press is a whole one again.
    drawLine({10, 10}, {10, 60});
    EXPECT_EQ(paths().size(), 1u);
}

// A vertical open path from (0, 0) up to (0, -20); lines along it are
// exactly in line, so a joined line leaves no joint anchor.
class LineJoin : public LineTool {
protected:
    // The base constructor has already started the host and opened the document, so there is
    // something to load into.
    LineJoin() { load("path p 0,0 0,-20 stroke=rgb(1,0,0) width=2"); }
};

TEST_F(LineJoin, ALineFromAnEndOfAnOpenPathJoinsOntoItWhenAutoConcatenationApplies) {
    struct Case {
        const char* what;
        bool autoConcat;
        std::int32_t modifiers;
        ArtboardPoint from, to;
        std::vector<ArtboardPoint> joined;  // empty: no join
    };
    // In the first-anchor case the path is reversed so that (0, 0) comes last, then (0, 30) is
    // added. The points (0, -20), (0, 0), (0, 30) are in line, so the middle one goes and two
    // anchors remain.
    const Case cases[] = {
        {"last anchor", true, 0, {0, -20}, {0, -50}, {{0, 0}, {0, -50}}},
        {"first anchor: the path turns round", true, 0, {0, 0}, {0, 30}, {{0, -20}, {0, 30}}},
        {"Command inverts it off", true, kCommand, {0, -20}, {0, -50}, {}},
        {"Command inverts it on", false, kCommand, {0, -20}, {0, -50}, {{0, 0}, {0, -50}}},
        {"auto-concatenation off", false, 0, {0, -20}, {0, -50}, {}},
        {"first anchor, auto-concatenation off", false, 0, {0, 0}, {0, 30}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the plain path alone, since a join changes its anchors, its name
        // and its selection.
        for (Art a : paths()) a.dispose();
        load("path p 0,0 0,-20 stroke=rgb(1,0,0) width=2");
        // Held as a handle because a join renames the path, after which looking up "p" would not
        // find it.
        const Art p = art("p");
        gGlobals.autoConcatLines = c.autoConcat;
        drawLine(c.from, c.to, c.modifiers);
        const auto all = paths();
        if (!c.joined.empty()) {
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(anchors(p), c.joined);
            EXPECT_EQ(p.name(), "Orv Line Conc");
            EXPECT_TRUE(p.selected());
            EXPECT_EQ(plugin().lastLineUID, p.uniqueID());
            EXPECT_EQ(ArtPath(p).pathStyle().stroke.width, 2.0) << "the path keeps its own style";
        } else {
            ASSERT_EQ(all.size(), 2u);
            // Holds for presses on the first anchor too: a path that is not joined must not be
            // left reversed.
            EXPECT_EQ(anchors(p), (std::vector<ArtboardPoint>{{0, 0}, {0, -20}})) << "the path's order stays";
            EXPECT_EQ(p.name(), "p");
            // A new line goes in front of the existing art, so it is the first in the list.
            const Art line = all[0];
            EXPECT_EQ(line.name(), "Orv Line");
            EXPECT_EQ(anchors(line), (std::vector<ArtboardPoint>{c.from, c.to}));
            EXPECT_TRUE(line.selected());
            EXPECT_FALSE(p.selected());
        }
    }
}

// A drag that ends back where it started, or all but, draws no line: it
// joins nothing, adds no anchor and leaves the path its name.
TEST_F(LineJoin, ALineTooShortToKeepJoinsNothing) {
    const struct {
        const char* what;
        ArtboardPoint from, out, back;
    } cases[] = {
        {"back onto the last anchor", {0, -20}, {0, -50}, {0, -20}},
        {"back onto the first anchor", {0, 0}, {0, 30}, {0, 0}},
        {"1.5 points on from the last anchor", {0, -20}, {0, -50}, {0, -21.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (Art a : paths()) a.dispose();
        load("path p 0,0 0,-20 stroke=rgb(1,0,0) width=2");
        const Art p = art("p");
        ASSERT_TRUE(host.mouseDown(c.from.x, c.from.y));
        ASSERT_TRUE(host.mouseDrag(c.out.x, c.out.y));
        ASSERT_TRUE(host.mouseDrag(c.back.x, c.back.y));
        ASSERT_TRUE(host.mouseUp(c.back.x, c.back.y));
        ASSERT_EQ(paths().size(), 1u);
        // Two anchors in the old order rule out both an added point and a reversal left standing
        // after the press on the first anchor.
        EXPECT_EQ(anchors(p), (std::vector<ArtboardPoint>{{0, 0}, {0, -20}}));
        EXPECT_EQ(p.name(), "p");
        EXPECT_FALSE(keysBound());
    }
}

TEST_F(LineJoin, AMiddleAnchorAClosedPathOrAClickJoinNothingAndTurnNothingRound) {
    // The first drag starts on an anchor with neighbours on both sides, the second on a corner of
    // a ring that has no open end.
    load("path mid 200,0 200,-20 200,-40\npath ring 300,0 300,-20 320,-20 closed");
    drawLine({200, -20}, {200, -60});
    EXPECT_EQ(anchors(art("mid")).size(), 3u);
    drawLine({300, 0}, {300, 40});
    EXPECT_TRUE(ArtPath(art("ring")).closed());
    EXPECT_EQ(anchors(art("ring")).size(), 3u);
    // The fixture's path, the two loaded here and one separate line for each drag.
    EXPECT_EQ(paths().size(), 5u);
    // A click on the first anchor.
    click({0, 0});
    EXPECT_EQ(anchors(art("p")), (std::vector<ArtboardPoint>{{0, 0}, {0, -20}}));
}

TEST_F(LineJoin, ARefusedJoinLeavesThePathAsItWasAndMakesAnOrdinaryLine) {
    // Doubling back onto the path turns by 180 degrees, past the tolerance.
    for (const ArtboardPoint from : {ArtboardPoint(0, -20), ArtboardPoint(0, 0)}) {
        // From (0, -20) the path arrives going up and the line goes down. From (0, 0) the path
        // would first be reversed, arriving downwards, and the line goes up, so this case also
        // needs the reversal undone.
        SCOPED_TRACE(from.y);
        for (Art a : paths()) a.dispose();
        load("path p 0,0 0,-20 stroke=rgb(1,0,0) width=2");
        const Art p = art("p");
        drawLine(from, {0, -10});
        const auto all = paths();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(p.name(), "p");
        EXPECT_FALSE(p.selected());
        EXPECT_EQ(anchors(p), (std::vector<ArtboardPoint>{{0, 0}, {0, -20}}));
        const Art line = all[0];
        EXPECT_EQ(line.name(), "Orv Line");
        EXPECT_TRUE(line.selected());
        EXPECT_EQ(ArtPath(line).pathStyle().stroke.width, 0.5);
    }
    // Too short to keep: gone as any short line.
    for (Art a : paths()) a.dispose();
    load("path p 0,0 0,-20");
    host.zoom(4, 0, 0);
    // One point long and doubling back as well: the refused join must not leave the short line
    // behind as a path of its own.
    drawLine({0, -20}, {0, -19});
    EXPECT_EQ(paths().size(), 1u);
    EXPECT_EQ(art("p").name(), "p");
}

TEST_F(LineJoin, AJoinRefusedForTooManyPointsSaysSoAndLeavesThePathInItsOrder) {
    // 32000 points along y = 0, from (0, 0) to (31999, 0).
    std::vector<kit::ArtboardSegPoint> pts;
    // The points are 1 apart along y = 100, so the first anchor is (0, 100), where the drag below
    // begins.
    for (int i = 0; i < kit::maxSegPoints; ++i) pts.emplace_back(ArtboardPoint(i, 100));
    load("path long 0,100 1,100");
    ArtPath path(art("long"));
    // The path is loaded with two points and enlarged to the limit before the points are written,
    // so one more point cannot fit.
    ASSERT_TRUE(path.setSegPointCount(kit::maxSegPoints));
    ASSERT_TRUE(path.setSegPoints(0, pts));
    // Starting at the first anchor means the path must be turned round before the line can be
    // added, so the refusal has a reversal to undo.
    drawLine({0, 100}, {0, 60});
    ASSERT_FALSE(host.application().alerts().empty());
    EXPECT_EQ(host.application().alerts().back().text,
              "Joining paths would create too many points for one path object.");
    EXPECT_EQ(path.segPointCount(), kit::maxSegPoints);
    EXPECT_EQ(anchors(art("long")).front(), ArtboardPoint(0, 100)) << "turned back round";
    EXPECT_EQ(art("long").name(), "long");
    EXPECT_FALSE(art("long").selected());
    EXPECT_EQ(paths().front().name(), "Orv Line");
}

class LineWidths : public LineTool {
protected:
    LineWidths() {
        gGlobals.extrudeApplyWt = true;
        gGlobals.extrudeOutlineWt = 0.75;
        gGlobals.extrudeDetailWt = 0.25;
        // Starting from the detail width makes the first click's result certain: it must switch to
        // the outline width, 0.75.
        plugin().lineToolWidth = 0.25;
    }
};

TEST_F(LineWidths, ClicksToggleTheWidthThatNewLinesTake) {
    // The clicks land on empty page, so they toggle the width without selecting anything: 0.25
    // becomes 0.75, then 0.25, then 0.75.
    const double expected[] = {0.75, 0.25, 0.75};
    for (double w : expected) {
        click({400, 400});
        EXPECT_EQ(plugin().lineToolWidth, w);
    }
    EXPECT_EQ(plugin().statusText, "Stroke wt. 0.75 pt");
    drawLine({10, 10}, {10, 60});
    EXPECT_EQ(ArtPath(paths().front()).pathStyle().stroke.width, 0.75);

    gGlobals.useMetricStrokes = true;
    click({400, 400});
    // This fourth click goes back to 0.25 pt, and 0.25 × 25.4 / 72 is 0.08819 mm, shown to four
    // decimals.
    EXPECT_EQ(plugin().statusText, "Stroke wt. 0.0882 mm");
    // The setting is global and the fixture does not reset it, so later tests would otherwise read
    // millimetres.
    gGlobals.useMetricStrokes = false;
}

TEST_F(LineWidths, AClickOnASelectedPathSetsItsWidthAndOnAnotherSelectsIt) {
    load("path a 0,0 100,0 stroke=gray(1) width=3\npath b 0,50 100,50 stroke=gray(1) width=3");
    // The first click on an unselected path only selects it. The same click repeated finds it
    // selected and changes its width, from 3 to 0.25.
    click({50, 0});
    EXPECT_TRUE(art("a").selected());
    EXPECT_EQ(ArtPath(art("a")).pathStyle().stroke.width, 3.0) << "a click that selects leaves the width";
    EXPECT_EQ(plugin().lastLineUID, art("a").uniqueID());
    click({50, 0});
    EXPECT_EQ(ArtPath(art("a")).pathStyle().stroke.width, 0.25);
    click({50, 50});
    EXPECT_TRUE(art("b").selected());
    EXPECT_FALSE(art("a").selected());
}

TEST_F(LineTool, WithoutWidthsAClickSelectsThePathItHits) {
    load("path a 0,0 100,0 stroke=gray(1)");
    click({50, 0});
    EXPECT_TRUE(art("a").selected());
    EXPECT_EQ(plugin().lastLineUID, art("a").uniqueID());
    EXPECT_EQ(plugin().lineToolWidth, 0.25) << "no toggle";
}

TEST_F(LineTool, AnOptionClickPicksUpAStrokedPathsStyleWithoutItsFill) {
    drawLine({0, 200}, {0, 100});
    // Taken before more art is loaded, while the drawn line is the only path and so surely the
    // front one.
    const Art last = paths().front();
    load("path red 300,0 400,0 400,100 closed fill=gray(0.5) stroke=rgb(1,0,0) width=3\n"
         "path bare 300,300 400,300 fill=gray(0.5)");
    // This is a corner of the filled path without a stroke, so the style stays at its 0.5 point
    // stroke.
    click({300, 300}, kOption);
    EXPECT_EQ(plugin().lineStyle.stroke.width, 0.5) << "an unstroked path gives nothing";
    click({350, 0}, kOption);
    // The source has a grey fill, but only its stroke is taken over, since a line has no area to
    // fill.
    EXPECT_FALSE(plugin().lineStyle.fillOn);
    EXPECT_TRUE(plugin().lineStyle.strokeOn);
    EXPECT_EQ(plugin().lineStyle.stroke.color, kit::ArtColor::rgb(1, 0, 0));
    EXPECT_EQ(plugin().lineStyle.stroke.width, 3.0);
    EXPECT_EQ(ArtPath(last).pathStyle(), plugin().lineStyle) << "the last line, still selected, takes it too";
    drawLine({500, 500}, {500, 400});
    EXPECT_EQ(ArtPath(paths().front()).pathStyle(), plugin().lineStyle);
}

TEST_F(LineTool, TrackingLeavesTheStrokeWeightAndTheHelpForTheAnnotator) {
    load("path red 300,0 400,0 stroke=rgb(1,0,0) width=3");
    host.mouseMove(10, 10);
    // With automatic widths off the weight comes from the line style, 0.5; once they are switched
    // on below, the tool's own width of 0.25 shows instead.
    EXPECT_EQ(plugin().statusText, "Stroke wt. 0.5 pt\n");
    EXPECT_EQ(plugin().helpText,
              "Auto-concatenate enabled\nOpt-click on path to pick up path style\n"
              "Drag to draw axonometric constrained line");
    gGlobals.extrudeApplyWt = true;
    gGlobals.autoConcatLines = false;
    // The cursor has not moved, yet the texts must follow the changed settings, so they are built
    // anew on each track.
    host.mouseMove(10, 10);
    EXPECT_EQ(plugin().statusText, "Stroke wt. 0.25 pt\n");
    EXPECT_EQ(plugin().helpText,
              "Auto stroke weight enabled\nClick to toggle width\nOpt-click on path to pick up path style\n"
              "Drag to draw axonometric constrained line");

    host.setModifiers(kOption);
    host.mouseMove(10, 10);
    EXPECT_EQ(host.application().cursors().back().builtInType, 190);
    EXPECT_EQ(plugin().helpText, "Find a stroked path to pick up its style");
    host.mouseMove(350, 0);
    // Over the stroked path the status gives that path's weight, the one an Option click would
    // pick up, and not the tool's own.
    EXPECT_EQ(plugin().statusText, "Stroke wt. 3 pt");
    host.setModifiers(0);
}

TEST_F(LineTool, TheDragHelpBeginsWithTheWidthOnlyWhileWidthsApply) {
    const std::string rest =
        "Auto-concatenate enabled\nDrag to draw axonometric constrained line\nShift drag to constrain to 45\u00B0\n"
        "Opt-drag to draw unconstrained lines";
    host.mouseDown(0, 0);
    host.mouseDrag(0, 30);
    // A second step must leave the same text, with nothing appended to that of the first.
    host.mouseDrag(0, 40);
    EXPECT_EQ(plugin().helpText, rest);
    host.mouseUp(0, 40);
    gGlobals.extrudeApplyWt = true;
    host.mouseDown(0, 0);
    host.mouseDrag(0, 30);
    EXPECT_EQ(plugin().helpText, "Stroke wt. 0.25 pt\n" + rest);
    host.mouseUp(0, 30);
}

}  // namespace
