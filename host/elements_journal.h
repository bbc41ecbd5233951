#pragma once
// sim::ElementsJournal: for the open step, the arrays whose one change so
// far is elements appended. Only how many elements each held is kept, not
// a copy of the array, so a step that appends to an array of thousands
// keeps a few words; an undo moves the appended elements into the entry,
// and a redo moves them back. Any other change to such an array takes its
// entry out (drop) and keeps the array whole.

#include <cstddef>
#include <utility>
#include <vector>

#include "host/slot_stamps.h"
#include "kit/internal/document_host.h"

namespace sim {

template <class Element>
class ElementsJournal {
public:
    using NodeId = kit::internal::NodeId;
    struct Entry {
        std::size_t slot;
        NodeId id;      // the array, in its slot on both sides of the step
        std::size_t count;  // how many elements it holds on the other side
        // The elements it holds beyond that count while this side holds
        // fewer; the first `count` are alike on both sides.
        std::vector<Element> tail;
        bool live = true;
    };

    bool kept(std::size_t s) const { return places_.marked(s) && entries_[places_.place(s)].live; }
    bool empty() const { return live_ == 0; }
    // Notes that the array in slot s held `count` elements; the slot must
    // not be kept.
    void keep(std::size_t s, NodeId id, std::size_t count) {
        places_.mark(s, entries_.size());
        entries_.push_back(Entry{s, id, count, {}, true});
        ++live_;
    }
    // How many elements the array in slot s held, its entry taken out. The
    // slot must be kept.
    std::size_t drop(std::size_t s) {
        Entry& e = entries_[places_.place(s)];
        e.live = false;
        --live_;
        return e.count;
    }
    // Every entry, dropped ones with live false.
    const std::vector<Entry>& entries() const { return entries_; }
    // The live entries; the journal begins again, empty.
    std::vector<Entry> take() {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        places_.clear();
        live_ = 0;
        return std::exchange(entries_, {});
    }

private:
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    SlotPlaces places_;
};

// Puts the array's elements as the entry's other side holds them and keeps
// in the entry what this side held; both sides share their first elements.
template <class Element>
void swapElements(typename ElementsJournal<Element>::Entry& e, std::vector<Element>& elements) {
    const std::size_t now = elements.size();
    if (now > e.count) {
        e.tail.assign(std::make_move_iterator(elements.begin() + static_cast<std::ptrdiff_t>(e.count)),
                      std::make_move_iterator(elements.end()));
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(e.count), elements.end());
    } else {
        elements.insert(elements.end(), std::make_move_iterator(e.tail.begin()), std::make_move_iterator(e.tail.end()));
        std::vector<Element>().swap(e.tail);
    }
    e.count = now;
}

}  // namespace sim
