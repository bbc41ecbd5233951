#pragma once
// "Action Manager Suite": registers recordable actions with the host's
// action list. A parameter description is an ordered list of keys, each a
// four-character key code, a display name, a four-character type code
// ('strn', 'long', 'bool', 'real') and whether the host shows it. Functions
// return 0 on success.

#include <cstdint>

struct HostActionParamDescription;  // the host's, opaque

struct HostActionManagerSuite {
    static constexpr const char* name = "Action Manager Suite";
    static constexpr int version = 1004;

    std::int32_t (*newParamDescription)(HostActionParamDescription** out);
    std::int32_t (*addKey)(HostActionParamDescription* description, std::uint32_t key, const char* displayName,
                           std::uint32_t type, bool shown);
    std::int32_t (*disposeParamDescription)(HostActionParamDescription* description);
    // `callback` and `userData` are host pointers the plug-in may leave null;
    // `plugin` is the plug-in's host reference.
    std::int32_t (*registerEvent)(const char* eventName, const char* title, std::int32_t version,
                                  std::int32_t flags, void* callback, const void* plugin, void* userData,
                                  const HostActionParamDescription* description);
};
