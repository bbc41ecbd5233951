#pragma once
// sim::SlotJournal: the value each slot of a table held before its first
// change since the journal began, once per slot. A stamp per slot says
// whether the slot is kept already, so keeping costs one look into an array
// however large the table, and what is kept follows the changes, not the
// table. A slot that held nothing (id 0) is kept as no value at all, so art
// made costs an entry of two words.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "host/slot_stamps.h"

namespace sim {

template <class T>
class SlotJournal {
public:
    struct Entry {
        std::size_t slot;
        std::unique_ptr<T> value;  // null: the slot held nothing
    };

    bool kept(std::size_t s) const { return places_.marked(s); }
    // The slot's value when the journal began; null when it held nothing
    // then or has not changed since.
    const T* before(std::size_t s) const { return kept(s) ? entries_[places_.place(s)].value.get() : nullptr; }
    // Keeps `now` as the slot's earlier value unless the slot is kept already.
    void keep(std::size_t s, const T& now) {
        if (kept(s)) return;
        mark(s);
        entries_.push_back(Entry{s, now.id ? std::make_unique<T>(now) : nullptr});
    }
    // The same for a value about to be dropped, taken without a copy; false
    // (and `now` left as it is) when the slot is kept already.
    bool keepTaken(std::size_t s, T& now) {
        if (kept(s)) return false;
        mark(s);
        entries_.push_back(Entry{s, now.id ? std::make_unique<T>(std::move(now)) : nullptr});
        return true;
    }
    // Keeps a value the caller made as the slot's earlier value; the slot
    // must not be kept already.
    void keepMade(std::size_t s, std::unique_ptr<T> value) {
        mark(s);
        entries_.push_back(Entry{s, std::move(value)});
    }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    // The entries kept; the journal begins again, empty.
    std::vector<Entry> take() {
        places_.clear();
        return std::exchange(entries_, {});
    }

private:
    void mark(std::size_t s) { places_.mark(s, entries_.size()); }
    std::vector<Entry> entries_;
    SlotPlaces places_;
};

}  // namespace sim
