#pragma once
// The benchmarks' document at scale: a started host's new 4000 x 4000 page
// with n 10 x 10 rectangles in rows of 100.
#include "host/documents.h"
#include "host/host.h"

namespace bench {

inline void startWithRectRows(sim::Host& host, int paths) {
    host.start();
    host.documents().newDocument(4000, 4000);
    for (int i = 0; i < paths; ++i) host.documents().addRect(20.0 * (i % 100), 20.0 * (i / 100), 10, 10);
}

}  // namespace bench
