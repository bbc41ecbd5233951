// Popup menus, list views and flyouts: lists of entries with unique ids.
#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "kit/flyout.h"
#include "kit/list_view.h"
#include "kit/popup_menu.h"
#include "widget_data.h"

namespace kit {

namespace {

// Ids are unique within a list, so the first match is the only one; -1 means not found.
std::int32_t indexOf(const std::vector<ListEntry>& entries, const std::string& id) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id() == id) return static_cast<std::int32_t>(i);
    return -1;
}

// The size is cast to signed so that -1, the mark for no choice, is not compared as a huge
// unsigned number.
bool validIndex(const std::vector<ListEntry>& entries, std::int32_t i) {
    return i >= 0 && i < static_cast<std::int32_t>(entries.size());
}

// Appends unless the id is taken.
bool push(WidgetData* d, const ListEntry& entry) {
    if (!d || indexOf(d->entries, entry.id()) >= 0) return false;
    // Appending leaves the earlier entries and the chosen index where they were, so neither
    // current nor entriesSent needs adjusting.
    d->entries.push_back(entry);
    internal::syncWidget(*d);
    return true;
}

// Removes it; the chosen entry stays chosen, and none is when it was it.
bool remove(WidgetData* d, const std::string& id) {
    if (!d) return false;
    const std::int32_t i = indexOf(d->entries, id);
    if (i < 0) return false;
    d->entries.erase(d->entries.begin() + i);
    // Reset wherever existing entries change or move, as here, in replaceAll and in clear.
    d->entriesSent = -1;
    // With current at 3, removing entry 1 makes it 2, removing entry 3 makes it -1, and removing
    // entry 4 leaves it alone.
    if (d->current == i) d->current = -1;
    else if (d->current > i) --d->current;
    internal::syncWidget(*d);
    return true;
}

// One sync, whatever the count: refilling a long list entry by entry would
// send the whole list to the host once per entry.
bool replaceAll(WidgetData* d, const std::vector<ListEntry>& entries) {
    if (!d) return false;
    // The id is copied out now, because the entry holding it is about to be overwritten.
    const std::string chosen = validIndex(d->entries, d->current) ? d->entries[d->current].id() : std::string();
    // Kept apart from the id: with nothing chosen that string is empty, and an entry with an empty
    // id would otherwise become chosen.
    const bool hadChosen = d->current >= 0;
    // A hash set keeps the duplicate check linear; calling indexOf for each entry would be
    // quadratic.
    std::unordered_set<std::string_view> ids;
    ids.reserve(entries.size());
    bool unique = true;
    for (const ListEntry& e : entries)
        if (!ids.insert(e.id()).second) {
            unique = false;
            break;
        }
    if (unique) {
        // Assigning keeps the list's storage: no allocation per refill.
        d->entries = entries;
    } else {
        // The first pass left ids in the set up to the duplicate, and without clearing them those
        // entries would be skipped. The list A, B, A ends as A, B, and the caller gets false
        // although the list was replaced.
        ids.clear();
        d->entries.clear();
        for (const ListEntry& e : entries)
            if (ids.insert(e.id()).second) d->entries.push_back(e);
    }
    // The choice follows its entry by id to the new position, and is dropped if the entry is gone.
    d->current = hadChosen ? indexOf(d->entries, chosen) : -1;
    d->entriesSent = -1;
    internal::syncWidget(*d);
    return unique;
}

void clear(WidgetData* d) {
    if (!d) return;
    d->entries.clear();
    d->entriesSent = -1;
    d->current = -1;
    internal::syncWidget(*d);
}

// Falls back to a default entry when nothing is chosen, so callers can ask for its id or value
// without a check.
ListEntry current(const WidgetData* d) {
    return d && validIndex(d->entries, d->current) ? d->entries[d->current] : ListEntry();
}

}  // namespace

// --- PopupMenu ---

PopupMenu::PopupMenu(const Point& location, double width, const std::vector<ListEntry>& entries, std::int32_t chosen)
    : Widget(PopupMenuWidget, location, "", width) {
    // A repeated id is dropped silently and its first entry stays.
    for (const ListEntry& e : entries)
        if (indexOf(data_->entries, e.id()) < 0) data_->entries.push_back(e);
    // Checked against the list as kept, after duplicates are gone; an index outside it means no
    // choice.
    data_->current = validIndex(data_->entries, chosen) ? chosen : -1;
}

std::vector<ListEntry> PopupMenu::entries() const { return data_ ? data_->entries : std::vector<ListEntry>(); }
// While the blank entry shows, nothing counts as chosen, yet the index stays in the data and is
// reported again after hideBlankEntry.
std::int32_t PopupMenu::currentIndex() const { return data_ && !data_->blankEntry ? data_->current : -1; }

// An index out of range clears the choice. Only a valid one takes the blank entry away.
void PopupMenu::setCurrentIndex(std::int32_t index) {
    if (!data_) return;
    data_->current = validIndex(data_->entries, index) ? index : -1;
    if (data_->current >= 0) data_->blankEntry = false;
    internal::syncWidget(*data_);
}

