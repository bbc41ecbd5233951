#pragma once
// sim::Dialogs: the host's record of the plug-in's windows (modal dialogs,
// panels, floating dialogs) and their widgets, the application's one
// keyboard focus, and the modal loop. A shown dialog is answered by the first scripted response
// waiting for its title (or for whatever modal comes next); each act is sent
// to the plug-in as the user's, inside the event that showed the dialog.
//
// Host choices, fixed here:
// - with no response waiting, the dialog is cancelled (the kit's cancel
//   button, else the button with the cancel key, else it simply closes) and
//   the showing is logged as "cancelled: no answer";
// - a response that does not fit is a problem, logged in the host's error
//   log (so the test fails), and the dialog is cancelled as if unanswered:
//   it never waits. A response that names a widget the dialog does not
//   have is refused whole before any of its acts; one that ends with the
//   dialog still open is cancelled after them. A dialog that shows with no
//   response while one waits for a title no dialog has is cancelled, and
//   that response is the problem (a misspelt title);
// - keys typed into a dialog go to it alone: Return and Enter press the
//   button with the default key, Escape the one with the cancel key, and
//   other keys reach no plug-in key handler;
// - modal dialogs nest: a dialog shown from a callback of another runs its
//   own loop, answered by its own response, inside the outer one;
// - while a modal dialog shows, the focus leaves the other windows; it comes
//   back when the dialog closes; a widget of the dialog itself that was
//   given the focus before the showing keeps it;
// - a panel shown or hidden by the plug-in is shown or hidden at once; its
//   show message and every pending drawing of custom widgets in visible
//   windows come after the event under way (afterEvent).

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/internal/dialog_host.h"

namespace sim {

class Application;

using kit::internal::EntrySpec;
using kit::internal::KitButton;
using kit::internal::WidgetDrawCall;
using kit::internal::WidgetSpec;
using kit::internal::WindowKind;

// One act of the user in a dialog.
struct ModalAct {
    enum Kind { field, radio, check, button, ok, cancel, cancelKey, key, color, label };
    Kind kind = ok;
    std::string name;  // field: its label; radio, check, button: the title or "#N"
    std::string text;  // field: the text typed
    bool on = false;   // check
    char keyChar = 0;  // key: a letter or digit; '\r' Return, 27 Escape
    double rgb[3] = {0.0, 0.0, 0.0};  // color: red, green, blue from 0 to 1
};

// What the user does when a dialog shows, in order.
class ModalResponse {
public:
    ModalResponse& field(const std::string& label, const std::string& text);
    ModalResponse& radio(const std::string& title);
    ModalResponse& check(const std::string& title, bool on);
    ModalResponse& button(const std::string& title);
    ModalResponse& ok();
    ModalResponse& cancel();
    ModalResponse& cancelKey();
    ModalResponse& key(char c);
    // Picks a colour in the well named by its tool tip ("" the dialog's
    // first well).
    ModalResponse& color(const std::string& well, double red, double green, double blue);
    // Clicks a label (a picture, say) named by its text, its tool tip or
    // "#N", its index among the dialog's widgets.
    ModalResponse& clickLabel(const std::string& name);
    const std::vector<ModalAct>& acts() const { return acts_; }
    // Where the response comes from (a script's line, say), told with its
    // problems; 0 for nowhere in particular.
    ModalResponse& from(int source) {
        source_ = source;
        return *this;
    }
    int source() const { return source_; }

private:
    std::vector<ModalAct> acts_;
    int source_ = 0;
};

// A response that did not fit, and where it came from.
struct DialogProblem {
    std::string text;
    int source = 0;
};

// A response not used yet: its title (none: the next dialog) and source.
struct WaitingResponse {
    std::optional<std::string> title;
    int source = 0;
};

struct DialogWidget {
    std::int64_t id = 0;
    WidgetSpec desc;
    std::vector<WidgetDrawCall> drawing;  // custom widgets: the last drawing
    bool redraw = false;                  // to be drawn after the event
    bool pressed = false;                 // custom widgets: a press under way
    bool pointerOver = false;
};

struct DialogRecord {
    std::int64_t id = 0;
    std::string title;
    double width = 0.0, height = 0.0;
    std::vector<DialogWidget> widgets;  // in the order added
    bool open = false;                  // a modal dialog in its loop
    WindowKind kind = WindowKind::modal;
    bool visible = false;               // panels and floating dialogs
    std::vector<std::int64_t> icons;
    std::vector<EntrySpec> flyout;
    std::vector<std::int64_t> tabOrder;
};

// One showing of a modal dialog: its widgets as it opened, and how it ended
// ("answered", "cancelled: no answer", or the problem).
struct ModalShowing {
    std::string title;
    double width = 0.0, height = 0.0;  // the content's size as it opened
    std::vector<DialogWidget> atShow;
    std::string outcome;
    std::int64_t focusAtEnd = 0;  // the widget that held the focus when the answer ended
    std::int64_t focusAtShow = 0;  // and as the dialog opened, before the answer
};

// The size a window takes on screen: its content (the size the plug-in
// gives it), grown to hold the kit's own default and cancel buttons, which
// the kit places right of a modal dialog's content, with a margin of 6
// beyond them. Every widget of the window lies inside it.
struct WindowSize {
    double width = 0.0, height = 0.0;
};
WindowSize windowSize(const DialogRecord& window);

// A showing of a modal dialog as a window record (open), for its text and
// picture.
DialogRecord showingRecord(const ModalShowing& showing);

class Dialogs : public kit::internal::DialogHost {
public:
    explicit Dialogs(Application& app) : app_(app) {}

