#include "hdi/core/internal/host_message.h"

namespace hdi::core::internal {

namespace {
EntryPoint gLinked = nullptr;
}

EntryPoint linkedEntryPoint() { return gLinked; }

void setLinkedEntryPoint(EntryPoint entry) { gLinked = entry; }

}  // namespace hdi::core::internal
