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
    const fs::path source = ORVANE_SOURCE;
    orv::test::TempFolder tmp;
    const auto run = orv::test::runHost(orv::test::quoted(source / "examples/lines.orv") + " --out " +
                                        orv::test::quoted(tmp.path / "lines.svg"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(contents(tmp.path / "lines.svg"), contents(source / "tests/sessions/expected/lines.svg"));
}

}  // namespace
