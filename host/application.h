#pragma once
// sim::Application: the host application around the documents. It loads
// the plug-in (linked in, or a module from the plug-ins folder), sends it
// every host message through the kit's entry point, and after each event
// delivers what the event caused. It keeps the registries, the host suites,
// the application preferences, the alert log, the clock, the folders and the
// error log, and is the kit's ApplicationHost.
//
// Host choices, fixed here:
// - major version 16, not a Mac, light interface, unless set;
// - the clock stands still at 2026-01-01 00:00:00 UTC until set or advanced;
// - folders live in a private sandbox folder made for this Application and
//   removed with it: Preferences/, Plug-ins/, Documents/, Application
//   Support/, Scratch/, Trash/; a test or orvane-host may point any of them
//   elsewhere (those are never removed);
// - a question is answered from the scripted queue, else "no" (2); messages
//   and errors answer 0; every alert is logged with its answer;
// - an application preference of another type than asked reads as missing.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "kit/internal/application_host.h"
#include "kit/internal/host_message.h"
#include "host/toolbox.h"

namespace sim {

class Dialogs;
class Documents;
class Suites;

using kit::internal::AlertKind;
using kit::internal::CursorSpec;
using kit::internal::DrawCall;
using kit::internal::HostPoint;
using kit::internal::EntryPoint;
using kit::internal::HostMessage;
using kit::internal::Registration;
using kit::internal::RegistrationKind;

struct Alert {
    AlertKind kind = AlertKind::message;
    std::string text;
    std::int32_t answer = 0;
};

// One entry of the host's registries.
struct RegistryEntry {
    Registration registration;
    bool enabled = true;
    bool checked = false;
    bool hostOwned = false;  // the host's own menu groups, not the plug-in's
};

class Application : public kit::internal::ApplicationHost {
public:
    explicit Application(Documents& documents);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // --- the plug-in ---
    void setEntryPoint(EntryPoint entry) { entry_ = entry; }
    EntryPoint entryPoint() const { return entry_; }
    // Loads a plug-in module and takes its entry point; false with `error`
    // set when the file cannot be loaded or has no entry point.
    bool loadModule(const std::string& path, std::string& error);
    // Sends one host message to the plug-in; Unhandled without a plug-in.
    std::int32_t send(const char* caller, const char* selector, HostMessage& m);
    // send(), then what the host does after every event (afterEvent). A
    // message that is a user's command (a menu item, a key, a widget's
    // edit, Transform Again, a recorded action, a press of the mouse on a
    // tool or a custom widget to its release) is one undo step; a
    // notification, a tool's selection or track, a panel shown or drawn
    // is none.
    std::int32_t dispatch(const char* caller, const char* selector, HostMessage& m);
    // Delivers the notifications the last event caused (selection changed,
    // document changed), then sends "Update" once to each dirty plug-in
    // group the plug-in owns (another plug-in's group is not its to
    // update). A mark a group gets during its own update is dropped, so an
    // update that writes its own record does not regenerate the group again
    // at every later event; marks on other groups wait for the next event.
    // What the updates change (the selection, say) is announced after them.
    // It closes the event's undo step unless a press is still open.
    void afterEvent();
    // Edit > Undo and Edit > Redo of the current document: the step's text
    // in `text`, then what the host does after every event, so the plug-in
    // hears the document changed. False, nothing done, while the mouse
    // button is down or when there is nothing to undo (redo).
    bool undo(std::string& text);
    bool redo(std::string& text);
    // Sends a notifier message when the plug-in has an enabled notifier of
    // that type; false otherwise.
    bool sendNotifier(std::int32_t type);
    // The plug-in registered a plug-in group of this name.
    bool ownsPluginGroup(const std::string& name) const;
    const std::string& pluginName() const { return pluginName_; }

    // --- registries ---
    const std::map<std::int64_t, RegistryEntry>& registry() const { return registry_; }
    // What the plug-in has registered (the host's own groups not counted).
    std::size_t pluginRegistrationCount() const;
    bool hasRegistration(RegistrationKind kind, std::int32_t code) const;
    std::int64_t findMenuGroup(const std::string& title) const;
    std::int64_t findMenuItem(const std::string& groupTitle, const std::string& text) const;
    // Every menu item of the plug-in (separators left out) as a menu line
    // names it: its group's title and its text, in the order registered.
    std::vector<std::pair<std::string, std::string>> menuItemNames() const;
    const RegistryEntry* entry(std::int64_t id) const;
    // A menu group of the host's own (or of another plug-in).
    std::int64_t addHostMenuGroup(std::int32_t builtInGroup, const std::string& title);

