// Zooms and snap distances no view can show, asked of the host, typed into
// the Preferences dialog or left in the preference file: the zoom stops at
// the end of its range, a snap distance past a view's width is refused, and
// the first hit test (the line tool's press) answers at once.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

struct ViewCase {
    const char* name;
    std::string before;  // lines before the document's first line
    std::string setup;   // lines after the square is drawn
    std::string press;   // where the press starts: "X Y"
    std::string start;   // where the line starts: the snapped corner, the press, or "" for none
    double snap;         // the snap distance in the file afterwards
};

std::ostream& operator<<(std::ostream& out, const ViewCase& c) { return out << c.name; }

const std::string kTypedSnap = "modal \"Orvane Preferences\" field \"Cursor snap (in pixels)\" ";
const std::string kOpenPrefs = "menu \"Kelbrun Plugins\" \"Orvane...\"\n";

const ViewCase viewCases[] = {
    // From 1/10000 a corner 150 points off is within 3 pixels.
    {"ZoomFarBelowTheLeast", "", "zoom 1e-30\n", "300 150", "M150 150", 3.0},
    {"ZoomFarAboveTheMost", "", "zoom 1e30\n", "150.01 150", "M150.01 150", 3.0},
    {"TypedSnapOfTenTrillion", "", kTypedSnap + "10000000000000 ok\n" + kOpenPrefs, "160 150", "M160 150", 3.0},
    {"TypedSnapJustWiderThanAView", "", kTypedSnap + "1001 ok\n" + kOpenPrefs, "160 150", "M160 150", 3.0},
    {"TypedSnapOfAView", "", kTypedSnap + "1000 ok\n" + kOpenPrefs, "160 150", "M150 150", 1000.0},
    {"SnapFromTheFile", "preference snapDist 1e13\n", "", "154 150", "M154 150", 3.0},
    // Both ends snap onto the corner, and a line of no length is not kept.
    {"ZoomAndSnapAtTheirEnds", "", "zoom 0.0001\n" + kTypedSnap + "1000 ok\n" + kOpenPrefs, "9000000 150", "",
     1000.0},
};

class ViewRun : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewRun, TheFirstHitTestAnswersAtOnce) {
    const ViewCase& c = GetParam();
    TempFolder tmp;
    const std::string script = c.before + "new-document 300 200\nrect a 100 100 50 50\n" + c.setup +
                               "tool OrvDrawTool\npress " + c.press + "\ndrag 200300 150\nrelease 200300 150\n";
    const HostRun r = runHost(quoted(tmp.write("s.orv", script)) + " --home " + quoted(tmp.path / "home") +
                                  " --out " + quoted(tmp.path / "out.svg"),
                              "2>&1", {}, 60);
    ASSERT_EQ(r.status, 0) << r.output;
    std::smatch line;
    const std::string svg = contents(tmp.path / "out.svg");
    const bool drawn = std::regex_search(svg, line, std::regex("data-name=\"Orv Line\" d=\"(M[-0-9.]+ [-0-9.]+)"));
    EXPECT_EQ(drawn ? line[1].str() : "", c.start) << svg;
    const auto tree =
        nlohmann::json::parse(contents(tmp.path / "home/Preferences/Kelbrun/Orvane 16/Preferences"), nullptr, false);
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.value("snapDist", 0.0), c.snap);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewRun, ::testing::ValuesIn(viewCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
