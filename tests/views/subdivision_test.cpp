#include "views/subdivision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/bezier.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "tests/host/document_fixture.h"
#include "view_fixture.h"

namespace {

using kit::Art;
using kit::ArtboardPoint;
using kit::ArtboardSegPoint;
using kit::ArtPath;
using kit::Bezier;
using kit::internal::HostPoint;
using kit::internal::HostSegPoint;
using orv::Plugin;

using views_test::anchors;

// An open run of arches, each rising and falling once: one silhouette turn
// per arch.
std::vector<HostSegPoint> arches(int count, double width = 30) {
    std::vector<HostSegPoint> pts;
    for (int i = 0; i <= count; ++i) {
        const double x = i * width;
        HostSegPoint sp;
        sp.p = {x, 0};
        sp.in = {x - width / 3, -20};
        sp.out = {x + width / 3, -20};
        if (i == 0) sp.in = sp.p;
        if (i == count) sp.out = sp.p;
        pts.push_back(sp);
    }
    return pts;
}

class Subdivision : public host_test::DocumentTest {
protected:
    void SetUp() override {
        savedStep_ = gGlobals.extrudeStepVal;
        savedWork_ = gGlobals.workView;
        gGlobals.extrudeStepVal = 0.1;
    }
    void TearDown() override {
        gGlobals.extrudeStepVal = savedStep_;
        gGlobals.workView = savedWork_;
    }
    Art load(const std::string& text, const std::string& name) {
        EXPECT_EQ(docs.load(text), "");
        return art(name);
    }
    Art addPath(const std::vector<HostSegPoint>& pts, bool closed) {
        return Art(docs.addPath(pts, closed));
    }
    static bool prepare(Art& art) {
        ArtPath path(art);
        std::vector<ArtboardSegPoint> held;
        const bool done = Plugin::projectPathSegments(path, true, held);
        // The points handed back are the ones the path is left with.
        if (done) {
            EXPECT_EQ(held, path.segPoints(0, path.segPointCount()));
        }
        return done;
    }
    double savedStep_ = 0;
    qzProjectionView savedWork_;
};

TEST_F(Subdivision, StraightPathsKeepTheirAnchorsAndClosedOnesRunClockwiseFromTheLowest) {
    Art open = load("path zig 0,0 10,5 20,0 30,5", "zig");
    const auto before = anchors(open);
    EXPECT_TRUE(prepare(open));
    EXPECT_EQ(anchors(open), before);

    Art square = load("path sq 0,0 0,10 10,10 10,0 closed", "sq");  // counterclockwise on the page
    EXPECT_TRUE(prepare(square));
    EXPECT_EQ(anchors(square), (std::vector<ArtboardPoint>{{10, 10}, {0, 10}, {0, 0}, {10, 0}}));
    // Already clockwise: kept, only started at the lowest anchor.
    Art cw = load("path cw 0,0 10,0 10,10 0,10 closed", "cw");
    EXPECT_TRUE(prepare(cw));
    EXPECT_EQ(anchors(cw), (std::vector<ArtboardPoint>{{10, 10}, {0, 10}, {0, 0}, {10, 0}}));
    // A first Bézier without length has no normal: the direction is read
    // from the first one that has.
    Art doubled = load("path dd 10,0 10,0 0,0 0,10 10,10 closed", "dd");
    EXPECT_TRUE(prepare(doubled));
    EXPECT_EQ(anchors(doubled), (std::vector<ArtboardPoint>{{10, 10}, {0, 10}, {0, 0}, {10, 0}}));
}

TEST_F(Subdivision, SegmentsNoLongerThanTheStepMergeIntoTheirMidpoint) {
    struct Case {
        std::string path;
        std::vector<ArtboardPoint> expected;
    };
    const Case cases[] = {
        {"path m 0,0 0.05,0 10,0", {{0.025, 0}, {10, 0}}},
        {"path m 0,0 10,0 10.05,0", {{0, 0}, {10.025, 0}}},
        {"path m 0,0 0.1,0 10,0", {{0.05, 0}, {10, 0}}},  // equal to the step merges too
        {"path m 0,0 0.11,0 10,0", {{0, 0}, {0.11, 0}, {10, 0}}},
    };
    for (const auto& c : cases) {
        Art art = load(c.path, "m");
        EXPECT_TRUE(prepare(art));
        const auto got = anchors(art);
        ASSERT_EQ(got.size(), c.expected.size()) << c.path;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-12) << c.path;
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-12) << c.path;
        }
        art.dispose();
    }
}

