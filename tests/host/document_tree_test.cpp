// The art tree: placement codes, duplicate, reorder, dispose, expand, and
// calls on empty or stale handles.
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::ArtTypeGroup;
using kit::ArtTypePath;
using kit::PlaceAbove;
using kit::PlaceBelow;
using kit::PlaceInsideOnBottom;
using kit::PlaceInsideOnTop;

// Follows art through the tree: where new, moved and duplicated art lands, what disposing and
// expanding remove, and what calls return when a handle names nothing. The placement tests share
// one table, run once by creating art and once by moving art that exists, so both routes must
// agree on each placement code. Positions are read back with childNames, front to back, after each
// operation. The last two tests leave out the fixture to see what the kit answers without a host
// or without a document.
class Placement : public DocumentTest {
protected:
    // Runs after the fixture's constructor has opened the document. Art listed first is in front,
    // so p1 is the frontmost child of g and p3 the backmost, with x behind the group.
    void SetUp() override {
        load(R"(group g {
                  path p1 0,0 10,0
                  path p2 0,10 10,10
                  path p3 0,20 10,20
                }
                path x 50,50 60,60)");
    }
};

struct PlaceCase {
    const char* what;
    // A plain int and not a named code, so that the table can also hold 999.
    int order;
    // Name of the art the placement is relative to: a sibling for above and below, the container
    // itself for the two inside codes.
    const char* prep;
    std::vector<std::string> groupAfter;  // empty: the placement must fail
};

// Each row assumes that g holds exactly p1, p2 and p3 at its start, so a test that uses the table
// has to undo its change before the next row.
const PlaceCase kPlaceCases[] = {
    {"above a path goes in front of it", PlaceAbove, "p2", {"p1", "new", "p2", "p3"}},
    {"below a path goes behind it", PlaceBelow, "p2", {"p1", "p2", "new", "p3"}},
    {"above the frontmost becomes first child", PlaceAbove, "p1", {"new", "p1", "p2", "p3"}},
    {"below the backmost becomes last child", PlaceBelow, "p3", {"p1", "p2", "p3", "new"}},
    {"inside on top is the first child", PlaceInsideOnTop, "g", {"new", "p1", "p2", "p3"}},
    {"inside at the bottom is the last child", PlaceInsideOnBottom, "g", {"p1", "p2", "p3", "new"}},
    {"inside a path is refused", PlaceInsideOnTop, "p2", {}},
    {"an unknown code is refused", 999, "p2", {}},
};

TEST_F(Placement, NewArtTakesThePlaceItsPaintOrderNames) {
    for (const auto& c : kPlaceCases) {
        SCOPED_TRACE(c.what);
        const Art prep = art(c.prep);
        Art made(ArtTypePath, c.order, &prep);
        if (c.groupAfter.empty()) {
            EXPECT_TRUE(made.isEmpty());
            // A refused placement must leave the group as it was, not merely return an empty
            // handle.
            EXPECT_EQ(childNames(art("g")), (std::vector<std::string>{"p1", "p2", "p3"}));
            continue;
        }
        ASSERT_TRUE(made.valid());
        made.setName("new");
        EXPECT_EQ(childNames(art("g")), c.groupAfter);
        // Takes the new path out again, so the next row starts with three children.
        EXPECT_TRUE(made.dispose());
    }
}

TEST_F(Placement, ReorderMovesExistingArtToTheSamePlaces) {
    for (const auto& c : kPlaceCases) {
        SCOPED_TRACE(c.what);
        Art x = art("x");
        // Fetched before the move, because afterwards the parent of x may be g and the way back to
        // the layer would be lost.
        const Art layer = x.parent();
        ASSERT_TRUE(layer.isLayerGroup());
        x.setName("new");
        EXPECT_EQ(x.reorder(art(c.prep), c.order), !c.groupAfter.empty());
        if (!c.groupAfter.empty()) {
            EXPECT_EQ(childNames(art("g")), c.groupAfter);
            // Moving to the bottom of the layer puts the art behind g again, where x was loaded.
            ASSERT_TRUE(x.reorder(layer, PlaceInsideOnBottom));
        }
        // Checks two things: after a refusal that nothing moved, and after a success that the art
        // left g and returned.
        EXPECT_EQ(childNames(layer), (std::vector<std::string>{"g", "new"}));
        // The next row looks the art up as "x", so its name has to be restored as well as its
        // place.
        x.setName("x");
    }
}

TEST_F(Placement, ReorderIntoItselfOrItsOwnMembersIsRefused) {
    Art g = art("g");
    EXPECT_FALSE(g.reorder(g, PlaceInsideOnTop));
    // A place beside p2 is a place inside g, so this would put the group into itself just as the
    // call before would.
    EXPECT_FALSE(g.reorder(art("p2"), PlaceAbove));
    EXPECT_FALSE(art("g").parent().reorder(art("x"), PlaceAbove)) << "a layer group stays a layer";
    EXPECT_EQ(childNames(g), (std::vector<std::string>{"p1", "p2", "p3"}));
}

