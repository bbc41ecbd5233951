#pragma once
// The modifier keys held at this moment, as the host reports them.

#include <cstdint>

namespace kit {

enum ModifierKey : std::int32_t {
    ShiftModifierKey = 1,
    OptionModifierKey = 2,
    ControlModifierKey = 4,
    CommandModifierKey = 8,
};

// The flags above of every modifier key held now; 0 without a host.
std::int32_t currentModifierKeys();

}  // namespace kit
