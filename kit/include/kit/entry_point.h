#pragma once
// The kit's exported entry point. A program that links the plug-in in
// (rather than loading its module) registers it here, so that the host it
// starts finds it.

#include <cstdint>

namespace kit {

using EntryPoint = std::int32_t (*)(const char* caller, const char* selector, void* message);

void setLinkedEntryPoint(EntryPoint entry);

}  // namespace kit

extern "C" std::int32_t PluginMain(const char* caller, const char* selector, void* message);
