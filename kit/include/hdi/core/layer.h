#pragma once
// A layer of the current document, reached through its root group.

#include <string>

#include "hdi/core/art.h"

namespace hdi::core {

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

private:
    Art group_;
};

}  // namespace hdi::core
