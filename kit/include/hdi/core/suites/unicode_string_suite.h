#pragma once
// "AI Unicode String Suite": behind the host's Unicode string class. Host
// Unicode strings are UTF-8 std::string in this stand-in, so the one
// function checks and copies UTF-8 text. The class's own pointer is
// sAIUnicodeString; the plug-in acquires into it at start-up.

#include <cstdint>
#include <string>

struct AIUnicodeStringSuite {
    static constexpr const char* name = "AI Unicode String Suite";
    static constexpr int version = 1007;

    // 0 when `utf8` is well-formed UTF-8 (copied into `out`), else an error
    // and `out` untouched.
    std::int32_t (*fromUTF8)(const std::string& utf8, std::string& out);
};

extern const AIUnicodeStringSuite* sAIUnicodeString;
