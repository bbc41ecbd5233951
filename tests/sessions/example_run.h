#pragma once
// Runs an example session of examples/ through orvane-host and gives the
// SVG it wrote, or "" when the run failed. ORVANE_HOST and ORVANE_SOURCE
// name the program and the source tree.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/sessions/file_contents.h"

inline std::string svgOfExample(const std::string& script) {
    namespace fs = std::filesystem;
    const fs::path out = fs::temp_directory_path() / ("orvane-example-" + std::to_string(::getpid()) + ".svg");
    const std::string command = std::string("'") + ORVANE_HOST + "' '" +
                                (fs::path(ORVANE_SOURCE) / "examples" / script).string() + "' --out '" +
                                out.string() + "' > /dev/null 2>&1";
    const bool ran = std::system(command.c_str()) == 0;
    const std::string svg = ran ? contents(out) : std::string();
    fs::remove(out);
    return svg;
}
