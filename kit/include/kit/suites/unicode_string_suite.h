#pragma once
// "Unicode String Suite": behind the host's Unicode string class. Host
// Unicode strings are UTF-8 std::string in this stand-in, so the one
// function checks and copies UTF-8 text. The class's own pointer is
// sHostUnicodeString; the plug-in acquires into it at start-up.

#include <cstdint>
#include <string>

struct HostUnicodeStringSuite {
    static constexpr const char* name = "Unicode String Suite";
    static constexpr int version = 1007;

    // 0 when `utf8` is well-formed UTF-8 (copied into `out`), else an error
    // and `out` untouched.
    std::int32_t (*fromUTF8)(const std::string& utf8, std::string& out);
};

extern const HostUnicodeStringSuite* sHostUnicodeString;
