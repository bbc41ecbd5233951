// "Get Update" end to end against a local HTTPS server: a good archive is
// swapped in with the old copy parked; every hostile archive, bad
// signature and failed download leaves the installed plug-in and every
// folder as they were and opens the download page; a rename that fails
// after the park puts the old copy back.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/prefs/web/served_test.h"
#include "tests/prefs/web/update_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::LocalHttps;
using orv::test::readText;
using orv::test::SigningKey;
using orv::test::TempFolder;
using orv::test::UpdateRun;
using orv::test::writeText;

const std::string package = "Orvane16-27Mac";
const std::string oldPlugin = "old plug-in";
const std::string downloadPath = "/software/plugins/mac/" + package + ".zip";
const std::string success =
    "Your Orvane plugin has been updated. It will become active next time you launch the host application.\n\nThe "
    "read-me doc file is in the \u201CKelbrun plugins\u201D folder found in your \u201CDocuments\u201D folder.";

// Every file and folder below `root` with its bytes (links as their target).
std::map<std::string, std::string> tree(const std::string& root) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), root).string();
        if (it->is_symlink()) out[rel] = "link:" + fs::read_symlink(it->path()).string();
        else if (it->is_directory()) out[rel] = "folder";
        else out[rel] = readText(it->path().string());
    }
    return out;
}

class UpdateInstall : public orv::test::ServedTest {
protected:
    void SetUp() override {
        ServedTest::SetUp();
        for (const char* f : {"Plug-ins", "Documents", "Application Support", "Trash"})
            fs::create_directories(disk / f);
        writeText(disk / "Plug-ins/Orvane.plugin", oldPlugin);
        writeText(disk / "canary", "canary");
        server->put("/check/currentversion.php", "16.224");
    }

    // The archives, made into the server's folder once per program (the
    // large ones only when asked for).
    static std::string archive(const std::string& name, bool large = false) {
        static bool made = false, madeLarge = false;
        const std::string out = server->folder() + "/archives";
        if (!made || (large && !madeLarge)) {
            std::vector<std::string> cmd{"python3", orv::test::sourceFile("tests/prefs/web/make_archives.py"), out,
                                         package};
            if (large) cmd.push_back("large");
            EXPECT_TRUE(orv::test::runCommand(cmd));
            made = true;
            madeLarge = madeLarge || large;
        }
        return readText(out + "/" + name);
    }
    // Serves `bytes` as the update, with `signature` beside it unless empty.
    static void serve(const std::string& bytes, const std::string& signature) {
        server->put(downloadPath, bytes);
        fs::remove(server->folder() + "/www" + downloadPath + ".sig");
        if (!signature.empty()) server->put(downloadPath + ".sig", signature);
    }

    // A run on host 27 whose first command finds 16.224 and whose user
    // presses "Get Update"; `site` is the maker's web site.
    std::unique_ptr<UpdateRun> getUpdate(const std::string& site = "",
                                         const std::function<void(sim::Host&)>& before = {}) {
        auto run = std::make_unique<UpdateRun>(
            root, *server,
            nlohmann::json{{"updatePublicKey", key.publicKeyHex()},
                           {"makerWebSite", site.empty() ? server->url("") : site}},
            [&](sim::Host& h) {
                auto& app = h.application();
                app.setMajorVersion(27);
                app.putInteger("QzOrvane-16", "launchedThisVersion", 1);
                app.setHostFolder(20, disk / "Plug-ins/");
                app.setHostFolder(170, disk / "Documents/");
                app.setHostFolder(1030, disk / "Application Support/");
                app.setHostFolder(9000, disk / "Trash/");
                if (before) before(h);
            });
        EXPECT_TRUE(run->started);
        run->host.onModal("Update Orvane", sim::ModalResponse().button("Get Update"));
        run->host.selectTool("OrvTool");
        run->host.pumpRequests(30000);
        EXPECT_EQ(run->host.application().appContextDepth(), 0);
        EXPECT_TRUE(run->host.errors().empty());
        return run;
    }
    std::string address(const std::string& site = "") const {
        return (site.empty() ? server->url("") : site) + downloadPath;
    }

    SigningKey key;
    TempFolder root;
    TempFolder disk;
};

