// sim::Dialogs: panels and floating dialogs, the focus, and the drawing of
// custom widgets after each event.
#include <algorithm>

#include "kit/widget.h"
#include "host/application.h"
#include "host/dialogs.h"

namespace sim {

using kit::internal::HostMessage;

// The record comes from addDialog, so these windows share the id space and the map with modal
// dialogs; kind is what later tells them apart.
std::int64_t Dialogs::addWindow(WindowKind kind, const std::string& title, double width, double height,
                                const std::vector<std::int64_t>& icons) {
    const std::int64_t id = addDialog(title, width, height);
    DialogRecord& d = dialogs_[id];
    d.kind = kind;
    d.icons = icons;
    return id;
}

// The stored size is a minimum: it grows until each kit button fits with 6 to spare on the right
// and bottom, and never shrinks. With width 200, a button at x 150 that is 80 wide gives 236.
WindowSize windowSize(const DialogRecord& d) {
    constexpr double kMargin = 6.0;
    WindowSize size{d.width, d.height};
    for (const DialogWidget& w : d.widgets) {
        if (w.desc.kitButton == KitButton::none) continue;
        size.width = std::max(size.width, w.desc.x + w.desc.width + kMargin);
        size.height = std::max(size.height, w.desc.y + w.desc.height + kMargin);
    }
    return size;
}

// Builds a stand-alone record from the widgets as they were at show time, so later changes to the
// live dialog don't appear in it.
DialogRecord showingRecord(const ModalShowing& showing) {
    DialogRecord d;
    d.title = showing.title;
    d.width = showing.width;
    d.height = showing.height;
    d.widgets = showing.atShow;
    d.kind = WindowKind::modal;
    d.open = true;
    return d;
}

// Modal dialogs are skipped even when their title matches. If titles repeat, the first in map
// order wins. The pointer refers into dialogs_, so it lasts only as long as that entry.
const DialogRecord* Dialogs::findWindow(const std::string& title) const {
    for (const auto& [id, d] : dialogs_)
        if (d.kind != WindowKind::modal && d.title == title) return &d;
    return nullptr;
}

const DialogWidget* Dialogs::widgetById(std::int64_t widget) const {
    return const_cast<Dialogs*>(this)->widgetRecord(widget);
}

const DialogRecord* Dialogs::windowOf(std::int64_t widget) const {
    auto owner = widgetDialog_.find(widget);
    if (owner == widgetDialog_.end()) return nullptr;
    auto it = dialogs_.find(owner->second);
    return it == dialogs_.end() ? nullptr : &it->second;
}

void Dialogs::setWindowVisible(std::int64_t window, bool visible) {
    DialogRecord* d = record(window);
    // Modals are left out because their visibility is the open flag. An unchanged state returns
    // early, so showing a visible window queues no second Show message.
    if (!d || d->kind == WindowKind::modal || d->visible == visible) return;
    d->visible = visible;
    if (visible) {
        // Only queued here; afterEvent sends the message and checks visibility again, so a window
        // hidden before then gets none.
        shown_.push_back(window);
        for (auto& w : d->widgets)
            if (w.desc.kind == kit::CustomDrawnWidget) requestRedraw(w.id);
    } else {
        // A hidden window keeps no focus and no pointer.
        for (auto& w : d->widgets) {
            if (focus_ == w.id) focus_ = 0;
            w.pointerOver = false;
        }
    }
}

bool Dialogs::windowVisible(std::int64_t window) const {
    auto it = dialogs_.find(window);
    return it != dialogs_.end() && (it->second.kind == WindowKind::modal ? it->second.open : it->second.visible);
}

bool Dialogs::userSetVisible(const std::string& title, bool visible) {
    const DialogRecord* d = findWindow(title);
    if (!d) return false;
    setWindowVisible(d->id, visible);
    return true;
}

void Dialogs::resizeWindow(std::int64_t window, double width, double height) {
    if (DialogRecord* d = record(window)) {
        d->width = width;
        d->height = height;
    }
}

void Dialogs::setFlyout(std::int64_t window, const std::vector<EntrySpec>& entries) {
    if (DialogRecord* d = record(window)) d->flyout = entries;
}

void Dialogs::setTabOrder(std::int64_t window, const std::vector<std::int64_t>& widgets) {
    if (DialogRecord* d = record(window)) d->tabOrder = widgets;
}

void Dialogs::setPointerOver(std::int64_t widget, bool over) {
    if (DialogWidget* w = widgetRecord(widget)) w->pointerOver = over;
}

void Dialogs::setPressed(std::int64_t widget, bool pressed) {
    if (DialogWidget* w = widgetRecord(widget)) w->pressed = pressed;
}

void Dialogs::requestRedraw(std::int64_t widget) {
    DialogWidget* w = widgetRecord(widget);
    if (!w || w->redraw) return;
    // The flag keeps a widget in toDraw_ at most once. It stays set while the widget waits for a
    // hidden window, so repeated requests add nothing.
    w->redraw = true;
    toDraw_.push_back(widget);
}

void Dialogs::recordWidgetDraw(std::int64_t widget, const WidgetDrawCall& call) {
    // Only the widget being drawn draws, and only into itself.
    if (widget != drawing_) return;
    if (DialogWidget* w = widgetRecord(widget)) w->drawing.push_back(call);
}

// Show messages go out before drawing, so redraws requested by show callbacks are handled in this
// same pass.
void Dialogs::afterEvent() {
    for (std::size_t i = 0; i < shown_.size(); ++i) {  // a show callback may show more
        HostMessage m;
        m.target = shown_[i];
        if (windowVisible(m.target)) app_.send("Widget", "Show", m);
    }
    shown_.clear();
    // A widget of a hidden window waits until its window shows.
    std::vector<std::int64_t> waiting;
    std::vector<std::int64_t> now;
    // Taking the list leaves toDraw_ empty for new requests, so a widget that asks for a redraw
    // while drawing cannot keep this loop running.
    now.swap(toDraw_);
    for (std::int64_t id : now) {
        DialogWidget* w = widgetRecord(id);
        if (!w) continue;
        const DialogRecord* d = windowOf(id);
        if (!windowVisible(d->id)) {
            waiting.push_back(id);
            continue;
        }
        // Cleared before the message is sent, so that a request made during Draw is queued again
        // instead of being ignored as already pending.
        w->redraw = false;
        w->drawing.clear();
        drawing_ = id;
        HostMessage m;
        m.target = id;
        app_.send("Widget", "Draw", m);
        drawing_ = 0;
    }
    // What the drawing asked for waits for the next event.
    toDraw_.insert(toDraw_.end(), waiting.begin(), waiting.end());
}

}  // namespace sim
