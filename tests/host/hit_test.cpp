// Hit tests: priority, tolerance in screen pixels, what is skipped.
#include <limits>
#include <vector>

#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::HitAnchor;
using kit::HitFill;
using kit::HitOutHandle;
using kit::HitRequestAll;
using kit::HitSegment;

// One row of the table below: the art is loaded into a fresh document, the view is zoomed, and the
// record of one hit test is compared with the last three fields. A miss expects type 0 and index
// -1, but an index of -1 alone does not mean a miss, since a fill hit has no segment point either.
struct HitCase {
    const char* what;
    const char* art;  // fixture
    double zoom;
    ArtboardPoint at;
    const char* hitName;  // "" when nothing is hit
    int type;
    int index;
};

// The front line runs along y = 0; the back line starts with an anchor at
// (50, 3). Three pixels of tolerance are 3 points at zoom 1, 0.75 at zoom 4.
constexpr const char* kLines = "path front 0,0 100,0\npath back 50,3 50,50";

// The first three rows trace the tolerance. At (50, 0.5) the anchor at (50, 3) is 2.5 points away:
// inside the 3 points of zoom 1, outside the 0.75 of zoom 4, where the segment 0.5 away is hit
// instead. At zoom 8 the reach is 0.375 points, so a location 1 point off the line hits nothing.
TEST_F(DocumentTest, HitsFollowTheHostsPriorityAtEachZoom) {
    const HitCase cases[] = {
        {"an anchor behind beats a segment in front", kLines, 1.0, {50, 0.5}, "back", HitAnchor, 0},
        {"zoomed in the anchor is out of reach", kLines, 4.0, {50, 0.5}, "front", HitSegment, 0},
        {"zoomed in further nothing is in reach", kLines, 8.0, {50, 1.0}, "", 0, -1},
        {"the frontmost of two segments", "path top 0,0 100,0\npath under 0,1 100,1", 1.0, {50, 0.5}, "top",
         HitSegment, 0},
        {"hidden art is skipped", "path front 0,0 100,0\npath back 50,3 50,50\nhide back", 1.0, {50, 0.5}, "front",
         HitSegment, 0},
        {"locked art is skipped", "group g {\n path front 0,0 100,0\n}\nlock g", 1.0, {50, 0.5}, "", 0, -1},
        {"a plug-in group is hit through its result art",
         "plugin obj {\n edit {\n  path src 0,0 100,0\n }\n result {\n  path res 0,40 100,40\n }\n}", 1.0,
         {30, 41}, "res", HitSegment, 0},
        {"its edit art is not drawn, so not hit",
         "plugin obj {\n edit {\n  path src 0,0 100,0\n }\n result {\n  path res 0,40 100,40\n }\n}", 1.0,
         {30, 1}, "", 0, -1},
        {"handles of a selected point come before segments",
         "path s 0,0/0,0/20,10 100,0/100,0/100,0\nselect s", 1.0, {20, 9}, "s", HitOutHandle, 0},
        {"handles of unselected points do not show", "path s 0,0/0,0/20,10 100,0/100,0/100,0", 1.0, {20, 9}, "",
         0, -1},
        {"the inside of a filled path", "rect r 0 0 100 100 fill=gray(0.5)", 1.0, {50, 50}, "r", HitFill, -1},
        {"an unfilled inside is empty", "rect r 0 0 100 100", 1.0, {50, 50}, "", 0, -1},
        {"a compound path's hole is empty",
         "compound cp {\n rect outer 0 0 100 100 fill=gray(1)\n rect hole 25 25 50 50 fill=gray(1)\n}", 1.0,
         {50, 50}, "", 0, -1},
        {"a compound path's body is the compound path",
         "compound cp {\n rect outer 0 0 100 100 fill=gray(1)\n rect hole 25 25 50 50 fill=gray(1)\n}", 1.0,
         {10, 50}, "cp", HitFill, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs its own document, or art of earlier rows could be hit. The zoom is set
        // after this because it belongs to the current document's view.
        docs.newDocument();
        load(c.art);
        kit::CurrentDocument::currentView().setZoom(c.zoom);
        const auto hit = kit::hitTest(c.at, HitRequestAll, 3.0);
        ASSERT_NE(hit, nullptr) << "a document always gives a record";
        // The expected name doubles as the expected outcome: an empty one means a miss. The art of
        // a miss is still asked for its name, which must then be empty.
        EXPECT_EQ(hit->hit(), *c.hitName != '\0');
        EXPECT_EQ(hit->art().name(), c.hitName);
        EXPECT_EQ(hit->hitType(), c.type);
        EXPECT_EQ(hit->segPointIndex(), c.index);
        if (!hit->hit()) {
            EXPECT_EQ(hit->point(), c.at) << "a miss reports the tested location";
        }
    }
}

// The control points are (0, 0), (0, -40), (100, -40) and (100, 0). At t = 0.5 the two handles
// weigh 3/8 each, so y is 2 * 3/8 * -40 = -30 and x is 50. The tested location lies 1 point beyond
// that, within the tolerance, and the record must give the curve's point, not the tested one.
TEST_F(DocumentTest, SegmentHitsReportTheNearestPointOfTheCurve) {
    load("path curve 0,0/0,0/0,-40 100,0/100,-40/100,0");
    const auto hit = kit::hitTest(ArtboardPoint(50, -31), HitRequestAll, 3.0);
    ASSERT_TRUE(hit && hit->hit());
    EXPECT_EQ(hit->hitType(), HitSegment);
    EXPECT_NEAR(hit->t(), 0.5, 1e-6);
    EXPECT_NEAR(hit->point().y, -30.0, 1e-6);
}

// The point (5, 5) is inside both squares at the origin and outside the one at (50, 50). Art
// written first in the fixture text is in front.
TEST_F(DocumentTest, ArtAtAPointListsFrontmostFirst) {
    load("rect top 0 0 10 10 fill=gray(0.2)\nrect low 0 0 20 20 fill=gray(0.4)\nrect away 50 50 5 5 fill=gray(1)");
    EXPECT_EQ(names(kit::CurrentDocument::artAtPoint(ArtboardPoint(5, 5))),
              (std::vector<std::string>{"top", "low"}));
}

// Art past the canvas or with points that are no numbers, and tolerances of
// any size: the hit index stays a grid over the canvas, so every hit test
// ends at once and finds what lies at the point.
TEST_F(DocumentTest, ArtAndTolerancesOfAnySizeKeepHitTestsShort) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The square spans 0 to 10 and 100 to 110, so (5, 105) is its centre, 5 points from every
    // edge. With a tolerance of 3 it can be reached only through its fill.
    load("rect near 0 100 10 10 fill=gray(0.5)");
    const std::vector<std::vector<sim::HostPoint>> far = {
        {{-1e308, -1e308}, {1e308, 1e308}},
        {{-4e11, -4e11}, {4e11, 4e11}},
        {{-inf, 0}, {inf, 0}, {0, inf}},
        {{nan, nan}, {5000, nan}},
        {{-1e20, -1e20}, {1e20, -1e20}, {1e20, 1e20}},
    };
    for (const auto& pts : far) docs.addPolygon(pts, false);
    const struct {
        ArtboardPoint at;
        double tolerance;
        // Says only whether something is hit. With the huge tolerances other art is in reach too,
        // so the loop does not check which art it is.
        bool hit;
    } queries[] = {
        {{5, 105}, 3.0, true}, {{5, 105}, 1e300, true}, {{5, 105}, inf, true},
        {{1e308, -1e308}, 3.0, false}, {{nan, 0}, 3.0, false}, {{-4e11, 4e11}, 1e12, true},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.at.x);
        // The first three queries share the same x, so the tolerance is needed to tell them apart
        // in a failure.
        SCOPED_TRACE(q.tolerance);
        const auto hit = kit::hitTest(q.at, HitRequestAll, q.tolerance);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->hit(), q.hit);
    }
    // Only at this small tolerance is the art's name certain to matter: the huge diagonals run
    // along y = x, about 71 points away from (5, 105).
    const auto near = kit::hitTest(ArtboardPoint(5, 105), HitRequestAll, 3.0);
    ASSERT_TRUE(near && near->hit());
    EXPECT_EQ(near->art().name(), "near");
}

}  // namespace
}  // namespace host_test
