#pragma once
// Routes host messages to what the plug-in registered: notifiers, message
// callbacks (by message type), annotators and key callbacks.
//
// Keys: addKeyCallback returns a registration id, or 0 when the key already
// has a callback or the kit is not ready (no host); removeKeyCallback with 0
// or an unknown id does nothing. A key without a callback goes to the host.
// The host delivers key presses between its events on the main thread, so
// this kit needs no key-monitor thread: callbacks run synchronously.
// Every registration is also recorded with the host, and removeAll (run by
// the kit after the plug-in's shut-down callback) empties both sides.

#include <cstdint>
#include <map>
#include <vector>

#include "kit/callback.h"
#include "kit/handles.h"
#include "kit/notifier.h"

namespace kit {

class Annotator;

// Message types the kit maps from host callers and selectors.
enum MessageType : std::int32_t {
    DoActionMessage = 10,            // "Action Manager"/"Do Action"
    PluginGroupNotifyEditsMessage = 390,  // "Plugin Group"/"Notify Edits"
    PluginGroupUpdateMessage = 400,  // "Plugin Group"/"Update"
    TransformAgainMessage = 800,     // "Transform Again"/"Go"
};

class Dispatcher {
public:
    Dispatcher();
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    bool addNotifier(const Notifier& n);
    void removeNotifier(const Notifier& n);

    // One callback per message type; a second add replaces the first.
    bool addMessageCallback(std::int32_t type, const Callback& cb);
    void removeMessageCallback(std::int32_t type);

    bool addAnnotator(const Annotator& a);
    void removeAnnotator(const Annotator& a);

    std::uint32_t addKeyCallback(std::int32_t keyCode, const Callback& cb);
    void removeKeyCallback(std::uint32_t id);
    bool hasKeyCallback(std::int32_t keyCode) const;

    // The art carried by the message being dispatched (the plug-in group
    // of "Update" and "Notify Edits"); empty outside one.
    ArtHandle messageArt() const { return messageArt_; }

    // --- used by the kit's entry point ---
    void dispatchNotifier(std::int32_t type) const;
    bool dispatchMessage(std::int32_t type, ArtHandle art);
    // True when a callback took the key.
    bool dispatchKey(std::int32_t keyCode) const;
    void dispatchDraw() const;
    // Unregisters everything still registered, host side too.
    void removeAll();

private:
    struct KeyEntry {
        std::int32_t keyCode;
        CallbackCopy cb;
        std::int64_t hostId;
    };
    struct MessageEntry {
        CallbackCopy cb;
        std::int64_t hostId;
    };

    std::vector<Notifier> notifiers_;
    std::map<std::int32_t, MessageEntry> messages_;
    std::vector<Annotator> annotators_;
    std::map<std::uint32_t, KeyEntry> keys_;
    std::uint32_t nextKeyId_ = 1;
    ArtHandle messageArt_;
};

}  // namespace kit
