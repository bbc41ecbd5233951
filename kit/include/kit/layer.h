#pragma once
// A layer of the current document, reached through its root group.

#include <string>

#include "kit/art.h"
#include "kit/color.h"

namespace kit {

class Layer {
public:
    Layer() = default;
    explicit Layer(const Art& group) : group_(group) {}

    bool isEmpty() const { return group_.isEmpty(); }
    bool valid() const { return group_.valid(); }
    Art group() const { return group_; }
    std::string title() const;
    bool visible() const { return !group_.hidden(); }
    bool locked() const { return group_.locked(); }
    // The colour the host marks the layer's selected art with; black when
    // the layer is gone.
    Color color() const;

private:
    Art group_;
};

}  // namespace kit
