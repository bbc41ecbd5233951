/*
 * Works one window the way a user would: an act looks the window up by title, finds the widget by
 * name, checks that it can be reached, then sends messages through Application::dispatch. The
 * Dialogs registry holds the shared state, such as focus, visibility and the pressed and
 * pointer-over flags; the driver keeps no record of its own between acts. Clicks, choices, drags
 * and typing move the focus first, so that an edit in progress ends before the act's own message.
 * Widget pointers reach into the window's record, so ids are copied out before anything is sent.
 */
#include "host/panel_driver.h"

#include <cmath>
#include <cstdio>

#include "kit/widget.h"
#include "host/application.h"
#include "host/panel_dump.h"
#include "host/panel_svg.h"

namespace sim {

using kit::internal::HostMessage;

namespace {

// The edges count as inside: with a width of 100, x = 100 is in and x = 100.5 is out.
bool inside(const WidgetSpec& s, double x, double y) { return x >= 0 && y >= 0 && x <= s.width && y <= s.height; }

}  // namespace

Dialogs& PanelDriver::dialogs() const { return app_.dialogRegistry(); }

const DialogRecord* PanelDriver::window() const { return dialogs().findWindow(title_); }

bool PanelDriver::visible() const {
    const DialogRecord* d = window();
    return d && d->visible;
}

// `error` must come in empty, because the result depends on whether it still is at the end. A
// missing window is reported before a hidden one, and that before a held mouse button.
const DialogRecord* PanelDriver::shownWindow(std::string& error) const {
    const DialogRecord* d = window();
    if (!d) error = "there is no panel \"" + title_ + "\"";
    else if (!d->visible) error = "the panel \"" + title_ + "\" is hidden";
    else if (app_.buttonDown()) error = pressHeld();
    return error.empty() ? d : nullptr;
}

// Collects the indices of the widgets of the wanted kinds that answer to `name`, and succeeds only
// with exactly one. Hidden and disabled widgets count as well and can make a name ambiguous;
// target() refuses them afterwards.
const DialogWidget* PanelDriver::find(const std::string& name, Want want, std::string& error) const {
    const DialogRecord* d = window();
    if (!d) {
        error = "there is no panel \"" + title_ + "\"";
        return nullptr;
    }
    const auto accepts = [want](std::int32_t kind) {
        switch (want) {
            case Want::field: return kind == kit::TextFieldWidget;
            case Want::entries: return kind == kit::PopupMenuWidget || kind == kit::ListViewWidget;
            case Want::custom: return kind == kit::CustomDrawnWidget;
            case Want::well: return kind == kit::ColorWellWidget;
            case Want::clickable:
                return kind == kit::LabelWidget || kind == kit::ButtonWidget || kind == kit::CheckboxWidget ||
                       kind == kit::RadioButtonWidget;
            default: return true;
        }
    };
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < d->widgets.size(); ++i) {
        const DialogWidget& w = d->widgets[i];
        if (!accepts(w.desc.kind)) continue;
        // The text counts only for kinds that widgetTitled accepts, so a field is not found by its
        // own text. The empty checks stop an empty name from matching widgets that merely lack a
        // title or a tip.
        bool named = (widgetTitled(w.desc.kind) && !w.desc.text.empty() && w.desc.text == name) ||
                     (!w.desc.tooltip.empty() && w.desc.tooltip == name);
        for (const DialogWidget& label : d->widgets)
            if (!named && label.desc.kind == kit::LabelWidget && label.desc.linkedField == w.id &&
                label.desc.text == name)
                named = true;
        if (named) found.push_back(i);
    }
    // Tried only when no name matched, so a button titled "#2" wins over the widget at index 2.
    if (found.empty() && name.size() > 1 && name[0] == '#') {
        std::size_t index = 0;
        // Writing the number back refuses loose forms that sscanf lets through: "#07" reads as 7,
        // but "7" is not "07", and "#7x" fails the same way. The index counts widgets of every
        // kind, hence the separate kind check.
        if (std::sscanf(name.c_str() + 1, "%zu", &index) == 1 && std::to_string(index) == name.substr(1) &&
            index < d->widgets.size() && accepts(d->widgets[index].desc.kind))
            found.push_back(index);
    }
    const char* what = want == Want::field     ? "field"
                       : want == Want::entries ? "popup menu or list"
                       : want == Want::custom  ? "custom widget"
                       : want == Want::well    ? "colour well"
                                               : "widget";
    if (found.empty()) {
        error = "there is no " + std::string(what) + " \"" + name + "\" in \"" + title_ + "\"";
        return nullptr;
    }
    if (found.size() > 1) {
        // Two matches at 1 and 4 are listed as (#1, #4), the form that the index lookup above
        // takes as a name.
        error = "\"" + name + "\" names " + std::to_string(found.size()) + " widgets of \"" + title_ + "\" (";
        for (std::size_t i = 0; i < found.size(); ++i) error += (i ? ", #" : "#") + std::to_string(found[i]);
        error += "); name one by its index";
        return nullptr;
    }
    return &d->widgets[found.front()];
}

