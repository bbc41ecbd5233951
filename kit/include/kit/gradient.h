#pragma once
// A handle to a host gradient. Default-constructed it is empty; an empty
// gradient, or one the host no longer has, gives no colours.

#include <cstdint>

namespace kit {

class ArtColor;

class Gradient {
public:
    Gradient() = default;
    // The kit gradient of a host gradient handle (0: empty).
    static Gradient fromHostHandle(std::uint64_t handle) {
        Gradient g;
        g.id_ = handle;
        return g;
    }

    bool isEmpty() const { return id_ == 0; }
    // The colour at pos (0..1 along the ramp); false for an empty gradient.
    bool colorAtPosition(double pos, ArtColor& out) const;

    std::uint64_t hostHandle() const { return id_; }
    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::uint64_t id_ = 0;
};

}  // namespace kit
