/*
 * Tests the helpers that read, hit-test, sort and transform the selected artwork, against a
 * simulated host. Most tests load a small text fixture that creates named art and selects some of
 * it, call one helper, and then look the art up by name to compare anchors, handles or counts.
 * Several helpers also read the global state, such as the snap distance or the drag points, so
 * those tests set it before the call. The last test instead runs menu commands through a plugin
 * session and compares the result with a projection computed separately.
 */
#include "views/selection_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "kit/art.h"
#include "kit/art_path.h"
#include "core/state/globals.h"
#include "kit/current_document.h"
#include "kit/hit_data.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "plugin_session.h"
#include "view_fixture.h"
#include "core/state/projection_types.h"

namespace {

using kit::Art;
using kit::ArtboardPoint;
using views_test::anchors;

class Selection : public ::testing::Test {
protected:
    // Each call starts a new document, so a test can load one fixture after another without the
    // earlier art being counted. A failed ASSERT leaves only this function, not the test that
    // called it.
    void load(const std::string& text) {
        host_.documents().newDocument();
        ASSERT_EQ(host_.documents().load(text), "");
    }
    // Names are looked up at the time of the call, so art must be fetched again after another
    // load.
    Art art(const std::string& name) { return Art(host_.documents().artByName(name)); }
    sim::Host host_;
};

TEST_F(Selection, CentreOfTheSelectedBounds) {
    // This has to come before the first load, while the fixture's new host has no document open.
    EXPECT_EQ(qz::selectionCentre(), ArtboardPoint(0, 0));  // no document
    struct Case {
        const char* what;
        const char* fixture;
        ArtboardPoint centre;
    };
    // A rectangle is given as x, y, width and height, so 10 20 20 40 has its centre at (10 + 10,
    // 20 + 20) = (20, 40). In the third row, joining the flat line at y 500 to the rectangle would
    // give (50, 260); the expected (20, 40) shows that bounds without area drop out once one with
    // area is found. If all are flat they are joined: the L spans x 10 to 30 and y 70 to 110,
    // hence (20, 90).
    const Case cases[] = {
        {"nothing selected: the view centre", "rect r 10 20 20 40\n", {400, 300}},
        {"one rectangle", "rect r 10 20 20 40\nselect r\n", {20, 40}},
        {"a line without height first, then a rectangle: the rectangle alone",
         "path h 0,500 100,500\nrect r 10 20 20 40\nselect h\nselect r\n", {20, 40}},
        // Bounds without area: the centre of those bounds, not the origin.
        {"one vertical line", "path v 50,10 50,90\nselect v\n", {50, 50}},
        {"one horizontal line", "path h 10,70 30,70\nselect h\n", {20, 70}},
        {"two lines along one line", "path a 10,70 30,70\npath b 50,70 90,70\nselect a\nselect b\n", {50, 70}},
        {"two parallel lines", "path a 10,70 30,70\npath b 10,90 30,90\nselect a\nselect b\n", {20, 80}},
        {"an L of two lines", "path a 10,70 30,70\npath b 30,70 30,110\nselect a\nselect b\n", {20, 90}},
    };
    for (const auto& c : cases) {
        load(c.fixture);
        const ArtboardPoint got = qz::selectionCentre();
        EXPECT_NEAR(got.x, c.centre.x, 1e-9) << c.what;
        EXPECT_NEAR(got.y, c.centre.y, 1e-9) << c.what;
    }
}

TEST_F(Selection, AncestorsAndDepth) {
    load("path loose 0,0 10,0\n"
         "group g {\n"
         "  path inner 0,0 10,10\n"
         "}\n"
         "plugin obj {\n"
         "  edit {\n"
         "    group eg {\n"
         "      path deep 0,0 5,5\n"
         "    }\n"
         "  }\n"
         "}\n");
    Art deep = art("deep");
    EXPECT_TRUE(qz::hasAncestorOfType(deep, kit::ArtTypePluginGroup));
    Art loose = art("loose");
    EXPECT_FALSE(qz::hasAncestorOfType(loose, kit::ArtTypePluginGroup));
    loose = art("loose");
    EXPECT_TRUE(qz::hasAncestorOfType(loose, kit::ArtTypeGroup));  // the layer's root group
    // An empty wrapper and one whose art has been disposed of both answer false, so callers need
    // no check of their own before asking.
    Art nothing;
    EXPECT_FALSE(qz::hasAncestorOfType(nothing, kit::ArtTypeGroup));
    Art gone = art("inner");
    gone.dispose();
    EXPECT_FALSE(qz::hasAncestorOfType(gone, kit::ArtTypeGroup));

    // Depth counts the steps up to the layer's root group, which is itself 0. A group and a loose
    // path directly below it are therefore both at 1.
    EXPECT_EQ(qz::artDepth(art("loose").hostArtHandle()), 1);
    EXPECT_EQ(qz::artDepth(art("g").hostArtHandle()), 1);
    EXPECT_EQ(qz::artDepth(art("loose").parent().hostArtHandle()), 0);
    EXPECT_GE(qz::artDepth(art("deep").hostArtHandle()), 3);
}

TEST_F(Selection, RotatingTheSelectionTurnsGroupMembersOneByOne) {
    load("group g {\n"
         "  path a 10,0 20,0\n"
         "}\n"
         "path b 0,10 0,20\n"
         "path keep 100,100 110,100\n"
         "select g\nselect b\n");
    const Art a = art("a"), b = art("b"), keep = art("keep");
    // A positive angle takes (x, y) to (y, -x) at 90 degrees: a's first anchor (10, 0) goes to (0,
    // -10) and b's second anchor (0, 20) to (20, 0). Only the group g was selected, so its path a
    // turning shows that members are reached.
    qz::rotateSelectedArtByDegrees(90, {0, 0}, false, true);
    const auto ra = anchors(a), rb = anchors(b);
    EXPECT_NEAR(ra[0].x, 0, 1e-9);
    EXPECT_NEAR(ra[0].y, -10, 1e-9);
    EXPECT_NEAR(rb[1].x, 20, 1e-9);
    EXPECT_NEAR(rb[1].y, 0, 1e-9);
    EXPECT_EQ(anchors(keep)[0], ArtboardPoint(100, 100));
}

TEST_F(Selection, CopiesStayBehindUnturnedAndDeselected) {
    load("path b 0,10 0,20\n"
         "compound c {\n"
         "  path outer 0,0 50,0 50,50 closed\n"
         "  path hole 10,10 20,10 20,20 closed\n"
         "}\n"
         "select b\nselect c\n");
    const Art b = art("b"), c = art("c");
    qz::transformSelectedArt(kit::Angle::fromDegrees(90), {0, 0}, true, false);
    // The copy is placed directly after its original among the siblings, which is how the test
    // finds it. The original is the one that turns and stays selected, so handles held before the
    // call keep pointing at the transformed art.
    const Art twin = b.nextSibling();
    ASSERT_FALSE(twin.isEmpty());
    EXPECT_EQ(anchors(twin), (std::vector<ArtboardPoint>{{0, 10}, {0, 20}}));
    EXPECT_FALSE(twin.selected());
    // The compound is copied whole, once: its members get no copies of their own.
    const Art compoundTwin = c.nextSibling();
    ASSERT_EQ(compoundTwin.artType(), kit::ArtTypeCompoundPath);
    EXPECT_FALSE(compoundTwin.selected());
    int members = 0;
    for (kit::ArtIterator it(c.firstChild()); !it.atEnd(); ++it) ++members;
    EXPECT_EQ(members, 2);
    int topLevel = 0;
    // Counting from the parent's first child catches stray copies anywhere on that level, which
    // checking the next siblings alone would miss.
    for (kit::ArtIterator it(b.parent().firstChild()); !it.atEnd(); ++it) ++topLevel;
    EXPECT_EQ(topLevel, 4);  // b, its copy, the compound and its copy
}

// The snap distance is in screen pixels; the per-art hit test takes
// artboard points, so it is divided by the zoom.
TEST_F(Selection, PathAtPointReachesTheSnapDistanceInScreenPixels) {
    load("path p 0,0 100,0\n");
    // This fixture does not restore the global state, so the distance is put back by hand at the
    // end. The checks in between are EXPECTs, since a failed ASSERT would return early and leave
    // the value 2 for later tests.
    const double snap = gGlobals.snapDist;
    gGlobals.snapDist = 2;
    struct Case {
        double zoom, offset;
        bool hit;
    };
    // With a snap distance of 2 pixels the reach is 2 / 4 = 0.5 points at zoom 4 and 2 / 0.5 = 4
    // points at zoom 0.5. The offsets 1.5 and 3.5 are the telling ones: an undivided reach of 2
    // would hit the first and miss the second.
    for (const Case c : {Case{4, 0.4, true}, Case{4, 1.5, false}, Case{0.5, 3.5, true}, Case{0.5, 4.5, false}}) {
        host_.zoom(c.zoom);
        EXPECT_EQ(qz::pathAtPoint({50, c.offset}, false) == art("p").hostArtHandle(), c.hit)
            << "zoom " << c.zoom << ", " << c.offset << " pt off";
    }
    gGlobals.snapDist = snap;
}

TEST_F(Selection, SortByAreaIsLargestFirstAndStable) {
    load("rect small 0 0 5 5\nrect big 0 0 50 50\nrect same 100 0 5 5\n");
    qz::ArtHandles list = {art("small").hostArtHandle(), art("big").hostArtHandle(), art("same").hostArtHandle()};
    // The areas are 25, 2500 and 25. The two equal ones keep their input order, small before same.
    EXPECT_EQ(qz::sortByArea(list, qz::Restack::No),
              (qz::ArtHandles{art("big").hostArtHandle(), art("small").hostArtHandle(), art("same").hostArtHandle()}));
    // The call empties the list it is given, so the caller has to go on with the returned one.
    EXPECT_TRUE(list.empty());
}

TEST_F(Selection, ReadersOfTheSelection) {
    load("path p 0,0 10,0\n"
         "group g {\n"
         "  path q 0,5 10,5\n"
         "}\n"
         "path hidden 0,20 10,20\n"
         "hide hidden\n"
         "select p\nselect g\n");
    EXPECT_EQ(qz::pathAtPoint({5, 0}, false), art("p").hostArtHandle());
    // The path q was never selected by name. It counts because its group g is selected.
    EXPECT_EQ(qz::selectedPathAtPoint({5, 5}), art("q").hostArtHandle());
    EXPECT_EQ(qz::pathAtPoint({500, 500}, false), qz::kNoArt);
    EXPECT_TRUE(qz::isEditablePath(art("p").hostArtHandle()));
    EXPECT_FALSE(qz::isEditablePath(art("hidden").hostArtHandle()));
    EXPECT_FALSE(qz::isEditablePath(art("g").hostArtHandle()));
    EXPECT_EQ(qz::selectedGroups(), qz::ArtHandles{art("g").hostArtHandle()});
    const qz::ArtHandles objects = qz::selectedObjects();
    EXPECT_EQ(objects.size(), 2u);  // p and the fully selected group, not its member
    kit::ArtList paths = qz::selectedPaths();
    EXPECT_EQ(paths.size(), 2u);
    // The list holds raw pointers to wrapper objects that the caller owns, so they must be deleted
    // here. Deleting a wrapper does not remove the art, as the open paths are still found below.
    for (Art* a : paths) delete a;

    qz::ArtHandles selected, others;
    qz::collectOpenPaths(selected, others, false);
    EXPECT_EQ(selected.size(), 2u);
    // Hidden groups are not searched, but a hidden path is listed as it is.
    EXPECT_EQ(others, qz::ArtHandles{art("hidden").hostArtHandle()});
}

TEST_F(Selection, MovingTheSelectionMovesWholeObjectsOrSelectedPoints) {
    load("group g {\n"
         "  path a 0,0 10,0\n"
         "}\n"
         "path b 0,20 10,20\n"
         "path part 0,40 10,40 20,40\n"
         "path still 0,60 10,60\n"
         "select g\nselect b\nselect part 1\n");
    const Art a = art("a"), b = art("b"), part = art("part"), still = art("still");
    // The global drag is (0, 5) while the call below moves by (3, 4). The two differ so that the
    // results show which one was applied: whole objects take the argument, single selected points
    // take the global drag.
    gGlobals.startPoint = {0, 0};
    gGlobals.currentPoint = {0, 5};
    qz::moveSelectedArt({3, 4}, {0, 0}, true, false);
    EXPECT_EQ(anchors(a), (std::vector<ArtboardPoint>{{3, 4}, {13, 4}}));
    EXPECT_EQ(anchors(b), (std::vector<ArtboardPoint>{{3, 24}, {13, 24}}));
    EXPECT_EQ(anchors(b.nextSibling()), (std::vector<ArtboardPoint>{{0, 20}, {10, 20}}));  // the copy
    EXPECT_FALSE(b.nextSibling().selected());
    // Only the selected anchor of the partly selected path follows the drag.
    EXPECT_EQ(anchors(part), (std::vector<ArtboardPoint>{{0, 40}, {10, 45}, {20, 40}}));
    EXPECT_EQ(anchors(still), (std::vector<ArtboardPoint>{{0, 60}, {10, 60}}));

    qz::moveSelectedArtBy(10, kit::Angle::fromDegrees(0), false, false);  // from (0,0) to (10,0): back by 10
    // The second move starts from the result of the first, where this anchor stood at (3, 24), so
    // 3 - 10 gives -7.
    EXPECT_EQ(anchors(b)[0], ArtboardPoint(-7, 24));
}

// With its fill, a gradient-filled path moves, turns and scales once, as a
// plain one does, and its gradient goes with it.
TEST_F(Selection, AGradientPathIsTransformedOnceWithItsFill) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<ArtboardPoint> moved;  // the first two anchors of either path
        double gradientAngle;
    };
    // A transformation applied twice would be visible in each row: the move would start at (6, 8),
    // the turn would take (20, 0) to (-20, 0) and the scaling would reach (80, 0).
    const Case cases[] = {
        {"moved", [] { qz::moveSelectedArt({3, 4}, {0, 0}, false, true); }, {{3, 4}, {23, 4}}, 0},
        {"turned", [] { qz::rotateSelectedArtByDegrees(90, {0, 0}, false, true); }, {{0, 0}, {0, -20}}, 90},
        {"scaled", [] { qz::scaleSelectedArt(2, 2, {0, 0}, false, true); }, {{0, 0}, {40, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("path g 0,0 20,0 20,10 closed fill=gradient(0,0,0,0/0,0,0,1)\n"
             "path p 0,0 20,0 20,10 closed fill=gray(0.5)\nselect g\nselect p\n");
        const Art g = art("g"), p = art("p");
        // Equal start and current points make the global drag zero, so nothing left over from
        // another test can shift the paths.
        gGlobals.startPoint = gGlobals.currentPoint = {0, 0};
        c.act();
        for (const Art& a : {g, p}) {
            const auto pts = anchors(a);
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_NEAR(pts[i].x, c.moved[i].x, 1e-9);
                EXPECT_NEAR(pts[i].y, c.moved[i].y, 1e-9);
            }
        }
        const kit::ArtColor fill = kit::ArtPath(g).pathStyle().fill.color;
        // The gradient's origin has to land on the path's first anchor in each case, and its angle
        // changes only with the turn. A fill left behind would keep the origin at (0, 0) after the
        // move.
        EXPECT_NEAR(fill.gradientAngle(), c.gradientAngle, 1e-9);
        EXPECT_NEAR(fill.gradientOriginX(), c.moved[0].x, 1e-9);
        EXPECT_NEAR(fill.gradientOriginY(), c.moved[0].y, 1e-9);
    }
}

TEST_F(Selection, SelectedPathsWithTheirCompounds) {
    load("path loose 0,0 10,0\n"
         "compound c {\n"
         "  path outer 0,0 50,0 50,50 closed\n"
         "  path hole 10,10 20,10 20,20 closed\n"
         "}\n"
         "group g {\n"
         "  compound d {\n"
         "    path inner 100,0 150,0 150,50 closed\n"
         "  }\n"
         "}\n"
         "select loose\nselect c\nselect d\n");
    const auto h = [&](const char* n) { return art(n).hostArtHandle(); };
    // With both flags off, paths inside a compound are left out even though the compound is
    // selected.
    EXPECT_EQ(qz::selectedPathsWithCompounds(false, false), qz::ArtHandles{h("loose")});
    const qz::ArtHandles all = qz::selectedPathsWithCompounds(true, true);
    // This must be an ASSERT, because taking the last two elements below is undefined on a shorter
    // list. The paths come first and the containers last; the order of the two containers is left
    // open, so each is searched for.
    ASSERT_EQ(all.size(), 6u);  // loose, outer, hole, inner, then c and the group holding d
    EXPECT_EQ(all.front(), h("loose"));
    const qz::ArtHandles containers(all.end() - 2, all.end());
    EXPECT_NE(std::find(containers.begin(), containers.end(), h("c")), containers.end());
    EXPECT_NE(std::find(containers.begin(), containers.end(), h("g")), containers.end());
}

TEST_F(Selection, LineDragStartNotesWhereThePathWasHit) {
    load("path open 0,0 50,0 50,50\n");
    struct Case {
        ArtboardPoint at;
        int where;
    };
    const Case cases[] = {{{0, 0}, qz::LineDragRecord::FirstEnd},
                          {{50, 50}, qz::LineDragRecord::LastEnd},
                          {{25, 0}, qz::LineDragRecord::Elsewhere}};
    for (const auto& c : cases) {
        // The press point is set before the hit is recorded and matches the point tested, as it
        // would for a real mouse press.
        gGlobals.downPoint = c.at;
        const auto hit = kit::hitTest(c.at, kit::HitRequestAll, 2.0);
        qz::recordLineDragStart(hit.get());
        EXPECT_EQ(qz::lineDragRecord().where, c.where) << c.at.x << "," << c.at.y;
        EXPECT_EQ(qz::lineDragRecord().path, art("open"));
        // The tangent is the same wherever the path was hit. It matches the direction from the
        // last anchor (50, 50) back to (50, 0), straight down.
        EXPECT_NEAR(qz::lineDragRecord().endTangent.degrees(), -90, 1e-9);
    }
    // A missing hit clears the record of the previous drag and raises an alert, so no stale path
    // is left to be dragged.
    qz::recordLineDragStart(nullptr);
    EXPECT_TRUE(qz::lineDragRecord().path.isEmpty());
    ASSERT_FALSE(host_.application().alerts().empty());
    EXPECT_EQ(host_.application().alerts().back().text, "startHitData is empty");
}

// A user projects a straight line: it turns about its own centre, not
// about the artboard's origin.
class LineProjection : public views_test::PluginSession {};

TEST_F(LineProjection, StraightLinesProjectAboutThemselves) {
    struct Case {
        const char* fixture;
        // The menu text chooses the command that runs and the type beside it drives the expected
        // result, so the two must name the same projection.
        const char* item;
        orv::ProjectionType type;
        ArtboardPoint centre;  // of the selection's bounds
    };
    const Case cases[] = {
        {"path l 100,100 200,100\nselect l\n", "Project to Left", orv::ProjectToLeft, {150, 100}},
        {"path l 300,50 300,250\nselect l\n", "Project to Top (Right)", orv::ProjectToTopRight, {300, 150}},
        {"path l 10,400 60,400\npath m 80,400 120,400\nselect l\nselect m\n", "Project to Right", orv::ProjectToRight, {65, 400}},
    };
    for (const auto& c : cases) {
        switchTo(openDocument());
        load(c.fixture);
        const auto before = anchors("l");
        views_test::expectNear(qz::selectionCentre(), c.centre, 1e-12, c.item);
        ASSERT_TRUE(choose(c.item)) << c.item;
        const auto after = anchors("l");
        // The refreshed view supplies computed scale factors. With the isometric defaults, the
        // rounded 0.8165 is off by 3.4e-6, about 1.7e-4 over 50 points, which is more than the
        // 1e-6 allowed below.
        const orv::PointProjection project(qzProjectionView::current(gGlobals.currentView), c.type);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            // The expected centre belongs to the whole selection. In the third row the two lines
            // span x 10 to 120, so l projects about x = 65 and not about its own middle at 35.
            views_test::expectNear(after[i], project(before[i], c.centre), 1e-6, c.item);
        }
    }
}

}  // namespace
