#pragma once
// Whether a document is open for the transformation objects to act in.

#include "hdi/core/current_document.h"
#include "hdi/core/illustrator.h"

namespace orv {

inline bool documentOpen() {
    return hdi::core::Illustrator::documentCount() != 0 && hdi::core::CurrentDocument::exists();
}

}  // namespace orv
