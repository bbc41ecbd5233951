/*
 * Picks the signing key the host supplies, or the built-in one when there is no host or its answer
 * is empty.
 */
#include "kit/code_signing.h"

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"

namespace kit {

std::string codeSigningKey(const std::string& builtInKey) {
    auto* app = internal::seam().application;
    std::string key = app ? app->trustedSigningKey() : std::string();
    return key.empty() ? builtInKey : key;
}

}  // namespace kit
