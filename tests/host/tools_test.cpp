// The host's tools as a plug-in sees them through the kit: the toolbox and
// its current tool, the press protocol (drag filter, take-back, one undo
// step), cursors, the space bar and the annotation draw passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "kit/current_document.h"
#include "kit/cursor.h"
#include "kit/dispatcher.h"
#include "kit/draw.h"
#include "kit/tool.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

using kit::__Callback;
using kit::Art;
using kit::ArtboardPoint;
using kit::Tool;
using kit::internal::DrawOp;

// A tool of the test's own that logs what it is sent and runs what a test
// gives it.
struct Probe {
    std::string label;
    // Not owned. Several probes may share one log, which is how a test sees the order of events
    // between tools.
    std::vector<std::string>* log;
    Tool tool;
    // Each hook is optional and runs after its event is logged, so the log shows the event even if
    // the hook changes the document.
    std::function<void()> onDown, onDrag, onUp, onDraw;

    // The callbacks hold the address of this probe, so it has to stay where it was built for as
    // long as the tool can be sent events. By default the tool opens a group and a set of its own;
    // passing another tool's number joins that tool's instead.
    Probe(const std::string& name, std::vector<std::string>* sink, std::int16_t group = kit::NewToolAnchor,
          std::int16_t set = kit::NewToolAnchor)
        : label(name), log(sink), tool(name, name + " tip", group, set, 10, 1, 2, 33) {
        tool.setMouseDownCallback(__Callback<Probe>(this, &Probe::down));
        tool.setMouseDragCallback(__Callback<Probe>(this, &Probe::drag));
        tool.setMouseUpCallback(__Callback<Probe>(this, &Probe::up));
        tool.setSelectCallback(__Callback<Probe>(this, &Probe::select));
        tool.setReselectCallback(__Callback<Probe>(this, &Probe::reselect));
        tool.setDeselectCallback(__Callback<Probe>(this, &Probe::deselect));
        tool.setTrackCursorCallback(__Callback<Probe>(this, &Probe::track));
    }
    void note(const std::string& what) { log->push_back(label + " " + what); }
    void down() {
        note("down");
        if (onDown) onDown();
    }
    void drag() {
        note("drag");
        if (onDrag) onDrag();
    }
    void up() {
        note("up");
        if (onUp) onUp();
    }
    void select() { note("select"); }
    void reselect() { note("reselect"); }
    void deselect() { note("deselect"); }
    void track() { note("track"); }
    // This is not among the tool callbacks set above and logs nothing; a test has to hand it to an
    // annotator before a draw pass can reach it.
    void draw() {
        if (onDraw) onDraw();
    }
};

class Tools : public ::testing::Test {
protected:
    Tools() {
        host.start();
        host.documents().newDocument();
        // An empty string from load means success; otherwise it holds text that the failure
        // message shows. The tests below count on this triangle: its left edge is at 0 and it has
        // an anchor at (100, 0).
        EXPECT_EQ(host.documents().load("path a 0,0 100,0 100,50 closed fill=gray(0.5)"), "");
    }
    // Every test also checks that the host gathered no errors. The call to front() is evaluated
    // only when the check fails, so it is not made on an empty list.
    ~Tools() override { EXPECT_TRUE(host.errors().empty()) << host.errors().front(); }

    Art art(const std::string& name) { return Art(host.documents().artByName(name)); }
    kit::Dispatcher& dispatcher() { return orv::Plugin::instance()->kitPlugin->dispatcher(); }
    sim::Application& app() { return host.application(); }

    sim::Host host;
    std::vector<std::string> log;
};

