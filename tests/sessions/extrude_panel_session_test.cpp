// The Extrude panel's example: a flat path extruded along the left axis by
// a direction label and another upward by a typed angle, as the SVG and
// the panel's text a person has looked at show them.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::quoted;

TEST(ExtrudePanelExample, WritesTheExtrudedArtAndThePanelAsExpected) {
    orv::test::TempFolder tmp;
    const fs::path script = fs::path(orv::test::kSource) / "examples/extrude_panel.orv";
    const auto run = orv::test::runHost(quoted(script) + " --out out.svg", "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path expected = fs::path(orv::test::kSource) / "tests/sessions/expected";
    EXPECT_EQ(contents(tmp.path / "out.svg"), contents(expected / "extrude_panel.svg"));
    EXPECT_EQ(contents(tmp.path / "extrude_panel.txt"), contents(expected / "extrude_panel.txt"));
}

}  // namespace
