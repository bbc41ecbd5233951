// orvane-host's preference lines: keys of the plug-in's preference file
// written before the plug-in starts, as if set in an earlier run.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

// Puts preference lines in front of a session and looks for their effect first in the drawn SVG,
// then in the stored JSON file, and last in the refusal of a misplaced line or a damaged file.
// run() plays a script and returns its SVG, and count() measures that text. Runs given the same
// home name within one TempFolder share their stored preferences, so the order of the calls is
// part of each test.
const char* const kExtrudeRect =
    "new-document\n"
    "rect r 100 100 40 20 fill=cmyk(0,1,1,0)\n"
    "select r\n"
    "menu \"Axonometric\" \"Extrude Path\"\n";

// The home is a name inside tmp, and an empty one leaves --home off. A bad status is only
// recorded, so the caller still gets whatever text out.svg yields.
std::string run(const TempFolder& tmp, const std::string& script, const std::string& home = "") {
    const fs::path s = tmp.write("s.orv", script);
    const fs::path out = tmp.path / "out.svg";
    // Runs in one folder share out.svg, so an old drawing must not be taken for this run's.
    // Removing a file that does not exist is no error.
    fs::remove(out);
    const HostRun r = runHost(quoted(s) + " --out " + quoted(out) + (home.empty() ? "" : " --home " + quoted(tmp.path / home)));
    EXPECT_EQ(r.status, 0) << r.output;
    return contents(out);
}

// The search moves on by one character after each find, so overlapping matches count: "aa" is
// found twice in "aaa".
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// One home for the three runs: the third keeps the wireframe of the second.
TEST(PreferenceLines, TheyChangeWhatThePluginDoesFromItsStart) {
    TempFolder tmp;
    const std::string filled = run(tmp, std::string("preference extrudeFillMode 3\n") + kExtrudeRect, "home");
    const std::string outline = run(tmp, std::string("preference extrudeFillMode 1\n") + kExtrudeRect, "home");
    const std::string weights =
        run(tmp, std::string("preference extrudeApplyWt true\n") + kExtrudeRect, "home");
    EXPECT_GT(count(filled, "data-name=\"Orv panel\""), 0u);
    EXPECT_EQ(count(filled, "data-name=\"Orv connector\""), 0u);
    // The one added is the cap: four panels, for example, call for five unfilled paths.
    EXPECT_EQ(count(outline, "fill=\"none\" stroke=\"none\""), count(outline, "data-name=\"Orv panel\"") + 1)
        << "panels and cap unfilled";
    EXPECT_GT(count(weights, "data-name=\"Orv connector\""), 0u);
}

TEST(PreferenceLines, TheyAreKeptInTheFileBesideItsOtherKeys) {
    TempFolder tmp;
    run(tmp, "preference useRefPts false\nnew-document\n", "home");
    run(tmp, "preference extrudeDetailWt 0.5\npreference extrudeBackFaces true\nnew-document\n", "home");
    // Both runs wrote to this file, so finding the first run's key here shows that the second run
    // added to the file and did not replace it.
    const auto tree = nlohmann::json::parse(contents(tmp.path / "home/Preferences/Kelbrun/Orvane 16/Preferences"));
    // at() throws on a missing key, which fails the test. The values must be JSON booleans and a
    // number; the text "false" would not be equal.
    EXPECT_EQ(tree.at("useRefPts"), false);
    EXPECT_EQ(tree.at("extrudeDetailWt"), 0.5);
    EXPECT_EQ(tree.at("extrudeBackFaces"), true);
}

TEST(PreferenceLines, OneAfterAnotherLineOrOnADamagedFileStopsTheRun) {
    TempFolder tmp;
    const fs::path late = tmp.write("late.orv", "preference extrudeFillMode 1\nnew-document\n\npreference extrudeApplyWt true\n");
    HostRun r = runHost(quoted(late) + " --out " + quoted(tmp.path / "o.svg"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("line 4: preference lines come before every other line"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(tmp.path / "o.svg"));

    // No run has used this home yet, so the folder is built by hand to put the damaged file in
    // place before the host starts.
    const fs::path folder = tmp.path / "home/Preferences/Kelbrun/Orvane 16";
    fs::create_directories(folder);
    // Cut off inside a value, so it cannot be parsed as JSON.
    const std::string damaged = "{\"useRefPts\": fal";
    tmp.write("home/Preferences/Kelbrun/Orvane 16/Preferences", damaged);
    const fs::path early = tmp.write("early.orv", "preference extrudeFillMode 1\nnew-document\n");
    r = runHost(quoted(early) + " --home " + quoted(tmp.path / "home") + " --out " + quoted(tmp.path / "o.svg"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("the preference lines were not written"), std::string::npos) << r.output;
    EXPECT_EQ(contents(folder / "Preferences"), damaged) << "left as it was";
}

}  // namespace
