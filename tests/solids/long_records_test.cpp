// An object whose record holds more steps than the Transformations panel
// lists, as a careless or hostile file brings it: made current, it is read
// as far as the panel lists, with a message, and every act of the panel
// that would write it back is refused with that message, so none of its
// steps is lost and none costs a pass over all of them.

#include <functional>
#include <string>

#include "tests/solids/object_test_support.h"

namespace solids_test {
namespace {

constexpr const char* kAmount = "#14";
constexpr const char* kSteps = "#4";
constexpr const char* kDial = "Drag this dial to adjust the rotation setting\nOpt-drag for fine control, Shift-drag "
                              "constrains by 15";
constexpr std::size_t kMost = orv::Plugin::kMaxListedSteps;
const std::string kCut = "This object holds more than 10000 steps. The Transformations panel lists the first 10000 "
                         "and cannot change them: the object keeps every step as it is.";

struct PanelAct {
    const char* name;
    std::function<std::string(sim::PanelDriver&)> act;
};

std::ostream& operator<<(std::ostream& out, const PanelAct& c) { return out << c.name; }

class LongRecord : public ObjectSession, public ::testing::WithParamInterface<PanelAct> {
protected:
    // A selected object of `steps` steps, turns about each axis in turn.
    void selectedObject(std::size_t steps) {
        orv::TransformRecord r = record(5);
        for (std::size_t i = 0; i < steps; ++i)
            r.steps.push_back({1, static_cast<int>(1 + i % 3), 0.5 + static_cast<double>(i % 7), "step"});
        makeObject("obj", "  rect e 100 100 40 20", r);
        written = plugin().readObjDict(art("obj").hostArtHandle());
        host.documents().deselectAll();
        load("select obj");
        settle();
    }
    int messages() {
        int n = 0;
        for (const auto& a : host.application().alerts()) n += a.text == kCut;
        return n;
    }
    orv::TransformRecord written;
};

TEST_P(LongRecord, TheRecordIsListedAsFarAsThePanelListsAndNeverWrittenBack) {
    selectedObject(kMost + 5000);
    EXPECT_EQ(messages(), 1) << "told once, as the object becomes current";
    EXPECT_EQ(plugin().stepsList.entries().size(), kMost);
    EXPECT_EQ(plugin().stepsList.entries().back().value(), "R X step");

    sim::PanelDriver panel = objectPanel();
    EXPECT_EQ(GetParam().act(panel), "");
    EXPECT_EQ(messages(), 2) << "the act refused, with the reason";
    const orv::TransformRecord now = plugin().readObjDict(art("obj").hostArtHandle());
    EXPECT_EQ(now.steps.size(), kMost + 5000);
    EXPECT_TRUE(now == written) << "every step as it was";
    EXPECT_EQ(plugin().stepsList.entries().size(), kMost);
    EXPECT_TRUE(host.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Acts, LongRecord,
    ::testing::Values(
        PanelAct{"AStepTyped", [](sim::PanelDriver& p) { return p.type(kAmount, "30", sim::TypingEnd::returnKey); }},
        PanelAct{"AListedStepChanged",
                 [](sim::PanelDriver& p) {
                     const std::string picked = p.choose(kSteps, "#3");
                     return picked.empty() ? p.type(kAmount, "30", sim::TypingEnd::returnKey) : picked;
                 }},
        PanelAct{"AStepMovedUp",
                 [](sim::PanelDriver& p) {
                     const std::string picked = p.choose(kSteps, "#3");
                     return picked.empty() ? p.click("Up") : picked;
                 }},
        PanelAct{"AStepDeleted",
                 [](sim::PanelDriver& p) {
                     const std::string picked = p.choose(kSteps, "#0");
                     return picked.empty() ? p.click("Del") : picked;
                 }},
        PanelAct{"AnOrientationChosen", [](sim::PanelDriver& p) { return p.click("Top"); }},
        PanelAct{"SettingsCopied", [](sim::PanelDriver& p) { return p.chooseFlyout("copyXfm"); }},
        PanelAct{"TheDialDragged", [](sim::PanelDriver& p) { return p.drag(kDial, 5, 5, 25, 5, 4); }}),
    [](const auto& info) { return std::string(info.param.name); });

// As many steps as the panel lists are listed and edited as ever.
TEST_F(LongRecord, ARecordThePanelListsWholeIsEditedWithoutAMessage) {
    selectedObject(kMost);
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(objectPanel().type(kAmount, "30", sim::TypingEnd::returnKey), "");
    EXPECT_EQ(messages(), 1) << "one step more than the panel lists, told as it regenerates";
    EXPECT_EQ(plugin().readObjDict(art("obj").hostArtHandle()).steps.size(), kMost + 1);
    ASSERT_EQ(objectPanel().choose(kSteps, "#0"), "");
    EXPECT_EQ(objectPanel().click("Del"), "");
    EXPECT_EQ(messages(), 2) << "cut now, it is not written back";
    EXPECT_EQ(plugin().readObjDict(art("obj").hostArtHandle()).steps.size(), kMost + 1);
}

}  // namespace
}  // namespace solids_test
