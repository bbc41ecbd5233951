// Joining open paths end to end with the line tool's tolerances, the point
// limit, closing a path whose ends meet, and the list-wide joins.

#include <algorithm>

#include "kit/current_document.h"
#include "views/path_join.h"
#include "tests/views/plugin_session.h"

namespace views_test {
namespace {

using kit::ArtboardPoint;
using kit::ArtboardSegPoint;

class PathJoin : public PluginSession {
protected:
    qz::ArtHandle handle(const std::string& name) { return art(name).hostArtHandle(); }
    // The line tool's tolerances.
    bool join(const std::string& a, const std::string& b) {
        // Named variables are needed because the join clears the second handle when it succeeds.
        qz::ArtHandle ha = handle(a), hb = handle(b);
        // 0.5 is the largest gap between ends, in points, and 155 the largest turn at the joint,
        // in degrees.
        const bool joined = qz::joinPaths(ha, hb, 0.5, 155, 35, 0);
        if (joined) {
            EXPECT_TRUE(hb.empty());
        }
        return joined;
    }
    // An open straight path along y = 0 with n points one apart.
    void longPath(const std::string& name, int n) {
        // The two loaded points only create the path; the count has to be raised before all n
        // points are written. The last one lies at x = n - 1.
        load("path " + name + " 0,0 1,0");
        std::vector<ArtboardSegPoint> pts;
        for (int i = 0; i < n; ++i) pts.emplace_back(ArtboardPoint(i, 0));
        kit::ArtPath p = art(name).path();
        ASSERT_TRUE(p.setSegPointCount(n));
        ASSERT_TRUE(p.setSegPoints(0, pts));
    }
};

TEST_F(PathJoin, ALineNearTheLastAnchorIsAppendedThroughOneSharedAnchor) {
    load("path a 0,0 10,0\npath b 10.4,0 10.4,10");
    // The ends are 0.4 apart, within the 0.5 allowed. They merge at their midpoint (10.2, 0), so
    // two and two points make three.
    ASSERT_TRUE(join("a", "b"));
    const auto p = anchors("a");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1], ArtboardPoint(10.2, 0));
    EXPECT_EQ(p[2], ArtboardPoint(10.4, 10));
    EXPECT_TRUE(art("b").isEmpty() || !art("b").valid());
}

