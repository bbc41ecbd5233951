/*
 * A notifier is a handle on shared data, so enabling or disabling one copy affects the others. A
 * handle without data ignores calls.
 */
#include "kit/notifier.h"

#include "notifier_data.h"

namespace kit {

Notifier::Notifier(std::int32_t type, const Callback& cb) : data_(std::make_shared<Data>()) {
    data_->type = type;
    data_->cb = copyCallback(cb);
}

std::int32_t Notifier::type() const { return data_ ? data_->type : 0; }

bool Notifier::enabled() const { return data_ && data_->enabled; }

void Notifier::enable() {
    if (data_) data_->setEnabled(true);
}

void Notifier::disable() {
    if (data_) data_->setEnabled(false);
}

void Notifier::destroy() {
    // Must come before the reset, while the handle still has the data that identifies it to the
    // dispatcher.
    if (data_ && data_->owner) data_->owner->removeNotifier(*this);
    data_.reset();
}

void Notifier::notify() const {
    if (data_ && data_->enabled && data_->cb) data_->cb->call();
}

}  // namespace kit
