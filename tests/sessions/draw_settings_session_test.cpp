// The Draw Settings example: widths typed in millimetres, the line tool
// drawing with them, a preset chosen and another saved under a typed name,
// and the ruler units switching the width fields, as the SVG and the
// panels' text a person has looked at show them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/sessions/host_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::quoted;

TEST(DrawSettingsExample, WritesTheLinesAndBothPanelsAsExpected) {
    orv::test::TempFolder tmp;
    const fs::path script = fs::path(orv::test::kSource) / "examples/draw_settings.orv";
    const auto run = orv::test::runHost(quoted(script) + " --out out.svg", "2>&1", tmp.path);
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path expected = fs::path(orv::test::kSource) / "tests/sessions/expected";
    EXPECT_EQ(contents(tmp.path / "out.svg"), contents(expected / "draw_settings.svg"));
    EXPECT_EQ(contents(tmp.path / "draw_settings.txt"), contents(expected / "draw_settings.txt"));
    EXPECT_EQ(contents(tmp.path / "draw_settings_projection.txt"), contents(expected / "draw_settings_projection.txt"));
}

// A ruler-units line needs a document and a known unit.
TEST(DrawSettingsExample, RulerUnitsLinesAreChecked) {
    orv::test::TempFolder tmp;
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"ruler-units mm\n", "line 1"},
        {"new-document\nruler-units furlong\n", "unknown ruler unit \"furlong\""},
    };
    for (const auto& c : cases) {
        const fs::path script = tmp.path / "units.orv";
        std::ofstream(script) << c.script;
        const auto run = orv::test::runHost(quoted(script) + " --out out.svg", "2>&1", tmp.path);
        EXPECT_NE(run.status, 0) << c.script;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
