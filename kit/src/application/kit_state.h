#pragma once
// What the kit's classes share privately: the kit's plug-in object, tool
// routing and the draw context. Not part of the kit's API.

#include <cstdint>

#include "kit/internal/document_host.h"

namespace kit {
class Plugin;
}

namespace kit::internal {

// The kit's plug-in object; null before start-up and after shut-down.
Plugin* kitPlugin();

// Routes an "Tool" message to the tool registered under `target`;
// false when no tool of the plug-in has that id.
bool dispatchTool(Plugin& plugin, const char* selector, std::int64_t target, HostPoint point);
// Forgets every tool (the kit's clean-up after the shut-down callback).
void removeAllTools();

// The draw context exists between these two, around the annotators' draw
// callbacks.
void beginDrawPass();
void endDrawPass();

}  // namespace kit::internal
