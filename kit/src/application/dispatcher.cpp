/*
 * Keeps callbacks registered with the host and runs them when an event is dispatched. Adding first
 * obtains a registration id from the host and stores an entry only if that id is not 0; removing
 * gives the id back before the entry is dropped. Notifiers and annotators are shared handles whose
 * data names the owning dispatcher, while message and key callbacks are held as copies in maps.
 * Dispatching works from copies, because a callback may change those same containers.
 */
#include "kit/dispatcher.h"

#include <algorithm>

#include "kit/annotator.h"
#include "kit_state.h"
#include "notifier_data.h"

namespace kit {

namespace {

using internal::RegistrationKind;

internal::ApplicationHost* host() { return internal::seam().application; }

// Answers 0 without a host; callers treat 0 as a refusal and store nothing.
std::int64_t registerWithHost(RegistrationKind kind, std::int32_t code, const std::string& name = "") {
    auto* app = host();
    if (!app) return 0;
    internal::Registration r;
    r.kind = kind;
    r.code = code;
    r.name = name;
    return app->addRegistration(r);
}

void unregisterWithHost(std::int64_t id) {
    if (id == 0) return;
    if (auto* app = host()) app->removeRegistration(id);
}

// Registers shared handle data once; false when the host refuses it.
template <class D>
bool attach(D& data, Dispatcher* owner, RegistrationKind kind, std::int32_t code, const std::string& name) {
    // A handle belongs to one dispatcher at a time, so adding it again, here or elsewhere, fails
    // until it is detached.
    if (data.owner) return false;
    data.hostId = registerWithHost(kind, code, name);
    if (data.hostId == 0) return false;
    data.owner = owner;
    // A handle disabled before it was added must start disabled at the host too.
    if (!data.enabled) host()->setRegistrationEnabled(data.hostId, false);
    return true;
}

// Clearing the owner makes a dispatch already under way skip this handle, and lets the handle be
// added again later.
template <class D>
void detach(D& data) {
    unregisterWithHost(data.hostId);
    data.hostId = 0;
    data.owner = nullptr;
}

}  // namespace

Dispatcher::Dispatcher() = default;

Dispatcher::~Dispatcher() { removeAll(); }

bool Dispatcher::addNotifier(const Notifier& n) {
    if (n.isEmpty() || !attach(*n.data(), this, RegistrationKind::notifier, n.type(), "")) return false;
    notifiers_.push_back(n);
    return true;
}

void Dispatcher::removeNotifier(const Notifier& n) {
    if (n.isEmpty() || n.data()->owner != this) return;
    detach(*n.data());
    std::erase_if(notifiers_, [&](const Notifier& x) { return x.data() == n.data(); });
}

bool Dispatcher::addMessageCallback(std::int32_t type, const Callback& cb) {
    // One callback per type: the earlier one is removed first, and stays removed even if the host
    // then refuses the new one.
    removeMessageCallback(type);
    const std::int64_t id = registerWithHost(RegistrationKind::message, type);
    if (id == 0) return false;
    messages_[type] = MessageEntry{copyCallback(cb), id};
    return true;
}

void Dispatcher::removeMessageCallback(std::int32_t type) {
    auto it = messages_.find(type);
    if (it == messages_.end()) return;
    unregisterWithHost(it->second.hostId);
    messages_.erase(it);
}

bool Dispatcher::addAnnotator(const Annotator& a) {
    if (a.isEmpty() || !attach(*a.data(), this, RegistrationKind::annotator, 0, a.name())) return false;
    annotators_.push_back(a);
    return true;
}

void Dispatcher::removeAnnotator(const Annotator& a) {
    if (a.isEmpty() || a.data()->owner != this) return;
    detach(*a.data());
    std::erase_if(annotators_, [&](const Annotator& x) { return x.data() == a.data(); });
}

std::uint32_t Dispatcher::addKeyCallback(std::int32_t keyCode, const Callback& cb) {
    // One callback per key code: a second add for the same code answers 0 until the first is
    // removed.
    if (!host() || hasKeyCallback(keyCode)) return 0;
    const std::int64_t hostId = registerWithHost(RegistrationKind::key, keyCode);
    if (hostId == 0) return 0;
    if (nextKeyId_ == 0) nextKeyId_ = 1;  // 0 means "refused"
    const std::uint32_t id = nextKeyId_++;
    keys_[id] = KeyEntry{keyCode, copyCallback(cb), hostId};
    return id;
}

void Dispatcher::removeKeyCallback(std::uint32_t id) {
    auto it = keys_.find(id);
    if (it == keys_.end()) return;
    unregisterWithHost(it->second.hostId);
    keys_.erase(it);
}

bool Dispatcher::hasKeyCallback(std::int32_t keyCode) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const auto& k) { return k.second.keyCode == keyCode; });
}

void Dispatcher::dispatchNotifier(std::int32_t type) const {
    // A callback may add or remove notifiers: work on a copy, and skip any
    // that was removed meanwhile.
    std::vector<Notifier> matching;
    for (const Notifier& n : notifiers_)
        if (n.type() == type) matching.push_back(n);
    // Notifiers added by a callback are not in this copy, so they first run at the next event of
    // their type.
    for (const Notifier& n : matching)
        if (n.data()->owner == this) n.notify();
}

bool Dispatcher::dispatchMessage(std::int32_t type, ArtHandle art) {
    auto it = messages_.find(type);
    if (it == messages_.end()) return false;
    const CallbackCopy cb = it->second.cb;  // the callback may remove itself
    // Kept so that a message dispatched from inside a callback puts the outer message's art back
    // when it ends. Restore does this in its destructor, so a callback that throws does not leave
    // the wrong art behind.
    const ArtHandle outer = messageArt_;
    messageArt_ = art;
    struct Restore {
        ArtHandle& slot;
        ArtHandle value;
        ~Restore() { slot = value; }
    } restore{messageArt_, outer};
    if (cb) cb->call();
    // True means an entry was registered for the type, even if its callback is empty.
    return true;
}

bool Dispatcher::dispatchKey(std::int32_t keyCode) const {
    for (const auto& [id, entry] : keys_) {
        if (entry.keyCode != keyCode) continue;
        const CallbackCopy cb = entry.cb;
        if (cb) cb->call();
        // Leaving the loop right after the call matters: the callback may have removed its own
        // entry, and stepping on from an erased map element is undefined.
        return true;
    }
    return false;
}

void Dispatcher::dispatchDraw() const {
    // The copied handles keep their data alive while a callback removes annotators; the owner test
    // below then skips those removed.
    const std::vector<Annotator> all = annotators_;
    internal::beginDrawPass();
    // Closes the draw pass on the way out, also when a callback throws.
    struct End {
        ~End() { internal::endDrawPass(); }
    } end;
    for (const Annotator& a : all)
        if (a.data()->owner == this) a.draw();
}

// Detaching clears the owner in data that outside handles may still share, so they do not point at
// a destroyed dispatcher.
void Dispatcher::removeAll() {
    for (Notifier& n : notifiers_) detach(*n.data());
    notifiers_.clear();
    for (auto& [type, entry] : messages_) unregisterWithHost(entry.hostId);
    messages_.clear();
    for (Annotator& a : annotators_) detach(*a.data());
    annotators_.clear();
    for (auto& [id, entry] : keys_) unregisterWithHost(entry.hostId);
    keys_.clear();
}

}  // namespace kit
