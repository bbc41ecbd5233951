// orvane-host given what a careless user or script gives it: each run
// stops with a clear message or does what it says, never writes a wrong or
// half file, and never touches a file it was not asked to write.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

const std::string kRects = "new-document 200 100\nrect a 10 10 20 20 fill=gray(0.5)\n";

// What a row leaves on disk and the command line it runs.
struct Invocation {
    // Passed through a shell by runHost, so paths in it need quoted().
    std::string args;
    // Called for every row, so the default is an empty function rather than a null one, which
    // would throw.
    std::function<void()> check = [] {};
};

struct Hostile {
    const char* name;
    // Run inside the test, not when the table is built, because the files it writes belong in that
    // test's own folder.
    std::function<Invocation(const TempFolder&)> make;
    // The exact exit status. In this table 2 belongs to the empty --out name, 0 to the script with
    // a byte order mark, and 1 to the rest.
    int status;
    const char* says;  // in what the run printed
};

// GoogleTest prints a parameter with this; without it a failure would show the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const Hostile& c) { return out << c.name; }

// The script is left as it was and nothing new lies beside it.
std::function<void()> unchangedFolder(const TempFolder& t, const std::string& name, const std::string& text) {
    // The returned check runs after this call has ended, so the lambda takes copies of the folder,
    // name and text. References to the arguments could dangle by then.
    const fs::path folder = t.path;
    return [=] {
        EXPECT_EQ(contents(folder / name), text);
        for (const auto& e : fs::directory_iterator(folder)) EXPECT_EQ(e.path().filename(), name);
    };
}

// A script whose second line is `before`, a megabyte of "t", then `after`.
Invocation megabyteLine(const TempFolder& t, const std::string& before, const std::string& after) {
    return Invocation{quoted(t.write("s.orv", "new-document\n" + before + std::string(1 << 20, 't') + after + "\n"))};
}

