// The projection example as the README's main job runs it: orvane-host
// replays examples/projection.orv and the SVG it writes is the one a person
// has looked at.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

using orv::test::svgOfExample;

namespace fs = std::filesystem;

TEST(ProjectionExample, WritesTheSvgOfItsArtOnTheFacesAndBack) {
    const std::string svg = svgOfExample("projection.orv");
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(svg, contents(fs::path(ORVANE_SOURCE) / "tests/sessions/expected/projection.svg"));
}

// A document switch makes the other document current, as the host's window
// menu does; the plug-in then reads that document's own set-up.
TEST(ProjectionExample, SwitchingDocumentsBringsTheFirstOneBack) {
    const fs::path dir = fs::temp_directory_path() / ("orvane-switch-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "s.orv") << "new-document 200 100\nrect first 10 10 20 20\n"
                                    "new-document 200 100\nrect second 10 10 20 20\n"
                                    "switch-document 1\nselect first\nmenu \"Axonometric\" \"Project to Left\"\n";
    const std::string command = std::string("'") + ORVANE_HOST + "' '" + (dir / "s.orv").string() + "' --out '" +
                                (dir / "out.svg").string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string svg = contents(dir / "out.svg");
    fs::remove_all(dir);
    EXPECT_NE(svg.find("data-name=\"first\""), std::string::npos);
    EXPECT_EQ(svg.find("data-name=\"second\""), std::string::npos);
}

}  // namespace
