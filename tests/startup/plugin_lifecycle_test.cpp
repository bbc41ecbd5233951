// The plug-in object's life through the kit's entry point: start-up,
// shut-down, the host-version step, and what each leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "core/plugin/plugin.h"
#include "core/state/suites.h"
#include "kit/suites/unicode_string_suite.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/suites.h"
#include "prefs/about.h"

namespace {

using sim::AlertKind;
using sim::RegistrationKind;

// The tests run the plug-in inside a simulated host and compare what the host recorded (registry,
// suites, alerts, errors) with the plug-in's own globals. The usual path is to build a host,
// prepare its preferences or version, start it, check, stop it and check again; preparation must
// come before the start because start-up reads it. The globals outlive a single host, so some
// tests first fill them with unlikely values, or check that they are null or empty after the stop.
// The version tests use this prefix to store and read back the launch preference that decides
// whether the plug-in runs.
constexpr const char* kVersionPrefix = "QzOrvane-16";

// Entries the host owns are left out, so a zero means that nothing of this kind was registered
// from the plug-in's side, even if the host has menus of its own. The comparison and the ownership
// test are evaluated together before the conditional, so each entry adds either 1 or 0.
std::size_t countKind(const sim::Application& app, RegistrationKind kind) {
    std::size_t n = 0;
    for (const auto& [id, e] : app.registry()) n += e.registration.kind == kind && !e.hostOwned ? 1 : 0;
    return n;
}

TEST(PluginLifecycle, StartAndStopLeaveTheHostAsTheyFoundIt) {
    sim::Host host;
    ASSERT_TRUE(host.start());
    auto& app = host.application();
    ASSERT_NE(orv::Plugin::instance(), nullptr);
    EXPECT_EQ(app.pluginName(), "Orvane");
    EXPECT_TRUE(app.hasRegistration(RegistrationKind::message, kit::DoActionMessage));
    EXPECT_NE(app.findMenuItem(qz::kAboutGroupTitle, "Orvane..."), 0);
    // Suites must be held at this point; otherwise the zero expected after the stop would prove
    // nothing about their release.
    EXPECT_GT(app.suites().outstanding(), 0);

    host.stop();
    EXPECT_EQ(app.pluginRegistrationCount(), 0u);
    EXPECT_EQ(app.suites().outstanding(), 0);
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(app.errors().empty()) << app.errors().front();
    EXPECT_EQ(orv::Plugin::instance(), nullptr);
}

// What start-up registers, in the order it registers it: the preference and
// about items, the "Axonometric" and "Go to Axonometric View" menus with
// their separators, then the notifiers and message handlers of the event
// table. Registrations the kit makes for itself may fall in between.
std::string describe(const sim::Application& app, const sim::RegistryEntry& e) {
    const auto& r = e.registration;
    // A menu item stores only the id of its parent, so the group's name is looked up in the same
    // registry. A parent that is no longer there gives "?" instead of a null dereference.
    const auto parentName = [&] {
        const auto* parent = app.entry(r.parent);
        return parent ? parent->registration.name : std::string("?");
    };
    switch (r.kind) {
        case RegistrationKind::menuGroup: return "group " + std::to_string(r.code) + " " + r.name;
        case RegistrationKind::menuItem:
            // An item with code 1 is written as "---", which makes separators readable in the
            // expected list: one under "Axonometric" becomes "Axonometric / ---".
            return r.code == 1 ? parentName() + " / ---" : parentName() + " / " + r.name;
        case RegistrationKind::notifier: return "notifier " + std::to_string(r.code);
        case RegistrationKind::message: return "message " + std::to_string(r.code);
        case RegistrationKind::key: return "key " + std::to_string(r.code);
        // Kinds without a case of their own, the tools among them, are told apart by name alone,
        // as in "other Orvane Tool OrvTool".
        default: return "other " + r.name;
    }
}

TEST(PluginLifecycle, StartUpRegistersInTheOrderOfItsTables) {
    sim::Host host;
    ASSERT_TRUE(host.start());
    const auto& app = host.application();
    std::vector<std::string> made;
    // The order of iteration over the registry is taken as the order of registration, and the
    // whole test rests on that.
    for (const auto& [id, e] : app.registry())
        if (!e.hostOwned) made.push_back(describe(app, e));

    // "Axonometric / ---" occurs twice, so a plain membership check would accept a single
    // separator. The search below needs a separate entry for each of them.
    const std::vector<std::string> expected = {
        "group 270 Kelbrun Plugins", "Kelbrun Plugins / Orvane...",
        "group 10 About Kelbrun Plugins", "About Kelbrun Plugins / Orvane...",
        "other Orvane Tool OrvTool", "other Orvane Tool OrvDrawTool", "other Orvane Tool OrvScaleTool",
        "other Orvane Tool OrvRotateTool", "other Orvane Tool OrvExtrudeTool",
        "group 310 Axonometric", "Axonometric / Extrude Path", "Axonometric / ---",
        "Axonometric / Project to Left", "Axonometric / Project to Right",
        "Axonometric / Project to Top (Left)", "Axonometric / Project to Top (Right)",
        "Axonometric / ---",
        "Axonometric / Unproject from Left", "Axonometric / Unproject from Right",
        "Axonometric / Unproject from Top (Left)", "Axonometric / Unproject from Top (Right)",
        "group 370 Go to Axonometric View",
        "Go to Axonometric View / Axonometric View", "Go to Axonometric View / Left View",
        "Go to Axonometric View / Right View", "Go to Axonometric View / Top (Left) View",
        "Go to Axonometric View / Top (Right) View",
        "notifier 210", "notifier 190", "notifier 200", "notifier 270",
        "notifier 10", "notifier 130", "notifier 120", "message 10", "notifier 600", "notifier 610",
    };
    // Each expected registration is found after the one before it.
    auto at = made.begin();
    for (const std::string& want : expected) {
        // The search resumes where the last match ended. Extra entries in between are skipped, but
        // an entry that comes too early is not found again, and the search then ends at
        // made.end().
        at = std::find(at, made.end(), want);
        // This has to be an assertion that leaves the test, because stepping past made.end() on
        // the next line would be undefined.
        ASSERT_NE(at, made.end()) << "missing or out of order: " << want;
        ++at;
    }
    // No key handler stays bound after start-up.
    EXPECT_EQ(countKind(app, RegistrationKind::key), 0u);
}

// Nothing can reach what shut-down released or deleted.
TEST(PluginLifecycle, ShutDownClearsPointersToReleasedSuitesAndDeletedObjects) {
    sim::Host host;
    host.start();
    // These pointers are checked while the plug-in runs, so that the nulls after the stop show
    // they were cleared and not merely never set.
    ASSERT_NE(gAbout, nullptr);
    ASSERT_NE(gPrefs, nullptr);
    ASSERT_NE(qz::userSuite, nullptr);
    ASSERT_NE(orv::suites::undo, nullptr);
    host.stop();
    EXPECT_EQ(gAbout, nullptr);
    EXPECT_EQ(gPrefs, nullptr);
    EXPECT_EQ(qz::userSuite, nullptr);
    EXPECT_EQ(sHostUnicodeString, nullptr);
    EXPECT_EQ(orv::suites::undo, nullptr);
    EXPECT_EQ(orv::suites::transformAgain, nullptr);
    EXPECT_EQ(orv::suites::actionManager, nullptr);
    // The helpers fall back to their own format rather than a stale suite.
    EXPECT_EQ(qz::realToString(4, 30.0), "30");
}

TEST(PluginLifecycle, ASecondShutDownDoesNothing) {
    sim::Host host;
    host.start();
    host.stop();
    // The count is taken after the first shut-down and includes host-owned entries, so a repeated
    // shut-down that removed too much would show as well as one that added something.
    const auto registrations = host.application().registry().size();
    // Three routes are tried on a plug-in that is already gone: the host's shut-down, the hook
    // called directly with a null argument, and the removal of the instance.
    host.shutdown();
    orv::Plugin::shutdownHook(nullptr);
    orv::Plugin::destroyInstance();
    EXPECT_EQ(host.application().registry().size(), registrations);
    EXPECT_EQ(orv::Plugin::instance(), nullptr);
    EXPECT_TRUE(host.application().errors().empty());
}

TEST(PluginLifecycle, AHostCanStartThePlugInAgainAfterShutDown) {
    // Each round has a new host but shares the process's globals, so the second round shows that
    // nothing left over from the first blocks a start.
    for (int run = 0; run < 2; ++run) {
        sim::Host host;
        ASSERT_TRUE(host.start());
        EXPECT_NE(host.application().findMenuItem(qz::kAboutGroupTitle, "Orvane..."), 0) << "run " << run;
        host.stop();
        EXPECT_EQ(host.application().pluginRegistrationCount(), 0u) << "run " << run;
    }
}

// The about item goes into the maker's group; a group another plug-in of
// the maker made stays when this plug-in leaves.
TEST(PluginLifecycle, TheAboutItemJoinsTheMakersGroupAndLeavesTheGroupToItsOwner) {
    // With false the plug-in has to make the group itself; with true it finds one that the host
    // already owns.
    for (const bool groupExists : {false, true}) {
        sim::Host host;
        auto& app = host.application();
        // The group must exist before start-up, which is when the plug-in looks for it. An id of 0
        // stands for no group.
        const std::int64_t existing =
            groupExists ? app.addHostMenuGroup(kit::AboutMenuGroup, qz::kAboutGroupTitle) : 0;
        host.start();
        const std::int64_t group = app.findMenuGroup(qz::kAboutGroupTitle);
        ASSERT_NE(group, 0);
        if (groupExists) {
            // An equal id shows that the existing group was reused and no second one was made
            // under the same title.
            EXPECT_EQ(group, existing);
        }
        EXPECT_EQ(app.entry(group)->registration.code, kit::AboutMenuGroup);
        EXPECT_TRUE(host.chooseMenu(qz::kAboutGroupTitle, "Orvane..."));
        ASSERT_FALSE(host.modalShowings().empty());
        EXPECT_EQ(host.modalShowings().back().title, "About Orvane");
        host.stop();
        // Presence after the stop must equal presence before the start: a group the plug-in made
        // is gone, and one it only joined remains. The item itself is gone in both cases.
        EXPECT_EQ(app.findMenuGroup(qz::kAboutGroupTitle) != 0, groupExists);
        EXPECT_EQ(app.findMenuItem(qz::kAboutGroupTitle, "Orvane..."), 0);
    }
}

// The host-version step: the notice is shown once per plug-in version on a
// host of another major version, and 2 keeps the plug-in inert.
struct VersionCase {
    std::int32_t hostVersion;
    std::optional<std::int32_t> launched;  // nullopt: not stored
    // Whether this start is expected to show the alert.
    bool notice;
    // With nullopt the preference must still be absent after start-up, which is not the same as
    // holding 0.
    std::optional<std::int32_t> launchedAfter;
    // False means inert: the instance exists and has its name, but start-up went no further.
    bool started;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// VersionCase. Failures then show the case in words instead of raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << "host " << c.hostVersion << ", launched " << (c.launched ? std::to_string(*c.launched) : "unset");
}

class HostVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(HostVersion, ShowsTheNoticeOnceAndHonoursLaunchedThisVersion) {
    const VersionCase c = GetParam();
    sim::Host host;
    auto& app = host.application();
    // The version and the stored value are set before start() because the version step runs inside
    // it.
    app.setMajorVersion(c.hostVersion);
    // An unset value is left out and not written as 0, since the table treats the two as separate
    // cases.
    if (c.launched) app.putInteger(kVersionPrefix, "launchedThisVersion", *c.launched);

