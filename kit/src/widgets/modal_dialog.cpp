/*
 * Drives a modal dialog through a shared WindowData record and the application's dialog host.
 * Construction registers the window and hangs up to two kit buttons on it, show() hands control to
 * the host's loop, and dismiss() or a kit button ends that loop. The record's showing flag guards
 * against nested shows and repeated dismissals. Without a host or a host id the values are still
 * stored, but show() returns at once.
 */
#include "kit/modal_dialog.h"

#include "widget_data.h"

namespace kit {

namespace {

// The kit's buttons stand in a column right of the dialog's content.
constexpr double kKitButtonWidth = 70.0;

// The returned data outlives the local Button handle because the dialog shares its ownership.
std::shared_ptr<WidgetData> makeKitButton(const Size& size, const ButtonOptions& options, internal::KitButton which) {
    if (!options.shown) return nullptr;
    const bool isDefault = which == internal::KitButton::defaultButton;
    const std::string title = !options.title.empty() ? options.title : isDefault ? "OK" : "Cancel";
    // For content 300 wide the column starts at x = 306, with the default button at y = 6 and the
    // cancel button at y = 34.
    Button b(Point(size.width + 6.0, isDefault ? 6.0 : 34.0), title, kKitButtonWidth);
    b.setKeyEquivalent(isDefault ? DefaultKeyEquivalent : CancelKeyEquivalent);
    b.setEnabled(options.enabled);
    b.data()->kitButton = which;
    return b.data();
}

}  // namespace

ModalDialog::ModalDialog(const std::string& title, const Size& size)
    : data_(internal::makeWindow(internal::WindowKind::modal, title, size)) {}

ModalDialog::ModalDialog(const std::string& title, const Size& size, const ButtonOptions& defaultButton,
                         const ButtonOptions& cancelButton)
    : ModalDialog(title, size) {
    data_->defaultClick = defaultButton.click;
    data_->cancelClick = cancelButton.click;
    data_->defaultButton = makeKitButton(size, defaultButton, internal::KitButton::defaultButton);
    data_->cancelButton = makeKitButton(size, cancelButton, internal::KitButton::cancelButton);
    if (data_->defaultButton) internal::addWidgetToWindow(*data_, data_->defaultButton);
    if (data_->cancelButton) internal::addWidgetToWindow(*data_, data_->cancelButton);
}

std::int64_t ModalDialog::hostId() const { return data_ ? data_->hostId : 0; }
std::string ModalDialog::title() const { return data_ ? data_->title : ""; }
Size ModalDialog::size() const { return data_ ? data_->size : Size(); }
bool ModalDialog::showing() const { return data_ && data_->showing; }
Window ModalDialog::window() const { return Window(data_); }

void ModalDialog::setSize(const Size& size) {
    if (!data_) return;
    data_->size = size;
    if (auto* host = internal::dialogHost(); host && data_->hostId != 0)
        host->resizeWindow(data_->hostId, size.width, size.height);
}

void ModalDialog::addWidget(const Widget& widget) {
    if (data_) internal::addWidgetToWindow(*data_, widget.data());
}

Button ModalDialog::defaultButton() const {
    return data_ && data_->defaultButton ? Button(internal::Handle<Button>(data_->defaultButton)) : Button();
}

Button ModalDialog::cancelButton() const {
    return data_ && data_->cancelButton ? Button(internal::Handle<Button>(data_->cancelButton)) : Button();
}

void ModalDialog::show() {
    if (!data_ || data_->showing) return;
    auto* host = internal::dialogHost();
    if (!host || data_->hostId == 0) return;  // nobody to show it to: as if cancelled
    const std::shared_ptr<WindowData> keep = data_;  // a callback may destroy the dialog
    keep->showing = true;
    host->runModal(keep->hostId);
    // Also covers a loop the host ended without dismiss(). Only keep is touched here, as this
    // dialog may be gone.
    keep->showing = false;
}

void ModalDialog::dismiss() {
    if (!data_ || !data_->showing) return;
    data_->showing = false;
    if (auto* host = internal::dialogHost(); host && data_->hostId != 0) host->dismiss(data_->hostId);
}

void ModalDialog::destroy() {
    if (!data_) return;
    // Must come before destroyWindow, which zeroes the host id that dismiss() needs to end the
    // loop.
    dismiss();
    internal::destroyWindow(data_);
    data_.reset();
}

// Reaches panels and floating dialogs too, since the kit keeps one list for all its windows.
void ModalDialog::removeAll() { internal::destroyAllWindows(); }

}  // namespace kit
