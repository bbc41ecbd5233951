// The extrusion example: orvane-host replays examples/extrusion.orv and the
// SVG it writes is the one a person has looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;

TEST(ExtrusionExample, TheToolExtrudePathAndTransformAgainGiveEachShapeItsDepth) {
    const std::string svg = orv::test::svgOfExample("extrusion.orv");
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(svg, contents(fs::path(ORVANE_SOURCE) / "tests/sessions/expected/extrusion.svg"));
}

}  // namespace
