#pragma once
// A mouse cursor: one of the host's built-in cursors, or one made of three
// image resources of the plug-in (the ids in the order the host takes them)
// with a hot spot in pixels. set() makes it the host's current cursor; an
// empty cursor sets nothing.

#include <array>
#include <cstdint>

#include "kit/point.h"

namespace kit {

enum BuiltInCursor : std::int32_t {
    DefaultCursor = 20,
    MoveCursor = 140,
    CopyCursor = 150,
    PickUpCursor = 190,
    DragCursor = 230,
};

class Cursor {
public:
    Cursor() = default;  // empty
    explicit Cursor(std::int32_t builtInType);
    Cursor(std::int64_t id1, std::int64_t id2, std::int64_t id3, const Point& hotSpot);

    bool isEmpty() const { return builtIn_ == 0 && ids_[0] == 0; }
    // 0 for an image cursor or an empty one.
    std::int32_t builtInType() const { return builtIn_; }
    const std::array<std::int64_t, 3>& imageIds() const { return ids_; }
    Point hotSpot() const { return hotSpot_; }
    void set() const;

    bool operator==(const Cursor&) const = default;

private:
    std::int32_t builtIn_ = 0;
    std::array<std::int64_t, 3> ids_{};
    Point hotSpot_;
};

}  // namespace kit
