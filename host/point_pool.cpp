#include "host/point_pool.h"

#include <array>
#include <bit>
#include <new>

namespace sim::pointpool {

namespace {

struct Free {
    Free* next;
};

// Class of a size: an exponent e with (bytes - 1) >> e in [4, 8), and the
// step m in [5, 8] that rounds it up, the class's size being m << e.
constexpr unsigned kFirstExp = std::bit_width(kMinPooled - 1) - 3;
constexpr unsigned kClasses = (std::bit_width(kMaxPooled - 1) - 3 - kFirstExp + 1) * 4;

struct Class {
    unsigned index;
    std::size_t size;
};

Class classOf(std::size_t bytes) {
    const unsigned e = static_cast<unsigned>(std::bit_width(bytes - 1)) - 3;
    const std::size_t m = ((bytes - 1) >> e) + 1;
    return {(e - kFirstExp) * 4 + static_cast<unsigned>(m - 5), m << e};
}

struct Pool {
    std::array<Free*, kClasses> heads{};
    std::array<unsigned, kClasses> counts{};
    std::size_t kept = 0;
    ~Pool() {
        for (Free*& head : heads)
            while (Free* f = head) {
                head = f->next;
                ::operator delete(f);
            }
    }
};

thread_local Pool pool;

}  // namespace

void* take(std::size_t bytes) {
    const Class c = classOf(bytes);
    if (Free* f = pool.heads[c.index]) {
        pool.heads[c.index] = f->next;
        --pool.counts[c.index];
        pool.kept -= c.size;
        return f;
    }
    return ::operator new(c.size);
}

void give(void* p, std::size_t bytes) {
    const Class c = classOf(bytes);
    if (pool.counts[c.index] >= kPerClass || pool.kept + c.size > kMaxKept) {
        ::operator delete(p);
        return;
    }
    Free* f = ::new (p) Free{pool.heads[c.index]};
    pool.heads[c.index] = f;
    ++pool.counts[c.index];
    pool.kept += c.size;
}

std::size_t keptBytes() { return pool.kept; }

}  // namespace sim::pointpool
