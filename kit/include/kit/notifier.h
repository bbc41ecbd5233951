#pragma once
// A subscription to a host notification. Notifier is a shared handle: the
// dispatcher keeps its own copy once it is added, so a local handle may be
// destroyed right after registration and the subscription stays; switching a
// kept handle off (disable) switches the registered one off.

#include <cstdint>
#include <memory>

#include "kit/callback.h"

namespace kit {

// Notification types the kit maps from host notifier names.
enum NotifierType : std::int32_t {
    ArtSelectionChangedNotifier = 10,
    IsolationModeChangedNotifier = 120,
    BeforeIsolationModeChangedNotifier = 130,
    DocumentChangedNotifier = 190,
    DocumentAboutToCloseNotifier = 200,
    DocumentClosedNotifier = 210,
    DocumentRulerUnitChangedNotifier = 270,
    ToolSuspendedBySpacebarNotifier = 600,
    ToolResumedBySpacebarNotifier = 610,
    // Subscribed by the kit itself for the plug-in's life-cycle callbacks.
    ApplicationStartedNotifier = 1000,
    ApplicationShutdownNotifier = 1010,
};

class Notifier {
public:
    Notifier() = default;  // empty
    Notifier(std::int32_t type, const Callback& cb);

    bool isEmpty() const { return !data_; }
    std::int32_t type() const;
    bool enabled() const;
    void enable();
    void disable();
    // Unregisters the notifier (when it is registered) and empties the handle.
    void destroy();

    // Runs the callback when the notifier is enabled.
    void notify() const;

    struct Data;
    const std::shared_ptr<Data>& data() const { return data_; }

private:
    std::shared_ptr<Data> data_;
};

}  // namespace kit
