#pragma once
// sim::Dialogs: the host's record of the plug-in's dialogs and widgets, and
// its modal loop. A shown dialog is answered by the first scripted response
// waiting for its title (or for whatever modal comes next); each act is sent
// to the plug-in as the user's, inside the event that showed the dialog.
//
// Host choices, fixed here:
// - with no response waiting, the dialog is cancelled (the kit's cancel
//   button, else the button with the cancel key, else it simply closes) and
//   the showing is logged as "cancelled: no answer";
// - a response that ends with the dialog still open, or names a widget the
//   dialog does not have, is a problem: logged in the host's error log (so
//   the test fails) and the dialog is closed; it never waits;
// - keys typed into a dialog go to it alone: Return and Enter press the
//   button with the default key, Escape the one with the cancel key, and
//   other keys reach no plug-in key handler.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hdi/core/internal/dialog_host.h"

namespace sim {

class Application;

using hdi::core::internal::KitButton;
using hdi::core::internal::WidgetSpec;

// One act of the user in a dialog.
struct ModalAct {
    enum Kind { field, radio, check, button, ok, cancel, cancelKey, key };
    Kind kind = ok;
    std::string name;  // field: its label; radio, check, button: the title
    std::string text;  // field: the text typed
    bool on = false;   // check
    char keyChar = 0;  // key: a letter or digit; '\r' Return, 27 Escape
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
    const std::vector<ModalAct>& acts() const { return acts_; }

private:
    std::vector<ModalAct> acts_;
};

struct DialogWidget {
    std::int64_t id = 0;
    WidgetSpec desc;
};

struct DialogRecord {
    std::int64_t id = 0;
    std::string title;
    double width = 0.0, height = 0.0;
    std::vector<DialogWidget> widgets;  // in the order added
    bool open = false;
};

// One showing of a modal dialog: its widgets as it opened, and how it ended
// ("answered", "cancelled: no answer", or the problem).
struct ModalShowing {
    std::string title;
    std::vector<DialogWidget> atShow;
    std::string outcome;
};

class Dialogs : public hdi::core::internal::DialogHost {
public:
    explicit Dialogs(Application& app) : app_(app) {}

    // Answers the next showing of the dialog titled `title`.
    void respond(const std::string& title, ModalResponse response);
    // Answers the next modal dialog, whatever its title.
    void respondNext(ModalResponse response);
    std::size_t pendingResponses() const { return responses_.size(); }

    const std::vector<ModalShowing>& showings() const { return showings_; }
    // Answers that went wrong (also in the host's error log).
    const std::vector<std::string>& problems() const { return problems_; }
    const DialogRecord* find(const std::string& title) const;
    const std::map<std::int64_t, DialogRecord>& all() const { return dialogs_; }
    // A widget's values by its title, or a field's by its label; null when
    // the dialog has none.
    const WidgetSpec* widget(const std::string& dialogTitle, const std::string& name) const;
    // The dialog that is showing now (the innermost); null when none.
    const DialogRecord* showingNow() const;

    // --- DialogHost ---
    std::int64_t addDialog(const std::string& title, double width, double height) override;
    void removeDialog(std::int64_t dialog) override;
    std::int64_t addWidget(std::int64_t dialog, const WidgetSpec& desc) override;
    void updateWidget(std::int64_t widget, const WidgetSpec& desc) override;
    void runModal(std::int64_t dialog) override;
    void dismiss(std::int64_t dialog) override;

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
    void send(const char* selector, std::int64_t widget, const char* text = nullptr);
    // Closes a dialog the user did not answer: the cancel button's way.
    void cancelUnanswered(std::int64_t dialog);

    Application& app_;
    std::map<std::int64_t, DialogRecord> dialogs_;
    std::map<std::int64_t, std::int64_t> widgetDialog_;  // widget id -> dialog id
    std::deque<Pending> responses_;
    std::vector<ModalShowing> showings_;
    std::vector<std::string> problems_;
    std::vector<std::int64_t> running_;
    std::int64_t nextId_ = 1;
};

}  // namespace sim