    // --- settings ---
    void setMajorVersion(std::int32_t v) { majorVersion_ = v; }
    void setMac(bool on) { mac_ = on; }
    void setDarkUI(bool on) { dark_ = on; }
    // The main screen's size in points; sizes that are not above 0 are
    // refused (false).
    bool setMainScreenSize(double width, double height);
    void setClock(std::int64_t secondsSinceEpoch) { clock_ = secondsSinceEpoch; }
    void advanceClock(std::int64_t seconds) { clock_ += seconds; }
    // The modifier keys the user holds (kit flags: 1 shift, 2 option,
    // 4 control, 8 command) until they are set again.
    void setModifierKeys(std::int32_t flags) { modifierKeys_ = flags; }
    void setPreferencesFolder(const std::string& path);
    void setHostFolder(std::int32_t folderId, const std::string& path);
    void setPluginsFolder(const std::string& path);
    std::int32_t appContextDepth() const { return appContext_; }
    const std::vector<std::string>& openedURLs() const { return urls_; }
    // Told of every address the plug-in opens in the browser, as it does.
    void setURLListener(std::function<void(const std::string&)> listener) { urlListener_ = std::move(listener); }

    // --- application preferences ---
    bool hasAppPref(const std::string& prefix, const std::string& key) const;
    void removeAppPref(const std::string& prefix, const std::string& key);
    // Keeps them in a JSON file between runs (orvane-host). A missing file
    // loads nothing. A file that cannot be read whole (damaged, too large,
    // a folder, an entry out of range) gives what can be read of it and
    // false with `why`; it is then kept as it is: saving to it is refused.
    // Saving writes a temporary file beside the target and renames it over
    // the old one.
    bool loadAppPrefs(const std::string& path, std::string& why);
    bool loadAppPrefs(const std::string& path);
    bool saveAppPrefs(const std::string& path, std::string& why) const;
    bool saveAppPrefs(const std::string& path) const;

    // --- alerts ---
    const std::vector<Alert>& alerts() const { return alerts_; }
    // Told of every alert as it is raised (orvane-host echoes them).
    void setAlertListener(std::function<void(const Alert&)> listener) { alertListener_ = std::move(listener); }
    void clearAlerts() { alerts_.clear(); }
    void answerNextQuestion(std::int32_t choice) { answers_.push_back(choice); }

    // --- web requests and file renames (host/requests.cpp) ---
    // Trust only this certificate authority file ("" for the system's).
    void setCertificateAuthorityFile(const std::string& path) { caFile_ = path; }
    // A headless host reaches no network unless told to: the plug-in's
    // requests fail at once until a certificate authority file is given
    // (a test's own server) or the network is allowed.
    void allowWebRequests(bool allowed) { webAllowed_ = allowed; }
    // Caps every request's time (ms; 0 for the requests' own limits).
    void setRequestTimeLimitMs(std::int32_t ms) { requestLimitMs_ = ms; }
    // Gives the plug-in's web requests time, as the host's event loop does:
    // runs the callbacks of finished requests (each an event), waiting at
    // most `maxWaitMs` in all for running ones. Returns how many ran.
    int pumpRequests(std::int32_t maxWaitMs);
    // The plug-in's requests still running after the last pump.
    std::int32_t requestsRunning() const { return requestsRunning_; }
    // The next rename whose target path contains `part` fails.
    void failRenameTo(const std::string& part) { failRenames_.push_back(part); }
    // The process ends at once, with status kStoppedAtRename, at the next
    // rename whose target contains `part`: a crash or a power cut there.
    void stopAtRenameTo(const std::string& part) { stopRenames_.push_back(part); }
    static constexpr int kStoppedAtRename = 86;
    // Exchanges of two names likewise, by either name: the next one whose
    // names contain `part` fails, or the process ends there (with status
    // kStoppedAtRename); and a host whose file system offers no exchange.
    void failExchangeOf(const std::string& part) { failExchanges_.push_back(part); }
    void stopAtExchangeOf(const std::string& part) { stopExchanges_.push_back(part); }
    void offerExchanges(bool offered) { exchangesOffered_ = offered; }
    // The key the maker's signed code is checked with in place of the one
    // built into the plug-in (hex text; "" for the built-in one).
    void trustSigningKey(const std::string& hex) { signingKey_ = hex; }

