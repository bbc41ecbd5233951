#include "views/owned_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/globals.h"
#include "kit/art_path.h"
#include "kit/current_document.h"
#include "kit/hit_data.h"
#include "host/documents.h"
#include "host/host.h"
#include "tests/host/document_fixture.h"
#include "view_fixture.h"

namespace {

using kit::Art;
using kit::ArtboardPoint;
using kit::ArtPath;

using views_test::anchors;

class PathCutting : public host_test::DocumentTest {
protected:
    void SetUp() override {
        ASSERT_EQ(docs.load(
                      "path open 100,100 110,100 120,100 130,100\n"
                      "path ring 200,100 230,100 230,130 200,130 closed\n"
                      // Long handles: a hit can lie outside the anchor tolerance
                      // and still within a thousandth of the parameter from an end.
                      "path far 0,10500/0,10500/1000,10500 3000,10500/2000,10500/3000,10500\n"
                      "path bend 0,10700/0,10700/1000,10700 3000,10700/2000,10700/3000,11700 "
                      "3000,13700/3000,12700/3000,13700\n"
                      "path loop 0,14000/1000,15000/1000,14000 3000,14000/2000,14000/3000,15000 "
                      "3000,17000/3000,16000/2000,16000 closed\n"),
                  "");
    }
    static std::unique_ptr<kit::HitData> hitAt(double x, double y) {
        return kit::hitTest(ArtboardPoint(x, y), kit::HitRequestAll, 2.0);
    }
};

TEST_F(PathCutting, HitsBecomeAnchorIndices) {
    struct Case {
        const char* what;
        ArtboardPoint at;
        int index;
        std::size_t anchorsAfter;
        ArtboardPoint anchor;  // where anchor `index` lies afterwards
    };
    const Case cases[] = {
        {"free start of an open path", {100, 100}, -1, 4, {}},
        // The host reports anchor hits with t = 0, so the last anchor is an
        // anchor like any other; cutting there finds nothing to cut.
        {"last anchor of an open path", {130, 100}, 3, 4, {130, 100}},
        {"inner anchor", {120, 100}, 2, 4, {120, 100}},
        {"middle of segment 2", {125, 100}, 3, 5, {125, 100}},
        {"first anchor of a closed path", {200, 100}, 0, 4, {200, 100}},
        {"closing segment of a closed path", {200, 115}, 4, 5, {200, 115}},
        // A parameter snapped onto an end names the anchor there and stacks
        // no second anchor on it.
        {"very end of an open path's last segment", {2997.5, 10500}, -1, 2, {}},
        {"very start of an inner segment", {3000, 10702.5}, 1, 3, {3000, 10700}},
        {"very end of an inner segment", {2997.5, 10700}, 1, 3, {3000, 10700}},
        {"very end of a closing segment", {2.5, 14002.5}, 0, 3, {0, 14000}},
    };
    for (const auto& c : cases) {
        SetUp();
        const auto hit = hitAt(c.at.x, c.at.y);
        ASSERT_TRUE(hit && hit->hit()) << c.what;
        EXPECT_EQ(orv::segmentHitIndex(*hit), c.index) << c.what;
        const auto after = anchors(hit->art());
        EXPECT_EQ(after.size(), c.anchorsAfter) << c.what;
        if (c.index >= 0) {
            EXPECT_EQ(after[static_cast<std::size_t>(c.index)], c.anchor) << c.what;
        }
    }
}

// Splitting next to the end of a segment with long handles leaves no piece
// without length behind.
TEST_F(PathCutting, SplitNextToAnEndCutsNothingOff) {
    const Art far = art("far");
    const Art above = far.prevSibling();
    orv::splitPathsAtPoint({2997.5, 10500}, false);
    EXPECT_EQ(anchors(far), (std::vector<ArtboardPoint>{{0, 10500}, {3000, 10500}}));
    EXPECT_EQ(far.prevSibling(), above);
}

TEST_F(PathCutting, SplitPathsAtPointCutsOpenAndOpensClosedPaths) {
    // Held by handle: the piece cut off carries the same name.
    const Art open = art("open");
    const Art ring = art("ring");
    orv::splitPathsAtPoint({110, 100}, false);
    EXPECT_EQ(anchors(open), (std::vector<ArtboardPoint>{{100, 100}, {110, 100}}));
    const Art piece = open.prevSibling();
    EXPECT_EQ(anchors(piece), (std::vector<ArtboardPoint>{{110, 100}, {120, 100}, {130, 100}}));

    orv::splitPathsAtPoint({230, 115}, true);  // the ring is not selected
    EXPECT_TRUE(ArtPath(ring).closed());
    docs.select(ring.hostArtHandle());
    orv::splitPathsAtPoint({230, 115}, true);
    EXPECT_FALSE(ArtPath(ring).closed());
    const auto opened = anchors(ring);
    ASSERT_EQ(opened.size(), 6u);
    EXPECT_EQ(opened.front(), ArtboardPoint(230, 115));
    EXPECT_EQ(opened.back(), ArtboardPoint(230, 115));
}

// The snap distance is in screen pixels, divided by the zoom for the
// per-art hit test in artboard points.
TEST_F(PathCutting, SplitPathsAtPointReachesTheSnapDistanceInScreenPixels) {
    const double snap = gGlobals.snapDist;
    gGlobals.snapDist = 2;
    struct Case {
        double zoom, offset;
        std::size_t anchorsAfter;
    };
    for (const Case c : {Case{4, 0.4, 3u}, Case{4, 1.5, 4u}, Case{0.5, 3.5, 3u}, Case{0.5, 4.5, 4u}}) {
        docs.newDocument();
        SetUp();
        docs.setZoom(c.zoom);
        const Art open = art("open");
        orv::splitPathsAtPoint({115, 100 + c.offset}, false);
        EXPECT_EQ(anchors(open).size(), c.anchorsAfter) << "zoom " << c.zoom << ", " << c.offset << " pt off";
    }
    gGlobals.snapDist = snap;
}

TEST_F(PathCutting, CutAtHitGivesThePieceCutOff) {
    const Art open = art("open");
    const auto hit = hitAt(115, 100);
    ASSERT_TRUE(hit && hit->hit());
    const Art piece(orv::cutPathAtHit(*hit));
    ASSERT_FALSE(piece.isEmpty());
    EXPECT_EQ(anchors(open).back(), ArtboardPoint(115, 100));
    EXPECT_EQ(anchors(piece).front(), ArtboardPoint(115, 100));
    EXPECT_EQ(anchors(piece).back(), ArtboardPoint(130, 100));

    const auto nothing = hitAt(500, 500);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(orv::cutPathAtHit(*nothing), qz::kNoArt);
}

TEST_F(PathCutting, DeleteArtListEmptiesTheListAndKeepsTheArt) {
    kit::ArtList empty;
    orv::deleteArtList(empty);
    EXPECT_TRUE(empty.empty());
    kit::ArtList list = {new Art(art("open")), nullptr, new Art(art("ring"))};
    orv::deleteArtList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(art("open").valid());
    EXPECT_TRUE(art("ring").valid());
}

}  // namespace