TEST_F(Subdivision, ArchIsCutOnceWhereItsTangentTurnsHorizontal) {
    Art arch = load("path a 0,0/0,0/10,-20 30,0/20,-20/30,0", "a");
    EXPECT_TRUE(prepare(arch));
    const ArtPath path(arch);
    const auto pts = path.segPoints(0, path.segPointCount());
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_NEAR(pts[1].p.x, 15.0, 0.05);
    EXPECT_NEAR(pts[1].p.y, -15.0, 0.01);
    EXPECT_EQ(pts[1].in.y, pts[1].p.y);
    EXPECT_EQ(pts[1].out.y, pts[1].p.y);
    EXPECT_EQ(pts.front().p, ArtboardPoint(0, 0));
    EXPECT_EQ(pts.back().p, ArtboardPoint(30, 0));

    // Coarse sampling (eighths of the curve) finds the same turn, less exactly.
    Art coarse = load("path k 0,0/0,0/10,-20 30,0/20,-20/30,0 30.05,0", "k");
    ArtPath coarsePath(coarse);
    EXPECT_TRUE(Plugin::projectPathSegments(coarsePath, false));
    const auto k = coarsePath.segPoints(0, coarsePath.segPointCount());
    ASSERT_EQ(k.size(), 3u);  // the short last segment is merged by the scan itself
    EXPECT_NEAR(k[1].p.x, 15.0, 2.0);
    EXPECT_EQ(k[1].in.y, k[1].p.y);
    EXPECT_NEAR(k[2].p.x, 30.025, 1e-12);

    // A circle of four quarter curves through its extremes is left whole.
    Art circle = load("ellipse c 100 100 50 50", "c");
    EXPECT_TRUE(prepare(circle));
    EXPECT_EQ(ArtPath(circle).segPointCount(), 4);
}

// The Bézier that closes a path is cut like any other, as often as its
// silhouette turns, and the outline keeps its shape.
TEST_F(Subdivision, ClosingBezierIsCutAtEachTurnWithoutChangingTheOutline) {
    // An arch over a wavy bottom that heads down, up and down again.
    const std::string shape = "path w 0,0/40,-80/30,-60 100,0/70,-60/60,80 closed";
    Art art = load(shape, "w");
    auto outlineLength = [](const Art& a) {
        const ArtPath path(a);
        const auto pts = path.segPoints(0, path.segPointCount());
        double total = 0;
        for (std::size_t i = 0; i < pts.size(); ++i) total += Bezier::between(pts[i], pts[(i + 1) % pts.size()]).length();
        return total;
    };
    const double before = outlineLength(art);
    EXPECT_TRUE(prepare(art));
    const ArtPath path(art);
    const auto pts = path.segPoints(0, path.segPointCount());
    ASSERT_EQ(pts.size(), 5u);  // one cut in the arch, two in the bottom
    EXPECT_NEAR(outlineLength(art), before, 0.05);
    EXPECT_GT(pts[0].p.y, 20.0);  // starts at the bottom's lowest turn
    for (const auto& sp : pts) {
        if (sp.p.y == 0.0) continue;  // the two original anchors
        EXPECT_EQ(sp.in.y, sp.p.y);
        EXPECT_EQ(sp.out.y, sp.p.y);
    }
}