// Offsets are artboard points, so the bound is 2 / zoom: 4 points at zoom 0.5, 2 at zoom 1 and 1
// at zoom 2. It applies to each axis separately: (4, 4) at zoom 0.5 is about 2.8 pixels away in a
// straight line but is still held back, while (-1, 2.5) at zoom 1 passes on its y offset alone.
TEST_F(Tools, TheDragFilterHoldsTwoScreenPixelsAtEveryZoom) {
    Probe probe("Probe", &log);
    ASSERT_TRUE(host.selectTool("Probe"));
    struct Case {
        double zoom, dx, dy;
        bool delivered;
    };
    // The bound, 2 screen pixels, is inside the square.
    const Case cases[] = {
        {0.5, 4, 4, false},   {0.5, 4.01, 0, true}, {0.5, 0, -4.01, true}, {1, 2, -2, false}, {1, 2.01, 0, true},
        {1, -1, 2.5, true},   {2, 1, 1, false},     {2, 1.01, 0, true},    {2, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " offset " << c.dx << "," << c.dy);
        ASSERT_TRUE(host.zoom(c.zoom));
        // Drops the select entry and the events of the case before, so the comparison below covers
        // one press.
        log.clear();
        host.mouseDown(200, 200);
        EXPECT_EQ(host.mouseDrag(200 + c.dx, 200 + c.dy), c.delivered);
        host.mouseUp(200 + c.dx, 200 + c.dy);
        const std::vector<std::string> drag{"Probe down", "Probe drag", "Probe up"};
        const std::vector<std::string> click{"Probe down", "Probe up"};
        EXPECT_EQ(log, c.delivered ? drag : click);
    }
}

TEST_F(Tools, OnceDraggedEveryMoveIsDeliveredEvenBackAtTheStart) {
    Probe probe("Probe", &log);
    host.selectTool("Probe");
    host.mouseDown(10, 10);
    EXPECT_TRUE(host.mouseDrag(20, 10));
    // The offset is zero again, which would be held back as a first move; the filter stops
    // applying once one drag of the press has passed it.
    EXPECT_TRUE(host.mouseDrag(10, 10));
    host.mouseUp(10, 10);
}

TEST_F(Tools, EachDragStartsFromTheArtworkAsItWasAtMouseDown) {
    Probe probe("Probe", &log);
    host.selectTool("Probe");
    Art a = art("a");
    std::vector<Art> made;
    std::vector<bool> madeValidAtNextDrag;
    std::vector<double> leftAtDrag;
    probe.onDrag = [&] {
        // The new line is pushed further down, so back() is still the line made by the previous
        // drag. The first drag has none to look at, hence two entries for three drags.
        if (!made.empty()) madeValidAtNextDrag.push_back(made.back().valid());
        // Read before the move below: without the take-back the three values would be 0, 10 and
        // 20.
        leftAtDrag.push_back(a.bounds().left());
        made.push_back(Art::newLine(ArtboardPoint(0, 0), ArtboardPoint(5, 5)));
        a.move(ArtboardPoint(10, 0), ArtboardPoint(0, 0), false);
    };
    probe.onDown = [&] { Art::newLine(ArtboardPoint(1, 1), ArtboardPoint(2, 2)).setName("down"); };
    double leftAtUp = -1;
    bool lastValidAtUp = true;
    probe.onUp = [&] {
        leftAtUp = a.bounds().left();
        lastValidAtUp = made.back().valid();
        // The shift is the first point minus the second, here 1 to the right. With the drags taken
        // back the path ends at 1, not at 31.
        a.move(ArtboardPoint(1, 0), ArtboardPoint(0, 0), false);
    };
    host.mouseDown(50, 50);
    host.mouseDrag(60, 50);
    host.mouseDrag(70, 50);
    host.mouseDrag(80, 50);
    host.mouseUp(80, 50);

    // Art made by a drag is gone before the next one; moved art is back in
    // its place under the same handle.
    EXPECT_EQ(madeValidAtNextDrag, (std::vector<bool>{false, false}));
    EXPECT_EQ(leftAtDrag, (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(a.valid());
    EXPECT_EQ(leftAtUp, 0);
    EXPECT_FALSE(lastValidAtUp);
    // What mouse-down and mouse-up changed stays.
    EXPECT_EQ(a.bounds().left(), 1);
    EXPECT_FALSE(art("down").isEmpty());
}

// The look function runs before and after the changes in each drag and once at mouse-up, which
// gives five entries for two drags. A hit index left stale by either the edit or the take-back
// would show up as a wrong entry.
TEST_F(Tools, HitTestsSeeTheArtworkAsTheTakeBackLeftIt) {
    Probe probe("Probe", &log);
    host.selectTool("Probe");
    Art a = art("a");
    // What a hit test finds at the anchor (100, 0), where a drag moves it
    // (600, 0), and where a drag draws a line (300, 300), at each drag.
    std::vector<std::string> seen;
    const auto look = [&] {
        std::string s;
        for (const ArtboardPoint p : {ArtboardPoint(100, 0), ArtboardPoint(600, 0), ArtboardPoint(300, 300)}) {
            const auto hit = kit::hitTest(p, kit::HitRequestAll, 1);
            // The line drawn by the drag has no name, so an empty name stands for it. A null
            // result and a result without a hit both give a dash.
            s += hit && hit->hit() ? (hit->art().name().empty() ? "line " : hit->art().name() + " ") : "- ";
        }
        seen.push_back(s);
    };
    probe.onDrag = [&] {
        look();
        a.move(ArtboardPoint(500, 0), ArtboardPoint(0, 0), false);
        Art::newLine(ArtboardPoint(300, 300), ArtboardPoint(310, 310));
        look();
    };
    probe.onUp = look;
    host.mouseDown(0, 0);
    host.mouseDrag(10, 0);
    host.mouseDrag(20, 0);
    host.mouseUp(20, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"a - - ", "- a line ", "a - - ", "- a line ", "a - - "}));
}