    host.start();
    std::size_t notices = 0;
    for (const auto& a : app.alerts()) {
        // Other alerts may be present, so only those with the notice's wording are counted.
        if (a.text.find("was built for host application version") == std::string::npos) continue;
        ++notices;
        EXPECT_EQ(a.kind, AlertKind::message);
        EXPECT_NE(a.text.find("The Orvane plugin was built for host application version 16; you are running version " +
                              std::to_string(c.hostVersion) + "."),
                  std::string::npos)
            << a.text;
    }
    EXPECT_EQ(notices, c.notice ? 1u : 0u);
    // The return value tells whether the preference is stored. The -1 only marks a value that was
    // not filled in, and it is compared only when a stored value is expected.
    std::int32_t after = -1;
    EXPECT_EQ(app.getInteger(kVersionPrefix, "launchedThisVersion", after), c.launchedAfter.has_value());
    if (c.launchedAfter) {
        EXPECT_EQ(after, *c.launchedAfter);
    }

    // This holds for the inert case too: the object is constructed and named before the version
    // step decides.
    ASSERT_NE(orv::Plugin::instance(), nullptr);
    EXPECT_EQ(app.pluginName(), "Orvane");
    EXPECT_EQ(gGlobals.startedFlag, c.started);
    EXPECT_EQ(gAbout != nullptr, c.started);
    EXPECT_EQ(gPrefs != nullptr, c.started);
    // An inert plug-in registers none of its menus, handlers or actions.
    EXPECT_EQ(countKind(app, RegistrationKind::menuItem) > 0, c.started);
    EXPECT_EQ(app.hasRegistration(RegistrationKind::message, kit::DoActionMessage), c.started);
    EXPECT_EQ(app.suites().actions().empty(), !c.started);

