// The drag take-back: after mark(), takeBack() brings the document back as
// it was, keeps handles to art that existed valid, and drops art made since.
#include <functional>

#include "tests/host/journaled_document.h"

namespace host_test {
namespace {

using kit::PlaceAbove;
using kit::PlaceInsideOnBottom;

class TakeBack : public JournaledDocument {};

TEST_F(TakeBack, EveryKindOfChangeIsTakenBack) {
    for (const auto& c : artChanges()) {
        SCOPED_TRACE(c.what);
        const std::string before = state();
        docs.mark();
        c.change(*this);
        EXPECT_NE(state(), before) << "the change must show";
        docs.takeBack();
        EXPECT_EQ(state(), before);
        docs.endMark();
    }
}

TEST_F(TakeBack, OldHandlesStayValidAndNewOnesDoNot) {
    Art a = art("a");
    docs.mark();
    a.move(ArtboardPoint(10, 0), ArtboardPoint(0, 0), false);
    Art line = Art::newLine(ArtboardPoint(1, 1), ArtboardPoint(9, 9));
    a.dictionary().setRealEntry("kept", 9.0);
    ASSERT_TRUE(line.valid());
    docs.takeBack();

    EXPECT_TRUE(a.valid());
    EXPECT_EQ(anchor(a, 1), ArtboardPoint(100, 0)) << "the old handle sees the old state";
    double v = 0;
    EXPECT_TRUE(a.dictionary().getRealEntry("kept", v));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(line.valid());
    EXPECT_FALSE(line.isEmpty());
    EXPECT_FALSE(line.select()) << "calls on the dropped art fail harmlessly";
}

TEST_F(TakeBack, RepeatedDragsEachTakeBackOnlyTheirOwnStep) {
    // What the tool protocol does: before each drag, take back the last one.
    Art a = art("a");
    docs.mark();
    for (int step = 1; step <= 5; ++step) {
        docs.takeBack();
        docs.mark();
        a.move(ArtboardPoint(step * 10.0, 0), ArtboardPoint(0, 0), false);
        Art::newLine(ArtboardPoint(0, 0), ArtboardPoint(step, step));
    }
    EXPECT_EQ(anchor(a, 0), ArtboardPoint(50, 0)) << "moves do not pile up";
    EXPECT_EQ(childNames(a.parent()).size(), 4u) << "one line from the last drag, not five";
    docs.endMark();
}

// A step after steps that changed other art takes back its own change and
// leaves theirs taken back: what one step kept is no part of the next.
TEST_F(TakeBack, EachPairOfStepsInARowEndsWhereTheDragBegan) {
    const std::string before = state();
    for (const auto& first : artChanges())
        for (const auto& second : artChanges()) {
            SCOPED_TRACE(std::string(first.what) + ", then " + second.what);
            docs.mark();
            first.change(*this);
            docs.takeBack();
            docs.mark();
            second.change(*this);
            EXPECT_NE(state(), before);
            docs.takeBack();
            docs.endMark();
            ASSERT_EQ(state(), before);
        }
}

// What a tool asks between drag events: what lies under a few points, what
// is selected (plug-in groups too), and art by name.
std::string answers(const JournaledDocument& t) {
    std::string out;
    for (const ArtboardPoint at : {ArtboardPoint(80, 10), ArtboardPoint(110, 17), ArtboardPoint(15, 15),
                                   ArtboardPoint(35, 35), ArtboardPoint(7, 7), ArtboardPoint(2.5, 2.5)}) {
        const auto hit = kit::hitTest(at, kit::HitRequestAll, 1.0);
        out += (hit && hit->hit() ? hit->art().name() : std::string("-")) + ";";
    }
    out += testing::PrintToString(JournaledDocument::names(kit::CurrentDocument::selectedArt()));
    out += testing::PrintToString(
        JournaledDocument::names(kit::CurrentDocument::matchingArt(kit::ArtTypePluginGroup, true)));
    out += kit::CurrentDocument::hasSelectedArt() ? "selected;" : "none;";
    for (const char* name : {"a", "b", "c", "obj", "made"}) out += t.docs.artByName(name).empty() ? "" : name;
    return out;
}

TEST_F(TakeBack, HitTestsSelectionAndNamesAnswerForTheArtBackWheneverTheStepsAsked) {
    // A drag's events ask before their changes, after them, both or never;
    // whatever they asked, once the last step is taken back the answers
    // are the document's as it was.
    const struct {
        const char* what;
        bool before, after;
    } whens[] = {{"asked before each change", true, false},
                 {"asked after each change", false, true},
                 {"asked before and after", true, true},
                 {"never asked", false, false}};
    const std::string expected = answers(*this);
    ASSERT_EQ(expected.substr(0, 14), "a;-;b;c;-;res;") << "the points lie where the fixture's art does";
    for (const auto& when : whens)
        for (const auto& c : artChanges()) {
            SCOPED_TRACE(std::string(when.what) + ": " + c.what);
            docs.mark();
            for (int step = 0; step < 3; ++step) {
                if (step > 0) {
                    docs.takeBack();
                    docs.mark();
                }
                if (when.before) answers(*this);
                c.change(*this);
                if (when.after) answers(*this);
            }
            docs.takeBack();
            EXPECT_EQ(answers(*this), expected) << "at the next drag event";
            docs.endMark();
            EXPECT_EQ(answers(*this), expected) << "after the mouse-up";
        }
}

TEST_F(TakeBack, CostFollowsTheChangeNotTheDocument) {
    for (int i = 0; i < 2000; ++i) docs.addRect(i, 0, 1, 1);
    docs.mark();
    art("a").move(ArtboardPoint(1, 0), ArtboardPoint(0, 0), false);
    EXPECT_EQ(docs.current()->journalSize(), 1u) << "only the moved path is kept";
    docs.takeBack();
    docs.endMark();
}

TEST_F(TakeBack, WithoutAMarkNothingIsTakenBack) {
    art("a").move(ArtboardPoint(10, 0), ArtboardPoint(0, 0), false);
    docs.takeBack();
    EXPECT_EQ(anchor(art("a"), 0), ArtboardPoint(10, 0));
}

TEST_F(TakeBack, UndoTextsAreKeptPerStep) {
    docs.beginCommand();
    art("a").move(ArtboardPoint(10, 0), ArtboardPoint(0, 0), false);
    docs.setUndoTexts("Undo Move", "Redo Move");
    docs.endStep();
    docs.endStep();  // a step that set no texts adds nothing
    docs.setUndoTexts("Undo Rotate", "Redo Rotate");
    const auto steps = docs.undoTexts();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].undo, "Undo Move");
    EXPECT_EQ(steps[1].redo, "Redo Rotate");
}

}  // namespace
}  // namespace host_test
