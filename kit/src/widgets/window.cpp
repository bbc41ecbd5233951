// The windows the plug-in made: the kit's list of them, and what panels,
// floating dialogs and every window's Window handle do.
#include "kit/floating_dialog.h"
#include "kit/panel.h"
#include "kit/window.h"
#include "widget_data.h"

namespace kit {

namespace internal {

namespace {

// Every window the plug-in made and has not destroyed.
std::vector<std::shared_ptr<WindowData>>& windows() {
    // The list owns its windows, so one lives on after its handle goes out of scope, until it is
    // destroyed.
    static std::vector<std::shared_ptr<WindowData>> all;
    return all;
}

// Cuts a window and its widgets loose from the host. Records still held by handles keep their
// values, but with host id 0 their setters only store, and the widgets can be added to another
// window.
void release(WindowData& d) {
    for (const auto& w : d.widgets) {
        // Uses the id, so it must come before the id is zeroed. With the widgets forgotten first,
        // messages sent during removeDialog find no widget.
        forgetWidget(w->hostId);
        w->hostId = 0;
        w->window.reset();
    }
    d.widgets.clear();
    d.tabOrder.clear();
    if (d.flyout) d.flyout->window.reset();
    if (auto* host = dialogHost(); host && d.hostId != 0) host->removeDialog(d.hostId);
    d.hostId = 0;
}

}  // namespace

std::shared_ptr<WindowData> makeWindow(WindowKind kind, const std::string& title, const Size& size,
                                       const std::vector<std::int64_t>& icons) {
    auto d = std::make_shared<WindowData>();
    d->kind = kind;
    d->title = title;
    d->size = size;
    // Without a host the id stays 0, and the window still stores its values and widgets. Icons go
    // only to windows that aren't modal.
    if (auto* host = dialogHost())
        d->hostId = kind == WindowKind::modal ? host->addDialog(title, size.width, size.height)
                                              : host->addWindow(kind, title, size.width, size.height, icons);
    windows().push_back(d);
    return d;
}

std::shared_ptr<WindowData> windowById(std::int64_t hostId) {
    // Windows without a host all have id 0, so a search for it could return the wrong one.
    if (hostId == 0) return nullptr;
    for (const auto& d : windows())
        if (d->hostId == hostId) return d;
    return nullptr;
}

void addWidgetToWindow(WindowData& window, const std::shared_ptr<WidgetData>& w) {
    // A widget belongs to one window at a time; adding it again, here or elsewhere, does nothing
    // while that window lives.
    if (!w || !w->window.expired()) return;
    // The widget needs a weak pointer to its window, but only a reference was passed in, so the
    // owning pointer is looked up in the list.
    for (const auto& d : windows())
        if (d.get() == &window) w->window = d;
    window.widgets.push_back(w);
    auto* host = dialogHost();
    // The widget's own id is still 0 while the spec is built, so all its entries are included.
    w->hostId = host && window.hostId != 0 ? host->addWidget(window.hostId, specOf(*w)) : 0;
    w->entriesSent = w->hostId != 0 ? static_cast<std::ptrdiff_t>(w->entries.size()) : -1;
    // Has to follow the assignment of the host id, which is the registry's key.
    rememberWidget(w);
    if (w->kind == CustomDrawnWidget && w->hostId != 0) host->requestRedraw(w->hostId);
    // A label added before its field names it now that the host knows it.
    for (const auto& label : window.widgets)
        if (label->kind == LabelWidget && label->linkedField.lock() == w) syncWidget(*label);
}

void destroyWindow(const std::shared_ptr<WindowData>& window) {
    if (!window) return;
    // Handles may keep the record after it leaves the list, so it is cut off from the host first.
    release(*window);
    std::erase(windows(), window);
}

void destroyAllWindows() {
    for (const auto& d : windows()) release(*d);
    windows().clear();
}

// Sends all entries each time, unlike the partial updates for lists. The checked vector must be at
// least as long as entries, as both are read with the same index.
void syncFlyout(const FlyoutData& f) {
    auto window = f.window.lock();
    auto* host = dialogHost();
    if (!window || !host || window->hostId == 0) return;
    std::vector<EntrySpec> entries;
    for (std::size_t i = 0; i < f.entries.size(); ++i)
        entries.push_back({f.entries[i].id(), f.entries[i].value(), f.entries[i].enabled(), f.checked[i]});
    host->setFlyout(window->hostId, entries);
}

}  // namespace internal

// --- Window ---

std::string Window::title() const { return data_ ? data_->title : ""; }

// Falls back to 1.0, no scaling, when the host doesn't know the window.
double Window::scaleFactor() const {
    auto* host = internal::dialogHost();
    return data_ && host && data_->hostId != 0 ? host->scaleFactor(data_->hostId) : 1.0;
}

namespace {

// Sends the complete order each time, leaving out widgets that have died or have no host id.
void syncTabOrder(const WindowData& d) {
    auto* host = internal::dialogHost();
    if (!host || d.hostId == 0) return;
    std::vector<std::int64_t> ids;
    for (const auto& weak : d.tabOrder)
        if (auto w = weak.lock(); w && w->hostId != 0) ids.push_back(w->hostId);
    host->setTabOrder(d.hostId, ids);
}

}  // namespace

void Window::addToTabOrder(const Widget& widget) {
    const auto& w = widget.data();
    // Only widgets already in this window can join its tab order, so addWidget has to come first.
    if (!data_ || !w || w->window.lock() != data_) return;
    for (const auto& t : data_->tabOrder)
        if (t.lock() == w) return;
    data_->tabOrder.push_back(w);
    syncTabOrder(*data_);
}

// Replaces the whole order. Widgets of other windows are skipped silently, and an empty list
// clears it.
void Window::setTabOrder(const std::vector<Widget>& widgets) {
    if (!data_) return;
    data_->tabOrder.clear();
    for (const Widget& w : widgets)
        if (w.data() && w.data()->window.lock() == data_) data_->tabOrder.push_back(w.data());
    syncTabOrder(*data_);
}

std::vector<Widget> Window::tabOrder() const {
    std::vector<Widget> all;
    if (data_)
        for (const auto& weak : data_->tabOrder)
            if (auto w = weak.lock()) all.push_back(internal::Handle<Widget>(w));
    return all;
}

// --- panels and floating dialogs alike ---

namespace {

// The host's answer comes first, since the stored flag records only what setVisibleOf was told.
bool visibleOf(const WindowData* d) {
    if (!d) return false;
    auto* host = internal::dialogHost();
    return host && d->hostId != 0 ? host->windowVisible(d->hostId) : d->visible;
}

void setVisibleOf(WindowData* d, bool visible) {
    // Compares with what the host reports, so a panel hidden on the host's side can be shown again
    // although the stored flag still says visible.
    if (!d || visibleOf(d) == visible) return;
    d->visible = visible;
    if (auto* host = internal::dialogHost(); host && d->hostId != 0) host->setWindowVisible(d->hostId, visible);
}

void resizeWindow(WindowData* d, const Size& size) {
    if (!d) return;
    d->size = size;
    if (auto* host = internal::dialogHost(); host && d->hostId != 0)
        host->resizeWindow(d->hostId, size.width, size.height);
}

}  // namespace

Panel::Panel(const std::string& title, const Size& size, std::int32_t, std::int32_t, const ImageIDs& icons)
    : data_(internal::makeWindow(internal::WindowKind::panel, title, size, icons.ids)) {}

std::int64_t Panel::hostId() const { return data_ ? data_->hostId : 0; }
std::string Panel::title() const { return data_ ? data_->title : ""; }
Size Panel::size() const { return data_ ? data_->size : Size(); }
void Panel::setSize(const Size& size) { resizeWindow(data_.get(), size); }

void Panel::addWidget(const Widget& widget) {
    if (data_) internal::addWidgetToWindow(*data_, widget.data());
}

void Panel::setShowCallback(const Callback& cb) {
    if (data_) data_->show = copyCallback(cb);
}

bool Panel::visible() const { return visibleOf(data_.get()); }
void Panel::setVisible(bool visible) { setVisibleOf(data_.get(), visible); }

void Panel::setFlyout(const Flyout& flyout) {
    if (!data_ || !flyout.data()) return;
    // The replaced flyout loses its link, so later syncs of it no longer overwrite this panel's
    // entries.
    if (data_->flyout && data_->flyout != flyout.data()) data_->flyout->window.reset();
    data_->flyout = flyout.data();
    // Must be set before syncFlyout, which finds the host's window through this link.
    data_->flyout->window = data_;
    internal::syncFlyout(*data_->flyout);
}

Flyout Panel::flyout() const {
    return data_ && data_->flyout ? Flyout(data_->flyout) : Flyout();
}

Window Panel::window() const { return Window(data_); }

void Panel::destroy() {
    // Accepts null, so a second destroy() does nothing.
    internal::destroyWindow(data_);
    data_.reset();
}

FloatingDialog::FloatingDialog(const std::string& title, const Size& size)
    : data_(internal::makeWindow(internal::WindowKind::floating, title, size)) {}

std::int64_t FloatingDialog::hostId() const { return data_ ? data_->hostId : 0; }
std::string FloatingDialog::title() const { return data_ ? data_->title : ""; }
Size FloatingDialog::size() const { return data_ ? data_->size : Size(); }
void FloatingDialog::setSize(const Size& size) { resizeWindow(data_.get(), size); }

void FloatingDialog::addWidget(const Widget& widget) {
    if (data_) internal::addWidgetToWindow(*data_, widget.data());
}

bool FloatingDialog::visible() const { return visibleOf(data_.get()); }
void FloatingDialog::setVisible(bool visible) { setVisibleOf(data_.get(), visible); }
// The handle shares the record. After destroy() it still gives the title, while scaleFactor()
// falls back to 1.0.
Window FloatingDialog::window() const { return Window(data_); }

void FloatingDialog::destroy() {
    internal::destroyWindow(data_);
    data_.reset();
}

}  // namespace kit
