/*
 * Turns what a user does into messages to the plug-in and reports what came of them. An action
 * typically checks that the host would allow it, fills a HostMessage, passes it to
 * Application::dispatch under a caller and selector name, and returns whether the plug-in marked
 * it handled. Documents and Application hold the state that these calls read and change; the Host
 * itself only remembers whether the plug-in has been started. A full run goes startup,
 * applicationStarted, the user's actions, applicationShutdown, shutdown.
 */
#include "host/host.h"

#include "kit/dispatcher.h"
#include "kit/internal/host_message.h"
#include "kit/internal/host_seam.h"
#include "kit/notifier.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/suites.h"

namespace sim {

using kit::internal::HostMessage;
using kit::internal::HostSeam;
using kit::internal::NoError;

// The documents come first because the application is built on a reference to them; members are
// destroyed in reverse, so they also outlive it.
Host::Host() : documents_(std::make_unique<Documents>()), application_(std::make_unique<Application>(*documents_)) {
    application_->setEntryPoint(kit::internal::linkedEntryPoint());
    kit::internal::installSeam(HostSeam{documents_.get(), application_.get()});
}

// A plug-in still running is stopped first, while the seam and both its sides are in place. The
// seam is then emptied only if it still points at this Host's sides, so one installed by a later
// Host survives.
Host::~Host() {
    if (started_) stop();
    const HostSeam& s = kit::internal::seam();
    if (s.documents == documents_.get() && s.application == application_.get())
        kit::internal::installSeam(HostSeam{});
}

Documents& Host::documents() { return *documents_; }

Application& Host::application() { return *application_; }

// --- life cycle ---

bool Host::load(const std::string& path, std::string& error) { return application_->loadModule(path, error); }

bool Host::startup() {
    HostMessage m;
    m.seam = HostSeam{documents_.get(), application_.get()};
    const bool ok = application_->dispatch("Plugin Interface", "Startup", m) == NoError;
    // Set even when the plug-in reports an error, so the destructor still sends the shutdown
    // messages.
    started_ = true;
    return ok;
}

void Host::applicationStarted() {
    HostMessage m;
    m.code = kit::ApplicationStartedNotifier;
    application_->dispatch("Notifier", "Notify", m);
}

void Host::applicationShutdown() {
    HostMessage m;
    m.code = kit::ApplicationShutdownNotifier;
    application_->dispatch("Notifier", "Notify", m);
}

void Host::shutdown() {
    HostMessage m;
    application_->dispatch("Plugin Interface", "Shutdown", m);
    started_ = false;
}

bool Host::start() {
    // The result is that of startup() alone; the started notice goes out either way.
    const bool ok = startup();
    applicationStarted();
    return ok;
}

void Host::stop() {
    applicationShutdown();
    shutdown();
}

// --- menus ---

void Host::updateMenus() {
    HostMessage m;
    application_->dispatch("Menu", "Update", m);
}

bool Host::chooseMenu(const std::string& group, const std::string& text) {
    // The menus are out of reach while the mouse button is held.
    if (application_->buttonDown()) return false;
    const std::int64_t id = application_->findMenuItem(group, text);
    // An unknown item needs no check of its own, as its id leads to no entry and the null test
    // below turns it away.
    const RegistryEntry* e = application_->entry(id);
    if (!e || !e->enabled) return false;
    HostMessage m;
    m.target = id;
    application_->dispatch("Menu", "Go", m);
    return m.handled != 0;
}

bool Host::menuItemEnabled(const std::string& group, const std::string& text) const {
    // Reads the registry as it stands and sends nothing, so call updateMenus() first if the
    // plug-in's update callback may change the item.
    const RegistryEntry* e = application_->entry(application_->findMenuItem(group, text));
    return e && e->enabled;
}

bool Host::menuItemChecked(const std::string& group, const std::string& text) const {
    const RegistryEntry* e = application_->entry(application_->findMenuItem(group, text));
    return e && e->checked;
}

// --- Edit > Undo and Redo ---

bool Host::undo(std::string& text) { return application_->undo(text); }
bool Host::redo(std::string& text) { return application_->redo(text); }
std::string Host::undoText() const { return documents_->undoText(); }
std::string Host::redoText() const { return documents_->redoText(); }

// --- keys ---

bool Host::pressKey(std::int32_t keyCode) {
    // Without a registration for this key code no message is sent at all.
    if (!application_->hasRegistration(RegistrationKind::key, keyCode)) return false;
    HostMessage m;
    m.code = keyCode;
    application_->dispatch("Key", "Press", m);
    return m.handled != 0;
}

// --- host messages ---

bool Host::transformAgain() {
    if (application_->buttonDown() || !application_->suites().transformAgainTarget() ||
        !application_->hasRegistration(RegistrationKind::message, kit::TransformAgainMessage))
        return false;
    HostMessage m;
    application_->dispatch("Transform Again", "Go", m);
    return m.handled != 0;
}

bool Host::doAction(const std::string& eventName) {
    if (application_->buttonDown()) return false;
    bool known = false;
    // A name that matches no recorded action stops here, before the plug-in is entered.
    for (const auto& a : application_->suites().actions()) known |= a.eventName == eventName;
    if (!known) return false;
    HostMessage m;
    application_->dispatch("Action Manager", "Do Action", m);
    return m.handled != 0;
}

int Host::pumpRequests(std::int32_t maxWaitMs) { return application_->pumpRequests(maxWaitMs); }

const std::vector<std::string>& Host::errors() const { return application_->errors(); }

const std::vector<Alert>& Host::alerts() const { return application_->alerts(); }

void Host::answerNextQuestion(std::int32_t choice) { application_->answerNextQuestion(choice); }

void Host::notify(std::int32_t notifierType) {
    // No dispatch follows here to deliver the notifier, so afterEvent() must be called by hand.
    application_->sendNotifier(notifierType);
    application_->afterEvent();
}

bool Host::setRulerUnits(std::int32_t code) {
    Document* doc = documents_->current();
    if (!doc) return false;
    // Stored before the notice goes out, so a callback that asks for the units gets the new ones.
    doc->rulerUnits = code;
    notify(kit::DocumentRulerUnitChangedNotifier);
    return true;
}

}  // namespace sim