// The hit index hands the hit test only nearby paths; what it finds must
// still be the frontmost, as the walk over the whole document (the list of
// art at the point) orders them.
TEST_F(Tools, HitTestsFindTheFrontmostWhereverThePathsLie) {
    std::string fillers;
    // The fillers stay at x 9 or less, more than 40 points from the tested point, so they add to
    // what the index holds without being candidates themselves.
    for (int i = 0; i < 200; ++i) fillers += "path f" + std::to_string(i) + " 0," + std::to_string(500 + i) + " 9,9\n";
    // Paths at y 0 and y 0.2 are both 0.1 from the point (50, 0.1), so distance cannot choose
    // between them and only stacking order can. In the plug-in case r1 runs exactly through the
    // point, with r2 and after 0.1 away.
    const std::string cases[] = {
        "path front 0,0 100,0\n" + fillers + "group g {\n group h {\n  path inner 0,0.2 100,0.2\n }\n}\n",
        "group g {\n group h {\n  path inner 0,0.2 100,0.2\n }\n}\n" + fillers + "path front 0,0 100,0\n",
        "path low 0,0 100,0\nlayer \"Other\"\npath high 0,0.2 100,0.2\n",
        "plugin obj {\n edit {\n  path src 0,0 100,0\n }\n result {\n  path r1 0,0.1 100,0.1\n"
        "  path r2 0,0 100,0\n }\n}\npath after 0,0 100,0\n",
    };
    for (const std::string& art : cases) {
        SCOPED_TRACE(art.substr(0, 60));
        host.documents().newDocument();
        ASSERT_EQ(host.documents().load(art), "");
        const ArtboardPoint at(50, 0.1);
        const auto hit = kit::hitTest(at, kit::HitRequestAll, 1);
        ASSERT_TRUE(hit && hit->hit());
        const auto all = kit::CurrentDocument::artAtPoint(at);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(hit->art().name(), all.front()->name());
        // The list hands over ownership of its Art objects, so they are deleted here.
        for (Art* a : all) delete a;
    }
}

TEST_F(Tools, APressIsOneUndoStepWithTheTextsSetDuringIt) {
    Probe probe("Probe", &log);
    host.selectTool("Probe");
    const auto before = host.documents().undoTexts().size();
    int n = 0;
    // The number in the text tells which drag set it last. Taking back a drag's art does not take
    // back its text: the step ends up with the text of drag 2, though its only change to the art
    // comes from the mouse-up.
    probe.onDrag = [&] {
        ++n;
        orv::Plugin::setUndoText("Undo Drag " + std::to_string(n), "Redo Drag " + std::to_string(n));
    };
    // The drags' art is taken back; the mouse-up makes what the step holds.
    probe.onUp = [&] { art("a").move(ArtboardPoint(20, 0), ArtboardPoint(0, 0), false); };
    host.mouseDown(0, 0);
    host.mouseDrag(10, 0);
    host.pressKey(2280);  // a key during the press ends no step
    host.mouseDrag(20, 0);
    host.mouseUp(20, 0);
    const auto steps = host.documents().undoTexts();
    ASSERT_EQ(steps.size(), before + 1);
    EXPECT_EQ(steps.back().undo, "Undo Drag 2");
}

