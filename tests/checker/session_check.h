#pragma once
// A session run line by line with every invariant checked after each line:
// written by the generator from a seed, or replayed from a script. The
// crash-hang invariant is held here: no escaped error (Host::errors()), no
// failure at shut-down, no line past its time, the process's memory within
// its bound. A crash of the process itself is caught by isolated.h.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/checker/session_runner.h"

namespace checker {

struct Breach {
    std::string invariant;
    std::string message;
    std::size_t line = 0;  // the line of the script (1 the first after the preferences)
    std::string kind;      // which of the invariant's breaches (invariants.h)
    // The invariant and its kind: a session keeps the first breach of each.
    std::string key() const { return kind.empty() ? invariant : invariant + "/" + kind; }
};

// A session script: its preference lines, then its lines (a fixture block
// is one line, with its inner lines).
struct Script {
    Preferences preferences;
    std::vector<std::string> lines;
    // As orvane-host reads it, after `header` (comment lines).
    std::string text(const std::string& header = "") const;
    // Comment lines are dropped; false when a block is never closed.
    static bool parse(const std::string& text, Script& out);
};

struct CheckOptions {
    double lineSeconds = 10.0;  // a line that runs longer hangs
    std::size_t memoryBytes = std::size_t{1536} << 20;
};
// The options as this build needs them: the sanitizers run slower.
CheckOptions defaultCheckOptions();

struct SessionResult {
    Script script;                 // the lines that ran
    std::vector<Breach> breaches;  // the first of each key, in the order found
    std::size_t linesTried = 0;    // refused ones too
    std::string stoppedBecause;    // when it ended before its length
};

// Hears each line before it runs and, once it ran, that it was kept (the
// isolated runner streams them to its parent).
struct LineListener {
    std::function<void(const std::string&)> trying;
    std::function<void(const std::string&)> kept;
};

// Writes and checks a session of up to `lines` lines from the seed. Each
// line is run as soon as it is written; a line the host refuses is dropped.
// A breach does not end the session: each invariant is held on to the end,
// and each kind of breach is told once.
SessionResult generateSession(std::uint64_t seed, std::size_t lines, const CheckOptions& options,
                              const LineListener& listener = {});

struct ReplayResult {
    bool valid = true;          // every line ran and nothing was left waiting
    std::string invalidBecause;
    std::vector<Breach> breaches;
};

// Runs a script line by line with every invariant; with `until`, it stops
// at the first breach of that key.
ReplayResult replayScript(const Script& script, const CheckOptions& options, const LineListener& listener = {},
                          const std::string& until = "");

}  // namespace checker
