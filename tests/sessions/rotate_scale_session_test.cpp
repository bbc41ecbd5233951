// The rotate and scale tools' example: a square turned on the left face and
// another scaled on the top face, as the SVG a person has looked at shows
// the page and the annotation overlay left by the last track.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;

TEST(RotateScaleExample, WritesThePageAndTheOverlayWithTheScaleToolsCross) {
    orv::test::TempFolder tmp;
    const fs::path source = ORVANE_SOURCE;
    const auto run = orv::test::runHost(orv::test::quoted(source / "examples/rotate_scale.orv") + " --out " +
                                            orv::test::quoted(tmp.path / "out.svg"),
                                        "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(contents(tmp.path / "out.svg"), contents(source / "tests/sessions/expected/rotate_scale.svg"));
    const std::string overlay = contents(tmp.path / "rotate_scale_overlay.svg");
    EXPECT_EQ(overlay, contents(source / "tests/sessions/expected/rotate_scale_overlay.svg"));
    EXPECT_NE(overlay.find("<g data-name=\"annotation overlay\">"), std::string::npos);
}

}  // namespace
