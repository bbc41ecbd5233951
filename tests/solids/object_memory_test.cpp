// What a transformation object costs as the user edits it in the
// Transformations panel: an edit writes what it changed of the record (a
// step added appends to the four arrays, a step changed stores them anew),
// and what the arrays replaced is freed, so the document holds what its
// objects hold and no more; the undo history keeps what each step changed,
// not the record.

#include <gtest/gtest.h>
#include <malloc.h>

#include <functional>
#include <string>

#include "tests/param_names.h"
#include "tests/solids/object_test_support.h"

namespace {

constexpr const char* kAmount = "#14";
constexpr const char* kSteps = "#4";

struct Edit {
    const char* what;
    std::function<void(sim::PanelDriver&)> once;  // before the edits
    std::function<void(sim::PanelDriver&)> edit;
};

std::ostream& operator<<(std::ostream& out, const Edit& c) { return out << c.what; }

class EditedObject : public solids_test::ObjectSession, public ::testing::WithParamInterface<Edit> {
protected:
    std::size_t stores() { return host.documents().current()->storeCount(); }
    static std::size_t heapInUse() { return mallinfo2().uordblks; }
};

TEST_P(EditedObject, KeepsNothingOfWhatEachEditReplaced) {
    orv::TransformRecord r = record(5);
    for (int i = 0; i < 200; ++i) r.steps.push_back({1, 1 + i % 3, 10.0, "10°"});
    makeObject("obj", "  rect e 100 100 40 20", r);
    load("select obj");
    settle();
    ASSERT_EQ(objectPanel().show(), "");
    ASSERT_EQ(plugin().currentRecord.art, art("obj").hostArtHandle());
    sim::PanelDriver panel = objectPanel();
    GetParam().once(panel);
    GetParam().edit(panel);

    // The undo history keeps what an edit replaced, as undo needs; held to
    // one step, it cannot hide what the edits themselves leave behind.
    host.documents().setHistoryLimit(1);
    constexpr int kEdits = 100;
    const std::size_t storesBefore = stores();
    const std::size_t heapBefore = heapInUse();
    for (int i = 0; i < kEdits; ++i) GetParam().edit(panel);
    EXPECT_EQ(stores(), storesBefore) << "each edit's arrays replace the last ones";
    // The arrays of 200 steps alone take some 32 KB; an edit may add a step.
    const std::size_t grown = heapInUse() > heapBefore ? heapInUse() - heapBefore : 0;
    EXPECT_LT(grown, kEdits * std::size_t{2048});
    EXPECT_TRUE(host.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Panel, EditedObject,
    ::testing::Values(
        Edit{"a typed step", [](sim::PanelDriver&) {},
             [](sim::PanelDriver& p) { ASSERT_EQ(p.type(kAmount, "10", sim::TypingEnd::returnKey), ""); }},
        Edit{"a step moved up", [](sim::PanelDriver&) {},
             [](sim::PanelDriver& p) {
                 ASSERT_EQ(p.choose(kSteps, "#1"), "");
                 ASSERT_EQ(p.click("Up"), "");
             }},
        Edit{"settings pasted", [](sim::PanelDriver& p) { ASSERT_EQ(p.chooseFlyout("copyXfm"), ""); },
             [](sim::PanelDriver& p) { ASSERT_EQ(p.chooseFlyout("pasteXfm"), ""); }}),
    orv::test::ByWhat());

class TypedSteps : public solids_test::ObjectSession, public ::testing::WithParamInterface<int> {};

TEST_P(TypedSteps, EachKeepsAFewKilobytesInTheHistoryWhateverTheStepsBeforeIt) {
    orv::TransformRecord r = record(5);
    for (int i = 0; i < GetParam(); ++i) r.steps.push_back({1, 1 + i % 3, 10.0, "10°"});
    makeObject("obj", "  rect e 100 100 40 20", r);
    load("select obj");
    settle();
    sim::PanelDriver panel = objectPanel();
    ASSERT_EQ(panel.type(kAmount, "1", sim::TypingEnd::returnKey), "");
    const sim::Document& doc = *host.documents().current();
    const std::size_t before = doc.historyBytes();
    constexpr int kTyped = 20;
    for (int i = 0; i < kTyped; ++i) ASSERT_EQ(panel.type(kAmount, std::to_string(i + 2), sim::TypingEnd::returnKey), "");
    ASSERT_EQ(plugin().currentRecord.steps.size(), static_cast<std::size_t>(GetParam() + kTyped + 1));
    EXPECT_LT((doc.historyBytes() - before) / kTyped, std::size_t{4096}) << "bytes kept per step typed";

    // And each is undone and redone as the panel lists it.
    const std::string typed = panel.dump();
    std::string text;
    ASSERT_TRUE(host.undo(text));
    EXPECT_EQ(text, "Undo Orv Transformation");
    EXPECT_EQ(plugin().readObjDict(art("obj").hostArtHandle()).steps.size(), static_cast<std::size_t>(GetParam() + kTyped));
    ASSERT_TRUE(host.redo(text));
    EXPECT_EQ(panel.dump(), typed);
    EXPECT_TRUE(host.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Record, TypedSteps, ::testing::Values(0, 300, 3000));

}  // namespace
