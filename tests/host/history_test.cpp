// The undo history: a command's changes are one step that Undo puts back
// and Redo makes again, whatever kind of change; handles, slots and ids
// stay sound across undo, redo and a bounded history; changes between
// commands neither become steps nor break the ones there are.
#include <bit>
#include <cstdint>
#include <functional>

#include "kit/path_style.h"
#include "kit/suites/gradient_suite.h"
#include "kit/suites/swatch_suites.h"
#include "host/application.h"
#include "host/suites.h"
#include "tests/host/journaled_document.h"

namespace host_test {
namespace {

using kit::CurrentDocument;

// Runs changes as commands and checks that each forms one step, which undo takes back and redo
// makes again exactly. A command opens with beginCommand, makes its changes, may set its texts,
// and is closed by the application's afterEvent; changes made without beginCommand form no step.
// Most tests compare the text from state() before and after. Where rounding could hide a
// difference, they compare the points themselves or their bits. Several also watch undoCount and
// historyBytes, to see what the history keeps and when it lets go.
class History : public JournaledDocument {
public:
    // A command as the host runs one: its changes, its texts, one step.
    void command(const std::function<void()>& change, const std::string& name = "") {
        // Marks the start of the step; without it the change would count as one made between
        // commands and could not be undone.
        docs.beginCommand();
        change();
        // Set before the event ends, while the command is still open. With an empty name no texts
        // are set and the step gets the plain ones.
        if (!name.empty()) docs.setUndoTexts("Undo " + name, "Redo " + name);
        host.application().afterEvent();
    }
    std::string undo() {
        std::string text;
        EXPECT_TRUE(host.undo(text));
        return text;
    }
    std::string redo() {
        std::string text;
        EXPECT_TRUE(host.redo(text));
        return text;
    }
    // Runs a named command, then undoes it, redoes it and undoes it again,
    // each giving the state it should, to the byte.
    void expectUndoneAndRedone(const std::string& what, const std::function<void()>& change) {
        const std::string before = state();
        command(change, what);
        const std::string after = state();
        // Had the command changed nothing visible, the comparisons after undo and redo would hold
        // without proving anything.
        ASSERT_NE(after, before) << "the change must show";
        EXPECT_EQ(undo(), "Undo " + what);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(redo(), "Redo " + what);
        EXPECT_EQ(state(), after);
        // The second undo shows that the redo left the step fit to be undone again. It also puts
        // the document back, so a caller can run one case after another.
        EXPECT_EQ(undo(), "Undo " + what);
        ASSERT_EQ(state(), before) << "a second undo after a redo";
    }
    // Every point of the paths a, b and c, to the last bit (the SVG rounds).
    std::vector<std::vector<kit::ArtboardSegPoint>> exactPoints() {
        std::vector<std::vector<kit::ArtboardSegPoint>> all;
        for (const char* name : {"a", "b", "c"}) {
            // Some changes remove or rename a path, so a missing one is left out; the two lists
            // compared then differ in length.
            if (docs.artByName(name).empty()) continue;
            const kit::ArtPath path = art(name).path();
            all.push_back(path.segPoints(0, path.segPointCount()));
        }
        return all;
    }

};

// Works on a host passed in, because the changes are lambdas that get their document as a
// parameter and have no suite members to use.
template <class Suite>
const Suite* suite(sim::Host& host) {
    return static_cast<const Suite*>(host.application().suites().acquire(Suite::name, Suite::version));
}

TEST_F(History, EveryKindOfChangeIsUndoneAndRedone) {
    // Beyond the art: what only a command, never a drag, changes.
    std::vector<DocumentChange> cases = artChanges();
    // These are added to the list of art changes and go through the same check, so each starts
    // from the state its predecessor was undone to.
    const std::vector<DocumentChange> more{
        {"entry removed", [](JournaledDocument&) { CurrentDocument::dictionary().removeEntry("doc"); }},
        {"lock and hide",
         [](JournaledDocument& t) {
             // Two different attributes on two pieces of art in one command: a single undo has to
             // restore both.
             t.art("a").setLocked(true);
             t.art("b").setHidden(true);
         }},
        {"new layer", [](JournaledDocument& t) { t.docs.addLayer("Second"); }},
        {"isolation", [](JournaledDocument& t) { CurrentDocument::enterIsolationMode(t.art("g")); }},
        {"gradient and swatch",
         [](JournaledDocument& t) {
             const auto* gradients = suite<HostGradientSuite>(t.host);
             const auto* swatches = suite<HostSwatchGroupSuite>(t.host);
             HostGradientHandle h = 0;
             // The gradient, its name, the group and the swatch are made by separate suite calls,
             // yet all of them must vanish and return as one step.
             gradients->newGradient(&h);
             gradients->setGradientName(h, "ramp");
             HostSwatchGroupRef group = 0;
             swatches->newSwatchGroup(0, 3, -1, &group);
             swatches->setSwatchGroupName(group, "Ramps");
             HostColor colour;
             // The reference to the new swatch is not needed here, so no out-value is passed.
             swatches->insertNthSwatch(group, &colour, -1, nullptr);
         }},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectUndoneAndRedone(c.what, [&] { c.change(*this); });
    }
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(History, ArtTurnedAndThenChangedAgainInOneCommandIsUndoneAndRedoneWhole) {
    // A turn keeps the points it rewrites apart from the rest of the art;
    // whatever the same command does to that art next, the step must hold
    // the art whole.
    std::vector<DocumentChange> then = artChanges();
    // Added to the shared changes. Some touch path a, which has just been turned, in its points,
    // their number or their selection; one removes the scaled path b.
    const std::vector<DocumentChange> more{
        {"nothing more", [](JournaledDocument&) {}},
        {"turned again", [](JournaledDocument& t) { t.art("a").rotate(kit::Angle::fromDegrees(-17), true); }},
        {"a point set", [](JournaledDocument& t) {
             t.art("a").path().setSegPoints(1, {kit::ArtboardSegPoint(ArtboardPoint(77, 3))});
         }},
        {"points added", [](JournaledDocument& t) { t.art("a").path().setSegPointCount(9); }},
        {"the scaled path removed", [](JournaledDocument& t) { t.art("b").dispose(); }},
        {"the turned path's points selected", [](JournaledDocument& t) {
             t.art("a").path().setSegPointSelection(0, kit::SegPointAnchorSelected);
         }},
    };
    then.insert(then.end(), more.begin(), more.end());
    for (const auto& c : then) {
        SCOPED_TRACE(c.what);
        const std::string before = state();
        // Taken besides the state text, so that a coordinate which comes back slightly off is
        // noticed.
        const auto pointsBefore = exactPoints();
        // Each pass ends undone, so the count is the same at the start of every pass and must be
        // one higher after the command.
        const std::size_t steps = docs.current()->undoCount();
        command(
            [&] {
                art("a").rotate(kit::Angle::fromDegrees(31), true);
                art("b").scale(1.5, 0.7, ArtboardPoint(3, 4), true);
                // Runs inside the same command, directly after a was turned and b scaled, so the
                // step has to combine both kinds of record.
                c.change(*this);
            },
            c.what);
        const std::string after = state();
        const auto pointsAfter = exactPoints();
        EXPECT_EQ(docs.current()->undoCount(), steps + 1) << "one step";
        EXPECT_EQ(undo(), std::string("Undo ") + c.what);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(exactPoints(), pointsBefore);
        EXPECT_EQ(redo(), std::string("Redo ") + c.what);
        EXPECT_EQ(state(), after);
        EXPECT_EQ(exactPoints(), pointsAfter);
        EXPECT_EQ(undo(), std::string("Undo ") + c.what);
        // Points before text: an inexact second undo is reported by the finer comparison first.
        ASSERT_EQ(exactPoints(), pointsBefore) << "a second undo after a redo";
        ASSERT_EQ(state(), before);
    }
    EXPECT_TRUE(host.errors().empty());
}

// Each coordinate's bits: a handle at -0 where its anchor is at 0 compares
// equal, yet is another point to give back.
std::vector<std::uint64_t> pointBits(const std::vector<std::vector<kit::ArtboardSegPoint>>& paths) {
    std::vector<std::uint64_t> bits;
    for (const auto& path : paths)
        for (const auto& s : path)
            for (const ArtboardPoint& q : {s.p, s.in, s.out}) {
                // Compares the representation instead of the value: -0.0 == 0.0 is true, but their
                // bits differ in the sign.
                bits.push_back(std::bit_cast<std::uint64_t>(q.x));
                bits.push_back(std::bit_cast<std::uint64_t>(q.y));
            }
    return bits;
}

TEST_F(History, ATurnIsUndoneAndRedoneToTheBitWhereverTheHandlesLie) {
    using kit::ArtboardSegPoint;
    const ArtboardPoint p0(0, 10), p1(40, 0), p2(80, 25), p3(60, 70);
    const auto retracted = [](ArtboardPoint p) { return ArtboardSegPoint(p); };
    // Puts the handles on opposite sides of the anchor: for p0 at (0, 10) they lie at (-7, 13) and
    // (7, 7).
    const auto pulled = [](ArtboardPoint p) {
        return ArtboardSegPoint(p, ArtboardPoint(p.x - 7, p.y + 3), ArtboardPoint(p.x + 7, p.y - 3), false);
    };
    struct Case {
        const char* what;
        std::vector<ArtboardSegPoint> points;
    };
    // The cases vary where along the path the first handle off its anchor occurs: nowhere, at
    // once, at the third point, at the last, or apart by nothing but the sign of a zero.
    const Case cases[] = {
        {"every handle on its anchor", {retracted(p0), retracted(p1), retracted(p2), retracted(p3)}},
        {"every point with handles", {pulled(p0), pulled(p1), pulled(p2), pulled(p3)}},
        {"handles on the anchors up to the third point", {retracted(p0), retracted(p1), pulled(p2), retracted(p3)}},
        {"the last point alone with handles", {retracted(p0), retracted(p1), retracted(p2), pulled(p3)}},
        {"a handle at -0 by its anchor at 0",
         {ArtboardSegPoint(p0, ArtboardPoint(-0.0, 10), p0, true), retracted(p1), retracted(p2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets up the path in a command of its own, so undoing the turn returns to these points
        // and not to the path as first loaded.
        command([&] {
            kit::ArtPath path = art("a").path();
            // The count has to be set first, as the cases have four or three points and the path
            // still has the number the previous case left.
            path.setSegPointCount(static_cast<int>(c.points.size()));
            path.setSegPoints(0, c.points);
        });
        const auto before = pointBits(exactPoints());
        // Turn and scale both rewrite the points of the same path within one step, so the undo
        // must reach back past both.
        command([&] {
            art("a").rotate(kit::Angle::fromDegrees(31), true);
            art("a").scale(1.5, 0.7, ArtboardPoint(3, 4), true);
        }, "Turn");
        const auto after = pointBits(exactPoints());
        ASSERT_NE(after, before);
        undo();
        EXPECT_EQ(pointBits(exactPoints()), before);
        redo();
        EXPECT_EQ(pointBits(exactPoints()), after);
        undo();
        EXPECT_EQ(pointBits(exactPoints()), before) << "a second undo after a redo";
    }
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(History, ArtTurnedBetweenCommandsAfterAnUndoIsTakenBackByTheRedo) {
    command([&] { art("a").rotate(kit::Angle::fromDegrees(31), true); }, "Turn");
    const std::string after = state();
    const auto pointsAfter = exactPoints();
    undo();
    // Taken after the undo and before the stray move, since the last undo must return here and not
    // to the moved points.
    const auto pointsUndone = exactPoints();
    art("a").move(ArtboardPoint(5, 5), ArtboardPoint(0, 0), false);  // between commands, art the step holds
    host.application().afterEvent();
    // The turn has been undone and the move was made outside a command, so there is nothing left
    // to undo.
    EXPECT_EQ(docs.current()->undoCount(), 0u) << "not a step";
    EXPECT_EQ(redo(), "Redo Turn");
    EXPECT_EQ(state(), after);
    EXPECT_EQ(exactPoints(), pointsAfter);
    EXPECT_EQ(undo(), "Undo Turn");
    // The step restores the values from before the turn. The move made in between is lost for
    // good, not brought back by undoing.
    EXPECT_EQ(exactPoints(), pointsUndone);
}

TEST_F(History, SlotsHeldByTurnsGoToNewArtOnlyOnceThePathIsGoneAndNoStepHoldsIt) {
    // Path b is turned, then removed; path c (which b's removal touched) is
    // turned last. As the bounded history drops those steps, b's slot is
    // free once and c's, whose path is still there, never: each line made
    // after has a slot of its own and c stays as turned.
    docs.setHistoryLimit(3);
    // Three steps fill the limit. The first line made later drops "Turn b", the second "Remove b"
    // and the third "Turn c", so the lines are made just as slots may come free.
    command([&] { art("b").rotate(kit::Angle::fromDegrees(45), true); }, "Turn b");
    command([&] { art("b").dispose(); }, "Remove b");
    command([&] { art("c").rotate(kit::Angle::fromDegrees(45), true); }, "Turn c");
    // Kept from before the lines are made: if c's slot were given away, this handle would no
    // longer read the turned points.
    const kit::ArtPath c = art("c").path();
    const auto turnedC = c.segPoints(0, c.segPointCount());
    std::vector<Art> lines;
    for (int i = 0; i < 8; ++i)
        command([&] {
            // Line i stands at x = i, so two lines sharing a slot would show up as a wrong anchor
            // or a missing name.
            lines.push_back(Art::newLine(ArtboardPoint(i, 0), ArtboardPoint(i, 9)));
            lines.back().setName("line" + std::to_string(i));
        });
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(lines[i].valid());
        EXPECT_EQ(anchor(lines[i], 0), ArtboardPoint(i, 0));
        EXPECT_FALSE(docs.artByName("line" + std::to_string(i)).empty());
    }
    EXPECT_EQ(c.segPoints(0, c.segPointCount()), turnedC);
    const std::string last = state();
    // Three is the limit set above, so this walks through the whole history that is kept and back.
    for (int i = 0; i < 3; ++i) undo();
    for (int i = 0; i < 3; ++i) redo();
    EXPECT_EQ(state(), last);
}

TEST_F(History, AStepThatTurnsArtAndThenRemovesItHoldsNoMoreThanTheRemoval) {
    // b and c are members of g, so disposing of the group removes both of the paths just turned.
    command([&] {
        art("b").rotate(kit::Angle::fromDegrees(45), true);
        art("c").rotate(kit::Angle::fromDegrees(45), true);
        art("g").dispose();
    });
    const std::size_t turnedAndRemoved = docs.current()->historyBytes();
    // Returns the document to its starting state, so the removal alone is measured under the same
    // conditions as the combined command.
    undo();
    command([&] { art("g").dispose(); });  // drops the step undone
    // Exactly equal, not merely close: nothing of the two turns may be left in the record once the
    // art is removed.
    EXPECT_EQ(docs.current()->historyBytes(), turnedAndRemoved);
}

TEST_F(History, ElementsAppendedAndThenChangedAgainInOneCommandAreUndoneAndRedoneWhole) {
    // Appends keep the array's count alone; whatever the same command does
    // to the array next, the step must give it back whole.
    const auto list = [] { return CurrentDocument::dictionary().getArrayEntry("list"); };
    // Some of these add to the array, others empty, replace or remove it. In the latter a record
    // of the count alone would not be enough to restore the elements.
    const std::vector<DocumentChange> then{
        {"nothing more", [](JournaledDocument&) {}},
        {"more appended", [&](JournaledDocument&) { list().appendEntry(7.25); }},
        {"a dictionary appended",
         [&](JournaledDocument&) {
             // Here the new element is a container, so the undo has to take back a nested
             // dictionary along with the count.
             kit::Dictionary d;
             d.setIntegerEntry("n", 5);
             list().appendEntry(d);
         }},
        {"the array emptied", [&](JournaledDocument&) { list().clear(); }},
        {"the array emptied and filled again",
         [&](JournaledDocument&) {
             kit::Array a = list();
             a.clear();
             a.appendEntry(std::string("other"));
         }},
        {"the array replaced",
         [](JournaledDocument&) {
             kit::Array fresh;
             fresh.appendEntry(9);
             CurrentDocument::dictionary().setArrayEntry("list", fresh);
         }},
        {"the entry removed", [](JournaledDocument&) { CurrentDocument::dictionary().removeEntry("list"); }},
    };
    for (const auto& c : then) {
        SCOPED_TRACE(c.what);
        // The two appends come first in every case, so each change meets an array whose growth is
        // already recorded in the open command.
        expectUndoneAndRedone(c.what, [&] {
            list().appendEntry(std::string("appended"));
            list().appendEntry(2.5);
            c.change(*this);
        });
    }
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(History, AStepAppendingToALongArrayKeepsWhatItAppendedNotTheArray) {
    std::vector<std::size_t> kept;
    for (const int length : {10, 10000}) {
        SCOPED_TRACE(length);
        kit::Array made;
        // Filled before it is stored, so the elements arrive with the step that sets the entry and
        // not with the one measured.
        for (int i = 0; i < length; ++i) made.appendEntry(i);
        command([&] { CurrentDocument::dictionary().setArrayEntry("long", made); });
        // The difference between this and the figure after the append is the cost of the append
        // step alone.
        const std::size_t bytes = docs.current()->historyBytes();
        command([] { CurrentDocument::dictionary().getArrayEntry("long").appendEntry(std::string("one more")); });
        kept.push_back(docs.current()->historyBytes() - bytes);
        undo();
        EXPECT_EQ(CurrentDocument::dictionary().getArrayEntry("long").size(), length);
        redo();
        std::string text;
        // Counting starts at 0, so the element appended to an array of this length has the length
        // itself as its index.
        EXPECT_TRUE(CurrentDocument::dictionary().getArrayEntry("long").getStringEntry(length, text));
        EXPECT_EQ(text, "one more");
    }
    EXPECT_EQ(kept[1], kept[0]) << "the same whatever the array's length";
    // An absolute bound next to the comparison: 10000 integers of four bytes take 40000 bytes, so
    // a copy of the array could not fit.
    EXPECT_LT(kept[1], 1024u);
}

// A turn by 0 degrees and a move from a point to itself both call the art but alter no value, so
// neither leaves anything to undo.
TEST_F(History, ATurnOfNothingIsNoStep) {
    command([&] { art("a").rotate(kit::Angle::fromDegrees(0), true); });
    command([&] { art("a").move(ArtboardPoint(0, 0), ArtboardPoint(0, 0), false); });
    EXPECT_EQ(docs.current()->undoCount(), 0u);
}

TEST_F(History, HandlesFollowTheArtTheyName) {
    Art a = art("a");
    // Declared outside the command, so the handle can be asked about the line after undo and after
    // redo.
    Art made;
    command([&] {
        a.move(ArtboardPoint(10, 0), ArtboardPoint(0, 0), false);
        made = Art::newLine(ArtboardPoint(1, 1), ArtboardPoint(9, 9));
    });
    undo();
    EXPECT_TRUE(a.valid());
    // Point 1 lies at x = 100, is moved to 110 by the command and comes back with the undo, all
    // seen through one handle.
    EXPECT_EQ(anchor(a, 1), ArtboardPoint(100, 0)) << "the old handle sees the state undone to";
    EXPECT_FALSE(made.valid()) << "art the step made is gone";
    redo();
    EXPECT_TRUE(made.valid()) << "the same art is back, under its own handle";
    EXPECT_EQ(anchor(a, 1), ArtboardPoint(110, 0));
}

TEST_F(History, ArtGoneInOneStepComesBackWhateverLaterStepsMade) {
    // Slots of art a step removed must not go to art made later, or an undo
    // would put the old art over the new.
    Art b = art("b");
    // The step now holds b, and its slot must stay reserved for as long as an undo can bring the
    // path back.
    command([&] { b.dispose(); });
    std::vector<Art> made;
    command([&] {
        // Makes many pieces of art, so that a slot wrongly released by the removal would very
        // likely be taken by one of them.
        for (int i = 0; i < 20; ++i) made.push_back(Art::newLine(ArtboardPoint(i, 0), ArtboardPoint(i, 9)));
    });
    const std::string afterBoth = state();
    undo();
    // The first undo removes the lines and the second brings b back, the reverse of the order in
    // which the commands ran.
    undo();
    EXPECT_TRUE(b.valid());
    EXPECT_EQ(childNames(art("g")), (std::vector<std::string>{"b", "c"}));
    for (const Art& m : made) EXPECT_FALSE(m.valid());
    redo();
    redo();
    EXPECT_EQ(state(), afterBoth);
    EXPECT_FALSE(b.valid());
    // Undone steps dropped by a new command free their slots, but a handle
    // to their art never names new art.
    undo();
    // The step that made the lines has just been undone; a new command discards it, and the slots
    // of its art may be used again.
    command([&] { Art::newLine(ArtboardPoint(0, 0), ArtboardPoint(5, 5)).setName("new"); });
    for (const Art& m : made) EXPECT_FALSE(m.valid());
    EXPECT_EQ(docs.current()->redoCount(), 0u);
}

TEST_F(History, ANewCommandDropsTheStepsToRedo) {
    command([&] { art("a").setName("one"); }, "One");
    command([&] { art("one").setName("two"); }, "Two");
    // Gives the path the name "one" again, which is what the third command looks it up by.
    undo();
    EXPECT_EQ(host.redoText(), "Redo Two");
    command([&] { art("one").setName("three"); }, "Three");
    std::string text;
    // "Two" was dropped when "Three" was recorded, so the history is now One, Three and ends
    // there.
    EXPECT_FALSE(host.redo(text)) << "nothing to redo";
    EXPECT_EQ(undo(), "Undo Three");
    EXPECT_EQ(undo(), "Undo One");
    EXPECT_FALSE(host.undo(text));
    EXPECT_EQ(host.undoText(), "");
}

TEST_F(History, UnnamedStepsAreUndoAndRedo) {
    // No name is passed, so the command sets no texts of its own.
    command([&] { art("a").setName("x"); });
    EXPECT_EQ(host.undoText(), "Undo");
    EXPECT_EQ(undo(), "Undo");
    EXPECT_EQ(redo(), "Redo");
}

TEST_F(History, TheHistoryKeepsItsLimitAndItsMemoryStaysFlat) {
    docs.setHistoryLimit(5);
    std::size_t bytesAtLimit = 0;
    for (int i = 0; i < 60; ++i) {
        command([&] {
            Art::newLine(ArtboardPoint(i, 0), ArtboardPoint(i, 9));
            art("a").move(ArtboardPoint(1, 0), ArtboardPoint(0, 0), false);
        });
        // The sixth command is the first to push out a step, so the history is full and has
        // already dropped one when it is measured.
        if (i == 5) bytesAtLimit = docs.current()->historyBytes();
    }
    EXPECT_EQ(docs.current()->undoCount(), 5u);
    // A tenth is allowed for variation; 54 more commands may not add more than that.
    EXPECT_LE(docs.current()->historyBytes(), bytesAtLimit + bytesAtLimit / 10);
    for (int i = 0; i < 5; ++i) undo();
    std::string text;
    EXPECT_FALSE(host.undo(text));
    // Sixty moves by 1 bring the anchor from 0 to 60, and undoing the five steps kept leaves it at
    // 55.
    EXPECT_EQ(anchor(art("a"), 0), ArtboardPoint(55, 0)) << "the oldest kept step undone";
}

TEST_F(History, SelectingBetweenCommandsIsNoStep) {
    command([&] { art("a").setName("x"); }, "Rename");
    // The selection is changed without beginCommand, as it happens between commands, so the rename
    // stays the latest step.
    CurrentDocument::deselectAll();
    art("b").select();
    host.application().afterEvent();
    EXPECT_EQ(docs.current()->undoCount(), 1u);
    EXPECT_EQ(host.undoText(), "Undo Rename");
    EXPECT_EQ(undo(), "Undo Rename");
    // The group is listed along with b, as b is one of its members.
    EXPECT_EQ(names(CurrentDocument::selectedArt()), (std::vector<std::string>{"g", "b"}))
        << "the selection made since stays where the step did not touch it";
}

TEST_F(History, ChangesWaitingAfterAnUndoAreTakenBackByTheRedo) {
    // After an undo the plug-in answers notifications (regenerating art, say);
    // those changes must not stop a redo from giving the state the step left.
    command([&] { art("a").move(ArtboardPoint(10, 0), ArtboardPoint(0, 0), false); }, "Move");
    const std::string after = state();
    undo();
    // Renames the very path the step will move again: the redo has to restore its name along with
    // its position.
    art("a").setName("regenerated");  // a change between commands, to art the history holds
    Art::newLine(ArtboardPoint(2, 2), ArtboardPoint(4, 4)).setName("extra");
    host.application().afterEvent();
    EXPECT_EQ(docs.current()->undoCount(), 0u) << "not a step";
    EXPECT_EQ(redo(), "Redo Move");
    EXPECT_EQ(state(), after);
    // The line did not exist when the step ended, so going back to that state removes it.
    EXPECT_TRUE(docs.artByName("extra").empty());
}

TEST_F(History, ACommandThatLeavesEveryValueAsItWasIsNoStepWhateverItsTexts) {
    // Each writes, but every value it writes is the one there was.
    const std::vector<DocumentChange> cases{
        {"texts alone", [](JournaledDocument&) {}},
        {"an entry set to what it holds", [](JournaledDocument& t) { t.art("a").dictionary().setRealEntry("kept", 1.5); }},
        {"a document entry set again", [](JournaledDocument&) { CurrentDocument::dictionary().setIntegerEntry("doc", 1); }},
        {"a move there and back",
         [](JournaledDocument& t) {
             // The second move runs from (30, 7) back to (0, 0), so the path ends where it started
             // although it was written twice.
             t.art("a").move(ArtboardPoint(30, 7), ArtboardPoint(0, 0), false);
             t.art("a").move(ArtboardPoint(0, 0), ArtboardPoint(30, 7), false);
         }},
        {"points set where they lie",
         [](JournaledDocument& t) {
             kit::ArtPath path = t.art("b").path();
             // Writes back the points just read: every point is set, but to the value it has.
             path.setSegPoints(0, path.segPoints(0, path.segPointCount()));
         }},
        {"art made and removed", [](JournaledDocument&) { Art::newLine(ArtboardPoint(1, 1), ArtboardPoint(9, 9)).dispose(); }},
        {"a name set to its own", [](JournaledDocument& t) { t.art("a").setName("a"); }},
        {"isolation entered and left",
         [](JournaledDocument& t) {
             CurrentDocument::enterIsolationMode(t.art("g"));
             CurrentDocument::exitIsolationMode();
         }},
    };
    for (const auto& c : cases)
        for (const bool named : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (named ? ", named" : ""));
            // Leaves one step ready to redo. A command that counted as a step would discard it, so
            // its survival is the proof that nothing was recorded.
            command([&] { art("c").setName("renamed"); }, "Rename");
            ASSERT_EQ(undo(), "Undo Rename");
            const std::string before = state();
            // Runs once with texts and once without, because setting texts must not be enough to
            // make an otherwise empty command a step.
            command([&] { c.change(*this); }, named ? c.what : "");
            EXPECT_EQ(state(), before);
            EXPECT_EQ(docs.current()->undoCount(), 0u) << "no step to undo";
            EXPECT_EQ(host.undoText(), "");
            EXPECT_EQ(redo(), "Redo Rename") << "and what there was to redo stays";
            // Undoes the rename again, so the next pass finds c under its own name.
            ASSERT_EQ(undo(), "Undo Rename");
        }
    // What changes the selection alone is a step only when named.
    command([&] { art("a").select(); }, "Select");
    EXPECT_EQ(host.undoText(), "Undo Select");
    command([&] { art("b").select(); });
    // The second selection has no texts and adds no step, so the count remains at the one named
    // "Select".
    EXPECT_EQ(docs.current()->undoCount(), 1u);
}

TEST_F(History, NoUndoWhileTheMouseButtonIsDown) {
    command([&] { art("a").setName("x"); }, "Rename");
    host.selectTool("selection");
    ASSERT_TRUE(host.mouseDown(500, 500));
    std::string text;
    // The refusal does not use the step up: the same call succeeds once the button is released.
    EXPECT_FALSE(host.undo(text));
    host.mouseUp(500, 500);
    EXPECT_TRUE(host.undo(text));
}

TEST_F(History, UndoingIntoOrOutOfIsolationTellsThePlugIn) {
    (void)docs.takeIsolationNotices();
    command([&] { CurrentDocument::enterIsolationMode(art("g")); }, "Isolate");
    (void)docs.takeIsolationNotices();
    std::string text;
    // Called on the documents directly, so what is collected next are the notices from this undo;
    // those of the command itself were taken and discarded before.
    ASSERT_TRUE(docs.undo(text));
    EXPECT_FALSE(CurrentDocument::isInIsolationMode());
    // Taking the notices also clears them, which is why the redo below can be checked against a
    // list of its own.
    EXPECT_EQ(docs.takeIsolationNotices(), (std::vector<bool>{true, false}));
    ASSERT_TRUE(docs.redo(text));
    EXPECT_TRUE(CurrentDocument::isInIsolationMode());
    // Being in isolation again is not enough: the place where new art goes must hold g, the group
    // that was isolated.
    EXPECT_EQ(CurrentDocument::insertionArt().firstChild().name(), "g");
    EXPECT_EQ(docs.takeIsolationNotices(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace host_test