const Hostile hostileRuns[] = {
    {"OutputIsTheScript",
     [](const TempFolder& t) {
         const auto s = t.write("s.orv", kRects);
         return Invocation{quoted(s) + " --out " + quoted(s), unchangedFolder(t, "s.orv", kRects)};
     },
     1, "it is the script itself"},
    {"OutputIsTheScriptThroughALink",
     [](const TempFolder& t) {
         const auto s = t.write("s.orv", kRects);
         fs::create_symlink(s, t.path / "link.svg");
         // The link itself lies beside the script, so unchangedFolder would fail here; the check
         // compares the script alone.
         return Invocation{quoted(s) + " --out " + quoted(t.path / "link.svg"),
                      [s] { EXPECT_EQ(contents(s), kRects); }};
     },
     1, "it is the script itself"},
    {"WriteSvgOfTheScript",
     [](const TempFolder& t) {
         // The script has to name its own path, so the path is put together before the file is
         // written.
         const std::string text = kRects + "write-svg \"" + (t.path / "s.orv").string() + "\"\n";
         return Invocation{quoted(t.write("s.orv", text)), unchangedFolder(t, "s.orv", text)};
     },
     1, "line 3: cannot write"},
    {"EmptyOutput",
     [](const TempFolder& t) {
         const auto s = t.write("s.orv", kRects);
         // The quotes make the shell pass an empty argument; without them --out would have no
         // value at all.
         return Invocation{quoted(s) + " --out ''", unchangedFolder(t, "s.orv", kRects)};
     },
     2, "empty name"},
    {"EmptyWriteSvg",
     [](const TempFolder& t) {
         const auto s = t.write("s.orv", kRects + "write-svg \"\"\n");
         return Invocation{quoted(s), unchangedFolder(t, "s.orv", kRects + "write-svg \"\"\n")};
     },
     1, "line 3: write-svg needs a file name"},
    {"Fifo",
     [](const TempFolder& t) {
         const auto s = t.write("s.orv", kRects);
         ::mkfifo((t.path / "out.svg").c_str(), 0600);
         // Opening a FIFO for writing normally waits for a reader, and none comes here. The check
         // also shows that the FIFO was not replaced by an ordinary file.
         return Invocation{quoted(s) + " --out " + quoted(t.path / "out.svg"),
                      [p = t.path / "out.svg"] { EXPECT_TRUE(fs::is_fifo(p)); }};
     },
     1, "it is not a regular file"},
    {"Device",
     [](const TempFolder& t) { return Invocation{quoted(t.write("s.orv", kRects + "write-svg /dev/null\n"))}; }, 1,
     "line 3: cannot write \"/dev/null\": it is not a regular file"},
    {"UnwritableOutputFolder",
     [](const TempFolder& t) {
         const auto s = t.write("s.orv", kRects);
         fs::create_directory(t.path / "locked");
         // Without write permission no file can be created inside. Read and execute stay, so the
         // checks can still look into the folder and the clean-up can still remove it.
         fs::permissions(t.path / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         // Root writes anywhere it may; /proc takes no files from anyone.
         const fs::path out = ::geteuid() == 0 ? fs::path("/proc/orvane-out.svg") : t.path / "locked/out.svg";
         return Invocation{quoted(s) + " --out " + quoted(out), [out] { EXPECT_FALSE(fs::exists(out)); }};
     },
     1, "cannot write "},
    {"ScriptIsAFolder",
     [](const TempFolder& t) {
         fs::create_directory(t.path / "s.orv");
         return Invocation{quoted(t.path / "s.orv") + " --out " + quoted(t.path / "o.svg"),
                      [o = t.path / "o.svg"] { EXPECT_FALSE(fs::exists(o)); }};
     },
     1, "cannot read the script: it is a folder"},
    {"ScriptTooLarge",
     [](const TempFolder& t) {
         const auto s = t.write("s.orv", kRects);
         // 65 << 20 is 68157440 bytes. The file still begins with the valid script; what follows
         // is zeros.
         fs::resize_file(s, std::uintmax_t{65} << 20);  // sparse: costs no disk
         return Invocation{quoted(s)};
     },
     1, "cannot read the script: it is larger than"},
    {"ScriptWithAByteOrderMark",
     [](const TempFolder& t) {
         // The mark stands directly before "new-document", so a reader that kept it would see a
         // different first word and fail.
         const auto s = t.write("s.orv", "\xEF\xBB\xBF" + kRects);
         return Invocation{quoted(s) + " --out " + quoted(t.path / "o.svg"), [o = t.path / "o.svg"] {
                          EXPECT_NE(contents(o).find("data-name=\"a\""), std::string::npos);
                      }};
     },
     0, "wrote "},
    {"TenMegabyteUnknownWord",
     [](const TempFolder& t) {
         const auto s = t.write("s.orv", "new-document\n" + std::string(10 << 20, 'x') + "\n");
         return Invocation{quoted(s)};
     },
     1, "line 2: unknown action \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u2026\""},
    {"TenMegabyteArtName",
     [](const TempFolder& t) {
         // The expected text stops after ten letters, so this row does not say where the name is
         // cut; the test's bound on the output size still holds the message short.
         return Invocation{quoted(t.write("s.orv", "new-document\nselect " + std::string(10 << 20, 'y') + "\n"))};
     },
     1, "line 2: no art named 'yyyyyyyyyy"},
    // A megabyte word quoted by a message of a panel, a tool or a check
    // comes back cut to its first 80 characters.
    {"MegabytePanelTitle", [](const TempFolder& t) { return megabyteLine(t, "panel \"", "\" show"); }, 1,
     "line 2: there is no panel \"tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt\u2026\"\n"},
    {"MegabytePanelTitleWithAWrongAct", [](const TempFolder& t) { return megabyteLine(t, "panel \"", "\" show now"); },
     1, "line 2: panel \"tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt\u2026\" show\n"},
    {"MegabyteWindowToDump", [](const TempFolder& t) { return megabyteLine(t, "dump-panel \"", "\" out.txt"); }, 1,
     "line 2: there is no panel or dialog \"tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt"
     "\u2026\"\n"},
    {"MegabyteFieldName",
     [](const TempFolder& t) {
         return megabyteLine(t, "panel \"Orvane Transformations\" show\npanel \"Orvane Transformations\" type \"",
                             "\" 5 return");
     },
     1,
     "line 3: there is no field \"tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt\u2026\" "
     "in \"Orvane Transformations\"\n"},
    {"MegabyteDragNumber",
     [](const TempFolder& t) { return megabyteLine(t, "panel \"Orvane Projection\" drag \"Tilt\" 1", " 2 3 4"); }, 1,
     "line 2: \"1ttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt\u2026\" is not a finite "
     "number\n"},
    {"MegabyteToolName", [](const TempFolder& t) { return megabyteLine(t, "tool \"", "\""); }, 1,
     "line 2: there is no tool \"tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt\u2026\"\n"},
    {"MegabyteToolToDoubleClick", [](const TempFolder& t) { return megabyteLine(t, "tool-options \"", "\""); }, 1,
     "line 2: the tool \"tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt\u2026\" has no "
     "options to show\n"},
    {"MegabyteToolNameWithAQuoteMark", [](const TempFolder& t) { return megabyteLine(t, "tool a\"", ""); }, 1,
     "line 2: there is no tool \"a\"tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt"},
    {"AFailedRunKeepsTheOldFile",
     [](const TempFolder& t) {
         t.write("out.svg", "old");
         const std::string text = kRects + "write-svg \"" + (t.path / "out.svg").string() + "\"\nfrobnicate\n";
         return Invocation{quoted(t.write("s.orv", text)),
                           [o = t.path / "out.svg"] { EXPECT_EQ(contents(o), "old"); }};
     },
     1, "line 4: unknown action \"frobnicate\""},
    {"SelectingLockedArt",
     [](const TempFolder& t) {
         return Invocation{quoted(t.write("s.orv", kRects + "lock a\nselect a\n")) + " --out " + quoted(t.path / "o.svg"),
                      [o = t.path / "o.svg"] { EXPECT_FALSE(fs::exists(o)); }};
     },
     1, "line 4: \"a\" cannot be selected: it is locked"},
    {"SelectingArtInAHiddenGroup",
     [](const TempFolder& t) {
         // The rectangle is not hidden itself; its group is, and that is enough to refuse it by
         // name.
         return Invocation{quoted(t.write("s.orv", "new-document\ngroup g {\n  rect a 1 1 5 5\n}\nhide g\nselect a\n"))};
     },
     1, "line 6: \"a\" cannot be selected: it is hidden"},
    {"SelectAllLeavesLockedArtOut",
     [](const TempFolder& t) {
         const std::string text = kRects + "rect b 50 10 20 20\nlock a\nselect all\nmenu \"Axonometric\" \"Nowhere\"\n";
         return Invocation{quoted(t.write("s.orv", text))};
     },
     1, "line 6: there is no menu item"},
};

class HostileRun : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileRun, StopsClearlyOrDoesWhatItSaysAndNeverWritesAWrongFile) {
    const Hostile& c = GetParam();
    TempFolder tmp;
    // The folder is declared first, so it is still there when the check reads from it.
    const Invocation setup = c.make(tmp);
    const HostRun r = runHost(setup.args);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output.substr(0, 2000);
    // Holds the rows with words of one and ten megabytes to a cut message, also where the expected
    // text matches only its beginning.
    EXPECT_LT(r.output.size(), 4000u) << "a message stays short";
    // A temporary carries the output's name and a further suffix, such as "out.svg." and more, so
    // the loop below looks for ".svg." in each path.
    setup.check();
    // No temporary is left anywhere in the folder.
    for (const auto& e : fs::recursive_directory_iterator(tmp.path))
        EXPECT_EQ(e.path().string().find(".svg."), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Table, HostileRun, ::testing::ValuesIn(hostileRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvaneHostOutput, StandardOutputCarriesTheSvgAlone) {
    TempFolder tmp;
    // Messages on stderr are thrown away, so what is read here is stdout alone.
    const HostRun r = runHost(quoted(tmp.write("s.orv", kRects)) + " --out -", "2>/dev/null");
    ASSERT_EQ(r.status, 0);
    // rfind from position 0 can match only at the very start, so nothing may come before the XML
    // declaration.
    EXPECT_EQ(r.output.rfind("<?xml", 0), 0u) << r.output.substr(0, 200);
    EXPECT_NE(r.output.find("data-name=\"a\""), std::string::npos);
    EXPECT_EQ(r.output.find("wrote"), std::string::npos);
}

TEST(OrvaneHostOutput, ALinkIsWrittenThroughAndAUsersTmpFileIsLeftAlone) {
    TempFolder tmp;
    tmp.write("real.svg", "old");
    fs::create_symlink(tmp.path / "real.svg", tmp.path / "link.svg");
    // A name that a writer could easily choose for its own temporary; the user's text in it must
    // survive.
    tmp.write("link.svg.tmp", "mine");
    const HostRun r = runHost(quoted(tmp.write("s.orv", kRects)) + " --out " + quoted(tmp.path / "link.svg"));
    ASSERT_EQ(r.status, 0) << r.output;
    // Renaming a new file over the link would have replaced it with a regular file and left
    // real.svg old.
    EXPECT_TRUE(fs::is_symlink(tmp.path / "link.svg"));
    EXPECT_NE(contents(tmp.path / "real.svg").find("data-name=\"a\""), std::string::npos);
    EXPECT_EQ(contents(tmp.path / "link.svg.tmp"), "mine");
}

TEST(OrvaneHostOutput, APathWrittenTwiceTakesTheLaterDocumentAndIsReportedOnce) {
    TempFolder tmp;
    const fs::path svg = tmp.path / "doc.svg";
    const std::string write = "write-svg \"" + svg.string() + "\"\n";
    // The same path is written three times: before b exists, after it, and by --out at the end.
    const std::string text = kRects + write + "rect b 50 10 20 20\n" + write;
    const HostRun r = runHost(quoted(tmp.write("s.orv", text)) + " --out " + quoted(svg));
    ASSERT_EQ(r.status, 0) << r.output;
    // Equal first and last positions mean that the report is not repeated.
    EXPECT_EQ(r.output.find("wrote " + svg.string()), r.output.rfind("wrote " + svg.string())) << r.output;
    EXPECT_NE(contents(svg).find("data-name=\"b\""), std::string::npos);
}

TEST(OrvaneHostInput, HelpPrintsTheUsageAndSucceeds) {
    const HostRun r = runHost("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("usage: orvane-host SCRIPT"), std::string::npos) << r.output;
}

// An interrupted run removes its private folder and its temporaries.
TEST(OrvaneHostInput, AnInterruptedRunLeavesNothingBehind) {
    for (const int sig : {SIGINT, SIGTERM}) {
        TempFolder tmp;
        // Given to the child as TMPDIR, so its private folder appears where the test can watch it.
        fs::create_directory(tmp.path / "tmp");
        std::string text = kRects + "write-svg " + (tmp.path / "out.svg").string() + "\n";
        // Cheap lines that keep the run busy, so that the signal arrives while the script is still
        // being carried out.
        for (int i = 0; i < 200000; ++i) text += "deselect\n";
        const auto script = tmp.write("s.orv", text);
        // Forks and executes the host directly instead of using runHost, so that the process ID is
        // the host's own and the signal does not go to a shell.
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("TMPDIR", (tmp.path / "tmp").c_str(), 1);
            ::execl(ORVANE_HOST, ORVANE_HOST, script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Wait for the run to be under way: its private folder and its
        // temporary exist.
        bool started = false;
        // Waits at most 2000 times 5 ms, about ten seconds, and stops as soon as both the
        // temporary and the private folder are seen.
        for (int i = 0; i < 2000 && !started; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            int found = 0;
            for (const auto& e : fs::directory_iterator(tmp.path))
                if (e.path().filename().string().rfind("out.svg.", 0) == 0) ++found;
            started = found > 0 && !fs::is_empty(tmp.path / "tmp");
        }
        // A signal sent earlier could find nothing to clean up, and the checks below would then
        // prove nothing.
        ASSERT_TRUE(started);
        ::kill(child, sig);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The host must exit by itself, with 130 for SIGINT or 143 for SIGTERM. A process killed
        // outright by the signal would not satisfy WIFEXITED.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + sig) << status;
        EXPECT_TRUE(fs::is_empty(tmp.path / "tmp"));
        for (const auto& e : fs::directory_iterator(tmp.path)) {
            const auto name = e.path().filename().string();
            // Neither out.svg nor a temporary of it may remain: an interrupted run writes no
            // output.
            EXPECT_TRUE(name == "s.orv" || name == "tmp") << name;
        }
    }
}

// Whatever the length of the home folder's path, the run ends cleanly (the
// leak checker once read the unloaded module's thread-local storage).
TEST(OrvaneHostInput, EveryHomePathLengthEndsCleanly) {
    TempFolder tmp;
    const auto script = tmp.write("s.orv", kRects + "menu \"About Kelbrun Plugins\" \"Orvane...\"\n");
    // The length of the test folder's path and the slash after it.
    const std::size_t base = tmp.path.string().size() + 1;
    for (std::size_t length = 36; length <= 56; ++length) {
        // Pads the name so that the whole path has the wanted length: with a base of 27, length 36
        // takes nine letters. Where the base already reaches the length, one letter is used and
        // the path is longer than asked.
        const fs::path home = tmp.path / std::string(length > base ? length - base : 1, 'h');
        const HostRun r = runHost(quoted(script) + " --home " + quoted(home) + " --out " + quoted(tmp.path / "o.svg"));
        EXPECT_EQ(r.status, 0) << home.string().size() << ": " << r.output;
        // The next run starts without a home folder, even where the padding gives the same name
        // again.
        fs::remove_all(home);
    }
}

// The plug-in's messages reach the user on stderr, in the order raised.
TEST(OrvaneHostAlerts, EveryKindOfMessageIsEchoed) {
    TempFolder tmp;
    const auto script = tmp.write("s.orv",
                                  "version 17\nnew-document\nmodal \"About Orvane\" button Acknowledgements ok\n"
                                  "menu \"About Kelbrun Plugins\" \"Orvane...\"\n");
    // Both runs share this home, so the second one meets the preference file damaged in between.
    const std::string home = quoted(tmp.path / "home");
    // The order matters: stderr is joined to the pipe first and stdout is dropped afterwards. The
    // other way round, both would be dropped.
    HostRun r = runHost(quoted(script) + " --home " + home, "2>&1 >/dev/null");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto notice = r.output.find("alert: The Orvane plugin was built for host application version ");
    const auto welcome = r.output.find("alert: Welcome to Orvane! ");
    const auto about = r.output.find("alert: This product was built using the platform kit ");
    // npos is the largest value there is, so a missing later message would pass the order checks
    // below; each one has to be found first.
    EXPECT_NE(notice, std::string::npos) << r.output;
    EXPECT_NE(welcome, std::string::npos) << r.output;
    EXPECT_NE(about, std::string::npos) << r.output;
    EXPECT_LT(notice, welcome);
    EXPECT_LT(welcome, about);

    // A damaged preference file is reported at the next start.
    std::ofstream(tmp.path / "home/Preferences/Kelbrun/Orvane 16/Preferences") << "{\"useRefPts\": fal";
    r = runHost(quoted(script) + " --home " + home, "2>&1 >/dev/null");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("alert: The preferences file could not be read. It was kept as \"Preferences "
                            "(unreadable)\" beside the new one."),
              std::string::npos)
        << r.output;
}

// The update check's date is the machine's day, unless the script sets the clock.
TEST(OrvaneHostClock, IsTheMachinesClockUnlessTheScriptSetsIt) {
    TempFolder tmp;
    // Runs a script in a home of its own and gives the date stored there. Separate homes keep one
    // run's date from being read as another's.
    const auto dueDate = [&](const std::string& text, const std::string& home) {
        const HostRun r = runHost(quoted(tmp.write("c.orv", text)) + " --home " + quoted(tmp.path / home));
        EXPECT_EQ(r.status, 0) << r.output;
        // With exceptions turned off, a damaged or missing file gives a value that is no object;
        // the result is then "" and the comparison fails, instead of the test throwing.
        const auto tree = nlohmann::json::parse(contents(tmp.path / home / "Preferences/Kelbrun/Orvane 16/Preferences"),
                                                nullptr, false);
        return tree.is_object() ? tree.value("vCheckDue", std::string()) : std::string();
    };
    char today[16];
    const std::time_t now = std::time(nullptr);
    // The day is taken in UTC, and the host's stored date has to agree with that.
    std::strftime(today, sizeof today, "%Y-%m-%d", std::gmtime(&now));
    EXPECT_EQ(dueDate("new-document\n", "a"), today);
    EXPECT_EQ(dueDate("clock 2031-02-28 12:00:00\nnew-document\n", "b"), "2031-02-28");
    // 2031 is not a leap year, so the 29th of February is well formed but no date.
    const HostRun bad = runHost(quoted(tmp.write("bad.orv", "clock 2031-02-29\n")));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("line 1: clock takes a date"), std::string::npos) << bad.output;
}

// A damaged application-preference file is kept and named once; its good
// entries still count.
TEST(OrvaneHostAppPrefs, ADamagedFileIsKeptAndNamedOnce) {
    TempFolder tmp;
    const auto script = tmp.write("s.orv", "version 17\nnew-document\n");
    const fs::path file = tmp.path / "home/Application Preferences.json";
    // Two whole entries and a third cut off inside its key. The first one marks the version notice
    // as seen, which the last check of this run relies on.
    const std::string damaged =
        "[{\"prefix\": \"QzOrvane-16\", \"key\": \"launchedThisVersion\", \"integer\": 1},\n"
        " {\"prefix\": \"Qz\", \"key\": \"HelpColorR\", \"real\": 0.5},\n {\"prefix\": \"Qz\", \"ke";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << damaged;
    HostRun r = runHost(quoted(script) + " --home " + quoted(tmp.path / "home"));
    EXPECT_EQ(r.status, 0) << r.output;
    // The file must keep its exact bytes: the run may not write its own settings over it.
    EXPECT_EQ(contents(file), damaged);
    EXPECT_NE(r.output.find("was not used whole"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("was not used whole"), r.output.rfind("was not used whole"));
    // The alerts test expects this notice from a fresh home with the same version line, so its
    // absence here comes from the entry that was read.
    EXPECT_EQ(r.output.find("alert: The Orvane plugin was built"), std::string::npos)
        << "the good entry says the notice was seen: " << r.output;

    // The second half puts a folder where the file should be: the run still succeeds, says so, and
    // leaves the folder in place.
    fs::remove(file);
    fs::create_directory(file);
    r = runHost(quoted(script) + " --home " + quoted(tmp.path / "home"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("it is a folder"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
