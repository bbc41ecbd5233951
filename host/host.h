#pragma once
// sim::Host, the facade of the headless host. Tests and orvane-host act only
// through it, the way a user acts on a real host; every action enters the
// plug-in through the kit's entry point, and after each one the host
// delivers the notifications it caused and updates dirty plug-in groups
// (sim::Application::dispatch).
//
// A Host installs the seam with both of its sides on construction and
// removes it on destruction. The plug-in is the one linked into the program
// unless load() names a module.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim {

struct Alert;        // host/application.h: one alert the user saw
class Dialogs;       // host/dialogs.h: the dialogs, their widgets and the modal loop
class ModalResponse; // host/dialogs.h: what the user does in a dialog
struct ModalShowing; // host/dialogs.h: one showing of a modal dialog
class PanelDriver;   // host/panel_driver.h: the user's acts on a panel
class Documents;    // host/documents.h: the document model, fixtures and inspection
class Application;  // host/application.h: message loop, registries, suites, preferences, alerts

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Documents& documents();
    Application& application();

    // --- life cycle ---
    // Loads the plug-in module at `path` (dlopen); false with `error` set
    // when it cannot be loaded or exports no entry point.
    bool load(const std::string& path, std::string& error);
    // "Plugin Interface"/"Startup": the kit makes its plug-in object and runs
    // the plug-in's start-up hook and start-up callback.
    bool startup();
    // "Application Started Notifier": the post-start-up callback.
    void applicationStarted();
    // "Application Shutdown Notifier": the pre-shut-down callback.
    void applicationShutdown();
    // "Plugin Interface"/"Shutdown": shut-down callback, clean-up, shut-down hook.
    void shutdown();
    // startup() then applicationStarted(); shutdown runs the other two.
    bool start();
    void stop();
    bool started() const { return started_; }

    // --- menus ---
    // Runs the plug-in's menu-update callback, as the host does before it
    // shows a menu.
    void updateMenus();
    // Chooses the item `text` of the menu group titled `group`; false when
    // there is no such item, it is disabled or the mouse button is down.
    bool chooseMenu(const std::string& group, const std::string& text);
    // The item's state after updateMenus(); both false when there is none.
    bool menuItemEnabled(const std::string& group, const std::string& text) const;
    bool menuItemChecked(const std::string& group, const std::string& text) const;

    // --- Edit > Undo and Redo (the current document's history) ---
    // The step's undo (redo) text in `text`; false, nothing done, when there
    // is nothing to undo (redo) or the mouse button is down.
    bool undo(std::string& text);
    bool redo(std::string& text);
    // What the Edit menu's Undo and Redo name ("" when there is nothing).
    std::string undoText() const;
    std::string redoText() const;

    // --- keys ---
    // True when a callback of the plug-in took the key; false when it went
    // to the host.
    bool pressKey(std::int32_t keyCode);

    // --- host messages ---
    // "Transform Again"/"Go", sent only when the plug-in is the
    // current Transform Again target and the mouse button is up; false
    // otherwise. A recorded action likewise waits for the button.
    bool transformAgain();
    // "Action Manager"/"Do Action" for a recorded action of the plug-in.
    bool doAction(const std::string& eventName);
    // Sends a notifier the plug-in registered (delivered after the event).
    void notify(std::int32_t notifierType);
    // The user sets the current document's ruler units (kit codes: 0
    // points, 10 inches, 20 centimetres, 30 millimetres, 40 picas, 50
    // pixels); the host then sends "Document Ruler Unit Changed
    // Notifier". False, nothing sent, without a document.
    bool setRulerUnits(std::int32_t code);
    // The host's own isolation mode (host_isolation.cpp), as a double-click
    // on art and the way out of isolation give it: the before notice while
    // the old state holds, the change, then the after notice. False when the
    // art cannot be isolated or no isolation lasts.
    bool isolate(const std::string& artName);
    bool leaveIsolation();

    // --- tools and the canvas (host_tools.cpp), artboard coordinates ---
    // A plug-in tool by its name ("OrvTool") or unique name, or the host's
    // "selection" tool. See Application for what each returns.
    bool selectTool(const std::string& name);
    // Double-clicks the tool in the toolbox: chooses it and shows its
    // options dialog; false when it has none.
    bool doubleClickToolInToolbox(const std::string& name);
    bool mouseMove(double x, double y);
    bool mouseDown(double x, double y);
    bool mouseDrag(double x, double y);
    bool mouseUp(double x, double y);
    // Down and up at one point.
    bool click(double x, double y);
    // The modifier keys held from now on (1 shift, 2 option, 4 control,
    // 8 command).
    void setModifiers(std::int32_t flags);
    bool spaceBar(bool down);
    bool zoom(double z);
    bool zoom(double z, double centerX, double centerY);
    std::int16_t currentToolNumber() const;
    // The test-only switch: the next hit test finds no record at all.
    void failNextHitTest();

    // --- modal dialogs (host_dialogs.cpp) ---
    // The user's answer to the next showing of the dialog titled `title`,
    // or to the next modal dialog whatever its title. Answers wait in the
    // order given; a dialog nobody answers is cancelled and logged.
    void onModal(const std::string& title, const ModalResponse& response);
    void onNextModal(const ModalResponse& response);
    // Every showing so far, with its widgets as it opened and how it ended.
    const std::vector<ModalShowing>& modalShowings() const;
    Dialogs& dialogs();

    // --- web requests ---
    // Gives the plug-in's web requests up to `maxWaitMs` to finish and runs
    // the callbacks of those that did; returns how many ran.
    int pumpRequests(std::int32_t maxWaitMs = 10000);
    // --- panels and floating dialogs (host_panels.cpp) ---
    // The user's hands on the window titled `title` (panel_driver.h).
    PanelDriver panel(const std::string& title);
    // The user-interface scale factor of every window.
    void setScaleFactor(double factor);

    // --- inspection (forwarded from application()) ---
    // What escaped the plug-in's callbacks; stays empty in a sound run.
    const std::vector<std::string>& errors() const;
    const std::vector<Alert>& alerts() const;
    // The answer to the next question alert (3 yes, 2 no, 1 cancel).
    void answerNextQuestion(std::int32_t choice);

private:
    std::unique_ptr<Documents> documents_;
    std::unique_ptr<Application> application_;
    bool started_ = false;
};

}  // namespace sim