const DialogWidget* PanelDriver::widget(const std::string& name, std::string* error) const {
    std::string why;
    const DialogWidget* w = find(name, Want::any, why);
    // On success this clears the caller's string, since `why` is then empty.
    if (error) *error = why;
    return w;
}

// The result points into the window's widget vector and holds only while that vector is unchanged.
// Callers therefore take the id, and whatever else they need, before the first send().
const DialogWidget* PanelDriver::target(const std::string& name, Want want, std::string& error) const {
    if (!shownWindow(error)) return nullptr;
    const DialogWidget* w = find(name, want, error);
    if (!w) return nullptr;
    const std::string what = std::string("the ") + widgetKindWord(w->desc.kind) + " \"" + name + "\" in \"" + title_ + "\"";
    if (!w->desc.visible) error = what + " is hidden";
    else if (!w->desc.enabled) error = what + " is disabled";
    return error.empty() ? w : nullptr;
}

// `text` travels as a bare pointer, so the string behind it must live until dispatch returns.
// `code` carries an entry index and the point a mouse position; other messages leave them at zero.
void PanelDriver::send(const char* selector, std::int64_t target, const char* text, std::int32_t code, double x,
                       double y) {
    HostMessage m;
    m.target = target;
    m.text = text;
    m.code = code;
    m.point = {x, y};
    app_.dispatch("Widget", selector, m);
}

// A widget of 0 stands for no focus at all. Nothing is sent when the focus is already there, so
// clicking the focused widget does not end or restart an edit.
void PanelDriver::moveFocus(std::int64_t widget) {
    const std::int64_t before = dialogs().focusedWidget();
    if (before == widget) return;
    const DialogWidget* was = dialogs().widgetById(before);
    // Sent before userFocus, while the registry still names the old field as the focused one.
    if (was && was->desc.kind == kit::TextFieldWidget) send("End Edit", before);
    dialogs().userFocus(widget);
    const DialogWidget* now = dialogs().widgetById(widget);
    if (now && now->desc.kind == kit::TextFieldWidget) send("Focus", widget);
}

std::string PanelDriver::pressHeld() const {
    return "\"" + title_ + "\" cannot be worked while the mouse button is down";
}

// Does not go through shownWindow, which would refuse the hidden window this is meant to open. No
// message is dispatched here, so afterEvent is called directly.
std::string PanelDriver::show() {
    if (!window()) return "there is no panel \"" + title_ + "\"";
    if (app_.buttonDown()) return pressHeld();
    dialogs().userSetVisible(title_, true);
    app_.afterEvent();
    return "";
}

std::string PanelDriver::hide() {
    const DialogRecord* d = window();
    if (!d) return "there is no panel \"" + title_ + "\"";
    if (app_.buttonDown()) return pressHeld();
    // Ends an edit only if the focused widget belongs to this window; a field being edited in
    // another window keeps its focus.
    if (const DialogRecord* owner = dialogs().windowOf(dialogs().focusedWidget()); owner == d) moveFocus(0);
    dialogs().userSetVisible(title_, false);
    app_.afterEvent();
    return "";
}

std::string PanelDriver::focus(const std::string& field) {
    std::string error;
    const DialogWidget* w = target(field, Want::field, error);
    if (!w) return error;
    moveFocus(w->id);
    return "";
}

