// orvane-host and the maker's web service: preference lines name a local
// HTTPS server before start-up, "trust" names its test authority, and
// "wait" lets the automatic check's answer arrive; --update-key names the
// key the test signs its archives with.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/prefs/web/local_https.h"
#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::quoted;
using orv::test::runHost;
using orv::test::TempFolder;

TEST(UpdateSession, TheFirstCommandAsksTheServiceAndItsAnswerArrivesOnWait) {
    orv::test::LocalHttps server;
    ASSERT_TRUE(server.running());
    server.put("/check/currentversion.php", "0");
    orv::test::TempFolder home;
    // The date is long past, so the check is due at once. The preference and trust lines come
    // before the tool line, the first command, because that is what starts the check; wait then
    // gives the answer time to arrive. Only the server's root is named here: the host adds the
    // path and the query.
    const auto script = home.write("check.txt",
                                   "preference versionService " + server.url("") +
                                       "\n"
                                       "preference supportEmail help@example.org\n"
                                       "preference vCheckDue 2020-01-01\n"
                                       "trust " + server.caFile() +
                                       "\n"
                                       "tool OrvTool\n"
                                       "wait 15\n");
    const auto run = orv::test::runHost(orv::test::quoted(script) + " --home " + orv::test::quoted(home.path / "home"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("alert: The plugin Orvane is not currently listed. Please contact help@example.org."),
              std::string::npos)
        << run.output;
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "/check/currentversion.php?p=ORVN");
}

// The update dialog opens with its days field holding the focus: its text
// and its picture, written as it opens, show it there.
TEST(UpdateSession, TheUpdateDialogIsWrittenWithItsDaysFieldFocused) {
    orv::test::LocalHttps server;
    ASSERT_TRUE(server.running());
    server.put("/check/currentversion.php", "16.224");
    TempFolder tmp;
    // The dump, draw and modal lines have to stand before the tool line, since the dialog comes up
    // with the check which that command starts. The modal line answers it, so that the run can go
    // on.
    const auto script = tmp.write("check.orv", "preference versionService " + server.url("") +
                                                   "\npreference vCheckDue 2020-01-01\ntrust " + server.caFile() +
                                                   "\ndump-dialog \"Update Orvane\" u.txt\n"
                                                   "draw-dialog \"Update Orvane\" u.svg\n"
                                                   "modal \"Update Orvane\" button \"Not Now\"\n"
                                                   "tool OrvTool\nwait 15\n");
    const auto run = runHost(quoted(script) + " --home " + quoted(tmp.path / "home"), "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = contents(tmp.path / "u.txt");
    EXPECT_NE(text.find("#2 field name=\"\" frame=184,130,40,22 text=\"30\" state=0 enabled visible focus\n"),
              std::string::npos)
        << text;
    // The first and the last place are the same only when the word stands once, so no other item
    // has the focus.
    EXPECT_EQ(text.find(" focus"), text.rfind(" focus")) << text;
    // The focus ring is the field's frame grown by 2 on each side: 184 - 2 = 182, 130 - 2 = 128,
    // 40 + 4 = 44, 22 + 4 = 26.
    EXPECT_NE(contents(tmp.path / "u.svg")
                  .find("<rect x=\"182\" y=\"128\" width=\"44\" height=\"26\" fill=\"none\" stroke=\"#3a7bd5\""),
              std::string::npos);
}

TEST(UpdateSession, AWaitThatIsNoTimeIsRefusedWithItsLine) {
    orv::test::TempFolder tmp;
    const auto run = orv::test::runHost(orv::test::quoted(tmp.write("bad.txt", "wait soon\n")));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("line 1"), std::string::npos) << run.output;
}

