#include "hdi/core/modal_dialog.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "widget_data.h"

namespace hdi::core {

namespace {

// Every dialog the plug-in made and has not destroyed.
std::vector<std::shared_ptr<DialogData>>& dialogs() {
    static std::vector<std::shared_ptr<DialogData>> all;
    return all;
}

// The kit's buttons stand in a column right of the dialog's content.
constexpr double kKitButtonWidth = 70.0;

class KitButtonHandle : public Button {
public:
    explicit KitButtonHandle(std::shared_ptr<WidgetData> d) { data_ = std::move(d); }
};

std::shared_ptr<WidgetData> makeKitButton(const Size& size, const ButtonOptions& options, internal::KitButton which) {
    if (!options.shown) return nullptr;
    const bool isDefault = which == internal::KitButton::defaultButton;
    const std::string title = !options.title.empty() ? options.title : isDefault ? "OK" : "Cancel";
    Button b(Point(size.width + 6.0, isDefault ? 6.0 : 34.0), title, kKitButtonWidth);
    b.setKeyEquivalent(isDefault ? DefaultKeyEquivalent : CancelKeyEquivalent);
    b.setEnabled(options.enabled);
    b.data()->kitButton = which;
    return b.data();
}

void destroyDialog(DialogData& d) {
    for (const auto& w : d.widgets) {
        internal::forgetWidget(w->hostId);
        w->hostId = 0;
        w->dialog.reset();
    }
    d.widgets.clear();
    if (auto* host = internal::dialogHost(); host && d.hostId != 0) host->removeDialog(d.hostId);
    d.hostId = 0;
}

}  // namespace

ModalDialog::ModalDialog(const std::string& title, const Size& size) : data_(std::make_shared<DialogData>()) {
    data_->title = title;
    data_->size = size;
    if (auto* host = internal::dialogHost()) data_->hostId = host->addDialog(title, size.width, size.height);
    dialogs().push_back(data_);
}

ModalDialog::ModalDialog(const std::string& title, const Size& size, const ButtonOptions& defaultButton,
                         const ButtonOptions& cancelButton)
    : ModalDialog(title, size) {
    data_->defaultClick = defaultButton.click;
    data_->cancelClick = cancelButton.click;
    data_->defaultButton = makeKitButton(size, defaultButton, internal::KitButton::defaultButton);
    data_->cancelButton = makeKitButton(size, cancelButton, internal::KitButton::cancelButton);
    if (data_->defaultButton) addWidget(KitButtonHandle(data_->defaultButton));
    if (data_->cancelButton) addWidget(KitButtonHandle(data_->cancelButton));
}

std::int64_t ModalDialog::hostId() const { return data_ ? data_->hostId : 0; }
std::string ModalDialog::title() const { return data_ ? data_->title : ""; }
Size ModalDialog::size() const { return data_ ? data_->size : Size(); }
bool ModalDialog::showing() const { return data_ && data_->showing; }

void ModalDialog::addWidget(const Widget& widget) {
    const auto& w = widget.data();
    if (!data_ || !w || !w->dialog.expired()) return;
    w->dialog = data_;
    data_->widgets.push_back(w);
    w->hostId = internal::addWidgetToHost(data_->hostId, *w);
    internal::rememberWidget(w);
}

Button ModalDialog::defaultButton() const {
    return data_ && data_->defaultButton ? Button(KitButtonHandle(data_->defaultButton)) : Button();
}

Button ModalDialog::cancelButton() const {
    return data_ && data_->cancelButton ? Button(KitButtonHandle(data_->cancelButton)) : Button();
}

void ModalDialog::show() {
    if (!data_ || data_->showing) return;
    auto* host = internal::dialogHost();
    if (!host || data_->hostId == 0) return;  // nobody to show it to: as if cancelled
    const std::shared_ptr<DialogData> keep = data_;  // a callback may destroy the dialog
    keep->showing = true;
    host->runModal(keep->hostId);
    keep->showing = false;
}

void ModalDialog::dismiss() {
    if (!data_ || !data_->showing) return;
    data_->showing = false;
    if (auto* host = internal::dialogHost(); host && data_->hostId != 0) host->dismiss(data_->hostId);
}

void ModalDialog::destroy() {
    if (!data_) return;
    dismiss();
    destroyDialog(*data_);
    std::erase(dialogs(), data_);
    data_.reset();
}

void ModalDialog::removeAll() {
    for (const auto& d : dialogs()) destroyDialog(*d);
    dialogs().clear();
}

namespace internal {

namespace {

void call(const CallbackCopy& cb) {
    if (cb) cb->call();
}

bool is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

}  // namespace

bool dispatchWidget(const char* selector, const HostMessage& m) {
    const std::shared_ptr<WidgetData> w = widgetById(m.target);
    if (!w || !w->enabled) return false;
    if (is(selector, "Edit Text") && w->kind == TextFieldWidget) {
        w->text = m.text ? m.text : "";
        syncWidget(*w);
        const CallbackCopy changing = w->changing, changed = w->changed;
        call(changing);
        call(changed);
        return true;
    }
    if (is(selector, "Click") && w->kind == ButtonWidget) {
        if (w->kitButton != KitButton::none) {
            const std::shared_ptr<DialogData> d = w->dialog.lock();
            if (!d) return false;
            const CallbackCopy cb = w->kitButton == KitButton::defaultButton ? d->defaultClick : d->cancelClick;
            if (d->showing) {
                d->showing = false;
                if (auto* host = dialogHost(); host && d->hostId != 0) host->dismiss(d->hostId);
            }
            call(cb);
            return true;
        }
        const CallbackCopy click = w->click;
        call(click);
        return true;
    }
    if (is(selector, "Click") && w->kind == CheckboxWidget) {
        w->state = w->state == 1 ? 0 : 1;
        syncWidget(*w);
        const CallbackCopy click = w->click;
        call(click);
        return true;
    }
    if (is(selector, "Choose") && w->kind == RadioButtonWidget) {
        if (w->state == 1) return true;  // chosen already: nothing changes
        w->state = 1;
        syncWidget(*w);
        if (w->group)
            for (const auto& weak : w->group->radios)
                if (auto r = weak.lock(); r && r != w && r->state != 0) {
                    r->state = 0;
                    syncWidget(*r);
                }
        const CallbackCopy changed = w->changed;
        call(changed);
        return true;
    }
    return false;
}

}  // namespace internal

}  // namespace hdi::core
