#pragma once
// A list of entries with unique ids, one of them selected or none. The
// user's selection (emptying it included) runs the value-changed callback;
// setting it from code runs nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/list_entry.h"
#include "kit/widget.h"

namespace kit {

class ListView : public Widget {
public:
    ListView() = default;
    explicit ListView(const Rect& frame);

    std::vector<ListEntry> entries() const;
    void clearEntries();
    // Appends the entry; false when its id is taken.
    bool pushEntry(const ListEntry& entry);
    bool removeEntry(const std::string& id);
    // Replaces every entry at once, in one exchange with the host. An entry
    // whose id came before is left out (false). The chosen entry stays
    // chosen when its id is still listed, at its new place; else none is.
    bool setEntries(const std::vector<ListEntry>& entries);
    // -1 when none is selected.
    std::int32_t currentIndex() const;
    void setCurrentIndex(std::int32_t index);
    ListEntry currentEntry() const;
    std::string currentID() const;
    // The selected entry's shown text; "" when none.
    std::string currentValue() const;
    void setValueChangedCallback(const Callback& cb);
};

}  // namespace kit
