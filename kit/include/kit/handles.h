#pragma once
// Handles to host data as the kit hands them out: art, and a dictionary or
// an array held by a document. They are plain values compared by identity;
// the host resolves them. The host reuses the memory of disposed art but
// never its ids, so a handle to art that was disposed or taken back stays
// invalid for good.

#include <cstdint>

namespace kit {

struct ArtHandle {
    std::uint32_t doc = 0;
    std::uint64_t node = 0;
    bool empty() const { return doc == 0 || node == 0; }
    friend bool operator==(const ArtHandle&, const ArtHandle&) = default;
};

struct DictHandle {
    std::uint32_t doc = 0;
    std::uint64_t id = 0;
    bool empty() const { return doc == 0 || id == 0; }
    friend bool operator==(const DictHandle&, const DictHandle&) = default;
};
using ArrayHandle = DictHandle;

}  // namespace kit
