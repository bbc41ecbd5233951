#pragma once
// One host, started once, that every benchmark of a program shares; it is
// never shut down, so nothing of its teardown is timed.
#include "host/host.h"

namespace bench {

inline sim::Host& host() {
    static sim::Host* h = [] {
        auto* made = new sim::Host;
        made->start();
        return made;
    }();
    return *h;
}

}  // namespace bench
