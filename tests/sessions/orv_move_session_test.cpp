// The Orv tool's example: a rectangle moved along an axis of the view, then
// copied upward with Option, as the SVG a person has looked at shows it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/sessions/host_run.h"

namespace {

using orv::test::svgOfExample;

TEST(OrvMoveExample, WritesTheMovedRectangleAndItsCopy) {
    const std::string svg = svgOfExample("orv_move.orv");
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(svg, contents(std::filesystem::path(ORVANE_SOURCE) / "tests/sessions/expected/orv_move.svg"));
}

}  // namespace
