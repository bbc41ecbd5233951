// Updates one after another, and an installation stopped part way, as a
// crash or a power cut would stop it: the next start finds the plug-in in
// place, or puts the parked copy back and says so, and nothing of the
// unpacking or of the writability probe is left.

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
using orv::test::writeText;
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
    bool exchanges;     // the file system trades two names in one step
    bool atExchange;    // the process stops at the exchange, else at a rename
    std::string at;     // the name it stops at
    std::string stopped;  // the plug-in the stop left in the plug-ins folder ("" none)
    std::string afterwards;  // and the next start
    Files parked;            // the scratch folder after the next start
    std::vector<std::string> atNextStart;
};

// Stopped at each step of the swap, as a crash or a power cut would stop
// it. With the exchange the new copy waits at the parked copy's name, so
// the one exchange installs it and parks the old copy: no moment leaves
// the plug-ins folder without a plug-in, nor the old copy where the next
// start clears the unpacking. With two renames a stop between them leaves
// none, and the next start puts the parked copy back and says so. Nothing
// of the unpacking is left, and the old copy is never lost.
TEST_F(UpdateRecovery, AnInstallationStoppedPartWayIsMendedAtTheNextStart) {
    GTEST_FLAG_SET(death_test_style, "fast");
    serveSigned("good.zip");
    const std::string cut =
        "The last update of Orvane stopped before the new plugin was in place, so there was no Orvane plugin in "
        "your Plug-ins folder.";
    const std::string installed = disk / "Plug-ins/Orvane.plugin", parked = disk / "Scratch/Orvane.plugin";
    const Stop stops[] = {
        {"as the new copy waits at the park", true, false, parked, oldPlugin, oldPlugin, {}, {}},
        {"at the exchange", true, true, installed, oldPlugin, oldPlugin, {{"Orvane.plugin", newPlugin()}}, {}},
        {"at the park, two renames", false, false, parked, oldPlugin, oldPlugin, {}, {}},
        {"between the two renames", false, false, installed, "", oldPlugin, {},
         {cut + " The previous plugin has been put back there."}},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.name);
        fs::remove_all(disk / "Scratch");
        fs::create_directories(disk / "Scratch");
        writeText(installed, oldPlugin);
        EXPECT_EXIT(getUpdate("",
                              [&](sim::Host& h) {
                                  h.application().offerExchanges(stop.exchanges);
                                  if (stop.atExchange) h.application().stopAtExchangeOf(stop.at);
                                  else h.application().stopAtRenameTo(stop.at);
                              }),
                    ::testing::ExitedWithCode(sim::Application::kStoppedAtRename), "");
        EXPECT_EQ(tree(disk / "Plug-ins"),
                  stop.stopped.empty() ? Files{} : (Files{{"Orvane.plugin", stop.stopped}}));
        const auto next = start();
        EXPECT_EQ(next->alerts(), stop.atNextStart);
        EXPECT_EQ(tree(disk / "Plug-ins"), (Files{{"Orvane.plugin", stop.afterwards}}));
        EXPECT_EQ(tree(disk / "Scratch"), stop.parked);
        EXPECT_TRUE(next->host.errors().empty());
    }
}

// The writability probe is an empty file of a name of its own in the
// plug-ins folder; one that a stop left there goes at the next start, and
// nothing else of the folder does.
TEST_F(UpdateRecovery, AProbeLeftInThePluginsFolderGoesAtTheNextStart) {
    const Files others = {{"Orvane.plugin", oldPlugin},
                          {".orvane-probe-notes.txt", ""},
                          {".orvane-probe-Ab12Cd", "not empty"},
                          {"orvane-probe-Ab12Cd", ""},
                          {".orvane-probe-Ab12", ""}};
    for (const auto& [name, text] : others) writeText(disk / ("Plug-ins/" + name), text);
    writeText(disk / "Plug-ins/.orvane-probe-x9Y8z7", "");
    writeText(disk / "Plug-ins/.orvane-probe-000000", "");
    const auto next = start();
    EXPECT_EQ(tree(disk / "Plug-ins"), others);
    EXPECT_TRUE(next->alerts().empty());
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
