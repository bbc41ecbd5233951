#pragma once
// Running orvane-host from a test: the program as a user starts it, with
// its exit status and what it printed, in a folder of the test's own.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sessions/file_contents.h"

namespace orv::test {

namespace fs = std::filesystem;

inline const std::string kSource = std::getenv("ORVANE_SOURCE_DIR") ? std::getenv("ORVANE_SOURCE_DIR") : ORVANE_SOURCE;

struct HostRun {
    int status = -1;
    std::string output;  // stdout and (unless asked otherwise) stderr
};

// `streams`: how the shell joins stderr to what is read (stdout). A run
// given `seconds` is killed after them (status 137), so a hang fails a test
// rather than stalling it.
inline HostRun runHost(const std::string& args, const std::string& streams = "2>&1", const fs::path& folder = {},
                       int seconds = 0) {
    HostRun r;
    const std::string command = (folder.empty() ? "" : "cd '" + folder.string() + "' && ") +
                                (seconds > 0 ? "timeout -s KILL " + std::to_string(seconds) + " " : "") +
                                std::string(ORVANE_HOST) + " " + args + " " + streams;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// A folder of its own for each test, removed afterwards.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "orvane-session-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

inline std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Runs an example session of examples/ and gives the SVG it wrote, or ""
// when the run failed.
inline std::string svgOfExample(const std::string& script) {
    TempFolder tmp;
    const HostRun run = runHost(quoted(fs::path(kSource) / "examples" / script) + " --out " + quoted(tmp.path / "out.svg"));
    return run.status == 0 ? contents(tmp.path / "out.svg") : std::string();
}

}  // namespace orv::test
