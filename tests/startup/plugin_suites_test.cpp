// The host suites the plug-in acquires at start-up, the recordable actions,
// and the undo and Transform Again calls made through the suites.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/number_helpers.h"
#include "core/plugin/plugin.h"
#include "core/state/suites.h"
#include "kit/suites/basic_suite.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/suites.h"

namespace {

using kit::suites::fourCharCode;

// The tests check how the plug-in acquires, uses and releases the host's suites, and which actions
// it registers through them. This guard starts the host when it is built and stops it when it goes
// out of scope, so a test left early by a failed assertion still shuts the plug-in down. The host
// keeps counts of what was acquired and released, and these are compared with the global suite
// pointers. The test with withheld suites handles its host directly, since suites must be withheld
// before the start.
struct Started {
    sim::Host host;
    Started() { host.start(); }
    ~Started() { host.stop(); }
    sim::Suites& suites() { return host.application().suites(); }
    // The instance is dereferenced without a check, so this may be called only while the plug-in
    // is started.
    orv::Plugin& plugin() { return *orv::Plugin::instance(); }
};

TEST(PluginSuites, RegistersTheFourRecordableActions) {
    Started s;
    const auto& actions = s.suites().actions();
    // The count is asserted first because the loop below uses the same index for the actions and
    // the four expected names.
    ASSERT_EQ(actions.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> names{{"Kelbrun_Orvane_Project", "Orvane Projection"},
                                                                 {"Kelbrun_Orvane_Extrude", "Orvane Extrude"},
                                                                 {"Kelbrun_Orvane_Scale", "Orvane Scale"},
                                                                 {"Kelbrun_Orvane_Rotate", "Orvane Rotate"}};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i].eventName, names[i].first);
        EXPECT_EQ(actions[i].title, names[i].second);
        EXPECT_EQ(actions[i].version, 1);
        EXPECT_EQ(actions[i].flags, 0);
        EXPECT_EQ(actions[i].plugin, s.plugin().kitPlugin->hostReference());
        ASSERT_GE(actions[i].keys.size(), 2u);
        // Every action opens with the two hidden keys.
        EXPECT_EQ(actions[i].keys[0].key, fourCharCode("test"));
        EXPECT_FALSE(actions[i].keys[0].shown);
        EXPECT_EQ(actions[i].keys[1].key, fourCharCode("mode"));
        EXPECT_EQ(actions[i].keys[1].type, fourCharCode("long"));
        // The projection's display names end with a colon; the others with
        // a colon and a blank.
        const std::string ending = i == 0 ? ":" : ": ";
        // The loop starts at 1, so the display name of the first key is not checked.
        for (std::size_t k = 1; k < actions[i].keys.size(); ++k) {
            const std::string& name = actions[i].keys[k].displayName;
            // Only the tail is compared, as long as the ending: for "Scale H: " with nine
            // characters and an ending of two, it starts at position 7.
            EXPECT_EQ(name.substr(name.size() - ending.size()), ending) << name;
            if (i == 0) {
                EXPECT_NE(name.back(), ' ') << name;
            }
        }
    }
    // Index 2 is the scale action, by the order of the names above. Its seven keys are the two
    // opening ones and five of its own, so the last index is 6.
    const auto& scale = actions[2].keys;
    ASSERT_EQ(scale.size(), 7u);
    EXPECT_EQ(scale[2].key, fourCharCode("sclh"));
    EXPECT_EQ(scale[2].displayName, "Scale H: ");
    EXPECT_EQ(scale[2].type, fourCharCode("strn"));
    EXPECT_TRUE(scale[2].shown);
    EXPECT_EQ(scale[6].key, fourCharCode("crpt"));
    EXPECT_EQ(scale[6].type, fourCharCode("bool"));
    EXPECT_EQ(actions[1].keys[2].type, fourCharCode("real"));
    // Each parameter description was disposed of after its registration.
    EXPECT_EQ(s.suites().liveParamDescriptions(), 0u);
}

TEST(PluginSuites, PlayingBackARecordedActionChangesNothing) {
    Started s;
    auto& docs = s.host.documents();
    docs.newDocument();
    // An empty string from load() means there was no error.
    ASSERT_EQ(docs.load("rect box 10 10 50 40 fill=gray(0.5)\nselect box"), "");
    const std::string before = docs.svg();
    // The action is recognised and reported as done although the artwork stays the same; an
    // unknown name, further down, returns false.
    EXPECT_TRUE(s.host.doAction("Kelbrun_Orvane_Project"));
    EXPECT_EQ(docs.svg(), before);
    EXPECT_FALSE(s.host.doAction("Some_Other_Action"));
    EXPECT_TRUE(s.host.application().errors().empty());
}

