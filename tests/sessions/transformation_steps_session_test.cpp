// The transformation steps example: steps typed into the Transformations
// panel's amount field, one moved up the list, the steps copied onto a
// second object, then the dial dragged with Shift. After each stage the SVG
// and the panel as text (the selected object's steps, read back from its
// dictionary) are compared with what a person has looked at.
#include <gtest/gtest.h>

#include "tests/sessions/host_run.h"

namespace {

using namespace orv::test;

TEST(TransformationStepsExample, WritesEachStageAndItsStepsAsExpected) {
    TempFolder tmp;
    const HostRun run = runHost(quoted(fs::path(kSource) / "examples/transformation_steps.orv"), "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path expected = fs::path(kSource) / "tests/sessions/expected";
    for (const char* stage : {"steps_made", "steps_typed", "steps_moved_up", "steps_pasted", "steps_dialled"}) {
        for (const char* kind : {".svg", ".txt"}) {
            const std::string name = std::string(stage) + kind;
            EXPECT_EQ(contents(tmp.path / name), contents(expected / name)) << name;
        }
    }
}

}  // namespace
