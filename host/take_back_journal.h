#pragma once
// sim::TakeBackJournal: what each slot held before its first change since a
// mark, for a take-back. The values lie in one list and a stamp per slot
// (slot_stamps.h) says whether the slot is kept already, so keeping costs
// one look into an array and no allocation of its own (a table of nodes
// allocated each entry apart, and a drag that keeps thousands of them at
// every event spent most of its time in the allocator). A mark begins again
// in constant time.
//
// While a mark lasts no slot changes hands (art removed is parked until the
// mark ends), so a slot stands for one id.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "host/slot_stamps.h"
#include "kit/internal/document_host.h"

namespace sim {

template <class T>
class TakeBackJournal {
public:
    using NodeId = kit::internal::NodeId;
    struct Kept {
        Kept(NodeId i, const T& v) : id(i), before(v) {}
        NodeId id;
        T before;
    };

    bool kept(std::size_t slot) const { return places_.marked(slot); }
    // What slot `slot` held at the mark when it was kept; null when it was
    // not, or held nothing then.
    const T* before(std::size_t slot) const {
        if (!kept(slot)) return nullptr;
        const std::size_t at = places_.place(slot);
        return at < used_ ? &kept_[at].before : nullptr;
    }
    // Keeps what slot `slot` (art `id`) holds now, unless the slot is kept
    // already.
    void keep(std::size_t slot, NodeId id, const T& now) {
        if (kept(slot)) return;
        places_.mark(slot, used_);
        if (used_ < kept_.size()) {
            kept_[used_].id = id;
            kept_[used_].before = now;
        } else {
            kept_.emplace_back(id, now);
        }
        ++used_;
    }
    // Notes that `id` was made since the mark, in a slot that held nothing.
    void keepMade(std::size_t slot, NodeId id) {
        if (kept(slot)) return;
        places_.mark(slot, kMade);
        made_.push_back(id);
    }
    std::size_t size() const { return used_ + made_.size(); }
    // The values kept since the mark. A take-back swaps each with what its
    // slot holds now, so the memory of both is kept for the next mark.
    std::span<Kept> keptValues() { return {kept_.data(), used_}; }
    const std::vector<NodeId>& made() const { return made_; }
    // Empties the journal; its memory stays for the next mark unless
    // `release`, when a run of marks ends.
    void clear(bool release) {
        if (release) {
            kept_ = {};
            made_ = {};
        } else {
            made_.clear();
        }
        used_ = 0;
        places_.clear();
    }

private:
    // Art made since the mark is kept as its id alone, so a step that makes
    // much costs little to keep.
    std::vector<Kept> kept_;  // the first used_ are this mark's
    std::size_t used_ = 0;
    std::vector<NodeId> made_;
    static constexpr std::size_t kMade = std::numeric_limits<std::uint32_t>::max();
    SlotPlaces places_;
};

}  // namespace sim
