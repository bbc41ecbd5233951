// The Projection panel's example: the view set by typing and by the turn
// dial, flat art projected with the panel's buttons, as the SVG and the
// panel's text a person has looked at show them.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::quoted;

TEST(ProjectionPanelExample, WritesTheProjectedArtAndThePanelAsExpected) {
    orv::test::TempFolder tmp;
    const fs::path script = fs::path(orv::test::kSource) / "examples/projection_panel.orv";
    const auto run = orv::test::runHost(quoted(script) + " --out out.svg", "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path expected = fs::path(orv::test::kSource) / "tests/sessions/expected";
    EXPECT_EQ(contents(tmp.path / "out.svg"), contents(expected / "projection_panel.svg"));
    EXPECT_EQ(contents(tmp.path / "projection_panel.txt"), contents(expected / "projection_panel.txt"));
}

}  // namespace
