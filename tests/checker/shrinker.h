#pragma once
// A failing session made short: lines (a fixture block counts as one) and
// preference lines are dropped, then the inner lines of fixture blocks,
// for as long as the script still replays whole and the same invariant
// still breaks (delta debugging).

#include <cstddef>
#include <string>

#include "tests/checker/isolated.h"

namespace checker {

struct ShrinkLimits {
    std::size_t replays = 400;   // at most this many trial replays
    double seconds = 600.0;      // and at most this long
};

struct Shrunk {
    Script script;
    Breach breach;       // as the short script breaks it
    std::size_t replays = 0;
    bool complete = true;  // false when a limit stopped it early
};

// `script` breaks the invariant as `breach` tells (its key) when replayed.
Shrunk shrink(const Script& script, const Breach& breach, const CheckOptions& options, const ShrinkLimits& limits = {});

}  // namespace checker
