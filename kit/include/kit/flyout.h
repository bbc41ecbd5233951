#pragma once
// A panel's flyout menu: entries with unique ids, ticks and enabled states.
// A handle; the panel it is set on shows it. The user's choice of an
// enabled entry (not a separator) makes it current and runs the
// value-changed callback.

#include <memory>
#include <string>
#include <vector>

#include "kit/callback.h"
#include "kit/list_entry.h"

namespace kit {

struct FlyoutData;  // kit-private

class Flyout {
public:
    Flyout();
    // Appends the entry; false when its id is taken.
    bool pushEntry(const ListEntry& entry);
    std::vector<ListEntry> entries() const;
    void setEntryChecked(const std::string& id, bool checked);
    bool entryChecked(const std::string& id) const;
    void setEntryEnabled(const std::string& id, bool enabled);
    void setAllEntriesEnabled(bool enabled);
    // Rebuilds the menu the host shows (it follows every change here too).
    void update();
    // The id of the entry last chosen; "" before any.
    std::string currentID() const;
    void setValueChangedCallback(const Callback& cb);

    bool operator==(const Flyout& other) const { return data_ == other.data_; }
    // The kit's own access.
    explicit Flyout(std::shared_ptr<FlyoutData> data) : data_(std::move(data)) {}
    const std::shared_ptr<FlyoutData>& data() const { return data_; }

private:
    std::shared_ptr<FlyoutData> data_;
};

}  // namespace kit
