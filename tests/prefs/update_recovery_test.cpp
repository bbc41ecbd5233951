// Updates one after another, and an installation stopped part way, as a
// crash or a power cut would stop it: the next start finds the plug-in in
// place, or puts the parked copy back and says so, and nothing of the
// unpacking is left in the plug-ins folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/prefs/web/update_fixture.h"

namespace {

using orv::test::newPlugin;
using orv::test::oldPlugin;
using orv::test::readText;
using orv::test::success;
using orv::test::tree;
namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

using UpdateRecovery = orv::test::UpdateFixture;

// Each parks the one before and trashes the copy parked by the last, under
// a free name once the trash holds one of its name.
TEST_F(UpdateRecovery, ThreeUpdatesInARowInstallThreeTimes) {
    const char* archives[] = {"good.zip", "good-2.zip", "good-3.zip"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        serveSigned(archives[n - 1]);
        const auto run = getUpdate();
        EXPECT_EQ(run->alerts(), std::vector<std::string>{success});
        EXPECT_TRUE(run->host.application().openedURLs().empty());
        EXPECT_EQ(tree(disk / "Plug-ins"), (Files{{"Orvane.plugin", newPlugin(n)}}));
        EXPECT_EQ(tree(disk / "Scratch"), (Files{{"Orvane.plugin", n == 1 ? oldPlugin : newPlugin(n - 1)}}));
    }
    EXPECT_EQ(tree(disk / "Trash"), (Files{{"Orvane.plugin", oldPlugin},
                                           {"Orvane 2.plugin", newPlugin(1)},
                                           {"Orvane - read me.pdf", "%PDF read me"},
                                           {"Orvane - read me 2.pdf", "%PDF read me"}}));
}

struct Stop {
    const char* name;
    std::string at;    // the rename target the process stops at
    Files stopped;     // the plug-ins folder as the stop left it
    std::vector<std::string> atNextStart;
};

TEST_F(UpdateRecovery, AnInstallationStoppedPartWayIsMendedAtTheNextStart) {
    GTEST_FLAG_SET(death_test_style, "fast");
    serveSigned("good.zip");
    const std::string cut =
        "The last update of Orvane stopped before the new plugin was in place, so there was no Orvane plugin in "
        "your Plug-ins folder.";
    const Stop stops[] = {
        // Unpacked and checked in full, the old copy not yet parked.
        {"before the park", disk / "Scratch/Orvane.plugin", {{"Orvane.plugin", oldPlugin}}, {}},
        // Parked, the new copy not yet moved in.
        {"between the two renames", disk / "Plug-ins/Orvane.plugin", {},
         {cut + " The previous plugin has been put back there."}},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.name);
        EXPECT_EXIT(getUpdate("", [&](sim::Host& h) { h.application().stopAtRenameTo(stop.at); }),
                    ::testing::ExitedWithCode(sim::Application::kStoppedAtRename), "");
        EXPECT_EQ(tree(disk / "Plug-ins"), stop.stopped);
        const auto next = start();
        EXPECT_EQ(next->alerts(), stop.atNextStart);
        EXPECT_EQ(tree(disk / "Plug-ins"), (Files{{"Orvane.plugin", oldPlugin}}));
        EXPECT_EQ(tree(disk / "Scratch"), Files{});
        EXPECT_TRUE(next->host.errors().empty());
    }
}

// A parked copy that cannot be put back is told with where it is.
TEST_F(UpdateRecovery, AParkedCopyThatCannotBePutBackIsToldWithWhereItIs) {
    fs::rename(disk / "Plug-ins/Orvane.plugin", disk / "Scratch/Orvane.plugin");
    const auto next = start([&](sim::Host& h) { h.application().failRenameTo(disk / "Plug-ins/Orvane.plugin"); });
    EXPECT_EQ(tree(disk / "Scratch"), (Files{{"Orvane.plugin", oldPlugin}}));
    ASSERT_EQ(next->alerts().size(), 1u);
    EXPECT_NE(next->alerts()[0].find("could not be put back. It is at " + disk / "Scratch/Orvane.plugin"),
              std::string::npos)
        << next->alerts()[0];
}

}  // namespace