// The focus is settled once, then the text goes out one "Type" message per character. With empty
// text only the focus change and the closing key remain.
std::string PanelDriver::type(const std::string& field, const std::string& text, TypingEnd end) {
    std::string error;
    const DialogWidget* w = target(field, Want::field, error);
    if (!w) return error;
    const std::int64_t id = w->id;
    moveFocus(id);
    for (std::size_t i = 0; i < text.size();) {
        // One key: one character, whole (UTF-8).
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        // For "aé", bytes 61 C3 A9, the first key is one byte, as C3 & C0 is C0. The second takes
        // two, as A9 & C0 is 80, a continuation byte.
        const std::string chars = text.substr(i, n);
        i += n;
        // Checked before each character because the callback for the previous one may have moved
        // the focus. Characters already sent stay sent.
        if (dialogs().focusedWidget() != id) return "the field \"" + field + "\" lost the focus while typing";
        send("Type", id, chars.c_str());
    }
    switch (end) {
        case TypingEnd::returnKey: return pressReturn();
        case TypingEnd::enterKey: return pressEnter();
        case TypingEnd::tab: return pressTab();
        default: return "";
    }
}

std::string PanelDriver::key(const char* selector) {
    std::string error;
    const DialogRecord* d = shownWindow(error);
    if (!d) return error;
    const std::int64_t focused = dialogs().focusedWidget();
    const DialogWidget* w = dialogs().widgetById(focused);
    // The focus is shared by the whole application, so the focused widget must also be shown to
    // belong to this window before it gets the key.
    if (!w || dialogs().windowOf(focused) != d || w->desc.kind != kit::TextFieldWidget)
        return "no field of \"" + title_ + "\" has the focus";
    send(selector, focused);
    return "";
}

std::string PanelDriver::pressReturn() { return key("Return"); }
// Enter sends the same "Return" message as the Return key.
std::string PanelDriver::pressEnter() { return key("Return"); }

std::string PanelDriver::pressTab() {
    if (std::string why = key("Tab"); !why.empty()) return why;
    // Window and focus are read again because the callback for "Tab" may have changed either.
    const DialogRecord* d = window();
    const std::int64_t focused = dialogs().focusedWidget();
    if (!d || d->tabOrder.empty() || focused == 0) return "";  // the callback took the focus away
    // Stays 0 when the focused widget is not in the tab order, which then starts from its first
    // entry. The modulo wraps the end: in an order of 5, 8, 9 with 9 focused, next is (2 + 1) % 3
    // = 0, so 5 follows.
    std::size_t next = 0;
    for (std::size_t i = 0; i < d->tabOrder.size(); ++i)
        if (d->tabOrder[i] == focused) next = (i + 1) % d->tabOrder.size();
    const std::int64_t to = d->tabOrder[next];
    // Set directly and not through moveFocus, so no "End Edit" follows the "Tab" message. A tab
    // order of one entry also gets its "Focus" again, where moveFocus would return early.
    dialogs().userFocus(to);
    send("Focus", to);
    return "";
}

std::string PanelDriver::click(const std::string& name) { return clickOn(name, false); }

std::string PanelDriver::doubleClick(const std::string& name) { return clickOn(name, true); }

std::string PanelDriver::clickOn(const std::string& name, bool twice) {
    std::string error;
    const DialogWidget* w = target(name, Want::clickable, error);
    if (!w) return error;
    const std::int64_t id = w->id;
    moveFocus(id);
    send("Click", id);
    if (twice) send("Double Click", id);
    return "";
}

std::string PanelDriver::choose(const std::string& name, const std::string& entry) {
    std::string error;
    const DialogWidget* w = target(name, Want::entries, error);
    if (!w) return error;
    const auto& entries = w->desc.entries;
    // -2 means nothing was found, -1 an emptied list selection, and 0 or more an entry. Ids are
    // searched through all entries before texts, so an id match wins even over an earlier entry
    // with that text.
    int index = -2;
    for (std::size_t i = 0; i < entries.size() && index < 0; ++i)
        if (entries[i].id == entry) index = static_cast<int>(i);
    for (std::size_t i = 0; i < entries.size() && index < 0; ++i)
        if (entries[i].text == entry) index = static_cast<int>(i);
    if (index < 0 && entry.size() > 1 && entry[0] == '#') {
        std::size_t i = 0;
        if (std::sscanf(entry.c_str() + 1, "%zu", &i) == 1 && std::to_string(i) == entry.substr(1) &&
            i < entries.size())
            index = static_cast<int>(i);
    }
    const bool list = w->desc.kind == kit::ListViewWidget;
    if (index < 0 && list && entry.empty()) index = -1;
    const std::string where = " of \"" + name + "\" in \"" + title_ + "\"";
    if (index == -2) return "there is no entry \"" + entry + "\"" + where;
    // A "-" is a separator only in a popup menu; in a list view it is an ordinary entry.
    if (index >= 0 && (entries[index].text == "-" && !list)) return "the entry \"" + entry + "\"" + where + " is a separator";
    if (index >= 0 && !entries[index].enabled) return "the entry \"" + entry + "\"" + where + " is disabled";
    const std::int64_t id = w->id;
    moveFocus(id);
    send("Choose Entry", id, nullptr, index);
    return "";
}

