#include "tests/kit/test_plugin.h"

#include "hdi/core/callback.h"
#include "hdi/core/entry_point.h"
#include "hdi/core/suites/action_manager_suite.h"
#include "hdi/core/suites/basic_suite.h"

namespace kit_test {

namespace {

hdi::core::Plugin* gPlugin = nullptr;

struct Life {
    const AIActionManagerSuite* actions = nullptr;

    void startup() {
        actions = hdi::core::suites::acquire<AIActionManagerSuite>();
        if (!actions) return;
        AIActionParamDescription* description = nullptr;
        actions->newParamDescription(&description);
        actions->registerEvent(actionName, "Kit Test", 1, 0, nullptr, gPlugin->hostReference(), nullptr,
                               description);
        actions->disposeParamDescription(description);
    }

    void shutdown() {
        if (!actions) return;
        hdi::core::suites::release(AIActionManagerSuite::name, AIActionManagerSuite::version);
        actions = nullptr;
    }
} gLife;

const bool linked = (hdi::core::setLinkedEntryPoint(&PluginMain), true);

}  // namespace

hdi::core::Plugin* kitPlugin() { return gPlugin; }

}  // namespace kit_test

namespace hdi::plugin {

void onLoad() {}

bool startup(hdi::core::Plugin* plugin) {
    using hdi::core::__Callback;
    using kit_test::Life;
    kit_test::gPlugin = plugin;
    plugin->setName(kit_test::pluginName);
    plugin->setStartupCallback(__Callback<Life>(&kit_test::gLife, &Life::startup));
    plugin->setShutdownCallback(__Callback<Life>(&kit_test::gLife, &Life::shutdown));
    return true;
}

void shutdown(hdi::core::Plugin*) { kit_test::gPlugin = nullptr; }

}  // namespace hdi::plugin
