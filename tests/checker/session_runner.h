#pragma once
// A session as orvane-host runs it, one line at a time: a private home with
// the host's folders, the session's preference lines written before the
// plug-in starts, the plug-in linked into the program, and every output
// of the script (SVG, panel text, undo notes) kept from the disk.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/app/session_script.h"

namespace sim {
class Host;
}

namespace checker {

using Preferences = std::vector<std::pair<std::string, std::string>>;

class SessionRunner {
public:
    explicit SessionRunner(const Preferences& preferences);
    ~SessionRunner();
    SessionRunner(const SessionRunner&) = delete;
    SessionRunner& operator=(const SessionRunner&) = delete;

    // "" once the plug-in has started, else why it did not.
    const std::string& startError() const { return startError_; }
    sim::Host& host() { return *host_; }

    // One line (a fixture block whole); the seconds it took in `seconds`.
    sim::LineResult run(const std::string& line, double& seconds);
    // What the last line left waiting, then the plug-in's shut-down: "" or
    // what went wrong. The runner is done after it.
    std::string finish();

private:
    std::string home_;
    std::unique_ptr<sim::Host> host_;
    sim::SessionScript script_;
    std::string startError_;
    bool finished_ = false;
};

// The resident set of this process, in bytes.
std::size_t residentBytes();

}  // namespace checker
