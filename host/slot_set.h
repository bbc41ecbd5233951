#pragma once
// A set of slots that adds, drops and tests one slot in constant time and
// lists its slots in a dense array, so walking it costs what it holds, not
// the table its slots index. Dropping moves the last slot into the gap.
#include <cstdint>
#include <vector>

namespace sim {

class SlotSet {
public:
    bool contains(std::uint32_t slot) const { return slot < place_.size() && place_[slot] != 0; }
    void set(std::uint32_t slot, bool in) {
        if (in == contains(slot)) return;
        if (in) {
            if (slot >= place_.size()) place_.resize(slot + 1, 0);
            slots_.push_back(slot);
            place_[slot] = static_cast<std::uint32_t>(slots_.size());
            return;
        }
        const std::uint32_t at = place_[slot] - 1;
        const std::uint32_t moved = slots_.back();
        slots_[at] = moved;
        place_[moved] = at + 1;
        slots_.pop_back();
        place_[slot] = 0;
    }
    const std::vector<std::uint32_t>& slots() const { return slots_; }

private:
    std::vector<std::uint32_t> slots_;
    // Per slot: its place in slots_ plus one, 0 when absent.
    std::vector<std::uint32_t> place_;
};

}  // namespace sim
