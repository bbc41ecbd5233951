// Which folder may include which. The table below is the one statement of
// the plug-in's floors; the README's Layout table repeats it in the same
// words. Besides what a row lists, every folder may include itself, the
// standard library and other libraries.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/layers/include_check.h"

namespace {

namespace fs = std::filesystem;
using layers::Breach;
using layers::Rule;

// The five floor 3 rows share this list. It names no subsystem, so one subsystem including another
// is a breach, and so is one including "startup" or "host".
const std::vector<std::string> subsystemMayInclude = {"kit", "core/state", "core/plugin"};
// Lists each plug-in folder but "startup", plus the public kit headers. The cycle test below also
// hands it to "views" and "tools", to allow them each other.
const std::vector<std::string> everythingOfThePlugin = {"kit",   "core/state", "core/plugin", "views",
                                                        "tools", "solids",     "panels",      "prefs"};

// A folder needs a row even if it may include nothing more, as "kit" does with its empty list:
// sources in a folder without a row are a breach in themselves. The rows copy the two lists above,
// which must stay defined before this table because objects of one file are initialized in order.
const std::vector<Rule> allowed = {
    {"core/state",
     "floor 1: shared state (globals), number/text/unit helpers, suite pointers, value types the plug-in "
     "object's members name",
     {"kit"}},
    {"core/plugin", "floor 2: the declaration of orv::Plugin", {"kit", "core/state"}},
    {"views", "floor 3: a subsystem", subsystemMayInclude},
    {"tools", "floor 3: a subsystem", subsystemMayInclude},
    {"solids", "floor 3: a subsystem", subsystemMayInclude},
    {"panels", "floor 3: a subsystem", subsystemMayInclude},
    {"prefs", "floor 3: a subsystem", subsystemMayInclude},
    {"startup", "floor 4: life cycle and registration", everythingOfThePlugin},
    {"kit", "the kit's public headers", {}},
    {"kit/src", "the kit's sources", {"kit", "kit seam"}},
    {"kit seam", "the kit's internal seam", {"kit"}},
    {"host", "the host stand-in", {"kit", "kit seam"}},
};

// Puts each message on a line of its own for the failure output; no breaches give an empty string.
std::string describe(const std::vector<Breach>& breaches) {
    std::string out;
    for (const Breach& b : breaches) out += "\n  " + b.message;
    return out;
}

// --- the tree itself ---

TEST(TheTree, KeepsEveryIncludeOnItsFloor) {
    // The assertion has to come before checkTree(), since building a path from a null pointer is
    // undefined. ASSERT_NE leaves the test at once, so the call below is then not reached.
    const char* root = std::getenv("ORVANE_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "ORVANE_SOURCE_DIR names the source tree";
    const auto breaches = layers::checkTree(root, allowed);
    EXPECT_TRUE(breaches.empty()) << breaches.size() << " breach(es):" << describe(breaches);
}

// --- a small tree of each kind of breach ---

class FakeTree : public ::testing::Test {
protected:
    // Builds the allowed tree anew for each test, under a name made of the process id and the
    // test's name, so runs side by side do not share files.
    FakeTree() {
        // Other runs of these cases may be going on beside this one.
        root_ = fs::temp_directory_path() / ("orvane-layers-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that ended early may have left a folder of the same name. As write()
        // appends, its old includes would mix with the new ones.
        fs::remove_all(root_);
        // One file of each folder, each including only what it may.
        write("kit/include/kit/art.h", {});
        write("kit/internal/kit/internal/document_host.h", {"kit/art.h"});
        write("kit/src/documents/host_access.h", {"kit/internal/document_host.h"});
        // Two ways of resolving in one file: "kit/art.h" is found in kit/include, "host_access.h"
        // beside art.cpp itself.
        write("kit/src/documents/art.cpp", {"kit/art.h", "host_access.h"});
        write("host/document.h", {"kit/internal/document_host.h", "kit/art.h"});
        write("host/app/main.cpp", {"host/document.h"});
        write("core/state/globals.h", {"kit/art.h"});
        write("core/plugin/plugin.h", {"core/state/globals.h"});
        write("views/projection.cpp", {"core/plugin/plugin.h", "views/projection.h"});
        write("views/projection.h", {"core/state/globals.h"});
        write("tools/line_tool.cpp", {"core/plugin/plugin.h"});
        // Including a .cpp is fine here, as nothing is compiled: only the folder the path resolves
        // to counts.
        write("startup/lifecycle.cpp", {"core/plugin/plugin.h", "views/projection.h", "tools/line_tool.cpp"});
        // This file and the one in bench/ reach across floors on purpose. The tree passes only if
        // both folders are left out of the check.
        write("tests/views/projection_test.cpp", {"host/document.h", "views/projection.h", "startup/lifecycle.cpp"});
        write("bench/projection_bench.cpp", {"kit/internal/document_host.h", "core/state/globals.h"});
    }
    ~FakeTree() override { fs::remove_all(root_); }

    // Appends, so writing to a file that exists adds includes and keeps the earlier ones; the
    // tests below use this to add a single breach. The repeated first two lines do no harm, and
    // <vector> resolves nowhere in the tree.
    void write(const std::string& file, const std::vector<std::string>& includes) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream out(root_ / file, std::ios::app);
        out << "#pragma once\n#include <vector>\n";
        for (const auto& inc : includes) out << "#include \"" << inc << "\"\n";
    }

    std::vector<Breach> check(const std::vector<Rule>& rules = allowed) const {
        return layers::checkTree(root_, rules);
    }

    fs::path root_;
};

// The other tests build on this one: since the starting tree has no breach, whatever they find
// comes from the lines they add.
TEST_F(FakeTree, WithEveryIncludeAllowedIsClean) {
    const auto breaches = check();
    EXPECT_TRUE(breaches.empty()) << describe(breaches);
}

// The file path is relative to the tree's root and is also looked for in the message; from and to
// are the folder names expected in the breach.
struct BreachCase {
    const char* what;
    const char* file;
    const char* include;
    const char* from;
    const char* to;
};

// Each adds one include that its folder may not make; each must be caught
// as exactly that direction (a cycle it closes comes on top).
TEST_F(FakeTree, CatchesEachKindOfBreach) {
    // The relative path is resolved from the including file: from core/state, "../../" leads to
    // the root and so to host/document.h. Some cases also close a cycle: plugin.h already includes
    // globals.h, so the reverse include adds a Cycle breach after the NotAllowed one.
    const BreachCase cases[] = {
        {"a plug-in file including the host", "views/projection.cpp", "host/document.h", "views", "host"},
        {"a plug-in file including the kit's seam", "startup/lifecycle.cpp", "kit/internal/document_host.h",
         "startup", "kit seam"},
        {"a plug-in header including the host by a relative path", "core/state/globals.h", "../../host/document.h",
         "core/state", "host"},
        {"the kit's public headers including the seam", "kit/include/kit/art.h",
         "kit/internal/document_host.h", "kit", "kit seam"},
        {"the kit including the host", "kit/src/documents/art.cpp", "host/document.h", "kit/src", "host"},
        {"the kit including the plug-in", "kit/src/documents/art.cpp", "core/state/globals.h", "kit/src",
         "core/state"},
        {"the host including the plug-in", "host/app/main.cpp", "views/projection.h", "host", "views"},
        {"floor 1 including floor 2", "core/state/globals.h", "core/plugin/plugin.h", "core/state", "core/plugin"},
        {"a subsystem including floor 4", "views/projection.h", "startup/lifecycle.cpp", "views", "startup"},
        {"a subsystem including a sibling", "tools/line_tool.cpp", "views/projection.h", "tools", "views"},
    };
    for (const BreachCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = root_ / c.file;
        std::string before;
        {
            // The inner block closes the file before write() opens it again.
            std::ifstream in(file);
            before.assign(std::istreambuf_iterator<char>(in), {});
        }
        write(c.file, {c.include});
        const auto breaches = check();
        // Stops here if nothing was found, because the lines below read breaches[0].
        ASSERT_FALSE(breaches.empty());
        // Relies on checkTree() listing the forbidden direction ahead of any cycle it closes; the
        // loop below accepts only cycles after it.
        EXPECT_EQ(breaches[0].kind, Breach::NotAllowed) << describe(breaches);
        EXPECT_EQ(breaches[0].from, c.from);
        EXPECT_EQ(breaches[0].to, c.to);
        EXPECT_NE(breaches[0].message.find(c.file), std::string::npos) << breaches[0].message;
        for (size_t i = 1; i < breaches.size(); ++i) EXPECT_EQ(breaches[i].kind, Breach::Cycle) << describe(breaches);
        // Puts the old text back so the next case starts from the allowed tree. The unnamed stream
        // closes at the end of this statement, so the text is on file before the next check reads
        // it.
        std::ofstream(file, std::ios::trunc) << before;
    }
    EXPECT_TRUE(check().empty()) << "each case was taken back";
}

// A cycle is caught even where the table would allow each of its steps.
TEST_F(FakeTree, CatchesACycleBetweenPlugInFoldersWhateverTheTableSays) {
    // Works on a copy, so the shared table keeps its strict rows for the other tests.
    std::vector<Rule> lax = allowed;
    for (Rule& r : lax)
        if (r.folder == "views" || r.folder == "tools") r.mayInclude = everythingOfThePlugin;
    write("tools/line_tool.cpp", {"views/projection.h"});
    EXPECT_TRUE(check(lax).empty()) << "one direction alone is no cycle";
    // The include above leads from tools to views; this one leads back and closes the cycle. The
    // table now allows both, so the cycle is the one breach left.
    write("views/projection.h", {"tools/line_tool.cpp"});

    const auto breaches = check(lax);
    ASSERT_EQ(breaches.size(), 1u) << describe(breaches);
    EXPECT_EQ(breaches[0].kind, Breach::Cycle);
    EXPECT_EQ(breaches[0].to, "tools <-> views");
    // The message must name a file for each direction, so the reader can see both includes that
    // make up the cycle.
    EXPECT_NE(breaches[0].message.find("tools/line_tool.cpp:"), std::string::npos) << breaches[0].message;
    EXPECT_NE(breaches[0].message.find("views/projection.h:"), std::string::npos) << breaches[0].message;
}

TEST_F(FakeTree, CatchesAFolderOfSourcesTheTableDoesNotName) {
    // The include itself is one that the plug-in's folders may make, so the single breach expected
    // is about the folder.
    write("widgets/slider.cpp", {"kit/art.h"});
    const auto breaches = check();
    ASSERT_EQ(breaches.size(), 1u) << describe(breaches);
    EXPECT_EQ(breaches[0].kind, Breach::UnknownFolder);
    EXPECT_EQ(breaches[0].from, "widgets");
}

// core/ holds floors 1 and 2 in their own subfolders; a source beside them
// would sit on no floor.
TEST_F(FakeTree, CatchesASourceDirectlyInCore) {
    // The folder is reported as plain "core", which has no row, and its include of floor 2 adds no
    // second breach.
    write("core/handlers.cpp", {"core/plugin/plugin.h"});
    const auto breaches = check();
    ASSERT_EQ(breaches.size(), 1u) << describe(breaches);
    EXPECT_EQ(breaches[0].kind, Breach::UnknownFolder);
    EXPECT_EQ(breaches[0].from, "core");
}

// Tests, benchmarks and fuzz targets may include anything; includes that
// resolve outside the tree are the standard library's or another library's.
TEST_F(FakeTree, LeavesTestsAndOutsideHeadersAlone) {
    write("tests/kit/art_test.cpp", {"kit/internal/document_host.h", "startup/lifecycle.cpp"});
    write("fuzz/prefs_fuzzer.cpp", {"host/document.h"});
    // Neither header exists in the tree, so neither counts as an include of another folder, though
    // the including file is itself checked.
    write("views/projection.cpp", {"nlohmann/json.hpp", "generated/version.h"});
    EXPECT_TRUE(check().empty()) << describe(check());
}

}  // namespace