TEST_F(UpdateInstall, AGoodArchiveIsSwappedInWithTheOldCopyParkedAndTheReadMePlaced) {
    const std::string good = archive("good.zip");
    serve(good, key.sign(good));
    writeText(disk / "Application Support/Orvane.plugin", "another copy");
    // Only its owner may write to the plug-ins folder: that is enough.
    fs::permissions(disk / "Plug-ins", fs::perms::owner_all, fs::perm_options::replace);
    const auto run = getUpdate();
    std::string fresh;
    for (int i = 0; i < 100; ++i) fresh += "new plug-in ";
    EXPECT_EQ(readText(disk / "Plug-ins/Orvane.plugin"), fresh);
    EXPECT_EQ(readText(disk / "Plug-ins/.orvane-previous/Orvane.plugin"), oldPlugin);
    EXPECT_EQ(readText(disk / "Documents/Kelbrun plugins/Orvane - read me.pdf"), "%PDF read me");
    EXPECT_EQ(fs::status(disk / "Documents/Kelbrun plugins").permissions() & fs::perms::all,
              fs::perms(0755));
    EXPECT_EQ(fs::status(disk / "Plug-ins/Orvane.plugin").permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_EQ(readText(disk / "Trash/Orvane.plugin"), "another copy");
    EXPECT_EQ(run->alerts(), std::vector<std::string>{success});
    EXPECT_TRUE(run->host.application().openedURLs().empty());
    // Nothing of the unpacking is left.
    for (const auto& [path, what] : tree(disk / "Plug-ins"))
        EXPECT_EQ(path.find(".orvane-staging"), std::string::npos) << path;
}

TEST_F(UpdateInstall, APackageWithoutAReadMeLeavesTheDocumentsAlone) {
    const std::string bytes = archive("no-read-me.zip");
    serve(bytes, key.sign(bytes));
    const auto run = getUpdate();
    EXPECT_EQ(run->alerts(), std::vector<std::string>{success});
    EXPECT_FALSE(fs::exists(disk / "Documents/Kelbrun plugins"));
}

TEST_F(UpdateInstall, ASecondInstallationTrashesTheFirstOnesParkedCopy) {
    const std::string good = archive("good.zip");
    serve(good, key.sign(good));
    getUpdate();
    writeText(disk / "Plug-ins/Orvane.plugin", "second");
    getUpdate();
    EXPECT_EQ(readText(disk / "Plug-ins/.orvane-previous/Orvane.plugin"), "second");
    EXPECT_EQ(readText(disk / "Trash/Orvane.plugin"), oldPlugin);
}

TEST_F(UpdateInstall, ARenameFailingAfterTheParkPutsTheOldCopyBack) {
    const std::string good = archive("good.zip");
    serve(good, key.sign(good));
    const auto before = tree(disk.path());
    const std::string installed = disk / "Plug-ins/Orvane.plugin";
    const auto run = getUpdate("", [&](sim::Host& h) { h.application().failRenameTo(installed); });
    EXPECT_EQ(readText(installed), oldPlugin);
    EXPECT_EQ(run->host.application().openedURLs(), std::vector<std::string>{address()});
    EXPECT_TRUE(run->alerts().empty());
    auto after = tree(disk.path());
    after.erase("Plug-ins/.orvane-previous");
    EXPECT_EQ(after, before);
}

TEST_F(UpdateInstall, ARestoreThatFailsTooIsToldWithWhereTheOldCopyIs) {
    const std::string good = archive("good.zip");
    serve(good, key.sign(good));
    const std::string installed = disk / "Plug-ins/Orvane.plugin";
    const auto run = getUpdate("", [&](sim::Host& h) {
        h.application().failRenameTo(installed);
        h.application().failRenameTo(installed);
    });
    ASSERT_EQ(run->alerts().size(), 1u);
    EXPECT_NE(run->alerts()[0].find(".orvane-previous/Orvane.plugin"), std::string::npos);
    EXPECT_EQ(readText(disk / "Plug-ins/.orvane-previous/Orvane.plugin"), oldPlugin);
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
    for (const char* name : {"slip.zip", "absolute.zip", "symlink.zip", "wrong-top.zip", "backslash.zip", "cut.zip"}) {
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
    const std::string good = archive("good.zip");
    serve(good, key.sign(good));
    server->put("/big" + downloadPath, std::string((64u << 20) + 1, 'z'));
    // A server whose authority the host does not trust.
    const LocalHttps untrusted;
    ASSERT_TRUE(untrusted.running());
    untrusted.put(downloadPath, good);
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

}  // namespace

namespace {

TEST_F(UpdateInstall, OptionHeldAtGetUpdateFetchesTheBetaFolder) {
    const std::size_t asked = server->requests().size();
    const auto run = getUpdate("", [](sim::Host& h) { h.application().setModifierKeys(2); });
    const auto requests = server->requests();
    ASSERT_GT(requests.size(), asked + 1);
    EXPECT_EQ(requests[asked + 1], "/software/plugins/macbeta/" + package + ".zip");
    EXPECT_EQ(readText(disk / "Plug-ins/Orvane.plugin"), oldPlugin);
    EXPECT_EQ(run->host.application().openedURLs(),
              std::vector<std::string>{server->url("/software/plugins/macbeta/" + package + ".zip")});
}

}  // namespace
