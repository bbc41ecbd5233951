// The maker's menus and the toolbox anchor: the plug-in joins the maker's
// groups another of the maker's plug-ins made, or makes them, and leaves
// them to their owner when it goes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/app_prefs.h"
#include "kit/menu_group.h"
#include "host/application.h"
#include "host/host.h"
#include "prefs/toolbox_anchor.h"

namespace {

constexpr const char* kPrefsGroup = "Kelbrun Plugins";
constexpr const char* kAboutGroup = "About Kelbrun Plugins";

// The host's menu groups of a title, with the built-in group each is under.
std::vector<std::int32_t> groupsTitled(const sim::Application& app, const std::string& title) {
    std::vector<std::int32_t> parents;
    for (const auto& [id, e] : app.registry())
        if (e.registration.kind == kit::internal::RegistrationKind::menuGroup && e.registration.name == title)
            parents.push_back(e.registration.code);
    return parents;
}

TEST(MakerMenus, WithoutTheMakersGroupsThePlugInMakesEachOnce) {
    sim::Host host;
    auto& app = host.application();
    host.start();
    EXPECT_EQ(groupsTitled(app, kPrefsGroup), std::vector<std::int32_t>{kit::PreferencesMenuGroup});
    EXPECT_EQ(groupsTitled(app, kAboutGroup), std::vector<std::int32_t>{kit::AboutMenuGroup});
    EXPECT_NE(app.findMenuItem(kPrefsGroup, "Orvane..."), 0);
    EXPECT_NE(app.findMenuItem(kAboutGroup, "Orvane..."), 0);
    host.stop();
    EXPECT_TRUE(groupsTitled(app, kPrefsGroup).empty());
    EXPECT_TRUE(groupsTitled(app, kAboutGroup).empty());
    EXPECT_TRUE(app.errors().empty());
}

// Another plug-in of the maker started first: both items join its groups
// (the first of each title), no second group is made, and the groups stay
// when this plug-in shuts down.
TEST(MakerMenus, GroupsAnotherPlugInOfTheMakerMadeAreReusedByBothMenus) {
    sim::Host host;
    auto& app = host.application();
    const std::int64_t prefs = app.addHostMenuGroup(kit::PreferencesMenuGroup, kPrefsGroup);
    const std::int64_t about = app.addHostMenuGroup(kit::AboutMenuGroup, kAboutGroup);
    app.addHostMenuGroup(kit::PreferencesMenuGroup, kPrefsGroup);  // a later one is not looked at
    host.start();
    EXPECT_EQ(groupsTitled(app, kPrefsGroup).size(), 2u);
    EXPECT_EQ(groupsTitled(app, kAboutGroup).size(), 1u);
    const std::int64_t prefsItem = app.findMenuItem(kPrefsGroup, "Orvane...");
    const std::int64_t aboutItem = app.findMenuItem(kAboutGroup, "Orvane...");
    ASSERT_NE(prefsItem, 0);
    ASSERT_NE(aboutItem, 0);
    EXPECT_EQ(app.entry(prefsItem)->registration.parent, prefs);
    EXPECT_EQ(app.entry(aboutItem)->registration.parent, about);
    host.stop();
    EXPECT_NE(app.entry(prefs), nullptr);
    EXPECT_NE(app.entry(about), nullptr);
    EXPECT_EQ(app.findMenuItem(kPrefsGroup, "Orvane..."), 0);
    EXPECT_EQ(app.findMenuItem(kAboutGroup, "Orvane..."), 0);
    EXPECT_TRUE(app.errors().empty());
}

TEST(ToolboxAnchor, MissingOrZeroReadsAsANewGroupAndStartUpLeavesZero) {
    struct Case {
        std::optional<std::int32_t> stored;
        std::int32_t read;
    };
    const Case cases[] = {{std::nullopt, -2}, {0, -2}, {-2, -2}, {7, 7}};
    for (const Case& c : cases) {
        sim::Host host;
        if (c.stored) host.application().putInteger("Qz", "baseT", *c.stored);
        EXPECT_EQ(qz::getBaseTPref(), c.read) << (c.stored ? *c.stored : 999);
        host.start();
        std::int32_t after = -1;
        EXPECT_TRUE(kit::appPrefs::getInteger("Qz", "baseT", after));
        EXPECT_EQ(after, 0);
        EXPECT_EQ(qz::getBaseTPref(), -2);
        host.stop();
    }
}

}  // namespace
