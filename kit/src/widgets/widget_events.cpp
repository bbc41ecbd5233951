// The user's acts on widgets, as the host sends them ("Widget"
// messages): each changes what the act changes, then runs the widget's
// callback once.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/internal/utf8_text.h"
#include "widget_data.h"

namespace kit::internal {

namespace {

// The null test is needed because strcmp must not be given a null pointer.
bool is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

using internal::callback;

// A copy first: a callback may replace or drop the widget's own.
void run(const CallbackCopy& cb) {
    const CallbackCopy keep = cb;
    callback(keep);
}

bool clickKitButton(WidgetData& w) {
    const std::shared_ptr<WindowData> d = w.window.lock();
    if (!d) return false;
    // Taken before the dialog is dismissed, so what runs is the callback that was set at the
    // moment of the click.
    const CallbackCopy cb = w.kitButton == KitButton::defaultButton ? d->defaultClick : d->cancelClick;
    if (d->showing) {
        // Cleared first, so a dismiss() or destroy() from the callback doesn't dismiss the dialog
        // a second time. The callback runs after the host has been told to end the loop.
        d->showing = false;
        if (auto* host = dialogHost(); host && d->hostId != 0) host->dismiss(d->hostId);
    }
    run(cb);
    return true;
}

void chooseRadio(const std::shared_ptr<WidgetData>& w) {
    if (w->state == 1) return;  // chosen already: nothing changes
    w->state = 1;
    syncWidget(*w);
    // The others are cleared before the callback runs, so it finds one radio chosen and may change
    // the group without upsetting this loop. Radios that lose the choice run no callback.
    if (w->group)
        for (const auto& weak : w->group->radios)
            if (auto r = weak.lock(); r && r != w && r->state != 0) {
                r->state = 0;
                syncWidget(*r);
            }
    run(w->changed);
}

// The result tells the caller whether the widget took the click; it is true even when no callback
// is set.
bool click(const std::shared_ptr<WidgetData>& w, bool second) {
    switch (w->kind) {
        case ButtonWidget:
            // The second click of a double click on a kit button is swallowed, so the dialog's
            // callback doesn't run twice.
            if (w->kitButton != KitButton::none) return second || clickKitButton(*w);
            run(second ? w->doubleClick : w->click);
            return true;
        case LabelWidget: run(second ? w->doubleClick : w->click); return true;
        case CheckboxWidget:
            // Turns 0 and -1 into 1, and 1 into 0. The second click of a double click toggles the
            // box again.
            w->state = w->state == 1 ? 0 : 1;
            syncWidget(*w);
            run(w->click);
            return true;
        case RadioButtonWidget: chooseRadio(w); return true;
        default: return false;
    }
}

// A null key, as when the focus leaves, keeps lastKey. With always set, as for Return, the changed
// callback runs even if nothing was typed.
bool endEditing(WidgetData& w, const char* key, bool always) {
    if (w.kind != TextFieldWidget) return false;
    if (key) w.lastKey = key;
    // What stands in the field is selected again, as after focusing it.
    w.selBegin = 0;
    w.selEnd = static_cast<std::int32_t>(w.text.size());
    if (!w.edited && !always) return true;
    // Reset before the callback, so an End Edit that arrives while it runs doesn't report the same
    // edit again.
    w.edited = false;
    run(w.changed);
    return true;
}

// Replaces the selection with chars and leaves the caret behind them. With "abcd" selected from 1
// to 3, typing "X" gives "aXd" with the caret at 2.
bool type(WidgetData& w, const std::string& chars) {
    if (w.kind != TextFieldWidget) return false;
    const auto size = static_cast<std::int32_t>(w.text.size());
    // The selection can reach past the text, since Edit Text replaces the text without moving it.
    // Unclamped, substr would throw for an offset beyond the end.
    const std::int32_t begin = std::min(w.selBegin, size), end = std::clamp(w.selEnd, begin, size);
    w.text = w.text.substr(0, begin) + chars + w.text.substr(end);
    w.selBegin = w.selEnd = begin + static_cast<std::int32_t>(chars.size());
    w.lastKey = chars;
    w.edited = true;
    syncWidget(w);
    run(w.changing);
    return true;
}

bool chooseEntry(WidgetData& w, std::int32_t index) {
    const auto count = static_cast<std::int32_t>(w.entries.size());
    if (w.kind == PopupMenuWidget) {
        if (index < 0 || index >= count || !w.entries[index].enabled() || w.entries[index].isSeparator()) return false;
        w.current = index;
        // A real choice ends the blank display.
        w.blankEntry = false;
    } else if (w.kind == ListViewWidget) {
        // For a list, -1 is a valid index and means no current entry.
        if (index < -1 || index >= count) return false;
        w.current = index;
    } else {
        return false;
    }
    syncWidget(w);
    run(w.changed);
    return true;
}

bool mouse(WidgetData& w, const char* selector, const HostPoint& p) {
    if (w.kind != CustomDrawnWidget) return false;
    const Point at(p.x, p.y);
    if (is(selector, "Mouse Enter")) {
        w.over = true;
        run(w.mouseEnter);
    } else if (is(selector, "Mouse Exit")) {
        w.over = false;
        run(w.mouseExit);
    } else if (is(selector, "Mouse Down")) {
        w.pressed = true;
        w.downPoint = w.currentPoint = at;
        run(w.mouseDown);
    } else if (is(selector, "Mouse Drag")) {
        // A drag or release counts only after a press on this same widget.
        if (!w.pressed) return false;
        w.currentPoint = at;
        run(w.mouseDrag);
    } else if (is(selector, "Mouse Up")) {
        if (!w.pressed) return false;
        w.currentPoint = at;
        run(w.mouseUp);
        // Cleared after the callback, so the mouseUp handler still sees the widget as pressed.
        w.pressed = false;
    } else {
        return false;
    }
    return true;
}

bool draw(WidgetData& w) {
    // The drawing flag refuses a Draw that arrives from inside the widget's own draw callback.
    if (w.kind != CustomDrawnWidget || w.drawing) return false;
    w.drawing = true;
    w.drawColor = Color(0.0, 0.0, 0.0, 1.0);
    // The destructor lowers the flag on every way out, also when the callback throws; otherwise
    // the widget would refuse all later draws.
    struct Done {
        WidgetData& w;
        ~Done() { w.drawing = false; }
    } done{w};
    run(w.draw);
    return true;
}

bool pickColor(WidgetData& w, const char* text) {
    double r = 0.0, g = 0.0, b = 0.0;
    // Expects three numbers: "0.5 0.25 1" gives red 0.5, green 0.25, blue 1. With fewer, the
    // colour stays as it was and no callback runs.
    if (w.kind != ColorWellWidget || !text || std::sscanf(text, "%lf %lf %lf", &r, &g, &b) != 3) return false;
    w.color = ArtColor::rgb(r, g, b);
    syncWidget(w);
    run(w.changed);
    return true;
}

bool windowEvent(const char* selector, const HostMessage& m) {
    const std::shared_ptr<WindowData> d = windowById(m.target);
    if (!d) return false;
    if (is(selector, "Show")) {
        run(d->show);
        return true;
    }
    if (is(selector, "Choose Flyout") && d->flyout && m.text) {
        FlyoutData& f = *d->flyout;
        for (const ListEntry& e : f.entries)
            if (e.id() == m.text) {
                if (!e.enabled() || e.isSeparator()) return false;
                f.current = e.id();
                // The callback may put another flyout on the panel; this keeps the current one
                // alive until it returns.
                const std::shared_ptr<FlyoutData> keep = d->flyout;
                run(keep->changed);
                return true;
            }
    }
    return false;
}

}  // namespace

bool dispatchWidget(const char* selector, const HostMessage& m) {
    // These two carry a window's id, not a widget's, so they must be handled before the widget
    // lookup.
    if (is(selector, "Show") || is(selector, "Choose Flyout")) return windowEvent(selector, m);
    // Holds the widget for the whole dispatch. The helpers below work on plain references, and a
    // callback may drop the last other owner.
    const std::shared_ptr<WidgetData> w = widgetById(m.target);
    if (!w) return false;
    // Drawing and the end of an editing reach a disabled widget too.
    if (is(selector, "Draw")) return draw(*w);
    if (is(selector, "End Edit")) return endEditing(*w, nullptr, false);
    if (is(selector, "Focus")) {
        w->edited = false;
        w->selBegin = 0;
        w->selEnd = static_cast<std::int32_t>(w->text.size());
        return true;
    }
    if (!w->enabled) return false;
    // A keyboard gives whole characters; bytes that are not UTF-8 are no text.
    if (is(selector, "Edit Text") && w->kind == TextFieldWidget) {
        w->text = repairedUtf8(m.text ? m.text : "");
        // The edit is reported in full right here, so a later End Edit finds nothing left to
        // report.
        w->edited = false;
        syncWidget(*w);
        run(w->changing);
        run(w->changed);
        return true;
    }
    if (is(selector, "Type")) return type(*w, repairedUtf8(m.text ? m.text : ""));
    if (is(selector, "Return")) return endEditing(*w, "\n", true);
    if (is(selector, "Tab")) return endEditing(*w, "\t", false);
    if (is(selector, "Click")) return click(w, false);
    if (is(selector, "Double Click")) return click(w, true);
    if (is(selector, "Choose") && w->kind == RadioButtonWidget) return chooseRadio(w), true;
    if (is(selector, "Choose Entry")) return chooseEntry(*w, m.code);
    if (is(selector, "Color")) return pickColor(*w, m.text);
    // Whatever is left goes to mouse(), which refuses unknown selectors and widgets that aren't
    // custom drawn.
    return mouse(*w, selector, m.point);
}

}  // namespace kit::internal
