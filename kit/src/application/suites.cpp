/*
 * Forwards suite requests by name and version to the application host; with no host or a null
 * name, acquire gives null and release does nothing.
 */
#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"
#include "kit/suites/basic_suite.h"
#include "kit/suites/unicode_string_suite.h"

const HostUnicodeStringSuite* sHostUnicodeString = nullptr;

namespace kit::suites {

const void* acquire(const char* name, std::int32_t version) {
    auto* app = internal::seam().application;
    return app && name ? app->acquireSuite(name, version) : nullptr;
}

void release(const char* name, std::int32_t version) {
    auto* app = internal::seam().application;
    if (app && name) app->releaseSuite(name, version);
}

}  // namespace kit::suites
