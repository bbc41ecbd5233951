// The kit's exported entry point: every host message arrives here, is routed
// to what the plug-in bound, and whatever escapes a callback is caught and
// written to the host's error log (it never reaches the host).

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "kit/internal/application_host.h"
#include "kit/internal/host_message.h"
#include "kit/internal/host_seam.h"
#include "kit/menu_group.h"
#include "kit/menu_item.h"
#include "kit/modal_dialog.h"
#include "kit/notifier.h"
#include "kit/plugin.h"
#include "internet_queue.h"
#include "kit_state.h"
#include "../widgets/widget_data.h"

namespace kit::internal {

namespace {

// One instance lives for the whole process. The plug-in object comes and goes with start-up and
// shut-down, while loaded stays true, so a second start-up in the same process does not run the
// load hook again.
struct KitState {
    bool loaded = false;
    std::unique_ptr<Plugin> plugin;
    std::vector<std::int64_t> ownRegistrations;  // the kit's own subscriptions
};

// Built on first call, so it does not depend on the order in which static objects of other files
// are set up.
KitState& kit() {
    static KitState state;
    return state;
}

// Without an application seam, such as before the first start-up message, the text goes to stderr
// instead of being lost.
void logError(const std::string& text) {
    if (auto* app = seam().application) app->logError(text);
    else std::fprintf(stderr, "orvane kit: %s\n", text.c_str());
}

// Runs one step; an exception is logged under `what` and the next step runs.
template <class F>
bool guarded(const std::string& what, F&& step) {
    // True means the step ran to its end. The result lets shut-down note a failure and still go
    // on.
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        logError(what + ": " + e.what());
    } catch (...) {
        logError(what + ": unknown exception");
    }
    return false;
}

// Subscribes on the kit's own behalf and remembers the id, so that shut-down can take the
// subscription back. With no application there is nothing to subscribe to.
void subscribe(RegistrationKind kind, std::int32_t code, const std::string& name) {
    auto* app = seam().application;
    if (!app) return;
    Registration r;
    r.kind = kind;
    r.code = code;
    r.name = name;
    // An id of 0 means the host made no registration, so there is nothing to remove later.
    if (std::int64_t id = app->addRegistration(r)) kit().ownRegistrations.push_back(id);
}

}  // namespace

Plugin* kitPlugin() { return kit().plugin.get(); }

