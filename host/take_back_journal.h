#pragma once
// sim::TakeBackJournal: what each slot held before its first change since a
// mark, for a take-back. The values lie in one list and a stamp per slot
// says whether the slot is kept already, so keeping costs one look into an
// array and no allocation of its own (a table of nodes allocated each entry
// apart, and a drag that keeps thousands of them at every event spent most
// of its time in the allocator). A mark begins again in constant time.
//
// While a mark lasts no slot changes hands (art removed is parked until the
// mark ends), so a slot stands for one id.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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

    bool kept(std::size_t slot) const { return slot < stamp_.size() && stamp_[slot] == epoch_; }
    // Keeps what slot `slot` (art `id`) holds now, unless the slot is kept
    // already.
    void keep(std::size_t slot, NodeId id, const T& now) {
        if (kept(slot)) return;
        mark(slot);
        kept_.emplace_back(id, now);
    }
    // Notes that `id` was made since the mark, in a slot that held nothing.
    void keepMade(std::size_t slot, NodeId id) {
        if (kept(slot)) return;
        mark(slot);
        made_.push_back(id);
    }
    std::size_t size() const { return kept_.size() + made_.size(); }
    std::vector<Kept>& keptValues() { return kept_; }
    const std::vector<NodeId>& made() const { return made_; }
    // Empties the journal; its memory stays for the next mark unless
    // `release`, when a run of marks ends.
    void clear(bool release) {
        if (release) {
            kept_ = {};
            made_ = {};
        } else {
            kept_.clear();
            made_.clear();
        }
        if (++epoch_ == 0) {  // the stamps wrapped: none may look current
            std::fill(stamp_.begin(), stamp_.end(), 0);
            epoch_ = 1;
        }
    }

private:
    void mark(std::size_t slot) {
        if (slot >= stamp_.size()) stamp_.resize(std::max(slot + 1, 2 * stamp_.size()), 0);
        stamp_[slot] = epoch_;
    }
    // Art made since the mark is kept as its id alone, so a step that makes
    // much costs little to keep.
    std::vector<Kept> kept_;
    std::vector<NodeId> made_;
    std::vector<std::uint32_t> stamp_;
    std::uint32_t epoch_ = 1;
};

}  // namespace sim
