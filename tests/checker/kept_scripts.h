#pragma once
// Kept scripts: a failing session, shrunk, written where the regression
// table replays it, as tests/checker/kept/<invariant>-<short-name>.orv.
// Comment lines at its top give the invariant (and the kind of its breach),
// the seed and the message;
// orvane-host reads the rest as any session.

#include <cstdint>
#include <string>

#include "tests/checker/session_check.h"

namespace checker {

struct Kept {
    std::string invariant;
    std::string kind;  // which of its breaches (invariants.h); may be empty
    std::uint64_t seed = 0;
    std::string message;
    Script script;
};

// The file's text.
std::string keptText(const Kept& kept);
// Reads a kept file; false when it is none.
bool readKept(const std::string& text, Kept& out);
// A short name from the line that broke the invariant: what the person did.
std::string shortName(const Script& script, const Breach& breach);
// Writes it into `folder` as <invariant>-<short-name>.orv (a number added
// when another script has that name); the path written, or "" with `why`.
std::string writeKept(const std::string& folder, const Kept& kept, const Breach& breach, std::string& why);

}  // namespace checker