TEST_F(PathJoin, EndPairingsReverseWhatTheyMust) {
    struct Case {
        const char* what;
        const char* b;
        std::vector<ArtboardPoint> joined;
    };
    // The result stays in `a`, and its points come before those of `b`. In the third case both
    // paths are turned round so that they run from (10, 0) through the shared (0, 0) to (0, 10).
    const Case cases[] = {
        {"first to first: A is reversed", "path b 0,0 0,10", {{10, 0}, {0, 0}, {0, 10}}},
        {"last to first", "path b 10,0 10,10", {{0, 0}, {10, 0}, {10, 10}}},
        {"first to last: both reversed", "path b 0,10 0,0", {{10, 0}, {0, 0}, {0, 10}}},
        {"last to last: B is reversed", "path b 10,10 10,0", {{0, 0}, {10, 0}, {10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(std::string("path a 0,0 10,0\n") + c.b);
        ASSERT_TRUE(join("a", "b"));
        EXPECT_EQ(anchors("a"), c.joined);
        // The next round loads another path named `a`, so this one has to go first.
        art("a").dispose();
    }
}

TEST_F(PathJoin, ATurnBeyondTheToleranceOrTheSamePathIsNotJoined) {
    load("path a 0,0 10,0\npath back 10,0 0,0.5");
    const auto a = anchors("a");
    // The ends touch at (10, 0), but `back` returns almost the way `a` came, a turn of about 177
    // degrees.
    EXPECT_FALSE(join("a", "back"));
    EXPECT_EQ(anchors("a"), a);
    EXPECT_TRUE(art("back").valid());
    qz::ArtHandle same = handle("a"), again = handle("a");
    EXPECT_FALSE(qz::joinPathEnds(same, again, 35, 0.5, 0));
    EXPECT_TRUE(alerts().empty() || alerts().back().text != qz::kTooManyPointsMessage);
}

TEST_F(PathJoin, OnlyTheNearestPairOfEndsIsTried) {
    // The nearest pair doubles back; the last-to-last pair would pass.
    load("path a 0,0 10,0\npath b 10.1,0 5,0 5,5 10.4,0");
    // The end of `a` is 0.1 from the start of `b`, which heads straight back, and 0.4 from its
    // end. Only the nearer pair is weighed, although the other one turns by 137 degrees, less than
    // the 155 allowed.
    EXPECT_EQ(qz::matchPathEnds(handle("a"), handle("b"), 0.5, 155), qz::NoJoin);
    EXPECT_EQ(qz::joinTurnAngle(handle("a"), handle("b"), qz::LastToLast), 137.0);
}

TEST_F(PathJoin, StraightSegmentsRunningOnLoseTheirJointOnlyWhenExactlyInLine) {
    load("path a 0,0 10,0\npath b 10,0 20,0\npath c 0,5 10,5\npath d 10,5 20,5.5");
    ASSERT_TRUE(join("a", "b"));
    EXPECT_EQ(anchors("a"), (std::vector<ArtboardPoint>{{0, 0}, {20, 0}}));
    // The second path drops by 0.5 over a length of 10, nearly 3 degrees, and that is enough to
    // keep the joint at (10, 5).
    ASSERT_TRUE(join("c", "d"));
    EXPECT_EQ(anchors("c").size(), 3u);
}

TEST_F(PathJoin, TheJoinedPathMayHoldThirtyTwoThousandPointsButNoMore) {
    // 31999 points and 2 more, less the shared one, make exactly 32000. The next join would make
    // 32001 and must be refused before either path is touched.
    longPath("full", 31999);
    load("path line 31998,0 31998,10");
    ASSERT_TRUE(join("full", "line"));
    EXPECT_EQ(art("full").path().segPointCount(), 32000);

    // Cleared so that the single alert counted below can only come from the refused join.
    host.application().clearAlerts();
    load("path more 31998,10 31990,10");
    const auto before = art("full").path().segPointCount();
    EXPECT_FALSE(join("full", "more"));
    EXPECT_EQ(art("full").path().segPointCount(), before);
    EXPECT_TRUE(art("more").valid());
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].text, qz::kTooManyPointsMessage);
}

TEST_F(PathJoin, ASinglePointIsNeitherJoinedNorClosed) {
    load("path dot 5,5\npath line 5,5 15,5");
    EXPECT_FALSE(join("dot", "line"));
    EXPECT_FALSE(join("line", "dot"));
    // The ends are only 0.1 apart, but merging the two points of this path would leave a single
    // one.
    load("path two 0,0 0,0.1");
    EXPECT_FALSE(qz::closePathIfEndsMeet(handle("two"), 0.5, 155, 35));
    EXPECT_FALSE(art("two").path().closed());
}

TEST_F(PathJoin, APathWhoseEndsMeetIsClosedThroughTheirMidpoint) {
    load("path u 0,0.2 0,10 10,10 10,0 0,0");
    ASSERT_TRUE(qz::closePathIfEndsMeet(handle("u"), 0.5, 155, 35));
    EXPECT_TRUE(art("u").path().closed());
    const auto p = anchors("u");
    // Five points become four, as the first and last merge at (0, 0.1), which is now point 0.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], ArtboardPoint(0, 0.1));
}

TEST_F(PathJoin, TheSelectedPathTakesInTheOpenPathsItMeetsAndCloses) {
    load("path a 0,0 10,0\npath b 10,0 10,10\npath c 10,10 0,10 0,0.2\npath far 50,50 60,60\nselect a");
    qz::joinCollectedPaths(0.5, 155, 35, 0);
    EXPECT_TRUE(art("a").path().closed());
    // The three paths hold seven points; two joins and the closing each merge a pair, which leaves
    // four.
    EXPECT_EQ(anchors("a").size(), 4u);
    EXPECT_TRUE(art("far").valid());
    // Both lists are shared state and have to be empty again once the join is done.
    EXPECT_TRUE(qz::gSelectedOpenPaths.empty());
    EXPECT_TRUE(qz::gOtherOpenPaths.empty());
}

// A join never changes or deletes art the user cannot change, nor a
// plug-in group's result art, which its owner rebuilds without the join.
TEST_F(PathJoin, ArtTheUserCannotChangeIsNeitherJoinedNorJoinedOnto) {
    struct Case {
        const char* what;
        const char* art;  // a path `kept` from (0, 0) to (10, 0)
    };
    const Case cases[] = {
        {"locked", "path kept 0,0 10,0\nlock kept"},
        {"hidden", "path kept 0,0 10,0\nhide kept"},
        {"in a locked group", "group g {\npath kept 0,0 10,0\n}\nlock g"},
        {"in a hidden group", "group g {\npath kept 0,0 10,0\n}\nhide g"},
        {"a plug-in group's result art",
         "plugin pg owner=\"Other\" {\nedit {\npath e 0,0 10,0\n}\nresult {\npath kept 0,0 10,0\n}\n}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(std::string(c.art) + "\npath line 10,0 20,0");
        // In each case the two paths meet end to end in one line, so nothing but the state of
        // `kept` can prevent the join. Both orders are tried, as the first path would be changed
        // and the second one used up.
        EXPECT_FALSE(join("kept", "line"));
        EXPECT_FALSE(join("line", "kept"));
        EXPECT_EQ(anchors("kept"), (std::vector<ArtboardPoint>{{0, 0}, {10, 0}}));
        EXPECT_EQ(anchors("line"), (std::vector<ArtboardPoint>{{10, 0}, {20, 0}}));
        // Selected, the new line takes in no kept path either.
        kit::Art(handle("line")).select();
        qz::joinCollectedPaths(0.5, 155, 35, 0);
        EXPECT_EQ(anchors("kept"), (std::vector<ArtboardPoint>{{0, 0}, {10, 0}}));
        EXPECT_EQ(anchors("line"), (std::vector<ArtboardPoint>{{10, 0}, {20, 0}}));
        kit::Art(handle("line")).dispose();
        // Containers come before the path inside them, and locks and hiding are lifted before
        // disposal, so that the next case starts without a `kept` of its own.
        for (const char* name : {"g", "pg", "kept"}) {
            kit::Art a = art(name);
            if (a.valid()) {
                a.setLocked(false);
                a.setHidden(false);
                a.dispose();
            }
        }
    }
}

TEST_F(PathJoin, SelectedOpenPathsAreJoinedAmongThemselvesAndClosed) {
    load("path a 0,0 10,0\npath b 10,0 10,10\npath c 10,10 0,0\npath other 10,10 30,30\nselect a\nselect b\nselect c");
    qz::joinCollectedPathsAmong(0.5, 155, 35, 0);
    std::vector<kit::Art> paths;
    // The list holds allocated objects that belong to the caller: each is copied by value and then
    // deleted.
    kit::ArtList all = kit::CurrentDocument::matchingArt(kit::ArtTypePath, false);
    for (kit::Art* x : all) {
        paths.push_back(*x);
        delete x;
    }
    ASSERT_EQ(paths.size(), 2u) << "the three selected paths became one; the unselected one stays";
    EXPECT_EQ(anchors("other"), (std::vector<ArtboardPoint>{{10, 10}, {30, 30}}));
    // Which of the three names survives is left open, so the joined path is found as the one that
    // is not `other`. That path also starts at (10, 10), so only its missing selection keeps it
    // out.
    const kit::Art joined = paths[0] == art("other") ? paths[1] : paths[0];
    EXPECT_TRUE(joined.path().closed());
    EXPECT_EQ(joined.path().segPointCount(), 3);
    EXPECT_TRUE(joined.selected());
    EXPECT_FALSE(art("other").selected());
    EXPECT_TRUE(qz::gSelectedOpenPaths.empty());
}

// A join can bring a path's end to a segment an earlier scan passed by; the
// scans go on until one joins nothing, whatever the stacking order.
TEST_F(PathJoin, ThreeSegmentsInLineBecomeOnePathInEveryStackingOrder) {
    std::vector<std::string> order = {"a 0,0 10,0", "b 10,0 20,0", "c 20,0 30,0"};
    // next_permutation covers all six orders only when it starts from the sorted one.
    std::sort(order.begin(), order.end());
    do {
        std::string fixture;
        for (const std::string& p : order) fixture += "path " + p + "\n";
        SCOPED_TRACE(fixture);
        openDocument();
        load(fixture + "select a\nselect b\nselect c");
        qz::joinCollectedPathsAmong(0.5, 155, 35, 0);
        kit::ArtList all = kit::CurrentDocument::matchingArt(kit::ArtTypePath, false);
        ASSERT_EQ(all.size(), 1u);
        const kit::Art joined = *all[0];
        for (kit::Art* x : all) delete x;
        auto ends = views_test::anchors(joined);
        // The order also decides which way the joined path runs, so it is turned to run from left
        // to right before comparing.
        if (!ends.empty() && ends.front().x > ends.back().x) std::reverse(ends.begin(), ends.end());
        EXPECT_EQ(ends, (std::vector<ArtboardPoint>{{0, 0}, {30, 0}}));
        EXPECT_TRUE(joined.selected());
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(PathJoin, ASingleSelectedPathIsNotJoinedAmongTheSelection) {
    load("path a 0,0 10,0\npath b 10,0 10,10\nselect a");
    // joinCollectedPaths would let the one selected path take in `b`; this variant needs a second
    // selected path to join with.
    qz::joinCollectedPathsAmong(0.5, 155, 35, 0);
    EXPECT_EQ(anchors("a").size(), 2u);
    EXPECT_TRUE(art("b").valid());
    EXPECT_TRUE(art("a").selected());
}

}  // namespace
}  // namespace views_test
