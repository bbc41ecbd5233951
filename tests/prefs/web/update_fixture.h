#pragma once
// "Get Update" against the shared local HTTPS server, on a disk of the
// test's own: Plug-ins (holding the old plug-in), Documents, Application
// Support, Scratch and Trash, named to the host as its folders; and the
// host trusting the test's signing key in place of the built-in one.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/prefs/web/served_test.h"
#include "tests/prefs/web/update_run.h"

namespace orv::test {

namespace fs = std::filesystem;

inline const std::string package = "Orvane16-27Mac";
inline const std::string oldPlugin = "old plug-in";
inline const std::string downloadPath = "/software/plugins/mac/" + package + ".zip";
inline const std::string updated =
    "Your Orvane plugin has been updated. It will become active next time you launch the host application.";
inline const std::string success = updated +
                                   "\n\nThe read-me doc file is in the \u201CKelbrun plugins\u201D folder found in "
                                   "your \u201CDocuments\u201D folder.";

// The plug-in file as version `n` of the test archives holds it.
inline std::string newPlugin(int n = 1) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += n == 1 ? "new plug-in " : "new plug-in " + std::to_string(n) + " ";
    return text;
}

// Every file and folder below `root` with its bytes (links as their target).
inline std::map<std::string, std::string> tree(const std::string& root) {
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

class UpdateFixture : public ServedTest {
protected:
    void SetUp() override {
        ServedTest::SetUp();
        makeDisk(disk);
        writeText(disk / "canary", "canary");
        server->put("/check/currentversion.php", "16.224");
    }

    // The host's folders on `d`, the old plug-in installed.
    static void makeDisk(const TempFolder& d) {
        for (const char* f : {"Plug-ins", "Documents", "Application Support", "Scratch", "Trash"})
            fs::create_directories(d / f);
        writeText(d / "Plug-ins/Orvane.plugin", oldPlugin);
    }

    // The archives, made into the server's folder once per program (the
    // large ones only when asked for).
    static std::string archive(const std::string& name, bool large = false) {
        static bool made = false, madeLarge = false;
        const std::string out = server->folder() + "/archives";
        if (!made || (large && !madeLarge)) {
            std::vector<std::string> cmd{"python3", sourceFile("tests/prefs/web/make_archives.py"), out, package};
            if (large) cmd.push_back("large");
            EXPECT_TRUE(runCommand(cmd));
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
    // Serves the archive `name` signed with the test's key.
    void serveSigned(const std::string& name) {
        const std::string bytes = archive(name);
        serve(bytes, key.sign(bytes));
    }

    // The host's folders on `d`.
    static void nameFolders(sim::Host& h, const TempFolder& d) {
        auto& app = h.application();
        app.setHostFolder(20, d / "Plug-ins/");
        app.setHostFolder(170, d / "Documents/");
        app.setHostFolder(1030, d / "Application Support/");
        app.setHostFolder(1060, d / "Scratch/");
        app.setHostFolder(9000, d / "Trash/");
    }
    // The host's folders on the test's disk, and the test's key trusted.
    void nameFolders(sim::Host& h) const {
        nameFolders(h, disk);
        h.application().trustSigningKey(key.publicKeyHex());
    }

    // A run on host 27 whose first command finds 16.224 and whose user
    // presses "Get Update"; `site` is the maker's web site, `settings` more
    // keys of the preference file.
    std::unique_ptr<UpdateRun> getUpdate(const std::string& site = "",
                                         const std::function<void(sim::Host&)>& before = {},
                                         const nlohmann::json& settings = nlohmann::json::object()) {
        nlohmann::json file = settings;
        file["makerWebSite"] = site.empty() ? server->url("") : site;
        auto run = std::make_unique<UpdateRun>(root, *server, file, [&](sim::Host& h) {
            auto& app = h.application();
            app.setMajorVersion(27);
            app.putInteger("QzOrvane-16", "launchedThisVersion", 1);
            nameFolders(h);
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
    // The next start of the host on the same disk, with no command given.
    std::unique_ptr<UpdateRun> start(const std::function<void(sim::Host&)>& before = {}) {
        auto run = std::make_unique<UpdateRun>(root, *server, nlohmann::json::object(), [&](sim::Host& h) {
            h.application().putInteger("QzOrvane-16", "launchedThisVersion", 1);
            nameFolders(h);
            if (before) before(h);
        });
        EXPECT_TRUE(run->started);
        return run;
    }
    std::string address(const std::string& site = "") const {
        return (site.empty() ? server->url("") : site) + downloadPath;
    }

    SigningKey key;
    TempFolder root;
    TempFolder disk;
};

}  // namespace orv::test
