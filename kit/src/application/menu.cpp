/*
 * Adds menu groups and items to the host and runs an item's callback when the host reports it
 * chosen. The objects handed to the plug-in carry only a host id; an item's text, flags and
 * callback sit in a table keyed by that id, so copies of an item see the same state. Changes are
 * written to the table and then sent to the host. Removal clears both sides, after which remaining
 * copies find nothing and do nothing.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"
#include "kit/menu_group.h"
#include "kit/menu_item.h"

namespace kit {

namespace {

using internal::RegistrationKind;

internal::ApplicationHost* host() { return internal::seam().application; }

// What the kit keeps of each item the plug-in made, by host id.
struct ItemState {
    CallbackCopy cb;
    std::string text;
    bool enabled = true;
    bool checked = false;
};

// Holds only items the host accepted; an id of 0 is not entered.
std::map<std::int64_t, ItemState>& items() {
    static std::map<std::int64_t, ItemState> all;
    return all;
}

// Groups the plug-in made, in creation order.
std::vector<std::int64_t>& groups() {
    static std::vector<std::int64_t> all;
    return all;
}

// Null for an item that was never registered or is already removed. The methods below rely on this
// instead of checking ids themselves.
ItemState* find(std::int64_t id) {
    auto it = items().find(id);
    return it == items().end() ? nullptr : &it->second;
}

// Registers an item under its group, with code 1 for a separator and 0 for a text item. Returns 0
// without a host or with an empty group.
std::int64_t addItem(const MenuGroup& group, const std::string& text, bool separator) {
    auto* app = host();
    if (!app || group.isEmpty()) return 0;
    internal::Registration r;
    r.kind = RegistrationKind::menuItem;
    r.code = separator ? 1 : 0;
    r.name = text;
    r.parent = group.hostId();
    return app->addRegistration(r);
}

}  // namespace

// --- MenuGroup ---

MenuGroup::MenuGroup(std::int32_t builtInGroup, const std::string& title, std::int32_t option, std::int32_t,
                     std::int32_t, std::int32_t) {
    // Without a host the id keeps its initial value and nothing is recorded.
    auto* app = host();
    if (!app) return;
    internal::Registration r;
    r.kind = RegistrationKind::menuGroup;
    r.code = builtInGroup;
    r.name = title;
    r.options = option;
    id_ = app->addRegistration(r);
    if (id_ != 0) groups().push_back(id_);
}

// Wraps a group without recording it as the plug-in's, so destroy() on it will not remove it from
// the host.
MenuGroup MenuGroup::fromHost(std::int64_t hostId) {
    MenuGroup g;
    g.id_ = hostId;
    return g;
}

// Asked of the host each time, since the kit keeps no copy of group titles.
std::string MenuGroup::title() const {
    auto* app = host();
    return app && id_ != 0 ? app->registration(id_).name : "";
}

void MenuGroup::destroy() {
    auto& mine = groups();
    auto it = std::find(mine.begin(), mine.end(), id_);
    if (it != mine.end()) {  // only a group the plug-in made
        mine.erase(it);
        if (auto* app = host()) app->removeRegistration(id_);
    }
    // Done for host groups too: the handle is emptied though the group stays.
    id_ = 0;
}

void MenuGroup::removeAll() {
    auto* app = host();
    // Latest first, so a group is gone before the group it sits in.
    for (auto it = groups().rbegin(); it != groups().rend(); ++it)
        if (app) app->removeRegistration(*it);
    groups().clear();
}

// --- MenuItem ---

MenuItem::MenuItem(const MenuGroup& group, const std::string& text, const Callback& cb) {
    // If registration fails the item stays without state: its setters do nothing and its text
    // reads as empty.
    id_ = addItem(group, text, false);
    if (id_ != 0) items()[id_] = ItemState{copyCallback(cb), text};
}

MenuItem::MenuItem(BuiltinMenuGroup builtInGroup, const std::string& text, const Callback& cb) {
    auto* app = host();
    if (!app) return;
    // No group of the plug-in's: the host's group is named by its code.
    internal::Registration r;
    r.kind = RegistrationKind::menuItem;
    r.name = text;
    r.options = builtInGroup;
    id_ = app->addRegistration(r);
    if (id_ != 0) items()[id_] = ItemState{copyCallback(cb), text};
}

MenuItem::MenuItem(const MenuGroup& group) {
    id_ = addItem(group, "", true);
    // A separator gets state without a callback, so choose() turns it down while destroy() and
    // removeAll() still find it.
    if (id_ != 0) items()[id_] = ItemState{};
}

std::string MenuItem::text() const {
    const ItemState* s = find(id_);
    return s ? s->text : "";
}

// The kit's copy is what text() returns; the host is told so that the menu shows the same.
void MenuItem::setText(const std::string& text) {
    if (ItemState* s = find(id_)) {
        s->text = text;
        if (auto* app = host()) app->setRegistrationName(id_, text);
    }
}

// Only the kit's table changes, because the host reports a choice by id and does not hold the
// callback.
void MenuItem::setCallback(const Callback& cb) {
    if (ItemState* s = find(id_)) s->cb = copyCallback(cb);
}

// A removed item reads as disabled.
bool MenuItem::enabled() const {
    const ItemState* s = find(id_);
    return s && s->enabled;
}

void MenuItem::setEnabled(bool enabled) {
    if (ItemState* s = find(id_)) {
        s->enabled = enabled;
        if (auto* app = host()) app->setRegistrationEnabled(id_, enabled);
    }
}

bool MenuItem::checked() const {
    const ItemState* s = find(id_);
    return s && s->checked;
}

void MenuItem::setChecked(bool checked) {
    if (ItemState* s = find(id_)) {
        s->checked = checked;
        if (auto* app = host()) app->setRegistrationChecked(id_, checked);
    }
}

// The table entry tells whether the item is still registered, so destroying a second copy does not
// ask the host to remove it twice.
void MenuItem::destroy() {
    if (find(id_)) {
        items().erase(id_);
        if (auto* app = host()) app->removeRegistration(id_);
    }
    id_ = 0;
}

// Called from the entry point with the chosen item's host id. False, for an unknown or disabled
// item or one without a callback, tells the host that nothing handled the choice.
bool MenuItem::choose(std::int64_t hostId) {
    const ItemState* s = find(hostId);
    if (!s || !s->enabled || !s->cb) return false;
    const CallbackCopy cb = s->cb;  // the callback may destroy its item
    cb->call();
    return true;
}

// Used at shut-down. Item objects the plug-in still holds keep their ids but no longer find any
// state.
void MenuItem::removeAll() {
    auto* app = host();
    for (const auto& [id, state] : items())
        if (app) app->removeRegistration(id);
    items().clear();
}

}  // namespace kit
