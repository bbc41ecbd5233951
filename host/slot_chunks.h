#pragma once
// A table of slots that stay in place as it grows. Chunk k holds slots
// [16 (2^k - 1), 16 (2^(k+1) - 1)): each chunk is twice the one before, so
// a small table stays small, the list of chunks stays a few dozen pointers
// (always in the cache), and slots made together lie together in memory.
#include <bit>
#include <cstddef>
#include <memory>
#include <vector>

namespace sim {

template <class T>
class SlotChunks {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return chunks_[chunkOf(i)][i - chunkStart(chunkOf(i))]; }
    const T& operator[](std::size_t i) const { return chunks_[chunkOf(i)][i - chunkStart(chunkOf(i))]; }
    // Adds a slot at the end, default-made the first time it is reached.
    T& grow() {
        if (chunkOf(size_) >= chunks_.size()) chunks_.push_back(std::make_unique<T[]>(kFirstChunk << chunks_.size()));
        return (*this)[size_++];
    }

private:
    static constexpr std::size_t kFirstChunkBits = 4;
    static constexpr std::size_t kFirstChunk = std::size_t(1) << kFirstChunkBits;
    static std::size_t chunkOf(std::size_t i) {
        return static_cast<std::size_t>(std::bit_width((i + kFirstChunk) >> kFirstChunkBits)) - 1;
    }
    static std::size_t chunkStart(std::size_t k) { return (kFirstChunk << k) - kFirstChunk; }
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace sim
