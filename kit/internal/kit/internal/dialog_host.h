#pragma once
// The windows' half of the seam: the host keeps a record of each window
// (modal dialog, panel, floating dialog) and its widgets, for what the user
// sees and acts on, holds the one keyboard focus of the application, runs
// the modal loop and asks for the custom widgets' drawing. The kit keeps
// the widgets' values and callbacks; it tells the host every change, and
// the host sends the user's acts back as "Widget" messages
// (host_message.h).

#include <cstdint>
#include <string>
#include <vector>

namespace kit::internal {

// Which of the kit's own buttons a widget is.
enum class KitButton : std::int32_t { none, defaultButton, cancelButton };

enum class WindowKind : std::int32_t { modal, panel, floating };

// An entry of a popup, list view or flyout as the user sees it.
struct EntrySpec {
    std::string id;
    std::string text;  // "-": a separator
    bool enabled = true;
    bool checked = false;  // flyouts: the tick
    friend bool operator==(const EntrySpec&, const EntrySpec&) = default;
};

struct WidgetSpec {
    std::int32_t kind = 0;  // kit::WidgetKind
    std::string text;       // title, label or field text; a box's title
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    std::int32_t alignment = 0;
    std::int32_t keyEquivalent = 0;
    std::int32_t state = 0;          // checkbox state; radio 1 when chosen
    bool enabled = true;
    bool visible = true;
    std::int64_t linkedField = 0;    // a label's field, by host id
    KitButton kitButton = KitButton::none;
    std::string tooltip;
    std::vector<std::int64_t> images;  // image ids, in the kit's order
    std::int32_t imageOption = 0;      // buttons and labels: the image option or flag
    std::vector<EntrySpec> entries;    // popups and list views
    // The host keeps the entries it holds and adds these after them: an
    // update that changes the chosen entry, or adds one, costs the same in a
    // list of any length.
    bool entriesKept = false;
    std::int32_t current = -1;         // their chosen entry; -1 none
    bool blankEntry = false;           // a popup shows its blank entry
    double color[3] = {0.0, 0.0, 0.0}; // a colour well's red, green, blue
};

// One drawing call of a custom widget, in the widget's coordinates (top
// left 0, 0; y down), with the colour in force.
enum class WidgetDrawOp : std::int32_t { image, line, frameRect, fillRect, polygon, text };
struct WidgetDrawCall {
    WidgetDrawOp op = WidgetDrawOp::line;
    // image, text: x y; line: x1 y1 x2 y2; rects: left top width height;
    // polygon: x y per point.
    std::vector<double> coords;
    std::int64_t imageId = 0;
    double scale = 1.0;             // image
    bool filled = false, closed = false;  // polygon
    std::string text;
    double red = 0.0, green = 0.0, blue = 0.0, alpha = 1.0;
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Ids are > 0; 0 when the host refuses. addDialog makes a modal dialog.
    virtual std::int64_t addDialog(const std::string& title, double width, double height) = 0;
    virtual std::int64_t addWindow(WindowKind kind, const std::string& title, double width, double height,
                                   const std::vector<std::int64_t>& icons) = 0;
    virtual void removeDialog(std::int64_t dialog) = 0;
    virtual std::int64_t addWidget(std::int64_t dialog, const WidgetSpec& desc) = 0;
    // The widget's values as the kit holds them now.
    virtual void updateWidget(std::int64_t widget, const WidgetSpec& desc) = 0;
    // Returns once the dialog is dismissed (or the host gives up on it).
    virtual void runModal(std::int64_t dialog) = 0;
    virtual void dismiss(std::int64_t dialog) = 0;

    // Panels and floating dialogs. Becoming visible brings the window's
    // show message once the event under way is over.
    virtual void setWindowVisible(std::int64_t window, bool visible) = 0;
    virtual bool windowVisible(std::int64_t window) const = 0;
    virtual void resizeWindow(std::int64_t window, double width, double height) = 0;
    // The panel's flyout menu as it stands (empty: none).
    virtual void setFlyout(std::int64_t window, const std::vector<EntrySpec>& entries) = 0;
    virtual void setTabOrder(std::int64_t window, const std::vector<std::int64_t>& widgets) = 0;
    // The window's user-interface scale factor.
    virtual double scaleFactor(std::int64_t window) const = 0;

    // The one keyboard focus of the application; 0 none. Setting it from
    // code sends nothing.
    virtual void setFocus(std::int64_t widget) = 0;
    virtual std::int64_t focusedWidget() const = 0;

    // A custom widget asks to be drawn again once the event is over; the
    // calls of its draw callback are recorded while the host draws it.
    virtual void requestRedraw(std::int64_t widget) = 0;
    virtual void recordWidgetDraw(std::int64_t widget, const WidgetDrawCall& call) = 0;
};

}  // namespace kit::internal
