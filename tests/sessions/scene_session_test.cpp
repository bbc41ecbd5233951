// The main job's scene and the primitives' example, replayed through
// orvane-host: each SVG as a person has looked at it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::quoted;

class ExampleSvg : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleSvg, MatchesTheDrawingLookedAt) {
    orv::test::TempFolder tmp;
    const fs::path script = fs::path(orv::test::kSource) / "examples" / (GetParam() + ".orv");
    const auto run = orv::test::runHost(quoted(script) + " --out out.svg", "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path expected = fs::path(orv::test::kSource) / "tests/sessions/expected" / (GetParam() + ".svg");
    EXPECT_EQ(contents(tmp.path / "out.svg"), contents(expected));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleSvg, ::testing::Values("scene", "solids_panels"));

}  // namespace
