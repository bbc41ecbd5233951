#pragma once
// Image-id sets of image buttons, image labels and panel icons. The kit
// passes the ids on in the order given; what each position means is the
// host's (this host records the ids and shows the first).

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kit {

struct ImageIDs {
    ImageIDs() = default;
    ImageIDs(std::initializer_list<std::int64_t> list) : ids(list) {}
    explicit ImageIDs(std::vector<std::int64_t> list) : ids(std::move(list)) {}
    // `count` consecutive ids from `first`.
    static ImageIDs consecutive(std::int64_t first, int count) {
        ImageIDs s;
        for (int i = 0; i < count; ++i) s.ids.push_back(first + i);
        return s;
    }
    bool empty() const { return ids.empty(); }
    bool operator==(const ImageIDs&) const = default;

    std::vector<std::int64_t> ids;
};

// The twenty ids of a label with rollover images: the first ten are its
// images, the last ten the same images under the pointer.
using ImageWithRolloverIDs = ImageIDs;

}  // namespace kit
