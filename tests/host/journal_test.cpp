// The drag take-back: after mark(), takeBack() brings the document back as
// it was, keeps handles to art that existed valid, and drops art made since.
#include <functional>

#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::PlaceAbove;
using kit::PlaceInsideOnBottom;

class TakeBack : public DocumentTest {
protected:
    void SetUp() override {
        load(R"(path a 0,0 100,0 100,50 closed fill=gray(0.5)
                group g {
                  path b 10,10 20,20
                  path c 30,30 40,40
                }
                plugin obj {
                  edit {
                    path src 0,0 5,5
                  }
                  result {
                    path res 0,0 5,5
                  }
                }
                select c)");
        art("a").dictionary().setRealEntry("kept", 1.5);
        kit::CurrentDocument::dictionary().setIntegerEntry("doc", 1);
    }

    // Everything a user or the plug-in could see of the document.
    std::string state() {
        return docs.svg() + docs.dump(art("a").dictionary().hostHandle()) +
               docs.dump(kit::CurrentDocument::dictionary().hostHandle()) +
               testing::PrintToString(names(kit::CurrentDocument::selectedArt())) +
               testing::PrintToString(names(kit::CurrentDocument::matchingArt(kit::ArtTypePluginGroup, false))) +
               testing::PrintToString(names(kit::CurrentDocument::matchingArt(kit::ArtTypePluginGroup, true)));
    }
};

struct DragCase {
    const char* what;
    std::function<void(TakeBack&)> change;
};

TEST_F(TakeBack, EveryKindOfChangeIsTakenBack) {
    const DragCase cases[] = {
        {"move a path", [](TakeBack& t) { t.art("a").move(ArtboardPoint(30, 7), ArtboardPoint(0, 0), false); }},
        {"new path", [](TakeBack&) { Art::newLine(ArtboardPoint(1, 1), ArtboardPoint(9, 9)); }},
        {"art dictionary", [](TakeBack& t) { t.art("a").dictionary().setRealEntry("kept", 2.5); }},
        {"new sub-dictionary",
         [](TakeBack&) {
             kit::Dictionary sub;
             kit::CurrentDocument::dictionary().setDictEntry("sub", sub);
             sub.setRealEntry("x", 1.0);
         }},
        {"dispose", [](TakeBack& t) { t.art("g").dispose(); }},
        {"reorder", [](TakeBack& t) { t.art("a").reorder(t.art("c"), PlaceAbove); }},
        {"duplicate", [](TakeBack& t) { t.art("g").duplicate(t.art("a"), PlaceAbove); }},
        {"selection", [](TakeBack& t) { t.art("a").select(); t.art("c").deselect(); }},
        {"points", [](TakeBack& t) { t.art("b").path().setSegPointCount(1); }},
        {"style", [](TakeBack& t) { t.art("a").path().setPathStyle({}); }},
        {"expand", [](TakeBack& t) { t.art("obj").expand(); }},
        {"new plug-in group",
         [](TakeBack& t) {
             const Art edit = t.art("obj").pluginGroup().editArt();
             Art(kit::ArtTypePluginGroup, PlaceInsideOnBottom, &edit).setName("made");
         }},
        {"dispose a plug-in group", [](TakeBack& t) { t.art("obj").dispose(); }},
        {"select a plug-in group", [](TakeBack& t) { t.art("src").select(); }},
        {"several at once",
         [](TakeBack& t) {
             Art x = Art::newLine(ArtboardPoint(1, 1), ArtboardPoint(9, 9));
             x.reorder(t.art("g"), PlaceInsideOnBottom);
             t.art("b").dispose();
             t.art("a").rotate(kit::Angle::fromDegrees(30), ArtboardPoint(), true);
         }},
    };
    for (const auto& c : cases) {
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
