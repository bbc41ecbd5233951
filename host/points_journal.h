#pragma once
// sim::PointsJournal: for the open step, where the points lay of paths
// whose one change so far moves every point in place (a transformation,
// which leaves each point's corner flag as it is), kept side by side in a
// few large blocks rather than in a copy of each path. A step that moves
// ten thousand paths then allocates a handful of blocks, written in the
// same pass as the new points. A path whose every handle lies on its
// anchor, as a polygon's do, keeps its anchors alone. Any other change to
// such a path takes its entry out (drop) and keeps the whole path.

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
    using HostPoint = kit::internal::HostPoint;
    // Where a path's point lay: its anchor and handles.
    struct Place {
        HostPoint p, in, out;
    };
    // Per point, an anchor and its two handles, or the anchor alone when
    // every handle of the path lay on its anchor.
    enum Stride : std::uint8_t { AnchorsOnly = 1, WithHandles = 3 };

    struct Entry {
        std::size_t slot;
        NodeId id;       // the path, in its slot before and after the step
        HostPoint* pts;  // null once dropped
        std::size_t count;
        Stride stride;
        Place place(std::size_t i) const {
            if (stride == AnchorsOnly) return {pts[i], pts[i], pts[i]};
            return {pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]};
        }
    };
    struct BlockFree {
        void operator()(HostPoint* p) const { ::operator delete(p); }
    };
    using Block = std::unique_ptr<HostPoint, BlockFree>;
    // What a step keeps: its entries and the blocks their points lie in.
    struct Kept {
        std::vector<Entry> entries;
        std::vector<Block> blocks;
        std::size_t bytes = 0;  // the blocks'
    };

    bool kept(std::size_t s) const { return places_.marked(s) && kept_.entries[places_.place(s)].pts; }
    bool empty() const { return live_ == 0; }
    // Room for where the `count` points of the path in slot s lie before
    // its change, anchor and handles, which the caller writes and then says
    // how (settle); the slot must not be kept.
    HostPoint* keep(std::size_t s, NodeId id, std::size_t count) {
        const std::size_t need = WithHandles * count;
        if (need > room_ - used_) grow(need);
        HostPoint* at = kept_.blocks.back().get() + used_;
        used_ += need;
        places_.mark(s, kept_.entries.size());
        kept_.entries.push_back(Entry{s, id, at, count, WithHandles});
        ++live_;
        return at;
    }
    // How the last entry kept was written; anchors alone give back the
    // room their handles would have taken.
    void settle(Stride stride) {
        Entry& e = kept_.entries.back();
        used_ -= (e.stride - stride) * e.count;
        e.stride = stride;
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
    // In points (anchors or handles).
    static constexpr std::size_t kFirst = 48, kLargest = std::size_t(3) << 16;
    void grow(std::size_t count) {
        const std::size_t next = std::max(count, room_ ? std::min(2 * room_, kLargest) : kFirst);
        kept_.blocks.emplace_back(static_cast<HostPoint*>(::operator new(next * sizeof(HostPoint))));
        kept_.bytes += next * sizeof(HostPoint);
        room_ = next;
        used_ = 0;
    }
    Kept kept_;
    std::size_t used_ = 0, room_ = 0;  // in the last block, in points
    std::size_t live_ = 0;
    SlotPlaces places_;
};

}  // namespace sim
