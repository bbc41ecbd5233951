// orvane-host given documents no page could hold: nesting far past any
// stack, coordinates that are not finite or are huge, and a page too small
// to draw on. Each run ends with a clear message and no file, or succeeds
// with the whole file.

#include <gtest/gtest.h>

#include "tests/sessions/host_run.h"

namespace orv::test {
namespace {

// Runs orvane-host on scripts with extreme nesting or numbers and judges it by exit status,
// printed text and the files left behind. The first test builds a script of 100000 nested groups
// and checks that the SVG closes them all. The second takes its scripts from a table of Refused
// rows, each run in a temporary folder of its own, and expects a failure that names the script
// line. Both go through runHost, so the program is tested as a separate process.
TEST(HostileGeometry, GroupsNestedAHundredThousandDeepAreProjectedAndWritten) {
    constexpr int kDeep = 100000;
    std::string script = "new-document\n";
    for (int i = 0; i < kDeep; ++i) script += "group g" + std::to_string(i) + " {\n";
    script += "rect leaf 100 100 40 20\n";
    for (int i = 0; i < kDeep; ++i) script += "}\n";
    script += "select all\nmenu \"Axonometric\" \"Project to Left\"\n";
    TempFolder tmp;
    const fs::path out = tmp.path / "deep.svg";
    const HostRun r = runHost(quoted(tmp.write("deep.orv", script)) + " --out " + quoted(out));
    ASSERT_EQ(r.status, 0) << r.output.substr(0, 2000);
    const std::string svg = contents(out);
    std::size_t groups = 0;
    for (std::size_t at = svg.find("</g>"); at != std::string::npos; at = svg.find("</g>", at + 1)) ++groups;
    EXPECT_EQ(groups, std::size_t(kDeep + 1)) << "the layer and every group, closed";
    // The leaf sits in the innermost group, so finding it shows that the writer went all the way
    // down.
    EXPECT_NE(svg.find("data-name=\"leaf\""), std::string::npos);
    // "</svg>" and its newline are seven characters; a file cut short would not end in them.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

struct Refused {
    // Becomes part of the test's name, so it must be unique and hold nothing but letters, digits
    // and underscores.
    const char* name;
    const char* script;
    int line;
    const char* says;
};

class HostileNumbers : public ::testing::TestWithParam<Refused> {};

TEST_P(HostileNumbers, StopWithTheLineNumberAndWriteNothing) {
    const Refused& c = GetParam();
    TempFolder tmp;
    const fs::path out = tmp.path / "out.svg";
    const fs::path early = tmp.path / "early.svg";
    std::string script = c.script;
    // Puts a path in the test's folder where a script says EARLY, five characters at a time. The
    // file's own name is in lower case, so it is not matched again.
    for (std::size_t at; (at = script.find("EARLY")) != std::string::npos;) script.replace(at, 5, early.string());
    const HostRun r = runHost(quoted(tmp.write("s.orv", script)) + " --out " + quoted(out));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(out));
    // A write-svg that comes before the bad line must leave no file either. Rows without EARLY
    // pass this trivially.
    EXPECT_FALSE(fs::exists(early));
}

// Some of the numbers are finite and still refused: -2e7 and 1e300 parse well but lie past the
// limit of 10000000, while inf is turned down as a number.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileNumbers,
    ::testing::Values(
        Refused{"InfiniteCorner", "new-document\nwrite-svg EARLY\nrect r inf 0 10 10\n", 3, "bad number 'inf'"},
        Refused{"HugeSize", "new-document\nrect r 0 0 1e300 10\n", 2, "beyond the 10000000 points"},
        Refused{"HugePointInABlock", "new-document\ngroup g {\n  path p 0,0 -1e9,5\n}\n", 3, "'-1e9' is beyond"},
        Refused{"NotANumberHandle", "new-document\npath p 0,0/nan,0/0,0 5,5\n", 2, "bad point"},
        Refused{"TinyPage", "new-document 1e-320 100\n", 1, "page size"},
        Refused{"PageBelowOnePoint", "new-document 0.5 100\n", 1, "page size"},
        Refused{"HugePage", "new-document 100 2e7\n", 1, "page size"},
        Refused{"PressPastTheCanvas", "new-document\nwrite-svg EARLY\ntool OrvDrawTool\npress 1e308 0\n", 4,
                "\"1e308\" is beyond the 10000000 points"},
        Refused{"DragPastTheCanvas", "new-document\ntool OrvExtrudeTool\npress 0 0\ndrag 10 10 -2e7 0\nrelease 0 0\n",
                4, "\"-2e7\" is beyond the 10000000 points"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::test
