#pragma once
// Every session runs in a process of its own, forked from one where no host
// has run: the plug-in starts from nothing each time, as in orvane-host, so
// a seed gives the same session however many ran before it, and a crash or
// a hang is caught and told with the line it happened on. The child tells
// its parent each line before it runs it and whether it was kept, then its
// result; the parent bounds the time of each line.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/checker/session_check.h"

namespace checker {

// Probes the catalog in a child process and sets it here, so that children
// made later inherit it; false with `why` when the probe failed.
bool prepareCatalog(std::string& why);

struct IsolatedResult {
    std::vector<Breach> breaches;
    Script script;              // the lines kept (with the line that crashed, if one did)
    bool valid = true;          // a replay: every line ran, nothing left waiting
    std::string invalidBecause;
    std::string stoppedBecause;
    std::size_t linesTried = 0;
    std::size_t peakBytes = 0;  // the child's largest resident set, sampled
};

// A session from the seed, in a child process.
IsolatedResult generateIsolated(std::uint64_t seed, std::size_t lines, const CheckOptions& options);
// A script replayed with every invariant, in a child process; with
// `until`, to the first breach of that key.
IsolatedResult replayIsolated(const Script& script, const CheckOptions& options, const std::string& until = "");

}  // namespace checker
