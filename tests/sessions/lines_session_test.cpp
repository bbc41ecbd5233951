// The lines example: orvane-host replays examples/lines.orv and the SVG it
// writes is the one a person has looked at.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;

TEST(LinesExample, WritesTheLinesAlongTheAxesAndTheJoinedOne) {
    const std::string svg = orv::test::svgOfExample("lines.orv");
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(svg, contents(fs::path(ORVANE_SOURCE) / "tests/sessions/expected/lines.svg"));
}

}  // namespace
