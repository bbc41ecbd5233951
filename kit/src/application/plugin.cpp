/*
 * Stores the plug-in's name and its lifecycle callbacks, each kept as the result of copyCallback,
 * and passes the name on to the application host.
 */
#include "kit/plugin.h"

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"

namespace kit {

Plugin::Plugin() = default;

Plugin::~Plugin() = default;

void Plugin::setName(const std::string& name) {
    name_ = name;
    // With no host the name is only stored; nothing here sends it later.
    if (auto* app = internal::seam().application) app->setPluginName(name);
}

void Plugin::setStartupCallback(const Callback& cb) { startup_ = copyCallback(cb); }
void Plugin::setPostStartupCallback(const Callback& cb) { postStartup_ = copyCallback(cb); }
void Plugin::setPreShutdownCallback(const Callback& cb) { preShutdown_ = copyCallback(cb); }
void Plugin::setShutdownCallback(const Callback& cb) { shutdown_ = copyCallback(cb); }
void Plugin::setMenuUpdateCallback(const Callback& cb) { menuUpdate_ = copyCallback(cb); }

}  // namespace kit
