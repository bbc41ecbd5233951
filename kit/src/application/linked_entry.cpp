/*
 * Holds the one linked entry point: null until set, then the latest given.
 */
#include "kit/internal/host_message.h"

namespace kit::internal {

namespace {
EntryPoint gLinked = nullptr;
}

EntryPoint linkedEntryPoint() { return gLinked; }

}  // namespace kit::internal

void kit::setLinkedEntryPoint(EntryPoint entry) { internal::gLinked = entry; }
