#include "hdi/core/internal/application_host.h"
#include "hdi/core/internal/host_seam.h"
#include "hdi/core/suites/basic_suite.h"
#include "hdi/core/suites/unicode_string_suite.h"

const AIUnicodeStringSuite* sAIUnicodeString = nullptr;

namespace hdi::core::suites {

const void* acquire(const char* name, std::int32_t version) {
    auto* app = internal::seam().application;
    return app && name ? app->acquireSuite(name, version) : nullptr;
}

void release(const char* name, std::int32_t version) {
    auto* app = internal::seam().application;
    if (app && name) app->releaseSuite(name, version);
}

}  // namespace hdi::core::suites
