// The lines example: orvane-host replays examples/lines.orv and the SVG it
// writes is the one a person has looked at.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/sessions/file_contents.h"

namespace {

namespace fs = std::filesystem;

TEST(LinesExample, WritesTheLinesAlongTheAxesAndTheJoinedOne) {
    const fs::path source = ORVANE_SOURCE;
    const fs::path out = fs::temp_directory_path() / ("orvane-lines-" + std::to_string(::getpid()) + ".svg");
    const std::string command = std::string("'") + ORVANE_HOST + "' '" + (source / "examples/lines.orv").string() +
                                "' --out '" + out.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string svg = contents(out);
    fs::remove(out);
    EXPECT_EQ(svg, contents(source / "tests/sessions/expected/lines.svg"));
}

}  // namespace
