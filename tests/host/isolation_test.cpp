// Isolation mode: where isolated art and new art go, how it comes back, and
// the notices the host sends.
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::CurrentDocument;

// The tests start from one layer holding a path, a group with one path, and another path, so the
// group has a neighbour on either side and its place can be checked after isolation ends. Taking
// the notices empties the host's list, which is why they are taken once after loading: each test
// then sees just those it caused.
class Isolation : public DocumentTest {
public:
    void SetUp() override {
        load("path before 0,0 1,1\ngroup g {\n  path a 0,0 5,5\n}\npath after 0,0 2,2");
        (void)docs.takeIsolationNotices();
    }
    // Stays the real layer during isolation, so its children show the isolation's group in the
    // place of the isolated art.
    Art layer() const { return CurrentDocument::currentLayer().group(); }
};

TEST_F(Isolation, EnteringHoldsTheArtAloneAndNewArtGoesBesideIt) {
    ASSERT_TRUE(CurrentDocument::enterIsolationMode(art("g")));
    EXPECT_TRUE(CurrentDocument::isInIsolationMode());
    // Kept past the exit on purpose: the handle must then be invalid, while asking for the
    // insertion art again gives an empty one.
    const Art holder = CurrentDocument::insertionArt();
    ASSERT_TRUE(holder.valid());
    EXPECT_EQ(art("g").parent(), holder);
    EXPECT_EQ(childNames(layer()), (std::vector<std::string>{"before", "<Isolation>", "after"}));
    // Made without a placement, the line lands in front of the group inside the isolation, which
    // is why it comes back before "g" and after "before".
    Art made = Art::newLine(ArtboardPoint(0, 0), ArtboardPoint(3, 3));
    made.setName("made");
    EXPECT_EQ(made.parent(), holder) << "new art without placement goes into the isolation";
    EXPECT_TRUE(holder.isLayerGroup()) << "the isolation's group stands in for the layer";
    EXPECT_FALSE(art("g").isLayerGroup());
    EXPECT_EQ(docs.takeIsolationNotices(), (std::vector<bool>{true, false})) << "before, then after";

    ASSERT_TRUE(CurrentDocument::exitIsolationMode());
    EXPECT_FALSE(CurrentDocument::isInIsolationMode());
    EXPECT_FALSE(holder.valid());
    EXPECT_TRUE(CurrentDocument::insertionArt().isEmpty());
    EXPECT_EQ(childNames(layer()), (std::vector<std::string>{"before", "made", "g", "after"}))
        << "the contents come back in their order, in the group's place";
    EXPECT_EQ(docs.takeIsolationNotices(), (std::vector<bool>{true, false}));
}

TEST_F(Isolation, LooseArtMovedOutOfTheIsolatedGroupComesBackLoose) {
    // What "Edit Original" does: isolate a temporary group, then set its
    // members loose inside the isolation.
    Art g = art("g");
    // The handle to the group stays usable after entry, although the group now has another parent.
    // Each pass of the loop moves the first child out, so it ends when the group is empty.
    ASSERT_TRUE(CurrentDocument::enterIsolationMode(g));
    while (g.firstChild().valid()) ASSERT_TRUE(g.firstChild().reorder(g, kit::PlaceAbove));
    // The group that was isolated is gone before the exit. Leaving must therefore bring back
    // whatever the isolation holds, here just "a", in the place the group had.
    g.dispose();
    ASSERT_TRUE(CurrentDocument::exitIsolationMode());
    EXPECT_EQ(childNames(layer()), (std::vector<std::string>{"before", "a", "after"}));
}

