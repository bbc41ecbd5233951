// The hooks through which the kit's entry point reaches the plug-in. This
// file is compiled into every program that links the plug-in (the module,
// and the tests that link it directly), so the kit's entry point always
// finds them, and sim::Host finds the linked-in entry point.

#include "core/plugin/plugin.h"
#include "kit/entry_point.h"

namespace kit::plugin {

void onLoad() { onBundleLoaded(); }

bool startup(kit::Plugin* plugin) { return orv::Plugin::startupHook(plugin); }

void shutdown(kit::Plugin* plugin) { orv::Plugin::shutdownHook(plugin); }

}  // namespace kit::plugin

namespace {

const bool linked = (kit::setLinkedEntryPoint(&PluginMain), true);

}  // namespace
