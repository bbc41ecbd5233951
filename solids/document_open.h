#pragma once
// Whether a document is open for the transformation objects to act in.

#include "kit/current_document.h"
#include "kit/host_app.h"

namespace orv {

inline bool documentOpen() {
    return kit::HostApp::documentCount() != 0 && kit::CurrentDocument::exists();
}

}  // namespace orv