TEST_F(Tools, NoTrackWhileTheButtonIsDownAndTheCursorLocationFollowsEvents) {
    Probe probe("Probe", &log);
    host.selectTool("Probe");
    // Choosing the tool logged a select, which is not part of what is compared below.
    log.clear();
    EXPECT_TRUE(host.mouseMove(5, 6));
    EXPECT_EQ(probe.tool.cursorLocation(), ArtboardPoint(5, 6));
    host.mouseDown(7, 8);
    // While the button is down a plain move, a second press and a change of tool are all refused
    // by returning false, and none of them leaves an entry in the log.
    EXPECT_FALSE(host.mouseMove(9, 9));
    EXPECT_FALSE(host.mouseDown(9, 9));
    EXPECT_FALSE(host.selectTool("selection"));
    host.mouseDrag(30, 8);
    EXPECT_EQ(probe.tool.cursorLocation(), ArtboardPoint(30, 8));
    host.mouseUp(31, 8);
    EXPECT_EQ(probe.tool.cursorLocation(), ArtboardPoint(31, 8));
    EXPECT_EQ(log, (std::vector<std::string>{"Probe track", "Probe down", "Probe drag", "Probe up"}));
    // With no press open, a release or a drag has nothing to act on and is refused.
    EXPECT_FALSE(host.mouseUp(31, 8));
    EXPECT_FALSE(host.mouseDrag(31, 8));
}

TEST_F(Tools, ChoosingToolsDeselectsTheOldOneFirstAndAgainReselects) {
    Probe a("A", &log), b("B", &log);
    const auto* plugin = orv::Plugin::instance()->kitPlugin;
    host.selectTool("A");
    EXPECT_EQ(plugin->currentTool()->number(), a.tool.number());
    // The same tool under its unique name. A tool can be chosen by either name, and choosing the
    // current one again sends reselect without a deselect.
    host.selectTool("Orvane Tool A");
    host.selectTool("B");
    EXPECT_EQ(host.currentToolNumber(), b.tool.number());
    host.selectTool("selection");
    EXPECT_EQ(host.currentToolNumber(), 1);
    // Tool 1 belongs to the host and not to this plug-in, so the kit reports no current tool
    // although the host has one.
    EXPECT_EQ(plugin->currentTool(), nullptr);
    // An unknown name changes nothing: B is not sent a second deselect.
    EXPECT_FALSE(host.selectTool("nothing"));
    EXPECT_EQ(log, (std::vector<std::string>{"A select", "A reselect", "A deselect", "B select", "B deselect"}));
    // A tool selects itself as the host's toolbox would.
    log.clear();
    EXPECT_TRUE(a.tool.select());
    EXPECT_EQ(log, (std::vector<std::string>{"A select"}));
}

// An anchor is the number of a tool already in the toolbox. Second joins First in both group and
// set, Third joins the group of tool 1 but opens a new set, and Stale, whose anchor 999 matches no
// tool, does not end up in First's group.
TEST_F(Tools, ToolsJoinGroupsAndSetsByAnchorAndNamesStayUnique) {
    Probe first("First", &log);
    Probe second("Second", &log, first.tool.number(), first.tool.number());
    Probe third("Third", &log, 1, kit::NewToolAnchor);
    Probe stale("Stale", &log, 999, 999);
    Probe again("First", &log);
    const auto& box = app().toolbox();
    const auto* f = box.byNumber(first.tool.number());
    const auto* s = box.byNumber(second.tool.number());
    const auto* t = box.byNumber(third.tool.number());
    const auto* x = box.byNumber(stale.tool.number());
    const auto* sel = box.byNumber(1);
    ASSERT_TRUE(f && s && t && x && sel);
    EXPECT_EQ(f->uniqueName, "Orvane Tool First");
    EXPECT_NE(f->group, sel->group);
    EXPECT_EQ(s->group, f->group);
    EXPECT_EQ(s->set, f->set);
    EXPECT_EQ(t->group, sel->group);
    EXPECT_NE(t->set, sel->set);
    EXPECT_NE(x->group, f->group);
    // The name First is taken, so this tool was not added: its handle is empty and its number is
    // 0.
    EXPECT_TRUE(again.tool.isEmpty());
    EXPECT_EQ(again.tool.number(), 0);

    // A copy refers to the same tool, so destroying through it removes Second from the toolbox.
    Tool copy = second.tool;
    copy.destroy();
    EXPECT_EQ(box.byName("Second"), nullptr);
    EXPECT_TRUE(copy.isEmpty());
}

