#pragma once
// "AI Action Manager Suite": registers recordable actions with the host's
// action list. A parameter description is an ordered list of keys, each a
// four-character key code, a display name, a four-character type code
// ('strn', 'long', 'bool', 'real') and whether the host shows it. Functions
// return 0 on success.

#include <cstdint>

struct AIActionParamDescription;  // the host's, opaque

struct AIActionManagerSuite {
    static constexpr const char* name = "AI Action Manager Suite";
    static constexpr int version = 1004;

    std::int32_t (*newParamDescription)(AIActionParamDescription** out);
    std::int32_t (*addKey)(AIActionParamDescription* description, std::uint32_t key, const char* displayName,
                           std::uint32_t type, bool shown);
    std::int32_t (*disposeParamDescription)(AIActionParamDescription* description);
    // `callback` and `userData` are host pointers the plug-in may leave null;
    // `plugin` is the plug-in's host reference.
    std::int32_t (*registerEvent)(const char* eventName, const char* title, std::int32_t version,
                                  std::int32_t flags, void* callback, const void* plugin, void* userData,
                                  const AIActionParamDescription* description);
};
