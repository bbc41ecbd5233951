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

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ProjectionExample, WritesTheSvgOfItsArtOnTheFacesAndBack) {
    const fs::path source = ORVANE_SOURCE;
    const fs::path out = fs::temp_directory_path() / ("orvane-projection-" + std::to_string(::getpid()) + ".svg");
    const std::string command = std::string("'") + ORVANE_HOST + "' '" +
                                (source / "examples/projection.orv").string() + "' --out '" + out.string() +
                                "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string svg = contents(out);
    fs::remove(out);
    EXPECT_EQ(svg, contents(source / "tests/sessions/expected/projection.svg"));
}

}  // namespace