TEST_F(Tools, CursorsAreRecordedAsTheyAreSet) {
    kit::Cursor(kit::MoveCursor).set();
    kit::Cursor(16004, 16006, 16005, kit::Point(10, 9)).set();
    // A default cursor stands for no cursor, so setting it records nothing and the list stays at
    // two.
    kit::Cursor().set();
    const auto& c = app().cursors();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].builtInType, 140);
    EXPECT_EQ(c[1].builtInType, 0);
    EXPECT_EQ(c[1].imageIds[0], 16004);
    EXPECT_EQ(c[1].imageIds[1], 16006);
    EXPECT_EQ(c[1].imageIds[2], 16005);
    EXPECT_EQ(c[1].hotX, 10);
    EXPECT_EQ(c[1].hotY, 9);
}

// The Orv tool sets its cursor on every drag event: a long drag keeps the
// current cursor and a few before it, not a list that grows with the events.
TEST_F(Tools, ALongDragKeepsTheCurrentCursorWithoutGrowing) {
    art("a").select();
    host.application().afterEvent();
    ASSERT_TRUE(host.selectTool("OrvTool"));
    host.mouseMove(50, 0);
    host.mouseDown(50, 0);
    host.mouseDrag(60, 5);
    ASSERT_FALSE(app().cursors().empty());
    // A copy, not a reference, because the list is trimmed and extended while the drag goes on.
    const auto dragging = app().cursors().back();
    for (int i = 0; i < 5000; ++i) host.mouseDrag(60 + 0.01 * i, 5);
    // Twice the kept number leaves room for trimming in batches instead of at every event; 5000
    // drags would go far past it if nothing were dropped.
    EXPECT_LE(app().cursors().size(), 2 * sim::Application::kCursorsKept);
    EXPECT_EQ(app().cursors().back(), dragging);
    host.mouseUp(110, 5);
}

TEST_F(Tools, HitTestsTakeTheToleranceInScreenPixels) {
    Probe probe("Probe", &log);
    host.selectTool("Probe");
    struct Case {
        double zoom;
        bool hit;
    };
    // The anchor (100, 0) lies 3 artboard points from the cursor.
    for (const Case c : {Case{0.5, true}, Case{1, false}, Case{2, false}}) {
        host.zoom(c.zoom);
        // The tool's hit test takes no point; it uses the cursor location, which this move sets.
        host.mouseMove(103, 0);
        const auto hit = probe.tool.hitTest(kit::HitRequestAll, 2);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->hit(), c.hit) << "zoom " << c.zoom;
    }
    host.failNextHitTest();
    // Null means that the test itself failed, unlike a result whose hit() is false. The failure
    // asked for is used up by one call, so the next one returns a result again.
    EXPECT_EQ(probe.tool.hitTest(kit::HitRequestAll, 2), nullptr);
    EXPECT_NE(probe.tool.hitTest(kit::HitRequestAll, 2), nullptr);
}

