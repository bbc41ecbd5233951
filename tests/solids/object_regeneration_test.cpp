// Regeneration of transformation objects on the host's update message.
#include <cmath>

#include "tests/solids/object_test_support.h"

namespace solids_test {
namespace {

using orv::TransformRecord;
using qz::gGlobals;

class Regeneration : public ObjectSession {
protected:
    // Goes through the direct children of the result in order. Paths inside a nested group need
    // allAnchors instead.
    std::vector<ArtboardPoint> resultAnchors(const std::string& name) {
        std::vector<ArtboardPoint> out;
        for (Art c = resultOf(name).firstChild(); c.valid(); c = c.nextSibling())
            for (const ArtboardPoint& p : views_test::anchors(c)) out.push_back(p);
        return out;
    }
    std::vector<ArtboardPoint> editAnchors(const std::string& name) {
        std::vector<ArtboardPoint> out;
        for (Art c = editOf(name).firstChild(); c.valid(); c = c.nextSibling())
            for (const ArtboardPoint& p : views_test::anchors(c)) out.push_back(p);
        return out;
    }
    // The anchors of every path under `root`, front to back.
    static std::vector<ArtboardPoint> allAnchors(const Art& root) {
        // Descends into groups, which is needed where a nested object has been expanded to a group
        // within the result.
        std::vector<ArtboardPoint> out;
        walk(root, [&](const Art& a) {
            if (a.artType() == kit::ArtTypePath)
                for (const ArtboardPoint& p : views_test::anchors(a)) out.push_back(p);
        });
        return out;
    }
    void selectObject(const std::string& name) {
        // select adds to what is selected, and an object becomes current only when it is the
        // single one, so the selection is cleared first.
        host.documents().deselectAll();
        host.documents().select(art(name).hostArtHandle());
        settle();
    }
};

TEST_F(Regeneration, FrontWithoutStepsCopiesTheEditArtUnchangedInOrder) {
    makeObject("obj", "  rect e1 100 100 40 20\n  rect e2 120 130 10 10", record(1));
    EXPECT_EQ(childNames(resultOf("obj")), (std::vector<std::string>{"e1", "e2"}));
    const auto got = resultAnchors("obj"), want = editAnchors("obj");
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) views_test::expectNear(got[i], want[i], 1e-9);
    // Only the success of the read matters here: the copy must carry a tilt entry, whatever its
    // value.
    double tilt = -1;
    EXPECT_TRUE(resultOf("obj").firstChild().dictionary().getDictEntry("qzOrvArtDict").getRealEntry("qzTilt", tilt))
        << "each copy is stamped";
    EXPECT_EQ(host.application().selfMarks(), 0);
}

TEST_F(Regeneration, AMoveAlongXOnTheIsometricViewMovesAlongTheLeftAxisAndStoresTheOffsets) {
    makeObject("obj", "  rect e 100 100 40 20", record(5, {{2, 1, 10.0, "10"}}));
    selectObject("obj");
    ASSERT_EQ(plugin().currentRecord.art, art("obj").hostArtHandle());
    const int before = updates();
    // The object was made before it was selected. Regenerating it now, while it is current, is
    // what fills the move path and the pivot checked below.
    plugin().collectObjArt(true);
    settle();
    EXPECT_EQ(updates() - before, 1) << "one update, with no further one from its own offsets";
    // No self mark may be left over once the object's own writes have been dealt with.
    EXPECT_EQ(host.application().selfMarks(), 0);

    // On the isometric view a length along the axis shrinks by about 0.8165, so 10 becomes 8.165.
    // At 30 degrees that is a shift of about (7.071, 4.083), and the centre goes from (120, 110)
    // to about (127.071, 114.083). The factor is rounded, hence the wider tolerances.
    const ArtboardPoint shift(10 * 0.8165 * std::cos(M_PI / 6), 10 * 0.8165 * std::sin(M_PI / 6));
    const ArtboardPoint centre(120, 110);
    // One point for the start and one after the move.
    ASSERT_EQ(plugin().movePath.size(), 2u);
    views_test::expectNear(plugin().movePath[0], centre, 1e-9);
    views_test::expectNear(plugin().movePath[1], centre + shift, 1e-3);
    views_test::expectNear(resultOf("obj").firstChild().bounds().midCenter(), centre + shift, 1e-3);
    double x = 0, y = 0;
    entry("obj").getRealEntry("movePtOffsetX", x);
    entry("obj").getRealEntry("movePtOffsetY", y);
    EXPECT_NEAR(x, shift.x, 1e-4);
    EXPECT_NEAR(y, shift.y, 1e-4);
    views_test::expectNear(gGlobals.pivotPoint, centre + shift, 1e-3);
}

TEST_F(Regeneration, AMoveAfterARotationFollowsTheRotatedAxis) {
    makeObject("obj", "  rect e 100 100 40 20", record(5, {{1, 3, 90.0, "90"}, {2, 1, 10.0, "10"}}));
    // Builds the expected view separately: the current one turned by 90 about axis 3, the same
    // turn as the record's first step. The move is then measured along that view's left axis with
    // its own scale.
    const qzProjectionView turned = qzProjectionView::rotated(gGlobals.currentView, 3, qz::unsetPoint(), 90.0);
    const ArtboardPoint want = ArtboardPoint(120, 110).move(10 * turned.xScaler, turned.leftAxisDirection);
    selectObject("obj");
    plugin().collectObjArt(true);
    settle();
    // Two steps but still two points, since the rotation adds none to the path.
    ASSERT_EQ(plugin().movePath.size(), 2u);
    views_test::expectNear(plugin().movePath[1], want, 1e-6);
    const ArtboardPoint unturned = ArtboardPoint(120, 110).move(10 * gGlobals.currentView.xScaler,
                                                                gGlobals.currentView.leftAxisDirection);
    // Makes sure the case can tell the difference: with the turn ignored, the move would end more
    // than a point away.
    EXPECT_GT(std::hypot(want.x - unturned.x, want.y - unturned.y), 1.0);
}

TEST_F(Regeneration, ANestedObjectIsExpandedAndItsEditArtUntouched) {
    // The inner object starts with a result of its own, r, at the same place as its source e, so
    // the names below tell which of the two was used.
    load("plugin outer {\n edit {\n  plugin inner {\n   edit {\n    rect e 0 0 10 10\n   }\n   result {\n"
         "    rect r 0 0 10 10\n   }\n  }\n }\n}");
    ASSERT_TRUE(plugin().writeObjDict(record(1), art("inner").hostArtHandle()));
    ASSERT_TRUE(plugin().writeObjDict(record(1), art("outer").hostArtHandle()));
    settle();
    const Art copy = resultOf("outer").firstChild();
    ASSERT_TRUE(copy.valid());
    // The inner plug-in group arrives in the outer result as an ordinary group, holding what it
    // showed.
    EXPECT_EQ(copy.artType(), kit::ArtTypeGroup);
    // The inner object was regenerated from its own source first; what it
    // shows lives in the outer one's result, not twice.
    EXPECT_EQ(childNames(copy), (std::vector<std::string>{"e"}));
    EXPECT_FALSE(resultOf("inner").firstChild().valid());
    EXPECT_EQ(childNames(editOf("inner")), (std::vector<std::string>{"e"}));
}

// Objects nested through the panel, the innermost on the view's left face,
// each outer one made from the last and a new object beside it: a view
// change regenerates every one once, each before the one that holds it, so
// the outermost shows the innermost's new result (which the innermost then
// no longer keeps itself).
TEST_F(Regeneration, NestedObjectsFollowAViewChangeInnerFirst) {
    for (const int depth : {2, 3, 5}) {
        SCOPED_TRACE(depth);
        openDocument();
        load("rect e 100 100 40 20\nselect e");
        settle();
        ASSERT_TRUE(clickObjectButton("Create Transformation Object"));
        const qz::ArtHandle inner = plugin().currentRecord.art;
        ASSERT_NE(inner, qz::kNoArt);
        ASSERT_TRUE(clickObjectButton("Orv Left"));
        // `outer` follows the outermost object as the nesting grows, while `inner` stays on the
        // first one made.
        qz::ArtHandle outer = inner;
        int objects = 1;
        for (int level = 1; level < depth; ++level) {
            const std::string beside = "s" + std::to_string(level);
            host.documents().deselectAll();
            load("rect " + beside + " " + std::to_string(300 + 30 * level) + " 100 20 20\nselect " + beside);
            settle();
            ASSERT_TRUE(clickObjectButton("Create Transformation Object"));
            // The new object beside is already selected, so adding the last outer one gives the
            // command two objects to wrap.
            host.documents().select(outer);
            settle();
            ASSERT_TRUE(clickObjectButton("Create Transformation Object")) << "two objects selected";
            outer = plugin().currentRecord.art;
            // Each level adds the object made beside and the one that wraps both. Depth 2
            // therefore has 3 objects, depth 3 has 5 and depth 5 has 9.
            objects += 2;
        }
        // Looked up by name anywhere in the outermost result; more than one would mean that the
        // inner art is shown twice.
        const std::vector<Art> shownBefore = namedIn(Art(outer).pluginGroup().resultArt(), "e");
        ASSERT_EQ(shownBefore.size(), 1u);
        const auto before = views_test::anchors(shownBefore[0]);

        const int updatesBefore = updates();
        ASSERT_EQ(host.panel("Orvane Projection").show(), "");
        ASSERT_EQ(host.panel("Orvane Projection").type("Turn", "30", sim::TypingEnd::returnKey), "");
        EXPECT_EQ(updates() - updatesBefore, objects) << "each object once";
        EXPECT_EQ(host.application().selfMarks(), 0);

        // What a lone object on the left face shows in the new view.
        load("plugin ref {\n edit {\n  rect r 100 100 40 20\n }\n}");
        ASSERT_TRUE(plugin().writeObjDict(record(5), art("ref").hostArtHandle()));
        settle();
        const auto want = allAnchors(resultOf("ref"));
        // Without this check the comparison below could pass on a result that was never
        // regenerated.
        ASSERT_NE(want, before) << "the view change turns the left face";
        EXPECT_FALSE(Art(inner).pluginGroup().resultArt().firstChild().valid());
        const std::vector<Art> shown = namedIn(Art(outer).pluginGroup().resultArt(), "e");
        ASSERT_EQ(shown.size(), 1u);
        const auto outerNow = views_test::anchors(shown[0]);
        ASSERT_EQ(outerNow.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) views_test::expectNear(outerNow[i], want[i], 1e-6, "outer");
    }
}

// Objects made by hand three deep, their results never made: whatever order
// their records come in, the result of the outermost holds every source
// path, so Expand loses none of them.
TEST_F(Regeneration, ExpandingNestedObjectsKeepsEverySourcePath) {
    // a is the innermost object and c the outermost. The orders run from outside in, from the
    // middle, and from inside out.
    const std::vector<std::vector<std::string>> orders = {{"c", "b", "a"}, {"b", "c", "a"}, {"a", "b", "c"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front() + order[1] + order.back());
        openDocument();
        load("plugin c {\n edit {\n  rect pc 0 0 10 10\n  plugin b {\n   edit {\n    rect pb 20 0 10 10\n"
             "    plugin a {\n     edit {\n      rect pa 40 0 10 10\n     }\n    }\n   }\n  }\n }\n}");
        // No settling between the writes, so all three objects are waiting when the updates are
        // handled and their order is left to the regeneration.
        for (const std::string& name : order) ASSERT_TRUE(plugin().writeObjDict(record(1), art(name).hostArtHandle()));
        settle();
        host.documents().select(art("c").hostArtHandle());
        settle();
        ASSERT_EQ(plugin().currentRecord.art, art("c").hostArtHandle());
        ASSERT_TRUE(clickObjectButton("Expand"));
        // Exactly one of each: none may be lost, and none may remain a second time in a leftover
        // group.
        for (const char* source : {"pa", "pb", "pc"}) EXPECT_EQ(named(source).size(), 1u) << source;
        EXPECT_TRUE(named("c").empty());
    }
}

TEST_F(Regeneration, TheDepthAloneChangesNothingAndAnEmptyEditArtEmptiesTheResult) {
    makeObject("obj", "  rect e 100 100 40 20", record(6, {{1, 2, 30.0, "30"}}));
    const auto first = resultAnchors("obj");
    TransformRecord deeper = record(6, {{1, 2, 30.0, "30"}});
    deeper.extrusion = 50;
    plugin().writeObjDict(deeper, art("obj").hostArtHandle());
    settle();
    // Compared exactly, not within a tolerance: the same source and steps must give the same
    // numbers although the extrusion went from 0 to 50.
    EXPECT_EQ(resultAnchors("obj"), first);

    // Removes the only source path. Nothing was written to the record, so the object has to be
    // flagged by hand below.
    art("e").dispose();
    plugin().collectObjArt(true);
    settle();
    EXPECT_FALSE(resultOf("obj").firstChild().valid());
}

TEST_F(Regeneration, NothingRegeneratesInIsolation) {
    makeObject("obj", "  rect e 100 100 40 20", record(1));
    load("rect other 500 500 10 10");
    // Isolates art outside the object, so the object itself lies beyond what is being edited.
    ASSERT_TRUE(host.isolate("other"));
    // With its source gone, a regeneration would empty the result, so a child that is still there
    // proves that none ran.
    art("e").dispose();
    plugin().collectObjArt(true);
    settle();
    EXPECT_TRUE(resultOf("obj").firstChild().valid()) << "the result stays as it was";
}

// Regenerating an object that is not current leaves the current one's move
// path, record and pivot alone.
TEST_F(Regeneration, OnlyTheCurrentObjectTouchesThePanelsState) {
    // The two objects move along different axes, so b's path could not pass for a's.
    makeObject("a", "  rect ea 100 100 40 20", record(5, {{2, 1, 10.0, "10"}}));
    makeObject("b", "  rect eb 300 100 40 20", record(5, {{2, 3, 10.0, "10"}}));
    selectObject("a");
    plugin().collectObjArt(true);
    settle();
    // A copy, taken to compare with the plug-in's own path after b has been regenerated.
    const auto path = plugin().movePath;
    const ArtboardPoint pivot = gGlobals.pivotPoint;
    ASSERT_EQ(path.size(), 2u);
    // A longer move, 20 instead of 10, so that b really has something new to regenerate.
    plugin().writeObjDict(record(5, {{2, 3, 20.0, "20"}}), art("b").hostArtHandle());
    settle();
    EXPECT_EQ(plugin().movePath, path);
    EXPECT_EQ(gGlobals.pivotPoint, pivot);
    EXPECT_EQ(plugin().currentRecord.art, art("a").hostArtHandle());

    // Adds b to the selection, where a still is, so neither is current any more.
    host.documents().select(art("b").hostArtHandle());
    settle();
    EXPECT_EQ(plugin().currentRecord.art, qz::kNoArt);
    // Regenerates both while none is current, which must not make either of them current again.
    plugin().collectObjArt(true);
    settle();
    EXPECT_EQ(plugin().currentRecord.art, qz::kNoArt) << "two selected: neither becomes current";
}

TEST_F(Regeneration, AViewChangeRegeneratesObjectsThatFollowIt) {
    makeObject("obj", "  rect e 100 100 40 20", record(5, {{2, 1, 10.0, "10"}}));
    const auto before = resultAnchors("obj");
    // Changes the view directly, without touching the record or flagging the object, so the new
    // result is due to the view alone.
    plugin().setViewFromTiltTurn(20, 40);
    settle();
    EXPECT_NE(resultAnchors("obj"), before);
}

}  // namespace
}  // namespace solids_test