namespace {

// The host may pass null for a name; strcmp must not see it, and null matches nothing.
bool is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

// Installs the host's seam, then creates the plug-in object and runs its hooks in order: load,
// start-up, the kit's subscriptions, start-up callback. A repeated call stops after the seam.
std::int32_t startup(HostMessage* m) {
    KitState& k = kit();
    // Comes first because the hooks and subscriptions below reach the host through the seam. A
    // message with neither host leaves the present seam in place.
    if (m && (m->seam.application || m->seam.documents)) installSeam(m->seam);
    if (k.plugin) return NoError;  // already started
    if (!k.loaded) {
        k.loaded = true;
        kit::plugin::onLoad();
    }
    // Stored before the hook runs, so kitPlugin() already answers inside it.
    k.plugin = std::make_unique<Plugin>();
    kit::plugin::startup(k.plugin.get());
    // The kit's own start-up: the plug-in group and the two application
    // notifiers behind the post-start-up and pre-shut-down callbacks.
    if (!k.plugin->name().empty())
        subscribe(RegistrationKind::pluginGroup, 0, k.plugin->pluginGroupName());
    subscribe(RegistrationKind::notifier, ApplicationStartedNotifier, "");
    subscribe(RegistrationKind::notifier, ApplicationShutdownNotifier, "");
    k.plugin->runStartup();
    return NoError;
}

// Undoes start-up: the callback runs while everything is still registered, then the registrations
// go, then the hook gets the plug-in object one last time before it is deleted. A second call
// finds no plug-in and succeeds.
std::int32_t shutdown() {
    KitState& k = kit();
    if (!k.plugin) return NoError;
    // Each step is guarded on its own so that a failing callback still
    // leaves the host's registries clean and the plug-in object deleted.
    bool ok = guarded("Plugin Interface/Shutdown: shut-down callback", [&] { k.plugin->runShutdown(); });
    // The &= does not short-circuit as && would, so this step runs even when the callback before
    // it failed.
    ok &= guarded("Plugin Interface/Shutdown: clean-up", [&] {
        k.plugin->dispatcher().removeAll();
        removeAllTools();
        MenuItem::removeAll();
        ModalDialog::removeAll();
        MenuGroup::removeAll();
        if (auto* app = seam().application)
            for (std::int64_t id : k.ownRegistrations) app->removeRegistration(id);
        k.ownRegistrations.clear();
    });
    ok &= guarded("Plugin Interface/Shutdown: shut-down hook", [&] { kit::plugin::shutdown(k.plugin.get()); });
    // Outside the guarded steps, so it is reached whatever they threw; a later start-up then
    // builds a new object.
    k.plugin.reset();
    return ok ? NoError : CallbackFailed;
}

// Picks the handler by caller and selector. Start-up, shut-down and web deliveries are matched
// first because they must work without a plug-in object; the rest need both the plug-in and a
// message.
std::int32_t route(const char* caller, const char* selector, HostMessage* m) {
    KitState& k = kit();
    if (is(caller, "Plugin Interface") && is(selector, "Startup")) return startup(m);
    if (is(caller, "Plugin Interface") && is(selector, "Shutdown")) return shutdown();
    if (is(caller, "Kit Async") && is(selector, "Deliver") && m) {
        // Here handled is a count, not a flag: two finished requests give 2. The message's code is
        // the longest wait in milliseconds, and pending is filled in by the call.
        m->handled = deliverInternetRequests(m->code, m->pending);
        return NoError;
    }
    if (!k.plugin || !m) return Unhandled;
    Plugin& p = *k.plugin;
    // Stays true for notifiers, menu updates and drawing, which count as handled whether or not a
    // callback was bound.
    bool handled = true;
    if (is(caller, "Notifier") && is(selector, "Notify")) {
        // The two application notifiers go to the plug-in's own callbacks and do not pass through
        // the dispatcher.
        if (m->code == ApplicationStartedNotifier) p.runPostStartup();
        else if (m->code == ApplicationShutdownNotifier) p.runPreShutdown();
        else p.dispatcher().dispatchNotifier(m->code);
    } else if (is(caller, "Menu") && is(selector, "Go")) {
        handled = MenuItem::choose(m->target);
    } else if (is(caller, "Menu") && is(selector, "Update")) {
        p.runMenuUpdate();
    } else if (is(caller, "Key") && is(selector, "Press")) {
        handled = p.dispatcher().dispatchKey(m->code);
    } else if (is(caller, "Plugin Group") && is(selector, "Update")) {
        handled = p.dispatcher().dispatchMessage(PluginGroupUpdateMessage, m->art);
    } else if (is(caller, "Plugin Group") && is(selector, "Notify Edits")) {
        handled = p.dispatcher().dispatchMessage(PluginGroupNotifyEditsMessage, m->art);
    } else if (is(caller, "Transform Again") && is(selector, "Go")) {
        handled = p.dispatcher().dispatchMessage(TransformAgainMessage, {});
    } else if (is(caller, "Action Manager") && is(selector, "Do Action")) {
        handled = p.dispatcher().dispatchMessage(DoActionMessage, {});
    } else if (is(caller, "Tool")) {
        // Every selector of a tool or widget message is passed on; the dispatch function decides
        // which ones it knows.
        handled = dispatchTool(p, selector, m->target, m->point);
    } else if (is(caller, "Widget")) {
        handled = dispatchWidget(selector, *m);
    } else if (is(caller, "Annotation") && is(selector, "Draw")) {
        p.dispatcher().dispatchDraw();
    } else {
        // An unknown pair leaves the message's handled field as it came, unlike a known pair that
        // nobody took, which sets it to 0.
        return Unhandled;
    }
    m->handled = handled ? 1 : 0;
    return handled ? NoError : Unhandled;
}

}  // namespace

}  // namespace kit::internal

// C linkage and default visibility keep the name plain and exported, so the host can look it up.
extern "C" __attribute__((visibility("default"))) std::int32_t PluginMain(const char* caller, const char* selector,
                                                                          void* message) {
    using namespace kit::internal;
    auto* m = static_cast<HostMessage*>(message);
    // Stands unless route returns, so an exception caught by guarded is reported to the host as a
    // failed callback.
    std::int32_t result = CallbackFailed;
    // Null names become question marks, since a std::string cannot be built from null; a call with
    // neither logs as "?/?".
    const std::string what = std::string(caller ? caller : "?") + "/" + (selector ? selector : "?");
    guarded(what, [&] { result = route(caller, selector, m); });
    return result;
}