    host.stop();
    EXPECT_EQ(app.pluginRegistrationCount(), 0u);
    EXPECT_TRUE(app.errors().empty());
}

// On version 16 nothing is shown or stored, and a stored 2 does not stop the start. On 17, unset
// and 0 both show the notice and store 1, while a stored 1 keeps it quiet. On 15 a stored 2 gives
// no notice and no start.
INSTANTIATE_TEST_SUITE_P(Table, HostVersion,
                         ::testing::Values(VersionCase{16, std::nullopt, false, std::nullopt, true},
                                           VersionCase{16, 2, false, 2, true},
                                           VersionCase{17, std::nullopt, true, 1, true},
                                           VersionCase{17, 0, true, 1, true},
                                           VersionCase{17, 1, false, 1, true},
                                           VersionCase{15, 2, false, 2, false}),
                         [](const auto& info) {
                             const VersionCase& c = info.param;
                             // Test names must be unique and free of punctuation, so the name
                             // joins the two inputs: "Host17_Stored0" or "Host16_StoredNone".
                             return "Host" + std::to_string(c.hostVersion) + "_Stored" +
                                    (c.launched ? std::to_string(*c.launched) : std::string("None"));
                         });

TEST(PluginLifecycle, TheNoticeIsNotShownOnTheNextLaunch) {
    sim::Host first;
    first.application().setMajorVersion(17);
    first.start();
    first.stop();
    std::int32_t launched = 0;
    ASSERT_TRUE(first.application().getInteger(kVersionPrefix, "launchedThisVersion", launched));

    sim::Host second;
    second.application().setMajorVersion(17);
    // The two hosts have separate preferences, so the value the first launch stored is carried
    // over by hand to stand for the same user's next launch.
    second.application().putInteger(kVersionPrefix, "launchedThisVersion", launched);
    second.start();
    for (const auto& a : second.application().alerts())
        EXPECT_EQ(a.text.find("was built for host application"), std::string::npos) << a.text;
}

TEST(PluginLifecycle, StartUpSetsTheDefaultsOfTheLastOperationAndTheLineStyle) {
    sim::Host host;
    // A value other than the default is planted so that the 1 expected below must come from
    // start-up.
    gGlobals.transformMode = 5;
    host.start();
    // This reference is valid only until host.stop(), which deletes the instance, so it is last
    // used before that call.
    const orv::Plugin& p = *orv::Plugin::instance();
    EXPECT_EQ(p.opType, 7);
    EXPECT_DOUBLE_EQ(p.opDistance, 18.0);
    EXPECT_DOUBLE_EQ(p.opDepth, 18.0);
    EXPECT_DOUBLE_EQ(p.opScaleH, 1.0);
    EXPECT_DOUBLE_EQ(p.opScaleV, 1.0);
    // The angle is taken from the current view and is not a fixed number, so it is compared with
    // the view itself.
    EXPECT_TRUE(p.opAngle == gGlobals.currentView.rightAxisDirection);
    EXPECT_EQ(gGlobals.transformMode, 1);
    EXPECT_EQ(gGlobals.transformAxis, 1);
    EXPECT_TRUE(gGlobals.statusRecord.showStatus);
    EXPECT_EQ(gGlobals.savedViews.size(), 5u);
    EXPECT_TRUE(gGlobals.lightView == qzProjectionView(50.0, -25.0, 0.0));

    EXPECT_FALSE(p.lineStyle.fillOn);
    EXPECT_TRUE(p.lineStyle.strokeOn);
    EXPECT_TRUE(p.lineStyle.stroke.color == kit::ArtColor::black());
    EXPECT_DOUBLE_EQ(p.lineStyle.stroke.width, 0.5);
    EXPECT_EQ(p.lineStyle.stroke.cap, kit::CapRound);
    EXPECT_EQ(p.lineStyle.stroke.join, kit::JoinRound);
    EXPECT_DOUBLE_EQ(p.lineStyle.stroke.miterLimit, 1.0);

    host.stop();
    EXPECT_TRUE(gGlobals.savedViews.empty());
}

// The line tool's width starts as the detail width the preferences hold.
TEST(PluginLifecycle, TheLineToolStartsWithTheStoredDetailWidth) {
    sim::Host host;
    const std::filesystem::path folder =
        std::filesystem::path(host.application().preferencesFolder()) / "Kelbrun" / "Orvane 16";
    // The folder and the file must be in place before start(), which reads the preferences.
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is closed and written out at the end of this
    // statement, before the host starts.
    std::ofstream(folder / "Preferences") << R"({"extrudeDetailWt": 0.4})";
    host.start();
    EXPECT_DOUBLE_EQ(gGlobals.extrudeDetailWt, 0.4);
    EXPECT_DOUBLE_EQ(orv::Plugin::instance()->lineToolWidth, 0.4);
    host.stop();
}

// Construction resets the shared state whatever it held, before the
// host-version step; an inert plug-in then leaves it so (no start-up set-up,
// no help colour).
TEST(PluginLifecycle, ConstructionResetsTheSharedStateBeforeTheVersionStep) {
    // These values differ from the defaults, so a reset that missed one of them would be seen:
    // snapDist, for instance, must go from 99 to 2.
    gGlobals.copyArt = true;
    gGlobals.snapDist = 99.0;
    gGlobals.helpColor = kit::Color{0.5, 0.5, 0.5, 0.5};
    sim::Host host;
    host.application().setMajorVersion(15);
    // Version 15 with a stored 2 is the inert row of the table above, so whatever is reset here
    // was reset by construction and not by later set-up.
    host.application().putInteger(kVersionPrefix, "launchedThisVersion", 2);
    host.startup();
    EXPECT_FALSE(gGlobals.startedFlag);
    EXPECT_FALSE(gGlobals.copyArt);
    EXPECT_DOUBLE_EQ(gGlobals.snapDist, 2.0);
    // The inner parentheses are needed because the preprocessor would otherwise split the macro's
    // argument at the commas inside the braces.
    EXPECT_TRUE(gGlobals.helpColor == (kit::Color{0.0, 0.0, 0.0, 1.0}));
    EXPECT_TRUE(gGlobals.savedViews.empty());
    host.stop();
    EXPECT_TRUE(host.application().errors().empty());
}

}  // namespace
