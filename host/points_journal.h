#pragma once
// sim::PointsJournal: for the open step, where the points lay of paths
// whose one change so far moves every point in place (a transformation,
// which leaves each point's corner flag as it is), kept side by side in a
// few large blocks rather than in a copy of each path. A step that moves
// ten thousand paths then allocates a handful of blocks, written in the
// same pass as the new points. Any other change to such a path takes its
// entry out (drop) and keeps the whole path.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "host/slot_stamps.h"
#include "kit/internal/document_host.h"

namespace sim {

class PointsJournal {
public:
    using NodeId = kit::internal::NodeId;
    // Where a path's point lay: its anchor and handles.
    struct Place {
        kit::internal::HostPoint p, in, out;
    };

    struct Entry {
        std::size_t slot;
        NodeId id;   // the path, in its slot before and after the step
        Place* pts;  // null once dropped
        std::size_t count;
    };
    struct BlockFree {
        void operator()(Place* p) const { ::operator delete(p); }
    };
    using Block = std::unique_ptr<Place, BlockFree>;
    // What a step keeps: its entries and the blocks their points lie in.
    struct Kept {
        std::vector<Entry> entries;
        std::vector<Block> blocks;
        std::size_t bytes = 0;  // the blocks'
    };

    bool kept(std::size_t s) const { return places_.marked(s) && kept_.entries[places_.place(s)].pts; }
    bool empty() const { return live_ == 0; }
    // Room for where the `count` points of the path in slot s lie before
    // its change, which the caller writes whole; the slot must not be kept.
    Place* keep(std::size_t s, NodeId id, std::size_t count) {
        if (count > room_ - used_) grow(count);
        Place* at = kept_.blocks.back().get() + used_;
        used_ += count;
        places_.mark(s, kept_.entries.size());
        kept_.entries.push_back(Entry{s, id, at, count});
        ++live_;
        return at;
    }
    // The slot's entry, taken out of the journal; its points stay readable
    // until take(). The slot must be kept.
    Entry drop(std::size_t s) {
        Entry& e = kept_.entries[places_.place(s)];
        const Entry out = e;
        e.pts = nullptr;
        --live_;
        return out;
    }
    // Every entry, dropped ones with null points.
    const std::vector<Entry>& entries() const { return kept_.entries; }
    // What is kept, live entries only; the journal begins again, empty.
    Kept take() {
        std::erase_if(kept_.entries, [](const Entry& e) { return !e.pts; });
        if (kept_.entries.empty()) kept_ = {};  // nothing reads the blocks
        places_.clear();
        used_ = room_ = 0;
        live_ = 0;
        return std::exchange(kept_, {});
    }

private:
    // Blocks double from a small first one, so a step that keeps a few
    // points holds little, up to a size past which doubling gains nothing.
    static constexpr std::size_t kFirst = 16, kLargest = std::size_t(1) << 16;
    void grow(std::size_t count) {
        const std::size_t next = std::max(count, room_ ? std::min(2 * room_, kLargest) : kFirst);
        kept_.blocks.emplace_back(static_cast<Place*>(::operator new(next * sizeof(Place))));
        kept_.bytes += next * sizeof(Place);
        room_ = next;
        used_ = 0;
    }
    Kept kept_;
    std::size_t used_ = 0, room_ = 0;  // in the last block
    std::size_t live_ = 0;
    SlotPlaces places_;
};

}  // namespace sim
