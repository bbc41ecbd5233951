#pragma once
// A popup menu of entries with unique ids.
//
// Host choice: the blank entry is an extra empty line that is not one of
// entries(); while it shows, currentIndex() is -1 and currentID() is "".
// Choosing an entry, by the user or from code, takes it away. The host's
// menu always shows the entries as they stand; update() is kept for the
// plug-ins that rebuild the menu after a change.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/list_entry.h"
#include "kit/widget.h"

namespace kit {

class PopupMenu : public Widget {
public:
    PopupMenu() = default;
    // `chosen`: the index chosen at first; -1 none.
    PopupMenu(const Point& location, double width, const std::vector<ListEntry>& entries = {},
              std::int32_t chosen = -1);

    std::vector<ListEntry> entries() const;
    // -1 when none is chosen.
    std::int32_t currentIndex() const;
    // Chooses it (no callback); an index out of range chooses none.
    void setCurrentIndex(std::int32_t index);
    // A copy of the chosen entry; an empty entry when none.
    ListEntry currentEntry() const;
    std::string currentID() const;
    // Chooses the entry with that id; false when there is none.
    bool setCurrentEntry(const std::string& id);
    // Appends the entry; false when its id is taken.
    bool pushEntry(const ListEntry& entry);
    bool removeEntry(const std::string& id);
    void clearEntries();
    void showBlankEntry();
    void hideBlankEntry();
    bool blankEntryShown() const;
    void update();
    // Runs when the user chooses an entry.
    void setValueChangedCallback(const Callback& cb);
};

}  // namespace kit