// The plug-in file as version `n` of the test archives holds it.
std::string newPlugin(int n) {
    std::string text;
    // Version 1 has no number in its text while 2 and 3 have theirs, so the contents of a file
    // tell which archive it came from.
    for (int i = 0; i < 100; ++i) text += n == 1 ? "new plug-in " : "new plug-in " + std::to_string(n) + " ";
    return text;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A home on another file system than the plug-ins folder, or none when the
// machine has no second one to offer.
fs::path otherFileSystemFolder(const fs::path& than) {
    struct stat here {}, there {};
    std::string pattern = "/dev/shm/orvane-session-XXXXXX";
    // The order matters: the device numbers mean something only after both stat calls worked, and
    // mkdtemp comes last so that no folder is made when the devices are the same. It writes the
    // name into pattern in place of the six X, so pattern is the path returned. The caller removes
    // the folder.
    if (::stat(than.c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev ||
        !::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// With given the home is in the test's folder, with temporary no --home is passed, and with
// elsewhere it is on another file system than the plug-ins. A failure names them as 0, 1 and 2.
enum class Home { given, temporary, elsewhere };

// examples/updates.orv against a local server serving three versions one
// after another: each "Get Update" installs the next, with the host's
// folders made under the home, or under a temporary one, and the scratch
// space on the plug-ins folder's file system.
TEST(UpdateSession, ThreeUpdatesInARowInstallThreeTimes) {
    for (const Home home : {Home::given, Home::temporary, Home::elsewhere}) {
        SCOPED_TRACE(static_cast<int>(home));
        const orv::test::LocalHttps server;
        ASSERT_TRUE(server.running());
        const orv::test::SigningKey key;
        TempFolder tmp;
        fs::path homeFolder = tmp.path / "home", scratch = homeFolder / "Scratch";
        if (home == Home::elsewhere) {
            homeFolder = otherFileSystemFolder(tmp.path);
            // Without a second file system this case is skipped and the test rests on the other
            // two.
            if (homeFolder.empty()) continue;
            // A rename cannot cross file systems, so here the scratch folder is expected beside
            // the plug-ins folder and not under the home.
            scratch = tmp.path / "plug-ins Scratch";
        }
        ASSERT_TRUE(orv::test::runCommand({"python3", orv::test::sourceFile("tests/prefs/web/make_archives.py"),
                                           (tmp.path / "archives").string(), "Orvane16-27Mac"}));
        std::vector<std::string> archives, signatures;
        for (const char* name : {"good.zip", "good-2.zip", "good-3.zip"}) {
            archives.push_back(contents(tmp.path / "archives" / name));
            // Signed in the same loop so that both lists keep one order: the server hands them out
            // by turns, and the nth signature must belong to the nth archive.
            signatures.push_back(key.sign(archives.back()));
        }
        const std::string zip = "/software/plugins/mac/Orvane16-27Mac.zip";
        server.putTurns(zip, archives);
        server.putTurns(zip + ".sig", signatures);
        server.put("/check/currentversion.php", "16.224");

        // The plug-ins folder: the module, and the installed plug-in file.
        const fs::path plugins = tmp.path / "plug-ins";
        fs::create_directories(plugins);
        for (const auto& e : fs::directory_iterator(fs::path(ORVANE_HOST).parent_path() / "plug-ins"))
            if (e.path().extension() == ".so") fs::copy_file(e.path(), plugins / e.path().filename());
        tmp.write("plug-ins/Orvane.plugin", "old plug-in");

        std::string script = contents(fs::path(orv::test::kSource) / "examples/updates.orv");
        // The example names a fixed address 22 characters long; each place it stands gets the
        // address of this test's server. The 12 characters of "trust ca.pem" are replaced the same
        // way below, once.
        for (std::string::size_type at; (at = script.find("https://localhost:8443")) != std::string::npos;)
            script.replace(at, 22, server.url(""));
        script.replace(script.find("trust ca.pem"), 12, "trust " + server.caFile());
        const auto run = runHost(quoted(tmp.write("updates.orv", script)) + " --plugins " + quoted(plugins) +
                                 (home == Home::temporary ? "" : " --home " + quoted(homeFolder)) +
                                 " --update-key " + key.publicKeyHex());
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(count(run.output, "alert: Your Orvane plugin has been updated."), 3u) << run.output;
        EXPECT_EQ(count(run.output, "The read-me doc file is in the"), 3u) << run.output;
        EXPECT_EQ(run.output.find("open: "), std::string::npos) << run.output;
        EXPECT_EQ(contents(plugins / "Orvane.plugin"), newPlugin(3));
        // With no --home the test does not know where the host made its folders, so only the
        // output and the installed file are checked.
        if (home != Home::temporary) {
            // Where the older files end up: with version 3 installed, 2 is in the scratch folder,
            // and the first plug-in and version 1 are in the Trash, where version 1 has a 2 in its
            // name because Orvane.plugin was taken.
            EXPECT_EQ(contents(scratch / "Orvane.plugin"), newPlugin(2));
            EXPECT_EQ(contents(homeFolder / "Trash/Orvane.plugin"), "old plug-in");
            EXPECT_EQ(contents(homeFolder / "Trash/Orvane 2.plugin"), newPlugin(1));
            EXPECT_EQ(contents(homeFolder / "Documents/Kelbrun plugins/Orvane - read me.pdf"), "%PDF read me");
        }
        // This home lies outside tmp, so it is not removed along with it.
        if (home == Home::elsewhere) fs::remove_all(homeFolder);
    }
}

TEST(UpdateSession, AnUpdateKeyThatIsNoKeyIsRefused) {
    TempFolder tmp;
    const auto script = tmp.write("s.orv", "new-document\n");
    // Among these, abc is too short, and the last one begins with letters that are no hex digits.
    for (const char* bad : {"", "abc", "zz00000000000000000000000000000000000000000000000000000000000000"}) {
        SCOPED_TRACE(bad);
        const auto run = runHost(quoted(script) + " --update-key '" + bad + "'");
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("--update-key needs an Ed25519 public key as 64 hex digits"), std::string::npos)
            << run.output;
    }
    // A key of the right form lets the session run, though nothing in this script installs an
    // update with it.
    EXPECT_EQ(runHost(quoted(script) + " --update-key " + std::string(64, 'a')).status, 0);
}

}  // namespace