    // --- errors that escaped the plug-in's callbacks ---
    const std::vector<std::string>& errors() const { return errors_; }

    // --- tools, the press and the canvas (host/application_tools.cpp) ---
    // Mouse events go to the current tool when it is one of the plug-in's;
    // the host's own tools take them silently. After each tool event, each
    // zoom and each event that invalidated the views, the host runs a draw
    // pass of the enabled annotators (with a document open); the calls of
    // the last pass are kept.
    Toolbox& toolbox() { return toolbox_; }
    // Deselect of the old tool, then select of the new one; reselect when
    // it is current already. False when there is no such tool or the mouse
    // button is down.
    bool chooseTool(const std::string& name);
    bool chooseTool(std::int16_t number);
    // A double click on a tool in the toolbox: the first click chooses it,
    // the second asks the plug-in for the tool's options ("Edit
    // Options"). False when there is no such tool, the mouse button is
    // down, or the tool has no options to show.
    bool doubleClickTool(const std::string& name);
    // The mouse never leaves the canvas (kit/canvas.h): each of these is
    // false, and sends nothing, at a point past it.
    // A move with no button down; false (nothing sent) while it is down.
    bool track(HostPoint p);
    // False when the button is down already.
    bool mouseDown(HostPoint p);
    // True when the drag reached the tool; false within the 2-pixel square
    // of a press that has not been dragged yet, or with no button down.
    bool mouseDrag(HostPoint p);
    // False with no button down.
    bool mouseUp(HostPoint p);
    bool buttonDown() const { return pressOpen_; }
    // The space bar: the tool is suspended while it is held (notifiers 600
    // and 610): moves and presses that begin meanwhile do not reach it (a
    // press begun before goes on). False when it is held already (down) or
    // not held (up).
    bool spaceBar(bool down);
    // Zoom of the current document's view, centred on `center` when given;
    // false without a document, for a zoom that is not above 0, or for a
    // centre past the canvas.
    bool zoomView(double zoom, const HostPoint* center);
    // The cursors set lately, oldest first, the current one last: at least
    // the last kCursorsKept, at most twice that. A tool sets its cursor on
    // every drag event, so a list of them all would grow without end.
    const std::vector<CursorSpec>& cursors() const { return cursors_; }
    static constexpr std::size_t kCursorsKept = 32;
    int interactionsEnded() const { return interactionsEnded_; }
    const std::vector<DrawCall>& lastDrawPass() const { return lastPass_; }
    int drawPasses() const { return drawPasses_; }
    int invalidations() const { return invalidations_; }
    // "Update" messages sent, and marks a group made on itself during
    // its own update (dropped, as a host does).
    int pluginGroupUpdates() const { return updates_; }
    int selfMarks() const { return selfMarks_; }

    Suites& suites() { return *suites_; }
    Dialogs& dialogRegistry() { return *dialogs_; }
    Documents& documents() { return documents_; }

