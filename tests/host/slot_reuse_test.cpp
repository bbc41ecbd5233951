// New art takes the memory of disposed art, never its handle: a handle to
// disposed art stays invalid for good, and nothing the document keeps about
// the old art (selection, hit index, dirty marks, dictionaries) carries over
// to the new art in its place.
#include <functional>

#include "host/document.h"
#include "host/point_pool.h"
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::ArtboardRect;
using kit::ArtTypeGroup;
using kit::ArtTypePluginGroup;
using kit::CurrentDocument;
using kit::HitRequestAll;
using kit::PlaceAbove;
using kit::PlaceInsideOnTop;

// Shared by the slot, dictionary and point tests. It compares the document's slot count before and
// after, and checks that handles to disposed art have stopped working.
class Reuse : public DocumentTest {
protected:
    // Freed slots stay in this count: disposing a group with two members and then making one path
    // leaves it unchanged. It therefore shows growth of the table, not the number of live pieces
    // of art.
    std::size_t slots() const { return docs.current()->slotCount(); }

    // Every kit call on a handle to art that is gone fails without harm.
    static void expectGone(Art h) {
        // Reads give empty or zero results and writes return false, also through the path,
        // dictionary and plug-in group reached from the handle. Call this after new art has been
        // made, so that a handle wrongly matching the slot's new owner would be noticed.
        EXPECT_FALSE(h.valid());
        EXPECT_EQ(h.artType(), 0);
        EXPECT_TRUE(h.parent().isEmpty());
        EXPECT_TRUE(h.firstChild().isEmpty());
        EXPECT_EQ(h.name(), "");
        EXPECT_FALSE(h.selected());
        EXPECT_FALSE(h.select());
        EXPECT_FALSE(h.move(ArtboardPoint(1, 1), ArtboardPoint(), true));
        EXPECT_FALSE(h.setName("x"));
        EXPECT_FALSE(h.setHidden(true));
        EXPECT_TRUE(h.duplicate(Art(), PlaceAbove).isEmpty());
        EXPECT_EQ(h.bounds(), ArtboardRect());
        EXPECT_EQ(h.path().segPointCount(), 0);
        EXPECT_FALSE(h.path().setSegPointCount(1));
        EXPECT_FALSE(h.dictionary().setRealEntry("k", 1.0));
        EXPECT_FALSE(h.pluginGroup().markDirty());
        // A second dispose must be refused; otherwise an old handle could remove the art that now
        // lives in the slot.
        EXPECT_FALSE(h.dispose());
    }
};

// The fixture also holds a path named keep in each case, which the test uses as the bystander that
// must come through unchanged.
struct DisposeCase {
    const char* what;
    const char* art;    // fixture
    const char* gone;   // the art disposed
    std::vector<const char*> goneWith;  // its members, gone too
    std::function<Art()> make;
};

// The line lies well away from the fixtures' art, which stays within 0 to 30 on both axes where
// this helper is used.
Art newPath() { return Art::newLine(ArtboardPoint(200, 200), ArtboardPoint(300, 250)); }

