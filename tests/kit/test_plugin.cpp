/*
 * Carries a tiny plug-in through its life: startup keeps the kit's plug-in object, names it and
 * hands over two callbacks bound to one shared Life object. The first acquires the action manager
 * suite and registers an action, the second releases the suite. The object must be stored before
 * the first callback runs, because registration reads the host reference through it.
 */
#include "tests/kit/test_plugin.h"

#include "kit/callback.h"
#include "kit/entry_point.h"
#include "kit/suites/action_manager_suite.h"
#include "kit/suites/basic_suite.h"

namespace kit_test {

namespace {

kit::Plugin* gPlugin = nullptr;

struct Life {
    const HostActionManagerSuite* actions = nullptr;

    void startup() {
        actions = kit::suites::acquire<HostActionManagerSuite>();
        if (!actions) return;
        HostActionParamDescription* description = nullptr;
        actions->newParamDescription(&description);
        actions->registerEvent(actionName, "Kit Test", 1, 0, nullptr, gPlugin->hostReference(), nullptr,
                               description);
        actions->disposeParamDescription(description);
    }

    void shutdown() {
        // Nothing is released if start-up got no suite, so acquire and release stay paired.
        if (!actions) return;
        kit::suites::release(HostActionManagerSuite::name, HostActionManagerSuite::version);
        actions = nullptr;
    }
} gLife;

// The constant exists for its initialiser, which hands PluginMain to the kit during static
// initialisation; the comma operator then yields true.
const bool linked = (kit::setLinkedEntryPoint(&PluginMain), true);

}  // namespace

kit::Plugin* kitPlugin() { return gPlugin; }

}  // namespace kit_test

namespace kit::plugin {

void onLoad() {}

bool startup(kit::Plugin* plugin) {
    using kit::__Callback;
    using kit_test::Life;
    kit_test::gPlugin = plugin;
    plugin->setName(kit_test::pluginName);
    plugin->setStartupCallback(__Callback<Life>(&kit_test::gLife, &Life::startup));
    plugin->setShutdownCallback(__Callback<Life>(&kit_test::gLife, &Life::shutdown));
    return true;
}

void shutdown(kit::Plugin*) { kit_test::gPlugin = nullptr; }

}  // namespace kit::plugin
