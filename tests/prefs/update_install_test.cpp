// "Get Update" end to end against a local HTTPS server: a good archive is
// swapped in with the old copy parked in the scratch folder; every hostile
// archive, bad signature and failed download leaves the installed plug-in
// and every folder as they were and opens the download page; the swap, one
// exchange of names or (where the file system has none) two renames, leaves
// a working plug-in whichever of its steps fails, and a rename that fails
// after the park puts the old copy back; the read-me's folder is known good
// before anything moves, and the message says only what is so.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/prefs/web/update_fixture.h"

namespace {

using orv::test::LocalHttps;
using orv::test::newPlugin;
using orv::test::oldPlugin;
using orv::test::readText;
using orv::test::SigningKey;
using orv::test::success;
using orv::test::tree;
using orv::test::updated;
using orv::test::writeText;
namespace fs = std::filesystem;

using UpdateInstall = orv::test::UpdateFixture;

TEST_F(UpdateInstall, AGoodArchiveIsSwappedInWithTheOldCopyParkedAndTheReadMePlaced) {
    serveSigned("good.zip");
    writeText(disk / "Application Support/Orvane.plugin", "another copy");
    // Only its owner may write to the plug-ins folder: that is enough.
    fs::permissions(disk / "Plug-ins", fs::perms::owner_all, fs::perm_options::replace);
    const auto run = getUpdate();
    EXPECT_EQ(readText(disk / "Documents/Kelbrun plugins/Orvane - read me.pdf"), "%PDF read me");
    EXPECT_EQ(fs::status(disk / "Documents/Kelbrun plugins").permissions() & fs::perms::all,
              fs::perms(0755));
    EXPECT_EQ(fs::status(disk / "Plug-ins/Orvane.plugin").permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_EQ(readText(disk / "Trash/Orvane.plugin"), "another copy");
    EXPECT_EQ(run->alerts(), std::vector<std::string>{success});
    EXPECT_TRUE(run->host.application().openedURLs().empty());
    // The plug-ins folder holds the new plug-in alone; the old one waits in
    // the scratch folder, and nothing of the unpacking is left.
    using Files = std::map<std::string, std::string>;
    EXPECT_EQ(tree(disk / "Plug-ins"), (Files{{"Orvane.plugin", newPlugin()}}));
    EXPECT_EQ(tree(disk / "Scratch"), (Files{{"Orvane.plugin", oldPlugin}}));
}

TEST_F(UpdateInstall, APackageWithoutAReadMeLeavesTheDocumentsAloneAndSaysNothingOfOne) {
    serveSigned("no-read-me.zip");
    const auto run = getUpdate();
    EXPECT_EQ(run->alerts(), std::vector<std::string>{updated});
    EXPECT_EQ(readText(disk / "Plug-ins/Orvane.plugin"), newPlugin());
    EXPECT_FALSE(fs::exists(disk / "Documents/Kelbrun plugins"));
}

struct ReadMeCase {
    const char* name;
    std::function<void(const orv::test::TempFolder&, sim::Host&)> before;
    bool installs;
    std::string alert;
};

// A read-me folder that cannot be made stops the installation before
// anything moves; a read-me that cannot be put in it after the swap is not
// claimed to be there.
TEST_F(UpdateInstall, TheReadMesFolderIsCheckedBeforeTheSwapAndNoMessageSaysMoreThanIsSo) {
    serveSigned("good.zip");
    const ReadMeCase cases[] = {
        {"the read-me's folder is a file",
         [](const auto& d, sim::Host&) { writeText(d / "Documents/Kelbrun plugins", "a file"); }, false, ""},
        {"there is no Documents folder",
         [](const auto& d, sim::Host& h) { h.application().setHostFolder(170, d / "Gone/"); }, false, ""},
        {"an older read-me the trash does not take",
         [](const auto& d, sim::Host& h) {
             writeText(d / "Documents/Kelbrun plugins/Orvane - read me.pdf", "%PDF older");
             h.application().failRenameTo(d / "Trash/Orvane - read me.pdf");
         },
         true,
         updated + "\n\nIts read-me doc file could not be put in the \u201CKelbrun plugins\u201D folder found in "
                   "your \u201CDocuments\u201D folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::TempFolder other;
        makeDisk(other);
        auto before = tree(other.path());
        const auto run = getUpdate("", [&](sim::Host& h) {
            nameFolders(h, other);
            c.before(other, h);
            before = tree(other.path());
        });
        if (c.installs) {
            EXPECT_EQ(readText(other / "Plug-ins/Orvane.plugin"), newPlugin());
            EXPECT_EQ(readText(other / "Documents/Kelbrun plugins/Orvane - read me.pdf"), "%PDF older");
            EXPECT_EQ(run->alerts(), std::vector<std::string>{c.alert});
            EXPECT_TRUE(run->host.application().openedURLs().empty());
        } else {
            EXPECT_EQ(tree(other.path()), before);
            EXPECT_EQ(run->host.application().openedURLs(), std::vector<std::string>{address()});
            EXPECT_TRUE(run->alerts().empty());
        }
    }
}

// The preference file names no key: one written there is not trusted.
TEST_F(UpdateInstall, AKeyInThePreferenceFileIsNotTrusted) {
    serveSigned("good.zip");
    const auto before = tree(disk.path());
    const auto run = getUpdate("", [](sim::Host& h) { h.application().trustSigningKey(""); },
                               {{"updatePublicKey", key.publicKeyHex()}});
    EXPECT_EQ(tree(disk.path()), before);
    EXPECT_EQ(run->host.application().openedURLs(), std::vector<std::string>{address()});
    EXPECT_TRUE(run->alerts().empty());
}

// A step of the swap that fails, with the file system's exchange of names
// and without it: the plug-ins folder always ends with a plug-in, the old
// one unless the new one is in; the old copy is parked, or put back, or in
// the trash, never lost.
TEST_F(UpdateInstall, AFailureAtEachStepOfTheSwapLeavesAWorkingPlugin) {
    using Files = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        bool exchanges;
        std::function<void(sim::Host&, const orv::test::TempFolder&)> fail;
        Files plugins, scratch;
        std::string trashed;  // the old copy's place in the trash, if there
        bool installed;       // the success message, else the page opened
    };
    const auto renameTo = [](const char* to) {
        return [to](sim::Host& h, const orv::test::TempFolder& d) { h.application().failRenameTo(d / to); };
    };
    const Case cases[] = {
        {"nothing fails", true, {}, {{"Orvane.plugin", newPlugin()}}, {{"Orvane.plugin", oldPlugin}}, "", true},
        {"nothing fails, two renames", false, {}, {{"Orvane.plugin", newPlugin()}}, {{"Orvane.plugin", oldPlugin}}, "",
         true},
        {"the copy parked before cannot go to the trash", true, renameTo("Trash/Orvane.plugin"),
         {{"Orvane.plugin", oldPlugin}}, {{"Orvane.plugin", "parked before"}}, "", false},
        {"the exchange fails", true,
         [](sim::Host& h, const orv::test::TempFolder& d) { h.application().failExchangeOf(d / "Plug-ins/Orvane.plugin"); },
         {{"Orvane.plugin", oldPlugin}}, {}, "", false},
        {"the new copy cannot wait at the park", true, renameTo("Scratch/Orvane.plugin"),
         {{"Orvane.plugin", oldPlugin}}, {}, "", false},
        {"the park fails, two renames", false, renameTo("Scratch/Orvane.plugin"), {{"Orvane.plugin", oldPlugin}}, {},
         "", false},
    };
    serveSigned("good.zip");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::TempFolder d;
        makeDisk(d);
        // The copy the last update parked, trashed now unless the trash fails.
        if (!c.scratch.empty() && c.scratch.begin()->second == "parked before")
            writeText(d / "Scratch/Orvane.plugin", "parked before");
        const auto run = getUpdate("", [&](sim::Host& h) {
            nameFolders(h, d);
            h.application().offerExchanges(c.exchanges);
            if (c.fail) c.fail(h, d);
        });
        EXPECT_EQ(tree(d / "Plug-ins"), c.plugins);
        EXPECT_EQ(tree(d / "Scratch"), c.scratch);
        if (!c.trashed.empty()) {
            EXPECT_EQ(readText(d / ("Trash/" + c.trashed)), oldPlugin);
        }
        EXPECT_EQ(run->alerts(), c.installed ? std::vector<std::string>{success} : std::vector<std::string>{});
        EXPECT_EQ(run->host.application().openedURLs().empty(), c.installed);
    }
}

// Where the file system has no exchange of names, the second rename failing
// puts the old copy back.
TEST_F(UpdateInstall, ARenameFailingAfterTheParkPutsTheOldCopyBack) {
    serveSigned("good.zip");
    const auto before = tree(disk.path());
    const std::string installed = disk / "Plug-ins/Orvane.plugin";
    const auto run = getUpdate("", [&](sim::Host& h) {
        h.application().offerExchanges(false);
        h.application().failRenameTo(installed);
    });
    EXPECT_EQ(readText(installed), oldPlugin);
    EXPECT_EQ(run->host.application().openedURLs(), std::vector<std::string>{address()});
    EXPECT_TRUE(run->alerts().empty());
    EXPECT_EQ(tree(disk.path()), before);
}

TEST_F(UpdateInstall, ARestoreThatFailsTooIsToldWithWhereTheOldCopyIs) {
    serveSigned("good.zip");
    const std::string installed = disk / "Plug-ins/Orvane.plugin";
    const auto run = getUpdate("", [&](sim::Host& h) {
        h.application().offerExchanges(false);
        h.application().failRenameTo(installed);
        h.application().failRenameTo(installed);
    });
    ASSERT_EQ(run->alerts().size(), 1u);
    EXPECT_NE(run->alerts()[0].find(disk / "Scratch/Orvane.plugin"), std::string::npos) << run->alerts()[0];
    EXPECT_EQ(readText(disk / "Scratch/Orvane.plugin"), oldPlugin);
}

struct Hostile {
    const char* name;
    std::string bytes;
    std::string signature;
};

TEST_F(UpdateInstall, EveryHostileOrBadlySignedArchiveLeavesEverythingAsItWas) {
    const std::string good = archive("good.zip");
    std::string flipped = key.sign(good);
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    const SigningKey other;
    std::vector<Hostile> rows;
    for (const char* name : {"slip.zip", "absolute.zip", "symlink.zip", "wrong-top.zip", "backslash.zip", "cut.zip",
                             "renamed-local.zip"}) {
        const std::string bytes = archive(name);
        rows.push_back({name, bytes, key.sign(bytes)});
    }
    for (const char* name : {"bomb.zip", "many.zip"}) {
        const std::string bytes = archive(name, true);
        rows.push_back({name, bytes, key.sign(bytes)});
    }
    rows.push_back({"a signature with one byte flipped", good, flipped});
    rows.push_back({"another key's signature", good, other.sign(good)});
    rows.push_back({"no signature", good, ""});
    rows.push_back({"not a zip archive", "<html>hello</html>", key.sign("<html>hello</html>")});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        serve(row.bytes, row.signature);
        const auto before = tree(disk.path());
        const auto run = getUpdate();
        EXPECT_EQ(tree(disk.path()), before);
        EXPECT_EQ(run->host.application().openedURLs(), std::vector<std::string>{address()});
        EXPECT_TRUE(run->alerts().empty());
        EXPECT_FALSE(fs::exists("/tmp/orvane-absolute-x"));
    }
}

