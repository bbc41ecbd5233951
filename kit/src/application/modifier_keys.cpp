/*
 * Asks the host for the modifier keys at each call; without a host, reports none.
 */
#include "kit/modifier_keys.h"

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"

namespace kit {

std::int32_t currentModifierKeys() {
    const internal::ApplicationHost* host = internal::seam().application;
    return host ? host->modifierKeys() : 0;
}

}  // namespace kit
