#pragma once
// sim::SlotStamps: which slots of a table are marked since the last clear,
// each asked and marked in constant time, and cleared in constant time
// however many were marked: a stamp per slot, current when it equals the
// epoch.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

class SlotStamps {
public:
    bool marked(std::size_t s) const { return s < stamp_.size() && stamp_[s] == epoch_; }
    void mark(std::size_t s) {
        if (s >= stamp_.size()) stamp_.resize(std::max(s + 1, 2 * stamp_.size()), 0);
        stamp_[s] = epoch_;
    }
    // Slots the stamps reach; a table beside them grows alike.
    std::size_t size() const { return stamp_.size(); }
    void clear() {
        if (++epoch_ == 0) {  // the stamps wrapped: none may look current
            std::fill(stamp_.begin(), stamp_.end(), 0);
            epoch_ = 1;
        }
    }

private:
    std::vector<std::uint32_t> stamp_;
    std::uint32_t epoch_ = 1;
};

// Marked slots, each with the place its entry took in a list beside, for a
// journal of one entry per slot.
class SlotPlaces {
public:
    bool marked(std::size_t s) const { return stamps_.marked(s); }
    // Only for a marked slot.
    std::size_t place(std::size_t s) const { return place_[s]; }
    void mark(std::size_t s, std::size_t place) {
        stamps_.mark(s);
        if (place_.size() < stamps_.size()) place_.resize(stamps_.size(), 0);
        place_[s] = static_cast<std::uint32_t>(place);
    }
    void clear() { stamps_.clear(); }

private:
    SlotStamps stamps_;
    std::vector<std::uint32_t> place_;
};

}  // namespace sim
