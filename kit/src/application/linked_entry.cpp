#include "hdi/core/internal/host_message.h"

namespace hdi::core::internal {

namespace {
EntryPoint gLinked = nullptr;
}

EntryPoint linkedEntryPoint() { return gLinked; }

}  // namespace hdi::core::internal

void hdi::core::setLinkedEntryPoint(EntryPoint entry) { internal::gLinked = entry; }
