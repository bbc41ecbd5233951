// orvane-host given a script whose text is not UTF-8, where its words would
// become stored text (a preference key or value, an art name, a typed
// field): the run stops at that line with a clear message, the preference
// file kept from an earlier run stays as it was, and nothing is written.

#include <gtest/gtest.h>

#include <string>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

const std::string kKept = "{\n    \"useRefPts\": false\n}\n";

struct ForeignText {
    const char* name;
    std::string script;
    int status;
    std::string says;  // "" when the run goes through
};

std::ostream& operator<<(std::ostream& out, const ForeignText& c) { return out << c.name; }

const ForeignText foreignTexts[] = {
    {"PreferenceValue", "preference projectionMenuData \"30/30|Iso (30\xB0/30\xB0)\"\nnew-document\n", 1,
     "line 1: the line is not UTF-8 text"},
    {"PreferenceKey", "preference \"snap\xFF\" 3\nnew-document\n", 1, "line 1: the line is not UTF-8 text"},
    {"ArtName", "new-document\nrect \"caf\xE9\" 10 10 20 20\n", 1, "line 2: the line is not UTF-8 text"},
    {"ArtNameInsideABlock", "new-document\ngroup g {\n  rect \"\xC3\" 1 1 5 5\n}\n", 1,
     "line 3: the line is not UTF-8 text"},
    {"TypedIntoAPanel",
     "new-document\npanel \"Orvane Draw Settings\" show\npanel \"Orvane Draw Settings\" type \"Detail stroke "
     "width\" \"1\xED\xA0\x80\" return\n",
     1, "line 3: the line is not UTF-8 text"},
    {"TypedIntoADialog",
     "new-document\nmodal \"\" field \"Name this projection preset:\" \"\xF8\x88\x80\x80\x80\" ok\n", 1,
     "line 2: the line is not UTF-8 text"},
    {"AComment", "# caf\xE9, a comment in another encoding\nnew-document\n", 0, ""},
};

class ForeignTextRun : public ::testing::TestWithParam<ForeignText> {};

TEST_P(ForeignTextRun, StopsAtTheLineAndLeavesThePreferenceFile) {
    const ForeignText& c = GetParam();
    TempFolder tmp;
    const fs::path prefs = tmp.path / "home/Preferences/Kelbrun/Orvane 16/Preferences";
    fs::create_directories(prefs.parent_path());
    tmp.write("home/Preferences/Kelbrun/Orvane 16/Preferences", kKept);
    const fs::path out = tmp.path / "out.svg";
    const HostRun r = runHost(quoted(tmp.write("s.orv", c.script)) + " --home " + quoted(tmp.path / "home") +
                                  " --out " + quoted(out),
                              "2>&1", {}, 60);
    EXPECT_EQ(r.status, c.status) << r.output;
    if (c.status != 0) {
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(contents(prefs), kKept);
    } else {
        EXPECT_TRUE(fs::exists(out));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ForeignTextRun, ::testing::ValuesIn(foreignTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
