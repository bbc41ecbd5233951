// Selection: what counts as selected, the selected-art list's order, and the
// selection-changed notice the message loop delivers.
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::CurrentDocument;

// The fixture has one of each container that the selection rules treat in their own way: plain
// groups, a compound path and a plug-in group. q2 has three points, so it can be selected in part
// and then completed point by point.
class Selection : public DocumentTest {
protected:
    // Any notice raised by loading is taken at the end, because the notice test below starts by
    // expecting none to be pending.
    void SetUp() override {
        load(R"(group full {
                  path f1 0,0 10,0
                  path f2 0,5 10,5
                }
                group part {
                  path q1 0,10 10,10
                  path q2 0,15 10,15 20,15
                }
                path lone 0,20 10,20
                compound cp {
                  rect c1 0 0 10 10
                  rect c2 2 2 5 5
                }
                plugin obj {
                  result {
                    path res 0,0 1,1
                  }
                })");
        (void)docs.takeSelectionChanged();
    }
};

// Used by two tests. In the first the fixture lines select art that is already loaded; in
// SelectionOfOne they make the art as well. An empty list is a valid expectation.
struct ListCase {
    const char* what;
    const char* selection;  // fixture lines
    std::vector<std::string> listed;
};

// Groups and layers follow different rules: part is listed as soon as one point of q2 is selected,
// while the layer group waits until all of its art is. A compound path brings its member paths
// into the list; a plug-in group stands alone.
TEST_F(Selection, SelectedArtIsInTreeOrderWithContainersBeforeTheirMembers) {
    const ListCase cases[] = {
        {"a fully selected group, then its members", "select full", {"full", "f1", "f2"}},
        {"a partly selected group lists itself and its selected members only", "select q2 0",
         {"part", "q2"}},
        {"both groups, in stacking order", "select q2\nselect full", {"full", "f1", "f2", "part", "q2"}},
        {"a compound path and its member paths", "select cp", {"cp", "c1", "c2"}},
        {"a plug-in group is one piece", "select obj", {"obj"}},
        {"the layer group appears when all of it is selected",
         "select full\nselect part\nselect lone\nselect cp\nselect obj",
         {"<layer>", "full", "f1", "f2", "part", "q1", "q2", "lone", "cp", "c1", "c2", "obj"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one document and loading a select line adds to what is selected, so each
        // case has to start from nothing.
        CurrentDocument::deselectAll();
        load(c.selection);
        EXPECT_EQ(names(CurrentDocument::selectedArt()), c.listed);
    }
}

TEST_F(Selection, TheListFollowsEveryChangeToTheTree) {
    load("select lone\nselect f1");
    EXPECT_EQ(names(CurrentDocument::selectedArt()), (std::vector<std::string>{"full", "f1", "lone"}));
    docs.mark();
    ASSERT_TRUE(art("lone").reorder(art("full"), kit::PlaceAbove));
    // The list runs from the top of the stack down: lone was last, below full and f1, and comes
    // first once it is placed above full.
    EXPECT_EQ(names(CurrentDocument::selectedArt()), (std::vector<std::string>{"lone", "full", "f1"}));
    // f2 is not selected, so with f1 gone full has no selected member left and drops out of the
    // list too.
    ASSERT_TRUE(art("f1").dispose());
    Art made = Art::newLine(ArtboardPoint(0, 0), ArtboardPoint(1, 1));
    made.setName("made");
    made.select();
    EXPECT_EQ(names(CurrentDocument::selectedArt()), (std::vector<std::string>{"made", "lone"}));
    // This goes back to the mark set after the first check: lone returns to its old place, f1
    // comes back selected and made is gone, so the list reads as it did at the start.
    docs.takeBack();
    docs.endMark();
    EXPECT_EQ(names(CurrentDocument::selectedArt()), (std::vector<std::string>{"full", "f1", "lone"}));
}

TEST_F(Selection, WhetherAnythingIsSelectedFollowsEveryChange) {
    EXPECT_FALSE(CurrentDocument::hasSelectedArt());
    // One selected point, here the middle one of q2, is enough to count as a selection.
    load("select q2 1");
    EXPECT_TRUE(CurrentDocument::hasSelectedArt());
    docs.mark();
    art("q2").dispose();
    EXPECT_FALSE(CurrentDocument::hasSelectedArt());
    docs.takeBack();
    docs.endMark();
    EXPECT_TRUE(CurrentDocument::hasSelectedArt());
    // Deselecting the group reaches the point selected on q2, which was all that made the group
    // count as selected.
    art("part").deselect();
    EXPECT_FALSE(CurrentDocument::hasSelectedArt());
    Art empty(kit::ArtTypeGroup, kit::PlaceAbove, nullptr);
    empty.select();
    EXPECT_TRUE(CurrentDocument::hasSelectedArt()) << "an empty group keeps its own selection";
    // The line arrives unselected, and from then on the group's own flag no longer decides. The
    // answer turns false without a deselect call on the group.
    Art::newLine(ArtboardPoint(0, 0), ArtboardPoint(1, 1)).reorder(empty, kit::PlaceInsideOnTop);
    EXPECT_FALSE(CurrentDocument::hasSelectedArt()) << "with a member, the group goes by its members";
}

TEST_F(Selection, DeselectingEverythingReachesArtInsidePlugInGroups) {
    load("plugin inner {\n edit {\n  path src 0,0 1,1\n }\n}\nselect src");
    ASSERT_TRUE(CurrentDocument::hasSelectedArt());
    // The list shows a plug-in group as one piece, so the check asks src itself and hasSelectedArt
    // instead of looking for src in selectedArt.
    CurrentDocument::deselectAll();
    EXPECT_FALSE(art("src").selected());
    EXPECT_FALSE(CurrentDocument::hasSelectedArt());
    load("select src");
    art("inner").deselect();
    EXPECT_FALSE(art("src").selected()) << "deselecting the group deselects what it holds";
}

TEST_F(Selection, PathsByTheirPointsAndContainersByTheirMembers) {
    Art q2 = art("q2"), part = art("part");
    load("select q2 1");
    EXPECT_TRUE(q2.selected());
    EXPECT_FALSE(q2.fullySelected());
    EXPECT_TRUE(part.selected());
    EXPECT_FALSE(part.fullySelected());
    // Points 0 and 2 join point 1 from the earlier load, which makes all three points of q2
    // selected.
    load("select q2 0 2");
    EXPECT_TRUE(q2.fullySelected());
    EXPECT_FALSE(part.fullySelected()) << "q1 is still unselected";
    // Selecting the container selects its members whole: q1, untouched until now, gets both of its
    // points.
    part.select();
    EXPECT_TRUE(part.fullySelected());
    EXPECT_TRUE(art("q1").path().allSegPointsSelected());
    // Only a handle selected still makes the point, and the path, selected.
    part.deselect();
    ASSERT_TRUE(art("q1").path().setSegPointSelection(0, kit::SegPointOutSelected));
    EXPECT_TRUE(part.selected());
    EXPECT_FALSE(art("q1").fullySelected());
    // q1 has two points, so 1 is the last valid index and 2 is refused.
    EXPECT_FALSE(art("q1").path().setSegPointSelection(2, kit::SegPointAnchorSelected))
        << "index out of range";
}

TEST_F(Selection, ChangesRaiseOneNoticeAndNonChangesNone) {
    EXPECT_FALSE(docs.selectionChangedPending());
    art("lone").deselect();
    EXPECT_FALSE(docs.selectionChangedPending()) << "deselecting unselected art changes nothing";
    // Two separate changes before the notice is taken still give one notice: the first take
    // returns true and the second false.
    art("lone").select();
    art("f1").select();
    EXPECT_TRUE(docs.takeSelectionChanged());
    EXPECT_FALSE(docs.takeSelectionChanged()) << "taken once";
    art("lone").dispose();
    EXPECT_TRUE(docs.takeSelectionChanged()) << "disposing selected art changes the selection";
}

// With the second argument true the match is limited to selected art; with false the selection
// plays no part, so obj is found although it is unselected.
TEST_F(Selection, NewArtIsUnselectedAndMatchingArtFiltersByTypeAndSelection) {
    const Art line = Art::newLine(ArtboardPoint(0, 0), ArtboardPoint(5, 5));
    EXPECT_FALSE(line.selected());
    art("f1").select();
    EXPECT_EQ(names(CurrentDocument::matchingArt(kit::ArtTypePath, true)), (std::vector<std::string>{"f1"}));
    EXPECT_EQ(names(CurrentDocument::matchingArt(kit::ArtTypePluginGroup, false)),
              (std::vector<std::string>{"obj"}));
}

// With one piece of art alone selected, the list comes from its containers:
// it must be the list a walk of the layers gives.
class SelectionOfOne : public DocumentTest {};

// A container is listed with its art, but a layer needs all of its points: selecting one of three
// points lists p without the layer. Art in another layer has no say, and art inside a plug-in
// group's result gives an empty list.
TEST_F(SelectionOfOne, ListsTheArtAndItsContainersAsAWalkWould) {
    const ListCase cases[] = {
        {"a path alone in its layer", "path p 0,0 10,0\nselect p", {"<layer>", "p"}},
        {"a path alone in its layer, by one point", "path p 0,0 10,0 20,0\nselect p 1", {"p"}},
        {"nested groups holding it alone", "group a {\n group b {\n  path p 0,0 1,1\n }\n}\nselect p",
         {"<layer>", "a", "b", "p"}},
        {"a group holding it and another", "group a {\n path p 0,0 1,1\n path q 0,0 1,1\n}\nselect p", {"a", "p"}},
        {"an empty group", "group e {\n}\npath q 0,0 1,1\nselect e", {"e"}},
        {"art in an object's result art", "plugin o {\n result {\n  path r 0,0 1,1\n }\n}\nselect r", {}},
        {"a path in the lower layer", "path p 0,0 1,1\nlayer Top\npath q 0,0 1,1\nselect p", {"<layer>", "p"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a document of its own, since art or selection left from the case before
        // would make the selected art no longer the sole one.
        const sim::DocId id = docs.newDocument();
        load(c.selection);
        EXPECT_EQ(names(CurrentDocument::selectedArt()), c.listed);
        docs.close(id);
    }
    // A path whose points were each deselected keeps only its own flag,
    // which does not show.
    load("path p 0,0 10,0\nselect p");
    Art p = art("p");
    // p has two points, so clearing 0 and 1 leaves none selected, and the list must not go by the
    // flag that remains on the path.
    ASSERT_TRUE(p.path().setSegPointSelection(0, kit::SegPointUnselected));
    ASSERT_TRUE(p.path().setSegPointSelection(1, kit::SegPointUnselected));
    EXPECT_TRUE(names(CurrentDocument::selectedArt()).empty());
}

// Deselecting everything costs what is selected: what it clears must still
// be everything, however the selection came about.
class DeselectAll : public DocumentTest {};

struct DeselectCase {
    const char* what;
    const char* selection;  // fixture lines after the art below
};

// Each selection is loaded into a fresh copy of the same art, so that what one case leaves behind
// cannot hide in the next.
TEST_F(DeselectAll, LeavesNothingSelectedAnywhere) {
    const DeselectCase cases[] = {
        {"paths, whole and by a point", "select a\nselect b 1"},
        {"a group", "select g"},
        {"source art inside an object", "select src"},
        {"result art inside an object", "select res"},
        {"an empty group", "select empty"},
        {"everything", "select a\nselect b\nselect g\nselect src\nselect res\nselect empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const sim::DocId id = docs.newDocument();
        load(R"(rect a 0 0 5 5
                path b 0,10 10,10 20,10
                group g {
                  rect g1 0 20 5 5
                  rect g2 0 30 5 5
                }
                group empty {
                }
                plugin obj {
                  edit {
                    rect src 0 40 5 5
                  }
                  result {
                    rect res 0 40 5 5
                  }
                })");
        load(c.selection);
        // This guards against a case that selects nothing. It asks hasSelectedArt because selected
        // result art counts here while selectedArt leaves it out.
        ASSERT_TRUE(CurrentDocument::hasSelectedArt());
        (void)docs.takeSelectionChanged();
        CurrentDocument::deselectAll();
        EXPECT_TRUE(docs.takeSelectionChanged());
        EXPECT_FALSE(CurrentDocument::hasSelectedArt());
        EXPECT_TRUE(names(CurrentDocument::selectedArt()).empty());
        // Asking each piece by name also covers art that the list would not show, such as src and
        // res.
        for (const char* n : {"a", "b", "g", "g1", "g2", "empty", "src", "res", "obj"})
            EXPECT_FALSE(art(n).selected()) << n;
        // A container selected whole and then emptied shows no selection.
        art("g1").dispose();
        art("g2").dispose();
        // An empty group goes by its own flag again, so a flag that deselectAll had left on g
        // would show up here, once both members are gone.
        EXPECT_FALSE(art("g").selected());
        docs.close(id);
    }
}

TEST_F(DeselectAll, FollowsTakeBacks) {
    load("rect a 0 0 5 5\nrect b 10 0 5 5\nselect a");
    Art a = art("a"), b = art("b");
    // A take-back brings a disposed selected path back selected.
    docs.mark();
    a.dispose();
    // The selection moves from a to b under the mark. After the take-back, deselectAll has to find
    // a again, although a had left the selection by being disposed.
    b.select();
    docs.takeBack();
    docs.endMark();
    ASSERT_TRUE(a.selected());
    ASSERT_FALSE(b.selected());
    CurrentDocument::deselectAll();
    EXPECT_FALSE(a.selected());
    EXPECT_FALSE(CurrentDocument::hasSelectedArt());

    // Deselecting is taken back like any change.
    b.select();
    docs.mark();
    CurrentDocument::deselectAll();
    EXPECT_FALSE(b.selected());
    docs.takeBack();
    docs.endMark();
    EXPECT_TRUE(b.selected());
    CurrentDocument::deselectAll();
    EXPECT_FALSE(b.selected());
    (void)docs.takeSelectionChanged();
    // The notice from the previous deselectAll was taken just above, so one found now could come
    // only from this call.
    CurrentDocument::deselectAll();
    EXPECT_FALSE(docs.takeSelectionChanged()) << "nothing was selected";
}

}  // namespace
}  // namespace host_test