TEST_F(Reuse, NewArtTakesTheSlotButOldHandlesStayInvalid) {
    const DisposeCase cases[] = {
        {"a path, then a path", "path a 0,0 10,10\npath keep 0,0 5,5", "a", {}, newPath},
        {"a group and its members, then a path", "group g {\n path m1 0,0 1,1\n path m2 2,2 3,3\n}\npath keep 0,0 5,5",
         "g", {"m1", "m2"}, newPath},
        {"a plug-in group, then a plug-in group",
         "plugin obj {\n edit {\n  path src 0,0 5,5\n }\n result {\n  path res 0,0 5,5\n }\n}\npath keep 0,0 5,5",
         "obj", {"src", "res"}, [] { return Art(ArtTypePluginGroup, PlaceAbove); }},
        {"a path, then a group", "path a 0,0 10,10\npath keep 0,0 5,5", "a", {},
         [] { return Art(ArtTypeGroup, PlaceAbove); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        docs.newDocument();
        load(c.art);
        // The disposed art comes first and its members follow; all of them are checked, since
        // disposing a container must end its members' handles too.
        std::vector<Art> old{art(c.gone)};
        for (const char* m : c.goneWith) old.push_back(art(m));
        const Art keep = art("keep");
        const std::size_t before = slots();
        ASSERT_TRUE(Art(old.front()).dispose());

        Art made = c.make();
        ASSERT_TRUE(made.valid());
        // In the group case three slots are freed and one is taken, and the count still equals the
        // earlier one because it includes the free slots. A larger count would mean that the new
        // art was given a fresh slot.
        EXPECT_EQ(slots(), before) << "the new art lives where the old art did";
        for (const Art& o : old) {
            // Sharing a slot must not make two handles equal, or code holding the old one would
            // take the new art for the art it knew.
            EXPECT_NE(made, o);
            expectGone(o);
        }
        EXPECT_TRUE(made.setName("made"));
        EXPECT_EQ(made.name(), "made");
        // Lookup by name must lead to the handle of the new art, not to one left over from the
        // slot's earlier owner.
        EXPECT_EQ(Art(docs.artByName("made")), made);
        EXPECT_TRUE(made.select());
        EXPECT_TRUE(made.selected());
        EXPECT_EQ(made.parent(), keep.parent());
        EXPECT_TRUE(keep.valid());
        // made was selected just above, so a selection recorded against the wrong slot would show
        // on keep.
        EXPECT_FALSE(keep.selected()) << "no other art took the old art's place";
    }
}

TEST_F(Reuse, InsideAMarkNothingIsReusedAndTakeBackRestoresTheDisposedArtWhole) {
    load("group g {\n path a 0,0 10,10 fill=gray(0.5)\n path b 20,20 30,30\n}\nselect a");
    const Art g = art("g"), a = art("a"), b = art("b");
    // The entry is set before the mark, so it belongs to the state that the take-back has to
    // restore.
    ASSERT_TRUE(a.dictionary().setIntegerEntry("n", 7));
    const std::string picture = docs.svg();
    const std::size_t before = slots();

    docs.mark();
    ASSERT_TRUE(Art(g).dispose());
    const Art made = newPath();
    const Art made2 = Art(ArtTypeGroup, PlaceAbove);
    // The three slots of g, a and b are free to nobody while the mark is on, so the path and the
    // group both need new ones: before + 2.
    EXPECT_EQ(slots(), before + 2) << "a take-back may want the disposed art's slots back";
    ASSERT_TRUE(Art(made2).dispose());
    const Art made3 = newPath();
    // made2 was both made and disposed under the mark, yet its slot is held as well, so the third
    // piece of art brings the count to before + 3.
    EXPECT_EQ(slots(), before + 3) << "nor are slots of art made and disposed since the mark";
    docs.takeBack();

    EXPECT_EQ(docs.svg(), picture);
    for (const Art& h : {g, a, b}) EXPECT_TRUE(h.valid());
    EXPECT_EQ(childNames(g), (std::vector<std::string>{"a", "b"}));
    std::int32_t n = 0;
    EXPECT_TRUE(a.dictionary().getIntegerEntry("n", n));
    EXPECT_EQ(n, 7);
    // Both the selection of a and the stacking order return. g is listed because one of its
    // members is selected, though b is not.
    EXPECT_EQ(names(CurrentDocument::selectedArt()), (std::vector<std::string>{"g", "a"}));
    for (const Art& h : {made, made2, made3}) expectGone(h);

    // What the take-back removed is free again, even with the mark still on.
    const Art after1 = newPath(), after2 = newPath(), after3 = newPath();
    // Three pieces of art are made and the count stays at before + 3: they fill the slots of made,
    // made2 and made3, which the take-back removed.
    EXPECT_EQ(slots(), before + 3);
    for (const Art& h : {after1, after2, after3}) {
        EXPECT_TRUE(h.valid());
        // The slots are the same as before the take-back, but the handles must differ, or handles
        // to the removed art would work again.
        for (const Art& o : {made, made2, made3}) EXPECT_NE(h, o);
    }
    docs.endMark();
}

TEST_F(Reuse, EndingTheMarkFreesTheSlotsDisposedUnderIt) {
    load("path a 0,0 10,10\npath b 20,20 30,30");
    const Art a = art("a");
    const std::size_t before = slots();
    docs.mark();
    ASSERT_TRUE(Art(a).dispose());
    // Ending the mark gives up the chance of a take-back, and that is what releases the slot of a
    // for the next path.
    docs.endMark();
    const Art made = newPath();
    EXPECT_EQ(slots(), before);
    EXPECT_NE(made, a);
    expectGone(a);
    // A new mark begun over an old one frees the old one's slots too.
    docs.mark();
    ASSERT_TRUE(Art(made).dispose());
    // The second mark replaces the first, so made can no longer be brought back and its slot goes
    // to the path made next.
    docs.mark();
    const Art again = newPath();
    EXPECT_EQ(slots(), before);
    expectGone(made);
    // This goes back to the second mark only: again was made after it and goes, while made was
    // disposed before it and stays gone.
    docs.takeBack();
    expectGone(again);
    EXPECT_FALSE(made.valid()) << "disposed before the second mark, so not brought back";
    docs.endMark();
}

TEST_F(Reuse, DragsThatTakeBackEachStepKeepMemoryFlat) {
    load("path a 0,0 10,10");
    const Art a = art("a");
    docs.mark();
    std::size_t settled = 0;
    for (int step = 0; step < 1000; ++step) {
        // The first pass has nothing to take back. From the second on, this removes the previous
        // step's copy, whose slot the new duplicate then takes.
        docs.takeBack();
        Art copy = a.duplicate(Art(), PlaceAbove);
        ASSERT_TRUE(copy.move(ArtboardPoint(step, 0), ArtboardPoint(), true));
        // The count is read after the second step, the first one that can reuse a slot; the
        // remaining 998 steps must not raise it.
        if (step == 1) settled = slots();
    }
    docs.endMark();
    EXPECT_EQ(slots(), settled);
    // Type 0 does not filter by type. The duplicate carries the name of its source, so both
    // entries read a, and the copy of the last step outlives the end of the mark.
    EXPECT_EQ(names(CurrentDocument::matchingArt(0, false)), (std::vector<std::string>{"a", "a"}))
        << "the last copy, then a";
}

TEST_F(Reuse, MakingAndDisposingManyPiecesOfArtLeavesFewSlots) {
    const std::pair<const char*, std::function<Art()>> kinds[] = {
        {"paths", newPath},
        {"plug-in groups", [] { return Art(ArtTypePluginGroup, PlaceAbove); }},
    };
    for (const auto& [what, make] : kinds) {
        SCOPED_TRACE(what);
        docs.newDocument();
        // No mark is on, so each slot is free as soon as its art is disposed. The limit of 16
        // leaves room for what the document itself and one piece of art need.
        for (int i = 0; i < 100000; ++i) ASSERT_TRUE(make().dispose());
        EXPECT_LT(slots(), 16u);
        // The document must not go on listing plug-in groups that are gone, even after 100000 of
        // them.
        EXPECT_EQ(names(CurrentDocument::matchingArt(ArtTypePluginGroup, false)), std::vector<std::string>{});
    }
}

TEST_F(Reuse, PluginGroupsDisposedUnderAMarkAreFoundAgainAfterTheTakeBack) {
    std::vector<Art> groups;
    for (int i = 0; i < 100; ++i) groups.emplace_back(ArtTypePluginGroup, PlaceAbove);
    docs.mark();
    for (Art& g : groups) ASSERT_TRUE(g.dispose());
    // These groups come and go while the 100 disposed ones wait for the take-back, so the
    // document's record of plug-in groups has to keep the two sets apart.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(Art(ArtTypePluginGroup, PlaceAbove).dispose());
    docs.takeBack();
    docs.endMark();
    // With the mark ended, these reuse freed slots. The restored groups must be neither lost nor
    // listed twice because of it.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(Art(ArtTypePluginGroup, PlaceAbove).dispose());
    ArtList found = CurrentDocument::matchingArt(ArtTypePluginGroup, false);
    ASSERT_EQ(found.size(), groups.size());
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(*found[i], groups[i]) << "in the order made";
    // The list holds pointers that the caller owns, so each handle is deleted once the comparisons
    // are done.
    for (Art* h : found) delete h;
}

TEST_F(Reuse, TheSelectionWalkSeesOnlyTheArtNowInTheSlot) {
    load("path a 0,0 10,10\ngroup g {\n path c 0,0 5,5\n}\nselect a");
    const Art a = art("a"), g = art("g");
    ASSERT_TRUE(CurrentDocument::hasSelectedArt());
    ASSERT_TRUE(Art(a).dispose());
    EXPECT_FALSE(CurrentDocument::hasSelectedArt());

    // The new path goes inside g, while a stood beside it, so a walk has to reach the art by its
    // present place in the tree.
    Art made = Art::newLine(ArtboardPoint(0, 0), ArtboardPoint(1, 1), &g, PlaceInsideOnTop);
    ASSERT_TRUE(made.setName("made"));
    EXPECT_FALSE(CurrentDocument::hasSelectedArt()) << "the new art is not selected like the old";
    EXPECT_TRUE(names(CurrentDocument::selectedArt()).empty());

    ASSERT_TRUE(made.select());
    EXPECT_TRUE(CurrentDocument::hasSelectedArt());
    // g comes into the list through made; its other member c is unselected and stays out.
    EXPECT_EQ(names(CurrentDocument::selectedArt()), (std::vector<std::string>{"g", "made"}));
    ArtList list = CurrentDocument::selectedArt();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(*list[1], made) << "the list hands out the new art's handle";
    for (Art* h : list) delete h;
    EXPECT_EQ(names(CurrentDocument::matchingArt(0, true)), (std::vector<std::string>{"g", "made"}));
    // made is selected at this point, so an old handle that still reached the slot would answer
    // true.
    EXPECT_FALSE(a.selected());

    CurrentDocument::deselectAll();
    EXPECT_FALSE(CurrentDocument::hasSelectedArt());
    EXPECT_FALSE(made.selected());
}

TEST_F(Reuse, HitTestsFindReusedArtAtItsNewPlaceOnly) {
    // The test runs with and without a hit test before the disposal, since whatever the document
    // prepares at the first hit test must also follow the later change.
    for (const bool testedBefore : {false, true}) {
        SCOPED_TRACE(testedBefore ? "hit-tested before the reuse" : "not hit-tested before");
        docs.newDocument();
        load("path old 0,0 100,0\npath other 0,300 100,300");
        const Art old = art("old");
        if (testedBefore) {
            const auto hit = kit::hitTest(ArtboardPoint(50, 0), HitRequestAll, 3.0);
            ASSERT_TRUE(hit && hit->hit());
            EXPECT_EQ(hit->art(), old);
        }
        ASSERT_TRUE(Art(old).dispose());
        // The new line runs 50 units from the old one, far beyond the tolerance of 3, so each test
        // point can hit just one of the two places.
        const Art made = Art::newLine(ArtboardPoint(0, 50), ArtboardPoint(100, 50));
        ASSERT_TRUE(made.valid());

        // A miss still gives a result object, so the pointer is checked first and hit() then tells
        // that nothing is there.
        const auto atOld = kit::hitTest(ArtboardPoint(50, 0), HitRequestAll, 3.0);
        ASSERT_NE(atOld, nullptr);
        EXPECT_FALSE(atOld->hit());
        const auto atNew = kit::hitTest(ArtboardPoint(50, 50), HitRequestAll, 3.0);
        ASSERT_TRUE(atNew && atNew->hit());
        EXPECT_EQ(atNew->art(), made);
        // One entry with an empty name is expected: made was not given a name, and the old name
        // must not come along with the slot.
        EXPECT_EQ(names(CurrentDocument::artAtPoint(ArtboardPoint(50, 50))), std::vector<std::string>{""});
        int type = 0, index = 0;
        double t = 0;
        // The point lies right on the new line, so a true here would mean that the old handle
        // reached the art now in its slot.
        EXPECT_FALSE(old.hitTest(ArtboardPoint(50, 50), 3.0, type, index, t));
    }
}

TEST_F(Reuse, PluginGroupsAndDictionariesOfReusedSlotsStartAfresh) {
    load("plugin obj {\n edit {\n  path src 0,0 5,5\n }\n result {\n  path res 0,0 5,5\n }\n}");
    const Art obj = art("obj");
    ASSERT_TRUE(obj.dictionary().setIntegerEntry("n", 7));
    // This handle is kept across the disposal to check that it does not turn into a handle to the
    // new group's dictionary.
    const kit::Dictionary oldDict = obj.dictionary();
    ASSERT_TRUE(obj.pluginGroup().markDirty());
    ASSERT_TRUE(Art(obj).dispose());

    const Art made(ArtTypePluginGroup, PlaceAbove);
    ASSERT_TRUE(made.valid());
    // The old group was marked dirty just before its disposal, so a mark kept by slot would be
    // handed out here for the new group.
    EXPECT_TRUE(docs.takeDirtyPluginGroups().empty()) << "the old group's mark is not the new one's";
    EXPECT_FALSE(docs.dirty(made.hostArtHandle()));
    EXPECT_FALSE(oldDict.valid());
    EXPECT_FALSE(made.dictionary().hasKey("n"));
    // A new plug-in group has edit and result art of its own from the start, and both must be
    // empty: src and res belonged to the old group.
    EXPECT_TRUE(made.pluginGroup().editArt().valid());
    EXPECT_TRUE(Art(made.pluginGroup().editArt().firstChild()).isEmpty()) << "no old source art inside";
    EXPECT_TRUE(made.pluginGroup().resultArt().firstChild().isEmpty());

    ASSERT_TRUE(made.pluginGroup().markDirty());
    const auto dirty = docs.takeDirtyPluginGroups();
    // One mark gives one entry, and it carries the new group's handle; an entry for the disposed
    // group would make it two.
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(Art(dirty[0]), made);
    ArtList groups = CurrentDocument::matchingArt(ArtTypePluginGroup, false);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(*groups[0], made);
    for (Art* h : groups) delete h;
}

}  // namespace
}  // namespace host_test

