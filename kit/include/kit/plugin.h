#pragma once
// The kit's plug-in object. The kit makes one when the host's start-up
// message arrives and hands it to the plug-in's start-up hook. It carries the
// plug-in's name, the four life-cycle callbacks, the menu-update callback,
// the dispatcher and the tool the kit made current.
//
// Hooks the plug-in defines (the kit calls them from its entry point):
//   kit::plugin::onLoad()                         first message of the run
//   kit::plugin::startup(kit::Plugin*)      "Plugin Interface"/"Startup"
//   kit::plugin::shutdown(kit::Plugin*)     after the shut-down callback

#include <cstdint>
#include <string>

#include "kit/callback.h"
#include "kit/dispatcher.h"

namespace kit {

class Tool;

class Plugin {
public:
    Plugin();
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // The name the host shows; the kit derives from it the plug-in group
    // name (name + " Custom Art") and the tools' unique names
    // (name + " Tool " + tool name).
    void setName(const std::string& name);
    const std::string& name() const { return name_; }
    std::string pluginGroupName() const { return name_ + " Custom Art"; }

    void setStartupCallback(const Callback& cb);
    void setPostStartupCallback(const Callback& cb);
    void setPreShutdownCallback(const Callback& cb);
    void setShutdownCallback(const Callback& cb);
    void setMenuUpdateCallback(const Callback& cb);

    Dispatcher& dispatcher() { return dispatcher_; }

    // The plug-in's reference as host suites take it.
    const void* hostReference() const { return this; }

    // The tool the kit made current before calling its select callback;
    // null when none of the plug-in's tools is current.
    const Tool* currentTool() const { return currentTool_; }
    void setCurrentTool(const Tool* tool) { currentTool_ = tool; }

    // Run by the kit's entry point.
    void runStartup() const { run(startup_); }
    void runPostStartup() const { run(postStartup_); }
    void runPreShutdown() const { run(preShutdown_); }
    void runShutdown() const { run(shutdown_); }
    void runMenuUpdate() const { run(menuUpdate_); }

private:
    static void run(const CallbackCopy& cb) {
        if (cb) cb->call();
    }

    std::string name_;
    CallbackCopy startup_, postStartup_, preShutdown_, shutdown_, menuUpdate_;
    Dispatcher dispatcher_;
    const Tool* currentTool_ = nullptr;
};

}  // namespace kit

namespace kit::plugin {
void onLoad();
bool startup(kit::Plugin* plugin);
void shutdown(kit::Plugin* plugin);
}  // namespace kit::plugin