// Asks currentIndex first, because current alone knows nothing of the blank entry.
ListEntry PopupMenu::currentEntry() const { return currentIndex() >= 0 ? current(data_.get()) : ListEntry(); }
std::string PopupMenu::currentID() const { return currentEntry().id(); }

// An unknown id leaves the present choice standing, unlike a bad index given to setCurrentIndex.
bool PopupMenu::setCurrentEntry(const std::string& id) {
    if (!data_) return false;
    const std::int32_t i = indexOf(data_->entries, id);
    if (i < 0) return false;
    setCurrentIndex(i);
    return true;
}

bool PopupMenu::pushEntry(const ListEntry& entry) { return push(data_.get(), entry); }
bool PopupMenu::removeEntry(const std::string& id) { return remove(data_.get(), id); }
void PopupMenu::clearEntries() { clear(data_.get()); }

void PopupMenu::showBlankEntry() {
    // Already shown means nothing to tell the host, so the sync is saved; hideBlankEntry does the
    // same.
    if (!data_ || data_->blankEntry) return;
    data_->blankEntry = true;
    internal::syncWidget(*data_);
}

void PopupMenu::hideBlankEntry() {
    if (!data_ || !data_->blankEntry) return;
    data_->blankEntry = false;
    internal::syncWidget(*data_);
}

bool PopupMenu::blankEntryShown() const { return data_ && data_->blankEntry; }

void PopupMenu::update() {
    if (data_) internal::syncWidget(*data_);
}

void PopupMenu::setValueChangedCallback(const Callback& cb) {
    if (data_) data_->changed = copyCallback(cb);
}

// --- ListView ---

ListView::ListView(const Rect& frame) : Widget(ListViewWidget, frame, "") {}

std::vector<ListEntry> ListView::entries() const { return data_ ? data_->entries : std::vector<ListEntry>(); }
void ListView::clearEntries() { clear(data_.get()); }
bool ListView::pushEntry(const ListEntry& entry) { return push(data_.get(), entry); }
bool ListView::removeEntry(const std::string& id) { return remove(data_.get(), id); }
// Prefer this to repeated pushEntry calls for a refill: it syncs once. False can also mean that
// duplicates were left out.
bool ListView::setEntries(const std::vector<ListEntry>& entries) { return replaceAll(data_.get(), entries); }
// Returned as stored, since a list view does not consult the blank entry that popup menus have.
std::int32_t ListView::currentIndex() const { return data_ ? data_->current : -1; }

void ListView::setCurrentIndex(std::int32_t index) {
    if (!data_) return;
    data_->current = validIndex(data_->entries, index) ? index : -1;
    internal::syncWidget(*data_);
}

ListEntry ListView::currentEntry() const { return current(data_.get()); }
std::string ListView::currentID() const { return currentEntry().id(); }
std::string ListView::currentValue() const { return currentEntry().value(); }

void ListView::setValueChangedCallback(const Callback& cb) {
    if (data_) data_->changed = copyCallback(cb);
}

// --- Flyout ---

Flyout::Flyout() : data_(std::make_shared<FlyoutData>()) {}

// entries and checked run in parallel, so both must grow together: an index found in one is used
// in the other. No null test is needed, as the constructor creates the data.
bool Flyout::pushEntry(const ListEntry& entry) {
    if (indexOf(data_->entries, entry.id()) >= 0) return false;
    data_->entries.push_back(entry);
    data_->checked.push_back(false);
    internal::syncFlyout(*data_);
    return true;
}

std::vector<ListEntry> Flyout::entries() const { return data_->entries; }

void Flyout::setEntryChecked(const std::string& id, bool checked) {
    const std::int32_t i = indexOf(data_->entries, id);
    // An unknown id or an unchanged state returns before the sync.
    if (i < 0 || data_->checked[i] == checked) return;
    data_->checked[i] = checked;
    internal::syncFlyout(*data_);
}

bool Flyout::entryChecked(const std::string& id) const {
    const std::int32_t i = indexOf(data_->entries, id);
    // The order matters: an unknown id gives -1, which must not reach the subscript.
    return i >= 0 && data_->checked[i];
}

void Flyout::setEntryEnabled(const std::string& id, bool enabled) {
    const std::int32_t i = indexOf(data_->entries, id);
    if (i < 0 || data_->entries[i].enabled() == enabled) return;
    data_->entries[i].setEnabled(enabled);
    internal::syncFlyout(*data_);
}

// Syncs once after the loop, and does so even when no entry changed.
void Flyout::setAllEntriesEnabled(bool enabled) {
    for (ListEntry& e : data_->entries) e.setEnabled(enabled);
    internal::syncFlyout(*data_);
}

void Flyout::update() { internal::syncFlyout(*data_); }
// Here current is an id, where the widgets keep an index, so it does not depend on an entry's
// position.
std::string Flyout::currentID() const { return data_->current; }
void Flyout::setValueChangedCallback(const Callback& cb) { data_->changed = copyCallback(cb); }

}  // namespace kit
