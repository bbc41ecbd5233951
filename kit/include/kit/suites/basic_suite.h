#pragma once
// The host's basic suite: host interfaces reached directly, by name and
// version, outside the kit. Each suite is a plain table of host functions
// (struct Host...Suite with its `name` and `version`).

#include <cstdint>

namespace kit::suites {

// The suite's table, or null when the host does not offer it (or there is
// no host).
const void* acquire(const char* name, std::int32_t version);
void release(const char* name, std::int32_t version);

template <class Suite>
const Suite* acquire() {
    return static_cast<const Suite*>(acquire(Suite::name, Suite::version));
}

// 'test' as the host's four-character code; `code` holds four characters.
constexpr std::uint32_t fourCharCode(const char* code) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

}  // namespace kit::suites
