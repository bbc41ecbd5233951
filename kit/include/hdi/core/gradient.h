#pragma once
// A handle to a host gradient. Default-constructed it is empty; an empty
// gradient gives no colours. Gradients themselves (stops, sampling) come
// with the shading support; until then every handle is empty.

#include <cstdint>

namespace hdi::core {

class ArtColor;

class Gradient {
public:
    Gradient() = default;

    bool isEmpty() const { return id_ == 0; }
    // The colour at pos (0..1 along the ramp); false for an empty gradient.
    bool colorAtPosition(double pos, ArtColor& out) const;

    std::uint64_t hostHandle() const { return id_; }
    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::uint64_t id_ = 0;
};

}  // namespace hdi::core