    // --- ApplicationHost ---
    void setPluginName(const std::string& name) override { pluginName_ = name; }
    std::int64_t addRegistration(const Registration& r) override;
    void removeRegistration(std::int64_t id) override;
    void setRegistrationEnabled(std::int64_t id, bool enabled) override;
    void setRegistrationChecked(std::int64_t id, bool checked) override;
    void setRegistrationName(std::int64_t id, const std::string& name) override;
    std::int32_t menuGroupCount() const override;
    std::int64_t menuGroupAt(std::int32_t index) const override;
    Registration registration(std::int64_t id) const override;
    std::int32_t majorVersion() const override { return majorVersion_; }
    std::int32_t modifierKeys() const override { return modifierKeys_; }
    std::int32_t documentCount() const override;
    bool isMac() const override { return mac_; }
    bool darkUI() const override { return dark_; }
    double mainScreenWidth() const override { return screenWidth_; }
    double mainScreenHeight() const override { return screenHeight_; }
    void pushAppContext() override { ++appContext_; }
    void popAppContext() override;
    void openURL(const std::string& url) override {
        urls_.push_back(url);
        if (urlListener_) urlListener_(url);
    }
    std::int64_t now() const override { return clock_; }
    bool getReal(const std::string& prefix, const std::string& key, double& value) const override;
    void putReal(const std::string& prefix, const std::string& key, double value) override;
    bool getInteger(const std::string& prefix, const std::string& key, std::int32_t& value) const override;
    void putInteger(const std::string& prefix, const std::string& key, std::int32_t value) override;
    std::int32_t alert(AlertKind kind, const std::string& text) override;
    std::string preferencesFolder() const override;
    std::string hostFolder(std::int32_t folderId) const override;
    const void* acquireSuite(const char* name, std::int32_t version) override;
    void releaseSuite(const char* name, std::int32_t version) override;
    void logError(const std::string& text) override { errors_.push_back(text); }
    kit::internal::DialogHost* dialogs() override;
    std::int64_t addTool(const kit::internal::ToolSpec& desc, std::int16_t& number) override;
    bool selectTool(std::int64_t id) override;
    std::int16_t currentToolNumber() const override { return toolbox_.current(); }
    void endToolInteraction(std::int64_t id) override;
    void setCursor(const CursorSpec& cursor) override {
        // Dropped in halves, so keeping them costs a copy now and then, not one a set.
        if (cursors_.size() == 2 * kCursorsKept)
            cursors_.erase(cursors_.begin(), cursors_.begin() + static_cast<std::ptrdiff_t>(kCursorsKept));
        cursors_.push_back(cursor);
    }
    void invalidateViews() override;
    void recordDraw(DrawCall call) override;
    std::string certificateAuthorityFile() const override { return caFile_; }
    std::int32_t requestTimeLimitMs() const override { return requestLimitMs_; }
    bool webRequestsAllowed() const override { return webAllowed_ || !caFile_.empty(); }
    std::string trustedSigningKey() const override { return signingKey_; }
    bool renamePath(const std::string& from, const std::string& to) override;
    kit::files::Exchange exchangePaths(const std::string& a, const std::string& b) override;

private:
    std::string sandbox() const;  // made on first use
    void deliverNotifications();
    // Sends a tool message to the current tool when it is the plug-in's.
    // `mouse`: a track or press event, which a suspended tool does not get.
    void toolEvent(const char* selector, HostPoint p, bool mouse = false);
    void runDrawPass();

    Documents& documents_;
    std::unique_ptr<Suites> suites_;
    std::unique_ptr<Dialogs> dialogs_;
    EntryPoint entry_ = nullptr;
    void* module_ = nullptr;
    std::string pluginName_;

    std::map<std::int64_t, RegistryEntry> registry_;
    std::int64_t nextId_ = 1;

    std::int32_t majorVersion_ = 16;
    double screenWidth_ = 1440.0, screenHeight_ = 900.0;
    std::int32_t modifierKeys_ = 0;
    bool mac_ = false;
    bool dark_ = false;
    std::int64_t clock_ = 1767225600;  // 2026-01-01 00:00:00 UTC
    std::int32_t appContext_ = 0;
    std::vector<std::string> urls_;
    std::function<void(const std::string&)> urlListener_;

    using PrefValue = std::variant<double, std::int32_t>;
    std::map<std::pair<std::string, std::string>, PrefValue> prefs_;
    std::set<std::string> keptAppPrefs_;  // files read in part, never overwritten

    std::vector<Alert> alerts_;
    std::function<void(const Alert&)> alertListener_;
    std::deque<std::int32_t> answers_;
    std::vector<std::string> errors_;

    mutable std::string sandbox_;
    std::map<std::int32_t, std::string> folders_;  // set from outside
    std::string preferences_;
    int depth_ = 0;  // nesting of dispatch

    Toolbox toolbox_;
    bool pressOpen_ = false;
    bool widgetPressOpen_ = false;  // a custom widget's press, one command
    HostPoint downPoint_;
    int dragsDelivered_ = 0;
    bool spaceDown_ = false;
    bool suspendedPress_ = false;  // the press began with the space bar held
    std::vector<CursorSpec> cursors_;
    int interactionsEnded_ = 0;
    bool drawPending_ = false;
    bool drawing_ = false;
    int drawPasses_ = 0;
    int invalidations_ = 0;
    int updates_ = 0;
    int selfMarks_ = 0;
    std::vector<DrawCall> pass_, lastPass_;

    std::string caFile_;
    bool webAllowed_ = false;
    std::int32_t requestLimitMs_ = 0;
    std::int32_t requestsRunning_ = 0;
    std::vector<std::string> failRenames_;
    std::vector<std::string> stopRenames_;
    std::vector<std::string> failExchanges_;
    std::vector<std::string> stopExchanges_;
    bool exchangesOffered_ = true;
    std::string signingKey_;
};

}  // namespace sim