    // Answers the next showing of the dialog titled `title`.
    void respond(const std::string& title, ModalResponse response);
    // Answers the next modal dialog, whatever its title.
    void respondNext(ModalResponse response);
    std::size_t pendingResponses() const { return responses_.size(); }
    std::vector<WaitingResponse> waitingResponses() const;
    // Whether a modal dialog of that title exists.
    bool hasModal(const std::string& title) const;

    const std::vector<ModalShowing>& showings() const { return showings_; }
    // Answers that went wrong (also in the host's error log).
    const std::vector<DialogProblem>& problems() const { return problems_; }
    const DialogRecord* find(const std::string& title) const;
    const std::map<std::int64_t, DialogRecord>& all() const { return dialogs_; }
    // A widget's values by its title, or a field's by its label; null when
    // the dialog has none.
    const WidgetSpec* widget(const std::string& dialogTitle, const std::string& name) const;
    // The dialog that is showing now (the innermost); null when none.
    const DialogRecord* showingNow() const;
    // A panel or floating dialog by title; null when none.
    const DialogRecord* findWindow(const std::string& title) const;
    const DialogWidget* widgetById(std::int64_t widget) const;
    const DialogRecord* windowOf(std::int64_t widget) const;
    // How many times the kit has sent a widget's values, for checking that a
    // change costs one exchange, not one per part.
    std::int64_t widgetUpdates() const { return widgetUpdates_; }

    // The user-interface scale factor of every window (1 unless set).
    void setScaleFactor(double factor) { scale_ = factor; }
    // The focus and the pointer as the user moves them; the messages these
    // bring are the caller's (panel_driver.h).
    void userFocus(std::int64_t widget) { focus_ = widget; }
    void setPointerOver(std::int64_t widget, bool over);
    void setPressed(std::int64_t widget, bool pressed);
    // The user shows or hides a panel; its show message comes with the next
    // afterEvent.
    bool userSetVisible(const std::string& title, bool visible);
    // After every event: the show messages of the windows that became
    // visible, then the drawing of every custom widget of a visible window
    // that asked for it.
    void afterEvent();

    // --- DialogHost ---
    std::int64_t addDialog(const std::string& title, double width, double height) override;
    void removeDialog(std::int64_t dialog) override;
    std::int64_t addWidget(std::int64_t dialog, const WidgetSpec& desc) override;
    void updateWidget(std::int64_t widget, const WidgetSpec& desc) override;
    void runModal(std::int64_t dialog) override;
    void dismiss(std::int64_t dialog) override;
    std::int64_t addWindow(WindowKind kind, const std::string& title, double width, double height,
                           const std::vector<std::int64_t>& icons) override;
    void setWindowVisible(std::int64_t window, bool visible) override;
    bool windowVisible(std::int64_t window) const override;
    void resizeWindow(std::int64_t window, double width, double height) override;
    void setFlyout(std::int64_t window, const std::vector<EntrySpec>& entries) override;
    void setTabOrder(std::int64_t window, const std::vector<std::int64_t>& widgets) override;
    double scaleFactor(std::int64_t) const override { return scale_; }
    void setFocus(std::int64_t widget) override { focus_ = widget; }
    std::int64_t focusedWidget() const override { return focus_; }
    void requestRedraw(std::int64_t widget) override;
    void recordWidgetDraw(std::int64_t widget, const WidgetDrawCall& call) override;

private:
    struct Pending {
        std::optional<std::string> title;  // none: the next modal
        ModalResponse response;
    };
    DialogRecord* record(std::int64_t dialog);
    DialogWidget* widgetRecord(std::int64_t widget);
    // The widget an act names; null when the dialog has none.
    const DialogWidget* target(const DialogRecord& d, const ModalAct& act) const;
    // Runs one act; "" or what is wrong.
    std::string perform(std::int64_t dialog, const ModalAct& act);
    std::string pressKey(std::int64_t dialog, std::int32_t keyEquivalent, const std::string& what);
    // A colour picked in a well, or a click on a label.
    std::string performOnWell(const DialogRecord& d, const ModalAct& act);
    void send(const char* selector, std::int64_t widget, const char* text = nullptr);
    // Closes a dialog the user did not answer: the cancel button's way.
    void cancelUnanswered(std::int64_t dialog);
    // What in `response` names no widget of `d`: "" when every act does.
    std::string misfit(const DialogRecord& d, const ModalResponse& response) const;
    // Logs a problem with an answer and cancels the dialog if still open.
    void refuse(std::int64_t dialog, const std::string& problem, int source);

    Application& app_;
    std::map<std::int64_t, DialogRecord> dialogs_;
    std::map<std::int64_t, std::int64_t> widgetDialog_;  // widget id -> dialog id
    std::deque<Pending> responses_;
    std::vector<ModalShowing> showings_;
    std::vector<DialogProblem> problems_;
    std::vector<std::int64_t> running_;
    std::int64_t nextId_ = 1;
    std::int64_t focus_ = 0;
    double scale_ = 1.0;
    std::int64_t widgetUpdates_ = 0;
    std::vector<std::int64_t> shown_;     // show messages to send
    std::vector<std::int64_t> toDraw_;    // widgets waiting to be drawn
    std::int64_t drawing_ = 0;            // the widget being drawn now
};

}  // namespace sim
