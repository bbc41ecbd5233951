#pragma once
// What a Notifier or Annotator handle shares with the dispatcher's copy.

#include <cstdint>
#include <string>

#include "kit/annotator.h"
#include "kit/callback.h"
#include "kit/dispatcher.h"
#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"
#include "kit/notifier.h"

namespace kit {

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

}  // namespace kit