TEST(PluginSuites, AcquiringTwiceKeepsTheFirstPointers) {
    Started s;
    const auto* undo = orv::suites::undo;
    const auto* user = qz::userSuite;
    // Without these checks, two null pointers would also compare equal after the second call.
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(user, nullptr);
    // Start-up has already acquired the suites, so this is the second call. The counts below stay
    // at 1 because a pointer that is already set is not acquired again.
    s.plugin().acquireSuites();
    EXPECT_EQ(orv::suites::undo, undo);
    EXPECT_EQ(qz::userSuite, user);
    EXPECT_EQ(s.suites().acquireCount("Undo Suite"), 1);
    EXPECT_EQ(s.suites().acquireCount("User Suite"), 1);
}

TEST(PluginSuites, SuitesTheHostDoesNotOfferStayNullAndAreNotReleased) {
    sim::Host host;
    // Both suites are withheld before start(), since that is when the plug-in asks for them.
    host.application().suites().withhold("Undo Suite");
    host.application().suites().withhold("Action Manager Suite");
    host.start();
    EXPECT_EQ(orv::suites::undo, nullptr);
    EXPECT_EQ(orv::suites::actionManager, nullptr);
    EXPECT_EQ(orv::suites::artStyle, nullptr);  // not offered by this host
    EXPECT_NE(orv::suites::gradient, nullptr);
    EXPECT_NE(orv::suites::transformAgain, nullptr);
    // Without an action manager no action is registered; without an undo
    // suite the texts go nowhere.
    EXPECT_TRUE(host.application().suites().actions().empty());
    // With a document open, the empty list of undo texts is due to the missing suite and not to
    // the lack of a document.
    host.documents().newDocument();
    orv::Plugin::setUndoText("Undo Orv Project", "Redo Orv Project");
    EXPECT_TRUE(host.documents().undoTexts().empty());
    host.stop();
    // A suite that was never obtained must not be released, while one that was obtained is
    // released exactly once. Together these bring the outstanding count to zero.
    EXPECT_EQ(host.application().suites().releaseCount("Undo Suite"), 0);
    EXPECT_EQ(host.application().suites().releaseCount("Transform Again Suite"), 1);
    EXPECT_EQ(host.application().suites().outstanding(), 0);
    EXPECT_TRUE(host.application().errors().empty());
}

TEST(PluginSuites, UndoTextsGoToTheCurrentStep) {
    Started s;
    s.host.documents().newDocument();
    orv::Plugin::setUndoText("Undo Orv Project", "Redo Orv Project");
    const auto steps = s.host.documents().undoTexts();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].undo, "Undo Orv Project");
    EXPECT_EQ(steps[0].redo, "Redo Orv Project");
}

// A minimal receiver: the callback needs an object and a member function to call on it.
struct Counter {
    int calls = 0;
    void hit() { ++calls; }
};

TEST(PluginSuites, TransformAgainReachesThePlugInOnlyOnceItIsTheTarget) {
    Started s;
    Counter again;
    s.plugin().kitPlugin->dispatcher().addMessageCallback(kit::TransformAgainMessage,
                                                          kit::__Callback<Counter>(&again, &Counter::hit));
    // The callback is already registered, yet the host does not send the message until the plug-in
    // has made itself the target.
    EXPECT_FALSE(s.host.transformAgain());
    EXPECT_EQ(again.calls, 0);
    s.plugin().setTransformAgainTarget();
    EXPECT_EQ(s.suites().transformAgainTarget(), s.plugin().kitPlugin->hostReference());
    EXPECT_TRUE(s.host.transformAgain());
    EXPECT_EQ(again.calls, 1);
}

TEST(PluginSuites, HostPointsHaveYNegatedInSinglePrecision) {
    const orv::HostPoint p = orv::Plugin::toHostPoint(kit::ArtboardPoint(0.1, 2.25));
    // Exact comparison works here: 0.1 is rounded to the same float on both sides, and 2.25 has an
    // exact binary form, so only its sign changes.
    EXPECT_EQ(p.x, 0.1f);
    EXPECT_EQ(p.y, -2.25f);
}

}  // namespace