namespace host_test {
namespace {

using kit::ArtboardSegPoint;

// A path of `count` smooth points along a line starting at x, the odd ones
// corners.
std::vector<ArtboardSegPoint> pointsFrom(double x, int count) {
    std::vector<ArtboardSegPoint> pts;
    for (int i = 0; i < count; ++i) {
        // For x = 0 and i = 1 the anchor is (1, 2), the handles are (0, 2.5) and (2, 1.5), and the
        // point is a corner. A different x gives different points at the same index, which the
        // comparisons below rely on.
        const ArtboardPoint p(x + i, 2.0 * i);
        pts.emplace_back(p, p + ArtboardPoint(-1, 0.5), p + ArtboardPoint(1, -0.5), i % 2 == 1);
    }
    return pts;
}

Art pathOf(const std::vector<ArtboardSegPoint>& pts) {
    Art a = Art::newLine(ArtboardPoint(0, 0), ArtboardPoint(1, 1));
    // A new line comes with two points. They are removed first, so that the path ends up with
    // exactly the given points, which may be none.
    EXPECT_TRUE(a.path().setSegPointCount(0));
    EXPECT_TRUE(a.path().setSegPoints(0, pts));
    return a;
}

class PointReuse : public Reuse {
protected:
    // This measures the memory of the document's point lists, which can grow although the slot
    // count stays level.
    std::size_t pointBytes() const { return docs.current()->pointBytes(); }
};

TEST_F(PointReuse, ANewPathInAReusedSlotHoldsItsOwnPointsOnly) {
    const auto big = pointsFrom(0, 100);
    // Each maker fills a path in a different way, since each way could let old points through: a
    // fixed pair, written points, points copied from another path, and points added to an empty
    // one.
    const std::pair<const char*, std::function<Art(const Art&)>> makers[] = {
        {"a line", [](const Art&) { return Art::newLine(ArtboardPoint(5, 6), ArtboardPoint(7, 8)); }},
        {"points written in", [](const Art&) { return pathOf(pointsFrom(500, 3)); }},
        {"a duplicate", [](const Art& small) { return small.duplicate(Art(), PlaceAbove); }},
        {"a path grown empty", [](const Art&) {
             Art a = pathOf({});
             EXPECT_TRUE(a.path().setSegPointCount(4));
             return a;
         }},
    };
    for (const auto& [what, make] : makers) {
        SCOPED_TRACE(what);
        docs.newDocument();
        const Art small = pathOf(pointsFrom(300, 3));
        Art old = pathOf(big);
        // The selected point has an index beyond the end of each path made later, so a leftover of
        // it would show in selected() and not in the loop over points.
        ASSERT_TRUE(old.path().setSegPointSelection(7, kit::SegPointAnchorSelected));
        const std::size_t slotsBefore = slots();
        ASSERT_TRUE(old.dispose());

        const Art made = make(small);
        ASSERT_TRUE(made.valid());
        // Without this check the rest would prove little, as a path in a fresh slot has no old
        // points to inherit.
        EXPECT_EQ(slots(), slotsBefore) << "the new path lives where the old one did";
        const auto pts = made.path().segPoints(0, made.path().segPointCount());
        // The new path has to be shorter than big, or the loop below would read past the end of
        // big.
        ASSERT_LT(pts.size(), big.size());
        for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
            EXPECT_NE(pts[static_cast<std::size_t>(i)], big[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(made.path().segPointSelection(i), kit::SegPointUnselected) << i;
        }
        EXPECT_FALSE(made.selected());
        EXPECT_EQ(made.path().segPoints(static_cast<std::int32_t>(pts.size()), 100).size(), 0u)
            << "none of the old points past the new ones";
    }
}

TEST_F(PointReuse, TakeBackRestoresADisposedPathsPointsWhileNewArtMadeUnderTheMarkGoes) {
    const auto pts = pointsFrom(10, 60);
    Art a = pathOf(pts);
    ASSERT_TRUE(a.path().setSegPointSelection(3, kit::SegPointAnchorSelected));
    docs.mark();
    ASSERT_TRUE(Art(a).dispose());
    // Five paths come and go and one stays, all while the points of a must be held for the
    // take-back; none of them may write over those points.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(pathOf(pointsFrom(100.0 * i, 40)).dispose());
    const Art made = pathOf(pointsFrom(900, 80));
    docs.takeBack();
    docs.endMark();

    ASSERT_TRUE(a.valid());
    // Asking for 1000 points returns just the 60 that exist, so this compares the count as well as
    // the values.
    EXPECT_EQ(a.path().segPoints(0, 1000), pts);
    EXPECT_EQ(a.path().segPointSelection(3), kit::SegPointAnchorSelected);
    // The neighbour of the selected point is checked too, so that a selection restored too widely
    // would be noticed.
    EXPECT_EQ(a.path().segPointSelection(4), kit::SegPointUnselected);
    expectGone(made);

    // Its slot reused after the mark ends: the new points only.
    ASSERT_TRUE(Art(a).dispose());
    const auto again = pointsFrom(-50, 2);
    const Art b = pathOf(again);
    EXPECT_EQ(b.path().segPoints(0, 1000), again);
    EXPECT_FALSE(b.selected());
}

TEST_F(PointReuse, ArtMadeAgainAtEachDragStepHoldsItsOwnPointsOnly) {
    // Each step makes a path of fewer points than the step before, where
    // the last step's path was; the first one's points are all marked.
    docs.mark();
    Art made;
    std::size_t slotsAfterFirst = 0;
    for (int step = 0; step < 4; ++step) {
        if (step > 0) {
            // The take-back removes the path of the step before, and the new mark makes this step
            // the next one to be taken back.
            docs.takeBack();
            docs.mark();
        }
        // The steps have 8, 6, 4 and 2 points, so each path leaves room behind its end where
        // points of an earlier one could still lie.
        const int count = 8 - 2 * step;
        made = pathOf(pointsFrom(100.0 * step, count));
        if (step == 0) {
            for (int i = 0; i < count; ++i)
                ASSERT_TRUE(made.path().setSegPointSelection(i, kit::SegPointAnchorSelected));
            slotsAfterFirst = slots();
        }
    }
    EXPECT_EQ(slots(), slotsAfterFirst) << "each step's art lives where the last step's did";
    EXPECT_EQ(made.path().segPoints(0, 1000), pointsFrom(300, 2));
    EXPECT_FALSE(made.selected());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(made.path().segPointSelection(i), kit::SegPointUnselected) << i;
    // Growing from 2 to 6 points uses the space where the first step had its points 2 to 5, all
    // selected. The new points must show neither those positions nor that selection.
    ASSERT_TRUE(made.path().setSegPointCount(6));
    const auto grown = made.path().segPoints(0, 1000);
    const auto first = pointsFrom(0, 8);
    ASSERT_EQ(grown.size(), 6u);
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_NE(grown[i], first[i]) << "no point of the first step's path comes back, " << i;
        EXPECT_EQ(made.path().segPointSelection(static_cast<int>(i)), kit::SegPointUnselected) << i;
    }
    // The latest mark was set in the last step, before made, so this removes made together with
    // its added points.
    docs.takeBack();
    docs.endMark();
    expectGone(made);
}

TEST_F(PointReuse, PointMemoryStaysFlatOverManyPathsMadeAndDisposed) {
    const auto pts = pointsFrom(0, 100);
    std::size_t settled = 0;
    for (int i = 0; i < 2000; ++i) {
        const Art a = pathOf(pts);
        const Art copy = a.duplicate(Art(), PlaceAbove);
        ASSERT_TRUE(Art(copy).dispose());
        ASSERT_TRUE(Art(a).dispose());
        // The value is read after the second round, with both paths already disposed, so that
        // first-time growth is not counted against the later rounds.
        if (i == 1) settled = pointBytes();
    }
    EXPECT_EQ(pointBytes(), settled);
    EXPECT_LT(slots(), 16u);
}

TEST_F(PointReuse, AHugeDisposedPathDoesNotHoldItsMemory) {
    // The document's own use is measured first, so that the limits below apply to the huge path
    // alone.
    const std::size_t empty = pointBytes();
    Art huge = pathOf(pointsFrom(0, 20000));
    // At 48 bytes a point, 20000 points come to 960000 bytes; this shows that the measure really
    // sees the path's memory before its release is checked.
    ASSERT_GT(pointBytes(), empty + 20000 * 48);
    ASSERT_TRUE(huge.dispose());
    // Unlike a small path's memory, this much is not left with the free slot: the document must be
    // back within 1 KiB of where it began.
    EXPECT_LT(pointBytes(), empty + 1024);
    const Art small = pathOf(pointsFrom(0, 3));
    EXPECT_EQ(small.path().segPointCount(), 3);
}

// Point lists of like size take the memory of lists freed before them.
TEST_F(PointReuse, APathMadeInTheMemoryOfADisposedOneHoldsExactlyItsOwnPoints) {
    const auto mine = pointsFrom(700, 75);
    const std::pair<const char*, std::function<Art()>> makers[] = {
        {"points written in", [&] { return pathOf(mine); }},
        {"a duplicate", [&] {
             const Art source = pathOf(mine);
             const Art copy = source.duplicate(Art(), PlaceAbove);
             // The source goes away before the copy is checked, so the copy has to hold its points
             // by itself.
             EXPECT_TRUE(Art(source).dispose());
             return copy;
         }},
        {"a path grown to its count", [&] {
             // Starting from a single point, 74 are added by the count alone, in memory that may
             // still hold the points of a freed path.
             Art a = pathOf({mine[0]});
             EXPECT_TRUE(a.path().setSegPointCount(75));
             return a;
         }},
    };
    for (const auto& [what, make] : makers) {
        SCOPED_TRACE(what);
        docs.newDocument();
        // Freed lists of that size, their points unlike the new ones.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(pathOf(pointsFrom(-100.0 * i, 80)).dispose());
        // The freed lists had 80 points and the new one has 75, near enough in size to take over
        // their memory.
        const Art made = make();
        ASSERT_EQ(made.path().segPointCount(), 75);
        const auto pts = made.path().segPoints(0, 75);
        if (std::string(what) == "a path grown to its count") {
            // Each grown point lies on the last anchor before the growth.
            ASSERT_EQ(pts[0], mine[0]);
            // Both handles lie on the anchor and the corner flag is taken over as well. With
            // mine[0] at (700, 0), a smooth point, the 74 added points all equal that anchor
            // without handles drawn out.
            for (std::size_t i = 1; i < pts.size(); ++i)
                ASSERT_EQ(pts[i], ArtboardSegPoint(mine[0].p, mine[0].p, mine[0].p, mine[0].corner)) << i;
        } else {
            EXPECT_EQ(pts, mine);
        }
        // Selection is checked for the full length, including points that came from growth and
        // were not written by the test.
        for (int i = 0; i < 75; ++i) ASSERT_EQ(made.path().segPointSelection(i), kit::SegPointUnselected);
    }
}

TEST_F(PointReuse, PathsOfEverySizeAroundThePoolsSmallestBlockKeepTheirPoints) {
    // The pool's smallest block is 1 KiB: sizes on both sides of it, made
    // twice so the second lands in memory the first gave back.
    for (int round = 0; round < 2; ++round)
        for (int n = 1; n <= 40; ++n) {
            // The number n serves as both the count and the starting x, so paths of neighbouring
            // sizes have different points and cannot be mistaken for each other.
            Art a = pathOf(pointsFrom(n, n));
            ASSERT_EQ(a.path().segPoints(0, n), pointsFrom(n, n)) << n << " points";
            ASSERT_TRUE(a.dispose());
        }
}

TEST_F(PointReuse, FreedPointMemoryKeptForReuseStaysBounded) {
    // A huge path is never kept.
    const std::size_t before = sim::pointpool::keptBytes();
    ASSERT_TRUE(pathOf(pointsFrom(0, 20000)).dispose());
    EXPECT_EQ(sim::pointpool::keptBytes(), before);
    // Nor are all of many large ones of every size.
    std::vector<Art> made;
    // The counts run from 20 to 3979 in steps of 37, which gives 108 paths. They are all alive
    // together, so each has a list of its own to give back when the next loop disposes of them.
    for (int n = 20; n < 4000; n += 37) made.push_back(pathOf(pointsFrom(0, n)));
    for (Art& a : made) ASSERT_TRUE(a.dispose());
    // Memory may be kept for reuse up to the pool's own limit; what goes beyond it has to be
    // released.
    EXPECT_LE(sim::pointpool::keptBytes(), sim::pointpool::kMaxKept);
    // What is kept serves new paths of every size.
    for (int n : {20, 700, 3999}) EXPECT_EQ(pathOf(pointsFrom(5, n)).path().segPoints(0, n), pointsFrom(5, n));
}

}  // namespace
}  // namespace host_test