// Refused are leaving without having entered, a layer's own group, an empty handle, and a second
// entry while one is active. Refused calls add no notices, and neither does the exit made by the
// host, so the entry's pair is all that is found.
TEST_F(Isolation, WhatCannotBeIsolatedIsRefused) {
    EXPECT_FALSE(CurrentDocument::exitIsolationMode()) << "not in isolation";
    EXPECT_FALSE(CurrentDocument::enterIsolationMode(layer()));
    EXPECT_FALSE(CurrentDocument::enterIsolationMode(Art()));
    ASSERT_TRUE(CurrentDocument::enterIsolationMode(art("a")));
    EXPECT_FALSE(CurrentDocument::enterIsolationMode(art("before"))) << "one isolation at a time";
    EXPECT_TRUE(docs.hostExitIsolation());
    EXPECT_EQ(docs.takeIsolationNotices(), (std::vector<bool>{true, false})) << "only the plug-in's entry";
    // The path was isolated from inside the group, so it must return there and not to the layer.
    EXPECT_EQ(childNames(art("g")), (std::vector<std::string>{"a"}));
}

// The mark is set before the entry, so entering is part of the step taken back. Isolation must end
// with it, without a call to leave, and the group must be back between its neighbours.
TEST_F(Isolation, TakingBackTheEntryEndsIsolation) {
    docs.mark();
    ASSERT_TRUE(CurrentDocument::enterIsolationMode(art("g")));
    docs.takeBack();
    docs.endMark();
    EXPECT_FALSE(CurrentDocument::isInIsolationMode());
    EXPECT_EQ(childNames(layer()), (std::vector<std::string>{"before", "g", "after"}));
}


TEST_F(Isolation, FixtureArtGoesIntoTheIsolationAndAWithheldInsertionArtStillComesBack) {
    ASSERT_TRUE(CurrentDocument::enterIsolationMode(art("g")));
    load("rect drawn 0 0 3 3");
    const Art holder = CurrentDocument::insertionArt();
    EXPECT_EQ(childNames(holder), (std::vector<std::string>{"g", "drawn"})) << "new art at the bottom of the isolation";
    // Withholding hides the insertion art but does not end isolation, so a caller cannot take an
    // empty insertion art as a sign that isolation is off. The exit must still find the contents
    // and put them back in order.
    docs.withholdInsertionArt();
    EXPECT_TRUE(CurrentDocument::insertionArt().isEmpty());
    EXPECT_TRUE(CurrentDocument::isInIsolationMode());
    ASSERT_TRUE(docs.hostExitIsolation());
    EXPECT_EQ(childNames(layer()), (std::vector<std::string>{"before", "g", "drawn", "after"}));
    // The group is entered a second time to show that the withholding ended with the first
    // isolation.
    EXPECT_TRUE(CurrentDocument::enterIsolationMode(art("g")));
    EXPECT_FALSE(CurrentDocument::insertionArt().isEmpty()) << "withheld for one isolation only";
}

// Plug-in groups are found from an index: those in a layer, not those inside
// another object's parts or gone.
// Every plug-in group is found, those in another's edit or result art too;
// only those of the document's own selection count as selected.
TEST_F(Isolation, PlugInGroupsAreFoundWhereverTheyLieAndSelectingTheirSourceSelectsThem) {
    load("plugin outer {\n edit {\n  plugin inner {\n  }\n  rect src 0 0 5 5\n }\n result {\n  plugin made {\n  }\n }\n}\n"
         "plugin gone {\n}");
    // Disposed before the first search, so the result must leave it out although it was loaded.
    art("gone").dispose();
    EXPECT_EQ(names(CurrentDocument::matchingArt(kit::ArtTypePluginGroup, false)),
              (std::vector<std::string>{"outer", "inner", "made"}));
    EXPECT_TRUE(names(CurrentDocument::matchingArt(kit::ArtTypePluginGroup, true)).empty());
    // The path lies in the edit art of "outer", beside "inner". Selecting it selects the object
    // around it, but neither the plug-in group next to it nor the one in the result art.
    art("src").select();
    EXPECT_TRUE(art("outer").selected()) << "direct selection inside an object selects it";
    EXPECT_EQ(names(CurrentDocument::matchingArt(kit::ArtTypePluginGroup, true)),
              (std::vector<std::string>{"outer"}));
}

}  // namespace
}  // namespace host_test
