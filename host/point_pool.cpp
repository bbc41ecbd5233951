#include "host/point_pool.h"

#include <array>
#include <bit>
#include <new>

namespace sim::pointpool {

namespace {

struct Free {
    Free* next;
    std::size_t bytes;  // what the block holds, at least its class's lower bound
};

// A block goes in the class of its size rounded down: an exponent e with
// bytes >> e in [4, 8), four classes to a power of two. A block asked for
// is made at the size asked, not rounded up to a class: a rounded block
// wastes up to a quarter of its memory, and a large document's points then
// outgrow the processor's cache sooner.
constexpr unsigned kFirstExp = std::bit_width(kMinPooled) - 3;

unsigned classOf(std::size_t bytes) {
    const unsigned e = static_cast<unsigned>(std::bit_width(bytes)) - 3;
    return (e - kFirstExp) * 4 + static_cast<unsigned>((bytes >> e) - 4);
}

constexpr unsigned kClasses = (std::bit_width(kMaxPooled) - 3 - kFirstExp) * 4 + 4;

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
    // Lists of like sizes come and go together, so the newest block of the
    // class most often fits; when it does not, new memory is cheaper than a search.
    const unsigned k = classOf(bytes);
    if (Free* f = pool.heads[k]; f && f->bytes >= bytes) {
        pool.heads[k] = f->next;
        --pool.counts[k];
        pool.kept -= f->bytes;
        return f;
    }
    return ::operator new(bytes);
}

void give(void* p, std::size_t bytes) {
    const unsigned k = classOf(bytes);
    if (pool.counts[k] >= kPerClass || pool.kept + bytes > kMaxKept) {
        ::operator delete(p);
        return;
    }
    pool.heads[k] = ::new (p) Free{pool.heads[k], bytes};
    ++pool.counts[k];
    pool.kept += bytes;
}

std::size_t keptBytes() { return pool.kept; }

}  // namespace sim::pointpool
