#pragma once
// One host, started once, that every benchmark of a program shares; it is
// never shut down, so nothing of its teardown is timed.
#include "host/application.h"
#include "host/documents.h"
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

// Starts `h` with one document of n 10-point squares in rows of 100.
inline void startWithSquares(sim::Host& h, int paths) {
    h.start();
    h.documents().newDocument(4000, 4000);
    for (int i = 0; i < paths; ++i) h.documents().addRect(20.0 * (i % 100), 20.0 * (i / 100), 10, 10);
    h.application().afterEvent();
}

}  // namespace bench
