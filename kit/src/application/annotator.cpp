/*
 * A handle over shared data: copies see the same name and enabled state, and each method tolerates
 * a handle emptied by destroy().
 */
#include "kit/annotator.h"

#include "notifier_data.h"

namespace kit {

Annotator::Annotator(const std::string& name, const Callback& drawCallback)
    : data_(std::make_shared<Data>()) {
    data_->name = name;
    data_->cb = copyCallback(drawCallback);
}

std::string Annotator::name() const { return data_ ? data_->name : ""; }

bool Annotator::enabled() const { return data_ && data_->enabled; }

void Annotator::enable() {
    if (data_) data_->setEnabled(true);
}

void Annotator::disable() {
    if (data_) data_->setEnabled(false);
}

void Annotator::destroy() {
    // Must come before the reset, since removeAnnotator finds the entry through this handle's
    // data.
    if (data_ && data_->owner) data_->owner->removeAnnotator(*this);
    data_.reset();
}

void Annotator::draw() const {
    if (data_ && data_->enabled && data_->cb) data_->cb->call();
}

}  // namespace kit