std::string PanelDriver::drag(const std::string& name, double fromX, double fromY, double toX, double toY,
                              int steps) {
    std::string error;
    const DialogWidget* w = target(name, Want::custom, error);
    if (!w) return error;
    if (steps < 1) return "a drag takes at least one step";
    const std::int64_t id = w->id;
    // A copy, so the edge test keeps the size the widget had at the start even if a callback
    // changes it during the drag.
    const WidgetSpec desc = w->desc;
    moveFocus(id);
    // The pointer goes where it is and brings enter or exit when it crosses
    // the widget's edge.
    const auto pointerAt = [&](double x, double y) {
        const DialogWidget* now = dialogs().widgetById(id);
        if (!now) return;
        const bool in = inside(desc, x, y);
        // Only a change of side sends a message. The flag outlasts the drag, so a second drag that
        // starts where the pointer was left inside brings no new "Mouse Enter".
        if (in != now->pointerOver) {
            dialogs().setPointerOver(id, in);
            send(in ? "Mouse Enter" : "Mouse Exit", id, nullptr, 0, x, y);
        }
    };
    pointerAt(fromX, fromY);
    dialogs().setPressed(id, true);
    send("Mouse Down", id, nullptr, 0, fromX, fromY);
    for (int i = 1; i <= steps; ++i) {
        // Counts from 1, so the start is not repeated and the last step lands on the end: from 0
        // to 10 in 4 steps gives 2.5, 5, 7.5 and 10.
        const double t = static_cast<double>(i) / steps;
        const double x = fromX + (toX - fromX) * t, y = fromY + (toY - fromY) * t;
        pointerAt(x, y);
        send("Mouse Drag", id, nullptr, 0, x, y);
    }
    // Cleared before the message, so the widget is marked pressed during "Mouse Down" and the drag
    // steps but no longer during "Mouse Up".
    dialogs().setPressed(id, false);
    send("Mouse Up", id, nullptr, 0, toX, toY);
    return "";
}

std::string PanelDriver::chooseFlyout(const std::string& entry) {
    std::string error;
    const DialogRecord* d = shownWindow(error);
    if (!d) return error;
    const EntrySpec* found = nullptr;
    for (const auto& e : d->flyout)
        if (e.id == entry) found = &e;
    for (const auto& e : d->flyout)
        if (!found && e.text == entry) found = &e;
    if (!found) return "the flyout menu of \"" + title_ + "\" has no entry \"" + entry + "\"";
    if (found->text == "-") return "the flyout entry \"" + entry + "\" of \"" + title_ + "\" is a separator";
    if (!found->enabled) return "the flyout entry \"" + entry + "\" of \"" + title_ + "\" is disabled";
    // Copied before moveFocus, whose "End Edit" callback could change the flyout that `found`
    // points into.
    const std::string id = found->id;
    const std::int64_t window = d->id;
    // Opening the menu is a click outside the field being edited.
    moveFocus(0);
    // The target is the window's id, not a widget's; the entry travels as text.
    send("Choose Flyout", window, id.c_str());
    return "";
}

std::string PanelDriver::pickColor(const std::string& name, double red, double green, double blue) {
    std::string error;
    const DialogWidget* w = target(name, Want::well, error);
    if (!w) return error;
    for (double c : {red, green, blue})
        if (!(c >= 0.0 && c <= 1.0)) return "a colour's channels go from 0 to 1";
    const std::int64_t id = w->id;
    moveFocus(id);
    char text[96];
    // Seventeen significant digits let a double be read back exactly. A number takes at most 24
    // characters in this format, so three with their spaces fit the buffer.
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g", red, green, blue);
    send("Color", id, text);
    return "";
}

// Goes by window() alone, as svg() does, so a hidden window can be read, and so can one while the
// mouse button is down.
std::string PanelDriver::dump() const {
    const DialogRecord* d = window();
    return d ? dumpWindow(*d, dialogs().focusedWidget()) : "";
}

std::string PanelDriver::svg() const {
    const DialogRecord* d = window();
    return d ? drawWindow(*d, dialogs().focusedWidget()) : "";
}

}  // namespace sim