namespace host_test {
namespace {

using kit::Array;
using kit::Dictionary;

// An array of two dictionaries, made once: storing a copy of it makes no
// loose stores, so the document's store count shows what art holds.
Array twoSteps() {
    Array steps;
    for (int i = 0; i < 2; ++i) {
        Dictionary step;
        EXPECT_TRUE(step.setIntegerEntry("i", 10 + i));
        // The two members hold 10 and 11 under i, the values expectRecord looks for in each copy.
        EXPECT_TRUE(steps.appendEntry(step));
    }
    return steps;
}

// Art holding a dictionary with a number, a string and a copy of the steps:
// four stores, once the copy's members, reached through it, are its own.
Art artWithRecord(int n, const Array& steps) {
    Art a = newPath();
    Dictionary d = a.dictionary();
    EXPECT_TRUE(d.setIntegerEntry("n", n));
    EXPECT_TRUE(d.setStringEntry("s", "record " + std::to_string(n)));
    Array copy = steps;
    EXPECT_TRUE(d.setArrayEntry("steps", copy));
    // Reaching the members through the stored copy gives each a store of its own. The count is
    // then one for the dictionary, one for the array and two for the steps; without this loop the
    // four the tests rely on would not be reached.
    for (int i = 0; i < copy.size(); ++i) EXPECT_TRUE(copy.getDictEntry(i).valid());
    return a;
}

void expectRecord(const Art& a, int n) {
    const Dictionary d = a.dictionary();
    ASSERT_TRUE(d.valid());
    // The whole key list is compared, so an entry left over from an earlier owner of the store
    // fails the check as surely as a missing one.
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"n", "s", "steps"}));
    std::int32_t got = 0;
    EXPECT_TRUE(d.getIntegerEntry("n", got));
    EXPECT_EQ(got, n);
    std::string s;
    EXPECT_TRUE(d.getStringEntry("s", s));
    EXPECT_EQ(s, "record " + std::to_string(n));
    const Array steps = d.getArrayEntry("steps");
    ASSERT_EQ(steps.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(steps.getDictEntry(i).getIntegerEntry("i", got));
        EXPECT_EQ(got, 10 + i);
    }
}