struct FailedDownload {
    const char* name;
    std::string site;
    std::int32_t timeLimitMs;
    bool pageOpened;
};

TEST_F(UpdateInstall, AFailedDownloadOpensThePageAndTouchesNothing) {
    serveSigned("good.zip");
    server->put("/big" + orv::test::downloadPath, std::string((64u << 20) + 1, 'z'));
    // A server whose authority the host does not trust.
    const LocalHttps untrusted;
    ASSERT_TRUE(untrusted.running());
    untrusted.put(orv::test::downloadPath, archive("good.zip"));
    const FailedDownload rows[] = {
        {"untrusted certificate", untrusted.url(""), 0, true},
        {"not found", server->url("/nothing"), 0, true},
        {"connection closed early", server->url("/close-early"), 0, true},
        {"redirect to http", server->url("/to-http"), 0, true},
        {"wrong host name", server->url("", true), 0, true},
        {"time-out", server->url("/slow"), 1000, true},
        {"body over 64 MiB", server->url("/big"), 0, true},
        {"an http address", "http" + server->url("").substr(5), 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = tree(disk.path());
        const auto run = getUpdate(row.site, [&](sim::Host& h) {
            if (row.timeLimitMs) h.application().setRequestTimeLimitMs(row.timeLimitMs);
        });
        EXPECT_EQ(tree(disk.path()), before);
        EXPECT_EQ(run->host.application().openedURLs(),
                  row.pageOpened ? std::vector<std::string>{address(row.site)} : std::vector<std::string>{});
        EXPECT_EQ(run->alerts().size(), row.pageOpened ? 0u : 1u);
    }
}

TEST_F(UpdateInstall, OptionHeldAtGetUpdateFetchesTheBetaFolder) {
    const std::size_t asked = server->requests().size();
    const auto run = getUpdate("", [](sim::Host& h) { h.application().setModifierKeys(2); });
    const auto requests = server->requests();
    const std::string beta = "/software/plugins/macbeta/" + orv::test::package + ".zip";
    ASSERT_GT(requests.size(), asked + 1);
    EXPECT_EQ(requests[asked + 1], beta);
    EXPECT_EQ(readText(disk / "Plug-ins/Orvane.plugin"), oldPlugin);
    EXPECT_EQ(run->host.application().openedURLs(), std::vector<std::string>{server->url(beta)});
}

}  // namespace
