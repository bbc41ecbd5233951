#pragma once
// The kit's side of "Kit Async"/"Deliver": the finished web requests'
// callbacks, run on the main thread.

#include <cstdint>

namespace kit {
void deliverCompleted(std::int64_t id);
}

namespace kit::internal {

// Waits up to `waitMs` for a request to finish (not at all when none is
// running), then runs the callbacks of every finished one. Returns how many
// ran; `pending` is how many are still running.
std::int32_t deliverInternetRequests(std::int32_t waitMs, std::int32_t& pending);

}  // namespace kit::internal