TEST_F(Reuse, DictionariesOfDisposedArtComeBackWholeOnTakeBackAndTheirHandlesStayInvalidAfter) {
    const Array steps = twoSteps();
    Art a = artWithRecord(1, steps);
    // Both counts are taken with a alive: the first follows the live stores, the second the slots,
    // including those that are free or held for a take-back.
    const std::size_t stores = docs.current()->storeCount();
    const std::size_t storeSlots = docs.current()->storeSlotCount();
    const Dictionary oldDict = a.dictionary();
    const Array oldSteps = oldDict.getArrayEntry("steps");
    const Dictionary oldStep = oldSteps.getDictEntry(0);

    docs.mark();
    ASSERT_TRUE(Art(a).dispose());
    EXPECT_FALSE(oldDict.valid());
    EXPECT_FALSE(oldStep.valid());
    const Art made = artWithRecord(2, steps);
    // The four stores of a went and four for made came, so the live count is level, while the
    // slots grew by four because those of a are held.
    EXPECT_EQ(docs.current()->storeCount(), stores);
    EXPECT_EQ(docs.current()->storeSlotCount(), storeSlots + 4) << "the disposed art's stores may come back";
    docs.takeBack();
    EXPECT_EQ(docs.current()->storeCount(), stores);
    // The handles are the ones taken before the disposal; after the take-back they must work
    // again, since the same art and dictionaries are back.
    for (const auto& h : {oldDict, oldStep}) EXPECT_TRUE(h.valid());
    EXPECT_TRUE(oldSteps.valid());
    expectRecord(a, 1);
    EXPECT_FALSE(made.valid());
    docs.endMark();

    // Outside a mark the slots are taken by the next dictionaries: the old
    // handles stay invalid, the new ones hold their own entries only.
    ASSERT_TRUE(Art(a).dispose());
    EXPECT_EQ(docs.current()->storeCount(), stores - 4);
    const Art b = artWithRecord(3, steps);
    EXPECT_EQ(docs.current()->storeCount(), stores);
    // The take-back freed the four slots of made and this disposal those of a, so b finds room
    // without any growth past the earlier four.
    EXPECT_EQ(docs.current()->storeSlotCount(), storeSlots + 4) << "the new stores took the freed slots";
    // The slots may now belong to b, whose dictionary has the same keys, so an old handle that
    // still worked would read a believable but wrong record.
    EXPECT_FALSE(oldDict.valid());
    EXPECT_FALSE(oldSteps.valid());
    EXPECT_FALSE(oldStep.valid());
    expectRecord(b, 3);
}

TEST_F(Reuse, MakingAndDisposingArtWithDictionariesKeepsTheStoreCountFlat) {
    const Array steps = twoSteps();
    const std::size_t stores = docs.current()->storeCount();
    std::size_t settled = 0;
    for (int i = 0; i < 1000; ++i) {
        // Read at the start of the second round, this holds the slots one full round needed; the
        // 999 rounds that follow must manage with them.
        if (i == 1) settled = docs.current()->storeSlotCount();
        Art a = artWithRecord(i, steps);
        Art copy = a.duplicate(Art(), PlaceAbove);
        // The copy is read through before either side goes, so its shared contents are checked
        // while the original is still alive.
        expectRecord(copy, i);
        ASSERT_TRUE(copy.dispose());
        ASSERT_TRUE(a.dispose());
    }
    EXPECT_EQ(docs.current()->storeCount(), stores);
    EXPECT_EQ(docs.current()->storeSlotCount(), settled);
    // After all that reuse a new record must still come out whole, with no entries from the 1000
    // before it.
    expectRecord(artWithRecord(5, steps), 5);
}

}  // namespace
}  // namespace host_test