TEST_F(Tools, ADrawPassRecordsEachCallWithTheStateInForce) {
    Probe probe("Probe", &log);
    kit::Annotator annotator("probe", __Callback<Probe>(&probe, &Probe::draw));
    dispatcher().addAnnotator(annotator);
    using namespace kit;
    probe.onDraw = [] {
        // Drawn before any setter, so it shows the state a pass starts with: line width 1 and no
        // blue. The setters below change later calls but add no entries, which leaves three in the
        // pass.
        draw::line(Point(0, 0), Point(10, 0));
        draw::setColor(Color::Blue.withAlpha(0.5));
        draw::setLineWidth(2);
        draw::setFont(5);
        draw::rect(Rect(1, 2, 3, 4), true);
        draw::text("Orv", Point(5, 5));
        EXPECT_EQ(draw::currentColor(), Color::Blue.withAlpha(0.5));
    };
    host.selectTool("Probe");
    // A reference to the host's record, so the checks further down read the newer pass through it
    // without fetching it again.
    const auto& pass = app().lastDrawPass();
    ASSERT_EQ(pass.size(), 3u);
    EXPECT_EQ(pass[0].op, DrawOp::line);
    EXPECT_EQ(pass[0].coords, (std::vector<double>{0, 0, 10, 0}));
    EXPECT_EQ(pass[0].lineWidth, 1);
    EXPECT_EQ(pass[0].blue, 0);
    EXPECT_EQ(pass[1].op, DrawOp::rect);
    EXPECT_TRUE(pass[1].flag);
    EXPECT_EQ(pass[1].alpha, 0.5);
    EXPECT_EQ(pass[1].lineWidth, 2);
    EXPECT_EQ(pass[2].text, "Orv");
    EXPECT_EQ(pass[2].font, 5);

    // Outside a draw callback nothing is drawn and the state is not kept.
    draw::setColor(Color::Red);
    draw::line(Point(0, 0), Point(1, 1));
    EXPECT_EQ(draw::currentColor(), Color());
    // The size is 7 wide for each of the three characters and 12 high; the second argument swaps
    // width and height.
    EXPECT_EQ(draw::textSize("Orv"), Size(21, 12));
    EXPECT_EQ(draw::textSize("Orv", true), Size(12, 21));

    // Each pass starts afresh; a disabled annotator draws nothing.
    const int passes = app().drawPasses();
    probe.onDraw = [] { draw::ellipse(Rect(0, 0, 4, 4), false); };
    draw::invalidateAllViews();
    host.mouseMove(1, 1);
    EXPECT_EQ(app().drawPasses(), passes + 1);
    ASSERT_EQ(pass.size(), 1u);
    // The earlier callback left the width at 2, so 1 here shows that the state was reset between
    // passes.
    EXPECT_EQ(pass[0].lineWidth, 1);
    annotator.disable();
    host.mouseMove(2, 2);
    EXPECT_TRUE(app().lastDrawPass().empty());
    // The annotator's callback points at probe, so it is taken away while probe still exists.
    annotator.destroy();
}

TEST_F(Tools, TheSpaceBarSendsSuspendAndResume) {
    std::vector<std::string> notes;
    struct Sink {
        std::vector<std::string>* notes;
        void suspended() { notes->push_back("600"); }
        void resumed() { notes->push_back("610"); }
    } sink{&notes};
    dispatcher().addNotifier(kit::Notifier(kit::ToolSuspendedBySpacebarNotifier,
                                                 __Callback<Sink>(&sink, &Sink::suspended)));
    dispatcher().addNotifier(kit::Notifier(kit::ToolResumedBySpacebarNotifier,
                                                 __Callback<Sink>(&sink, &Sink::resumed)));
    // Only a change of state sends a notice. Repeating a press or a release returns false, so four
    // calls leave two entries.
    EXPECT_TRUE(host.spaceBar(true));
    EXPECT_FALSE(host.spaceBar(true));
    EXPECT_TRUE(host.spaceBar(false));
    EXPECT_FALSE(host.spaceBar(false));
    EXPECT_EQ(notes, (std::vector<std::string>{"600", "610"}));
}

// Where a press begins decides its whole course. One begun while suspended stays silent to its
// end, even for the drag and release after the space bar is let go; one begun before still gets
// its mouse-up.
TEST_F(Tools, ASuspendedToolGetsNoMouseEvents) {
    Probe probe("Probe", &log);
    host.selectTool("Probe");
    log.clear();
    host.spaceBar(true);
    host.mouseMove(1, 1);
    host.mouseDown(10, 10);
    host.mouseDrag(50, 50);
    host.spaceBar(false);
    host.mouseDrag(60, 50);
    host.mouseUp(60, 50);
    EXPECT_TRUE(log.empty());
    host.mouseDown(10, 10);
    host.spaceBar(true);  // a press begun before goes on
    host.mouseUp(10, 10);
    host.spaceBar(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Probe down", "Probe up"}));
}

}  // namespace