// A step read from a damaged preference file or document must neither hang
// the scan nor change what a good step does.
TEST_F(Subdivision, BadStepsFallBackToTheDefault) {
    EXPECT_EQ(orv::subdivisionStep(0.25), 0.25);
    const double bad[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    const std::string shape = "path s 0,0 0.05,0 10,0/10,0/17,-20 40,0/33,-20/40,0";
    gGlobals.extrudeStepVal = 0.1;
    Art good = load(shape, "s");
    EXPECT_TRUE(prepare(good));
    const auto expected = anchors(good);
    ASSERT_EQ(expected.size(), 4u);  // merged start, cut top
    good.dispose();
    for (double step : bad) {
        gGlobals.extrudeStepVal = step;
        EXPECT_EQ(orv::subdivisionStep(step), orv::kDefaultSubdivisionStep);
        Art art = load(shape, "s");
        EXPECT_TRUE(prepare(art));
        EXPECT_EQ(anchors(art), expected) << step;
        art.dispose();
    }
    // A very fine step still ends, and finds the same turn.
    gGlobals.extrudeStepVal = 1e-12;
    Art fine = load("path a 0,0/0,0/10,-20 30,0/20,-20/30,0", "a");
    EXPECT_TRUE(prepare(fine));
    EXPECT_EQ(ArtPath(fine).segPointCount(), 3);
}

// Cutting past the host's 32000 points would lose the tail of the path;
// the path is kept whole instead and the call says so.
TEST_F(Subdivision, AResultPastThePointLimitKeepsTheSourceWhole) {
    gGlobals.extrudeStepVal = 1.0;
    Art big = addPath(arches(16001), false);  // 16002 anchors + 16001 cuts
    const auto before = ArtPath(big).segPoints(0, ArtPath(big).segPointCount());
    EXPECT_FALSE(prepare(big));
    EXPECT_EQ(ArtPath(big).segPoints(0, ArtPath(big).segPointCount()), before);

    Art fits = addPath(arches(15999), false);  // 16000 anchors + 15999 cuts: within the limit
    EXPECT_TRUE(prepare(fits));
    EXPECT_EQ(ArtPath(fits).segPointCount(), 16000 + 15999);
}

// The wire-frame preview of such a path leaves it as it was, turned back
// exactly, and tells the user why nothing was made.
TEST_F(Subdivision, APreviewPastThePointLimitKeepsTheSourceAndSaysSo) {
    gGlobals.extrudeStepVal = 1.0;
    gGlobals.workView = qzProjectionView::orthographic();
    gGlobals.workView.rightAxisDirection = kit::Angle::fromDegrees(5);
    Art big = addPath(arches(16001), false);
    const auto before = ArtPath(big).segPoints(0, ArtPath(big).segPointCount());
    const std::size_t alertsBefore = host.application().alerts().size();

    EXPECT_EQ(Plugin::projectPathArt(big, 10), big.hostArtHandle());

    EXPECT_EQ(ArtPath(big).segPoints(0, ArtPath(big).segPointCount()), before);
    EXPECT_TRUE(big.parent().isLayerGroup()) << "no preview group made";
    ASSERT_EQ(host.application().alerts().size(), alertsBefore + 1);
    EXPECT_NE(host.application().alerts().back().text.find("32,000"), std::string::npos);
}

TEST_F(Subdivision, SplittingOpensClosedPathsAndCutsOpenOnes) {
    Art square = load("path sq 0,0 10,0 10,10 0,10 closed", "sq");
    EXPECT_EQ(Plugin::splitPathSegments(square.hostArtHandle(), 2), qz::kNoArt);
    EXPECT_FALSE(ArtPath(square).closed());
    EXPECT_EQ(anchors(square), (std::vector<ArtboardPoint>{{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}));

    Art open = load("path o 0,0 10,0 20,0 30,0", "o");
    const Art piece(Plugin::splitPathSegments(open.hostArtHandle(), 1));
    ASSERT_FALSE(piece.isEmpty());
    EXPECT_EQ(anchors(open), (std::vector<ArtboardPoint>{{0, 0}, {10, 0}}));
    EXPECT_EQ(anchors(piece), (std::vector<ArtboardPoint>{{10, 0}, {20, 0}, {30, 0}}));
    EXPECT_EQ(open.prevSibling(), piece);  // directly above
    EXPECT_TRUE(open.selected());
    EXPECT_TRUE(piece.selected());
}

TEST_F(Subdivision, SplitIndicesOutsideThePathChangeNothing) {
    Art open = load("path o 0,0 10,0 20,0 30,0", "o");
    Art closed = load("path c 0,0 10,0 10,10 closed", "c");
    for (int k : {0, 3, -1, 4, 40000, -32768}) {
        EXPECT_EQ(Plugin::splitPathSegments(open.hostArtHandle(), k), qz::kNoArt) << k;
        EXPECT_EQ(anchors(open).size(), 4u) << k;
    }
    for (int k : {-1, 3, 99}) {
        EXPECT_EQ(Plugin::splitPathSegments(closed.hostArtHandle(), k), qz::kNoArt) << k;
        EXPECT_TRUE(ArtPath(closed).closed()) << k;
    }
    Art group = load("group g {\n}", "g");
    EXPECT_EQ(Plugin::splitPathSegments(group.hostArtHandle(), 1), qz::kNoArt);
}

TEST_F(Subdivision, BandJoinsTheReversedMovedOutlineToTheGivenOne) {
    Art line = load("path l 0,0 10,5 20,0", "l");
    const Art band(Plugin::buildPathBand(line, 10));
    ASSERT_FALSE(band.isEmpty());
    const ArtPath path(band);
    EXPECT_TRUE(path.closed());
    EXPECT_EQ(anchors(band),
              (std::vector<ArtboardPoint>{{10, 0}, {0, 5}, {-10, 0}, {0, 0}, {10, 5}, {20, 0}}));
    const auto pts = path.segPoints(0, 6);
    EXPECT_TRUE(pts[0].inRetracted());
    EXPECT_TRUE(pts[2].outRetracted());
    EXPECT_TRUE(pts[3].inRetracted());
    EXPECT_TRUE(pts[5].outRetracted());
    EXPECT_EQ(line.nextSibling(), band);  // directly below
    EXPECT_EQ(anchors(line), (std::vector<ArtboardPoint>{{0, 0}, {10, 5}, {20, 0}}));

    Art closed = load("path c 0,0 10,0 10,10 closed", "c");
    EXPECT_EQ(Plugin::buildPathBand(closed, 10), qz::kNoArt);
    Art tooLong = addPath(arches(16000), false);  // 16001 points, doubled past the limit
    EXPECT_EQ(Plugin::buildPathBand(tooLong, 10), qz::kNoArt);
}

// The band is built in memory unless anchors are selected, when the host
// moves and reverses it: both ways must give the same points, bit for bit,
// and selected handles must turn with the outline.
TEST_F(Subdivision, BandBuiltInMemoryMatchesTheHostsMoveAndReverse) {
    const std::vector<HostSegPoint> shape = arches(3, 0.7);  // thirds of 0.7: inexact handles
    Art plain = addPath(shape, false);
    Art marked = addPath(shape, false);
    ASSERT_TRUE(ArtPath(marked).setSegPointSelection(0, kit::SegPointInSelected));
    const Art a(Plugin::buildPathBand(plain, 0.3));
    const Art b(Plugin::buildPathBand(marked, 0.3));
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(ArtPath(a).segPoints(0, 8), ArtPath(b).segPoints(0, 8));
    EXPECT_EQ(ArtPath(b).segPointSelection(3), kit::SegPointOutSelected);
    EXPECT_EQ(ArtPath(b).segPointSelection(0), kit::SegPointUnselected);
    EXPECT_FALSE(a.selected());
}

// A new path's band may be copied from it while it is still empty: it must
// be the band the path gives once its points are written, placed as that
// one, and with its style, name and flags.
TEST_F(Subdivision, BandOfANewPathTakenBeforeItsPointsIsTheBandAfter) {
    Art source = addPath(arches(3, 0.7), false);
    const auto outline = ArtPath(source).segPoints(0, ArtPath(source).segPointCount());
    kit::PathStyle style = ArtPath(source).pathStyle();
    style.strokeOn = true;
    style.stroke.width = 1.5;
    auto newPath = [&](const char* name) {
        Art a(kit::ArtTypePath, kit::PlaceAbove, &source);
        ArtPath(a).setPathStyle(style);
        a.setName(name);
        a.setHidden(true);
        return a;
    };
    Art early = newPath("run");
    const Art before(Plugin::buildPathBandBeforePoints(early, outline, 0.3, early, kit::PlaceBelow));
    ASSERT_TRUE(ArtPath(early).setSegPoints(0, outline));
    Art late = newPath("run");
    ASSERT_TRUE(ArtPath(late).setSegPoints(0, outline));
    const Art after(Plugin::buildPathBand(late, outline, 0.3));
    ASSERT_FALSE(before.isEmpty());
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(ArtPath(before).segPoints(0, 99), ArtPath(after).segPoints(0, 99));
    EXPECT_EQ(ArtPath(before).segPointCount(), 2 * static_cast<int>(outline.size()));
    EXPECT_TRUE(ArtPath(before).closed());
    EXPECT_EQ(ArtPath(before).pathStyle(), ArtPath(after).pathStyle());
    EXPECT_EQ(before.name(), "run");
    EXPECT_TRUE(before.hidden());
    EXPECT_EQ(early.nextSibling(), before);  // directly below, as the band after
    EXPECT_EQ(late.nextSibling(), after);
    EXPECT_EQ(ArtPath(early).segPoints(0, 99), outline);
    Art group = load("group g {\n}", "g");
    Art elsewhere = newPath("elsewhere");
    const Art inGroup(Plugin::buildPathBandBeforePoints(elsewhere, outline, 0.3, group, kit::PlaceInsideOnTop));
    EXPECT_EQ(group.firstChild(), inGroup);

    // Only an empty open path with an outline to come has such a band.
    Art filled = newPath("filled");
    ASSERT_TRUE(ArtPath(filled).setSegPoints(0, outline));
    EXPECT_EQ(Plugin::buildPathBandBeforePoints(filled, outline, 0.3, filled, kit::PlaceBelow), qz::kNoArt);
    Art closed = newPath("closed");
    ASSERT_TRUE(ArtPath(closed).setClosed(true));
    EXPECT_EQ(Plugin::buildPathBandBeforePoints(closed, outline, 0.3, closed, kit::PlaceBelow), qz::kNoArt);
    Art empty = newPath("empty");
    EXPECT_EQ(Plugin::buildPathBandBeforePoints(empty, {}, 0.3, empty, kit::PlaceBelow), qz::kNoArt);
    const auto tooLong = ArtPath(addPath(arches(16000), false)).segPoints(0, 16001);
    EXPECT_EQ(Plugin::buildPathBandBeforePoints(empty, tooLong, 0.3, empty, kit::PlaceBelow), qz::kNoArt);
    EXPECT_EQ(Plugin::buildPathBandBeforePoints(group, outline, 0.3, group, kit::PlaceBelow), qz::kNoArt);
}

TEST_F(Subdivision, WireFramePreviewGroupsPathCopyAndConnectors) {
    gGlobals.workView = qzProjectionView::orthographic();  // right axis along +x, A above 0
    Art line = load("path l 0,0 10,0 20,0", "l");
    const Art group(Plugin::projectPathArt(line, 10));
    ASSERT_EQ(group.artType(), kit::ArtTypeGroup);
    std::vector<Art> children;
    for (kit::ArtIterator it(group.firstChild()); !it.atEnd(); ++it) children.push_back(*it);
    ASSERT_EQ(children.size(), 5u);  // three connectors on top, then the copy, then the path
    EXPECT_EQ(children[4], line);
    EXPECT_EQ(anchors(children[3]), (std::vector<ArtboardPoint>{{10, 0}, {20, 0}, {30, 0}}));
    EXPECT_EQ(anchors(children[0]).size(), 2u);

    Art back = load("path b 0,50 10,50", "b");
    const Art flipped(Plugin::projectPathArt(back, -10));
    EXPECT_NEAR(flipped.bounds().left(), -10, 1e-9);
    EXPECT_NEAR(flipped.bounds().right(), 10, 1e-9);

    Art group2 = load("group g {\n}", "g");
    EXPECT_EQ(Plugin::projectPathArt(group2, 10), group2.hostArtHandle());
}

TEST_F(Subdivision, SortByPositionIsStableAndRestacks) {
    ASSERT_EQ(docs.load("rect a 50 0 10 10\n"
                                     "rect b 10 0 10 10\n"
                                     "rect c 50 20 10 10\n"
                                     "rect d 0 0 5 5\n"),
              "");
    auto art = [&](const char* n) { return docs.artByName(n); };
    Art gone(art("d"));
    gone.dispose();
    qz::ArtHandles list = {art("a"), qz::kNoArt, art("b"), art("d"), art("c")};
    const qz::ArtHandles sorted = Plugin::sortByPosition(list, qz::BoundsKey::Left, qz::Restack::EachAbove);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(sorted, (qz::ArtHandles{art("b"), art("a"), art("c")}));  // a and c tie on the left edge
    EXPECT_EQ(Art(art("a")).nextSibling(), Art(art("b")));  // each placed above the one before
    EXPECT_EQ(Art(art("c")).nextSibling(), Art(art("a")));

    qz::ArtHandles byTop = {art("c"), art("a"), art("b")};
    EXPECT_EQ(Plugin::sortByPosition(byTop, qz::BoundsKey::Top, qz::Restack::No), (qz::ArtHandles{art("a"), art("b"), art("c")}));
}

}  // namespace
