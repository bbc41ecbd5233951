#include "views/owned_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hdi/core/art_path.h"
#include "hdi/core/current_document.h"
#include "hdi/core/hit_data.h"
#include "host/documents.h"
#include "host/host.h"
#include "view_fixture.h"

namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtPath;

using views_test::anchors;

class PathCutting : public ::testing::Test {
protected:
    void SetUp() override {
        host_.documents().newDocument();
        ASSERT_EQ(host_.documents().load("path open 100,100 110,100 120,100 130,100\n"
                                         "path ring 200,100 230,100 230,130 200,130 closed\n"),
                  "");
    }
    Art art(const std::string& name) { return Art(host_.documents().artByName(name)); }
    static std::unique_ptr<hdi::core::HitData> hitAt(double x, double y) {
        return hdi::core::hitTest(ArtboardPoint(x, y), hdi::core::HitRequestAll, 2.0);
    }
    sim::Host host_;
};

TEST_F(PathCutting, HitsBecomeAnchorIndices) {
    struct Case {
        const char* what;
        double x, y;
        int index;
        std::size_t anchorsAfter;
    };
    const Case cases[] = {
        {"free start of an open path", 100, 100, -1, 4},
        // The host reports anchor hits with t = 0, so the last anchor is an
        // anchor like any other; cutting there finds nothing to cut.
        {"last anchor of an open path", 130, 100, 3, 4},
        {"inner anchor", 120, 100, 2, 4},
        {"middle of segment 2", 125, 100, 3, 5},
        {"first anchor of a closed path", 200, 100, 0, 4},
        {"closing segment of a closed path", 200, 115, 4, 5},
    };
    for (const auto& c : cases) {
        SetUp();
        const auto hit = hitAt(c.x, c.y);
        ASSERT_TRUE(hit && hit->hit()) << c.what;
        EXPECT_EQ(orv::segmentHitIndex(*hit), c.index) << c.what;
        const auto after = anchors(hit->art());
        EXPECT_EQ(after.size(), c.anchorsAfter) << c.what;
        if (c.index >= 0) {
            EXPECT_EQ(after[static_cast<std::size_t>(c.index)], ArtboardPoint(c.x, c.y)) << c.what;
        }
    }
}

// On a segment with long handles a hit can lie outside the anchor
// tolerance and still within a thousandth of the parameter from an end: it
// means that anchor, and must not stack a second anchor on top of it.
TEST_F(PathCutting, HitsAtASegmentsVeryEndTakeTheAnchorThere) {
    ASSERT_EQ(host_.documents().load(
                  "path far 0,500/0,500/1000,500 3000,500/2000,500/3000,500\n"
                  "path bend 0,700/0,700/1000,700 3000,700/2000,700/3000,1700 3000,3700/3000,2700/3000,3700\n"
                  "path loop 0,4000/1000,5000/1000,4000 3000,4000/2000,4000/3000,5000 "
                  "3000,7000/3000,6000/2000,6000 closed\n"),
              "");
    struct Case {
        const char* what;
        double x, y;
        int index;
        std::size_t anchors;
    };
    const Case cases[] = {
        {"free end of an open path", 2997.5, 500, -1, 2},
        {"start of an inner segment", 3000, 702.5, 1, 3},
        {"end of an inner segment", 2997.5, 700, 1, 3},
        {"end of the closing segment", 2.5, 4000 + 2.5, 0, 3},
    };
    for (const auto& c : cases) {
        const auto hit = hitAt(c.x, c.y);
        ASSERT_TRUE(hit && hit->hit()) << c.what;
        ASSERT_EQ(hit->hitType(), hdi::core::HitSegment) << c.what;
        EXPECT_EQ(orv::segmentHitIndex(*hit), c.index) << c.what;
        EXPECT_EQ(anchors(hit->art()).size(), c.anchors) << c.what;
    }
    // Splitting there leaves no piece without length behind.
    const Art far = art("far");
    const Art above = far.prevSibling();
    orv::splitPathsAtPoint({2997.5, 500}, false);
    EXPECT_EQ(anchors(far), (std::vector<ArtboardPoint>{{0, 500}, {3000, 500}}));
    EXPECT_EQ(far.prevSibling(), above);  // nothing cut off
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
    host_.documents().select(ring.aiArtHandle());
    orv::splitPathsAtPoint({230, 115}, true);
    EXPECT_FALSE(ArtPath(ring).closed());
    const auto opened = anchors(ring);
    ASSERT_EQ(opened.size(), 6u);
    EXPECT_EQ(opened.front(), ArtboardPoint(230, 115));
    EXPECT_EQ(opened.back(), ArtboardPoint(230, 115));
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
    hdi::core::ArtList empty;
    orv::deleteArtList(empty);
    EXPECT_TRUE(empty.empty());
    hdi::core::ArtList list = {new Art(art("open")), nullptr, new Art(art("ring"))};
    orv::deleteArtList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(art("open").valid());
    EXPECT_TRUE(art("ring").valid());
}

}  // namespace
