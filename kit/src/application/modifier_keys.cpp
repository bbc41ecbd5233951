#include "hdi/core/modifier_keys.h"

#include "hdi/core/internal/application_host.h"
#include "hdi/core/internal/host_seam.h"

namespace hdi::core {

std::int32_t currentModifierKeys() {
    const internal::ApplicationHost* host = internal::seam().application;
    return host ? host->modifierKeys() : 0;
}

}  // namespace hdi::core