TEST_F(Placement, DuplicateIsDeepAndKeepsTheSourceInFront) {
    Art g = art("g");
    g.dictionary().setIntegerEntry("n", 7);
    // Selected before the duplicate is made, so that the copy's own p2 can be checked for the
    // selection.
    art("p2").select();
    Art copy = g.duplicate(g, PlaceBelow);
    ASSERT_TRUE(copy.valid());
    // The copy keeps the name of its source and lies directly behind it, which gives two entries
    // named "g" before x.
    EXPECT_EQ(childNames(g.parent()), (std::vector<std::string>{"g", "g", "x"}));
    EXPECT_EQ(childNames(copy), (std::vector<std::string>{"p1", "p2", "p3"}));
    std::int32_t n = 0;
    EXPECT_TRUE(copy.dictionary().getIntegerEntry("n", n));
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(copy.firstChild().nextSibling().selected()) << "selection is copied";
    // The copy is separate: changing it leaves the source alone.
    copy.dictionary().setIntegerEntry("n", 8);
    // Two paths are now named p1. The comparison after the move relies on the lookup by name
    // giving the source's p1, not the copy's.
    ArtboardPoint before = anchor(art("p1"), 0);
    // The shift is the first point minus the second, here 5 to the right and 5 along y.
    Art(copy.firstChild()).move(ArtboardPoint(5, 5), ArtboardPoint(0, 0), false);
    EXPECT_TRUE(g.dictionary().getIntegerEntry("n", n));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(anchor(art("p1"), 0), before);
}

TEST_F(DocumentTest, DisposeInvalidatesTheArtAndItsMembersButNotOtherHandles) {
    load("group g {\n path a 0,0 1,1\n}\npath b 0,0 2,2");
    Art g = art("g"), a = art("a"), b = art("b");
    // Both handles name the same art, so disposing through one makes the other invalid too.
    Art copyOfHandle = g;
    EXPECT_TRUE(copyOfHandle.dispose());
    EXPECT_FALSE(g.valid());
    EXPECT_FALSE(a.valid());
    // An empty handle has no art to name; g still names some, but that art no longer exists.
    EXPECT_FALSE(g.isEmpty()) << "not valid is not the same as empty";
    EXPECT_TRUE(b.valid());
    EXPECT_FALSE(g.dispose()) << "a second dispose fails";
}

TEST_F(DocumentTest, ExpandTurnsPluginGroupsIntoGroupsOfTheirResultArt) {
    load(R"(group outer {
              plugin obj {
                edit {
                  path src 0,0 10,10
                }
                result {
                  path r1 0,0 10,0
                  path r2 0,5 10,5
                }
              }
            })");
    // Taken before the expansion, to show that the plug-in group itself is gone and not changed in
    // place.
    const Art obj = art("obj");
    Art outer = art("outer");
    ASSERT_TRUE(outer.expand());
    EXPECT_FALSE(obj.valid());
    // The replacement is an ordinary group in the same place and with the same name, holding the
    // former result art in its order.
    const Art made = outer.firstChild();
    EXPECT_EQ(made.artType(), ArtTypeGroup);
    EXPECT_EQ(made.name(), "obj");
    EXPECT_EQ(childNames(made), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_TRUE(docs.artByName("src").empty()) << "the edit art goes with the plug-in group";
}

TEST_F(DocumentTest, EmptyAndStaleHandlesFailWithoutHarm) {
    load("path a 0,0 1,1\npath live 0,0 1,1");
    Art stale = art("a");
    // Disposes through a temporary copy, so stale goes on naming the removed path.
    ASSERT_TRUE(Art(stale).dispose());
    for (Art h : {Art(), stale}) {
        EXPECT_FALSE(h.valid());
        EXPECT_EQ(h.artType(), 0);
        EXPECT_TRUE(h.parent().isEmpty());
        EXPECT_FALSE(h.select());
        EXPECT_FALSE(h.move(ArtboardPoint(1, 1), ArtboardPoint(), true));
        EXPECT_FALSE(h.setName("x"));
        EXPECT_TRUE(h.duplicate(Art(), PlaceAbove).isEmpty());
        // The target is live art, so the refusal can come from nothing but the handle being moved.
        EXPECT_FALSE(h.reorder(art("live"), PlaceAbove));
        EXPECT_EQ(h.bounds(), kit::ArtboardRect());
        EXPECT_EQ(h.path().segPointCount(), 0);
        EXPECT_TRUE(h.path().segPoints(0, 5).empty());
        EXPECT_FALSE(h.path().setClosed(true));
        EXPECT_FALSE(h.dictionary().setRealEntry("k", 1.0));
        EXPECT_FALSE(h.pluginGroup().markDirty());
        EXPECT_FALSE(h.uniqueID().valid());
    }
}

TEST(DocumentsWithoutHost, KitCallsGiveTheLeastBehaviour) {
    // No seam at all: nothing to reach.
    Art made(ArtTypePath, PlaceAbove, nullptr);
    EXPECT_TRUE(made.isEmpty());
    EXPECT_FALSE(kit::CurrentDocument::exists());
    // Without a view the zoom is 1 and not 0, so scaling by it leaves lengths unchanged.
    EXPECT_EQ(kit::CurrentDocument::currentView().zoom(), 1.0);
    EXPECT_EQ(kit::CurrentDocument::rulerUnits(), kit::RulerUnitsNone);
    EXPECT_TRUE(kit::CurrentDocument::selectedArt().empty());
    EXPECT_FALSE(kit::CurrentDocument::dictionary().setRealEntry("k", 1.0));
}

TEST(DocumentsWithoutDocument, KitCallsGiveTheLeastBehaviour) {
    // A host is present but no document is opened, unlike in the fixture, whose constructor opens
    // one.
    sim::Host host;
    EXPECT_EQ(kit::CurrentDocument::currentView().zoom(), 1.0);
    EXPECT_TRUE(Art::newLine(ArtboardPoint(0, 0), ArtboardPoint(1, 1)).isEmpty());
    EXPECT_EQ(kit::hitTest(ArtboardPoint(0, 0), kit::HitRequestAll, 3.0), nullptr);
    EXPECT_FALSE(kit::CurrentDocument::setModified(true));
    EXPECT_TRUE(kit::CurrentDocument::currentLayer().isEmpty());
}

}  // namespace
}  // namespace host_test
