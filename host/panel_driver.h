#pragma once
// sim::PanelDriver: the user's acts on one panel or floating dialog, found
// by its title. Each act returns "" when it was done, else what stopped it:
// no such window, a hidden window, no widget or two widgets by that name, a
// disabled or hidden widget, no such entry, the mouse button held down on
// the canvas (the panels are out of reach until the release). A refused
// act sends nothing.
//
// Naming a widget: by its title (buttons, checkboxes, radio buttons, boxes,
// text labels), by the text of the label linked to it, or by its tool tip;
// else by "#N", its creation index in the window as dump() shows it. Only
// the widgets an act works on count: type and focus look at text fields,
// click and double-click at the others (not fields, boxes, popups, lists,
// custom widgets or colour wells), choose at popup menus and list views,
// drag at custom widgets, pick-color at colour wells. A name that fits two
// of them is refused.
//
// What the host does for the user (host rules):
// - every act is one event of its own (a keystroke is one), after which the
//   host delivers what the event caused and draws what asked to be drawn;
// - a click (or a press, a choice) on a widget first ends the editing of
//   the field that holds the focus, then gives the widget the focus;
// - focusing a field selects its text, so typing replaces it;
// - a double click is a click, then a double click;
// - Tab ends the field's editing and moves the focus along the window's
//   tab order;
// - a drag on a custom widget is: the pointer goes in (mouse enter), mouse
//   down, the drag steps, mouse up; the pointer crossing the widget's edge
//   during them brings mouse exit or enter. Points are in the widget's own
//   coordinates (0, 0 its top left, y down).

#include <cstdint>
#include <string>

#include "host/dialogs.h"

namespace sim {

class Application;

// How typing into a field ends.
enum class TypingEnd { none, returnKey, enterKey, tab };

class PanelDriver {
public:
    PanelDriver(Application& app, std::string title) : app_(app), title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    // The window's record; null when there is none.
    const DialogRecord* window() const;
    bool visible() const;
    std::string show();
    std::string hide();

    std::string type(const std::string& field, const std::string& text, TypingEnd end = TypingEnd::none);
    // Keys into the field that holds the focus.
    std::string pressReturn();
    std::string pressEnter();
    std::string pressTab();
    std::string focus(const std::string& field);
    std::string click(const std::string& widget);
    std::string doubleClick(const std::string& widget);
    // An entry by its id, its shown text or "#N" (its index); for a list
    // view "" empties the selection.
    std::string choose(const std::string& widget, const std::string& entry);
    std::string drag(const std::string& widget, double fromX, double fromY, double toX, double toY, int steps = 1);
    std::string chooseFlyout(const std::string& entry);
    // Red, green and blue from 0 to 1.
    std::string pickColor(const std::string& well, double red, double green, double blue);

    // A widget as the user finds it by name (any kind); null with `error`
    // set when there is none or more than one.
    const DialogWidget* widget(const std::string& name, std::string* error = nullptr) const;

    // The window as text (panel_dump.h) and as an SVG picture (panel_svg.h);
    // "" when there is no such window.
    std::string dump() const;
    std::string svg() const;

private:
    enum class Want { field, clickable, entries, custom, well, any };
    const DialogWidget* find(const std::string& name, Want want, std::string& error) const;
    // The window, refused when there is none or it is hidden.
    const DialogRecord* shownWindow(std::string& error) const;
    std::string pressHeld() const;
    // The widget an act works on, refused when disabled or hidden.
    const DialogWidget* target(const std::string& name, Want want, std::string& error) const;
    void send(const char* selector, std::int64_t target, const char* text = nullptr, std::int32_t code = 0,
              double x = 0.0, double y = 0.0);
    // Ends the focused field's editing and gives the focus to `widget`.
    void moveFocus(std::int64_t widget);
    std::string key(const char* selector);
    std::string clickOn(const std::string& name, bool twice);
    Dialogs& dialogs() const;

    Application& app_;
    std::string title_;
};

}  // namespace sim
