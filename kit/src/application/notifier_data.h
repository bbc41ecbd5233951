#pragma once
// What a Notifier or Annotator handle shares with the dispatcher's copy.

#include <cstdint>
#include <string>

#include "hdi/core/annotator.h"
#include "hdi/core/callback.h"
#include "hdi/core/dispatcher.h"
#include "hdi/core/internal/application_host.h"
#include "hdi/core/internal/host_seam.h"
#include "hdi/core/notifier.h"

namespace hdi::core {

struct RegisteredData {
    CallbackCopy cb;
    bool enabled = true;
    Dispatcher* owner = nullptr;  // set while registered
    std::int64_t hostId = 0;

    void setEnabled(bool on) {
        enabled = on;
        if (hostId != 0)
            if (auto* app = internal::seam().application) app->setRegistrationEnabled(hostId, on);
    }
};

struct Notifier::Data : RegisteredData {
    std::int32_t type = 0;
};

struct Annotator::Data : RegisteredData {
    std::string name;
};

}  // namespace hdi::core
