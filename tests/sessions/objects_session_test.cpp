// The transformation objects' example: a house and a signpost made into
// objects, the house turned onto the left face and edited in isolation, then
// expanded while the signpost is released, an SVG after each stage as a
// person has looked at them.
#include <gtest/gtest.h>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

TEST(ObjectsExample, WritesEachStageAsExpected) {
    TempFolder tmp;
    const HostRun run = runHost(quoted(fs::path(kSource) / "examples/transformation_objects.orv"), "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* stage : {"objects_made", "objects_projected", "objects_edited", "objects_dissolved"}) {
        const std::string name = std::string(stage) + ".svg";
        EXPECT_EQ(contents(tmp.path / name), contents(fs::path(kSource) / "tests/sessions/expected" / name)) << stage;
    }
}

}  // namespace
