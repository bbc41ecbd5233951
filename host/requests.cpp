// The host's event loop as the plug-in's web requests see it, and renames
// and exchanges a test can make fail or stop the process at.

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "host/application.h"

namespace sim {

// Sends "Deliver" until nothing is pending, the time is up or a call fails, and returns the sum of
// the handled counts. A negative wait counts as 0, which still makes one call.
int Application::pumpRequests(std::int32_t maxWaitMs) {
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::milliseconds(std::max(maxWaitMs, 0));
    int ran = 0;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now()).count();
        HostMessage m;
        // No single call is given more than 1000: with 2500 ms left the code is 1000, and the next
        // turn works out what remains.
        m.code = static_cast<std::int32_t>(std::clamp<long long>(left, 0, 1000));
        if (dispatch("Kit Async", "Deliver", m) != kit::internal::NoError) break;
        ran += m.handled;
        requestsRunning_ = m.pending;
        if (m.pending == 0 || left <= 0) break;
    }
    return ran;
}

bool Application::renamePath(const std::string& from, const std::string& to) {
    // The process ends here with nothing renamed, and _Exit runs no destructors and flushes no
    // streams.
    for (const std::string& part : stopRenames_)
        if (to.find(part) != std::string::npos) std::_Exit(kStoppedAtRename);
    for (auto it = failRenames_.begin(); it != failRenames_.end(); ++it) {
        if (to.find(*it) != std::string::npos) {
            // An entry fails one rename and is then gone, so the same rename tried again can go
            // through.
            failRenames_.erase(it);
            return false;
        }
    }
    return ApplicationHost::renamePath(from, to);
}

kit::files::Exchange Application::exchangePaths(const std::string& a, const std::string& b) {
    // With exchanges not offered, the stop and fail entries are neither looked at nor used up.
    if (!exchangesOffered_) return kit::files::Exchange::unsupported;
    const auto names = [&](const std::string& part) {
        return a.find(part) != std::string::npos || b.find(part) != std::string::npos;
    };
    for (const std::string& part : stopExchanges_)
        if (names(part)) std::_Exit(kStoppedAtRename);
    for (auto it = failExchanges_.begin(); it != failExchanges_.end(); ++it)
        if (names(*it)) {
            failExchanges_.erase(it);
            return kit::files::Exchange::failed;
        }
    return ApplicationHost::exchangePaths(a, b);
}

}  // namespace sim
