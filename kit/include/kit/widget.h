#pragma once
// The common base of dialog and panel widgets. Each widget is a handle:
// copies refer to the same widget, which lives as long as any handle or
// its window holds it.
//
// Setting a widget from code (setText, setChosen, setState, setCurrentIndex
// ...) never runs its callbacks; they run only when the user acts on the
// widget, once per act.
//
// Host choices, fixed here:
// - a widget made from a point takes the default height of its kind:
//   text button, text field and popup menu 22, checkbox and radio button
//   18, text label 16; the others are made from a frame;
// - one widget of the whole application holds the keyboard focus; a click
//   on a widget gives it the focus (so its callback may take it away with
//   unfocus); focus() and unfocus() from code send nothing, they only move
//   the focus.

#include <cstdint>
#include <memory>
#include <string>

#include "kit/callback.h"
#include "kit/point.h"
#include "kit/rect.h"
#include "kit/size.h"

namespace kit {

struct WidgetData;  // kit-private

enum WidgetKind : std::int32_t {
    NoWidget = 0,
    LabelWidget = 10,
    TextFieldWidget = 20,
    ButtonWidget = 30,
    CheckboxWidget = 40,
    RadioButtonWidget = 50,
    BoxWidget = 60,
    PopupMenuWidget = 70,
    ListViewWidget = 80,
    CustomDrawnWidget = 90,
    ColorWellWidget = 100,
};

enum TextAlignment : std::int32_t { LeftAlignment = 10, CenterAlignment = 20, RightAlignment = 30 };

// Keys a button can answer besides a click.
enum KeyEquivalent : std::int32_t {
    NoKeyEquivalent = 0,
    CancelKeyEquivalent = 10,   // Escape, Command-period
    DefaultKeyEquivalent = 20,  // Return, Enter
    NoButtonKey = 30,           // the plug-ins' way to say none
};

// Default heights of the kinds made from a point.
inline constexpr double defaultButtonHeight = 22.0;
inline constexpr double defaultTextFieldHeight = 22.0;
inline constexpr double defaultPopupMenuHeight = 22.0;
inline constexpr double defaultCheckboxHeight = 18.0;
inline constexpr double defaultRadioButtonHeight = 18.0;
inline constexpr double defaultLabelHeight = 16.0;

class Widget {
public:
    Widget() = default;  // empty
    bool isEmpty() const { return !data_; }
    WidgetKind kind() const;
    // The host's id once the widget is in a window; 0 before.
    std::int64_t hostId() const;

    std::string text() const;
    void setText(const std::string& text);

    // Frame in its window's coordinates (top left, y down).
    Rect frame() const;
    void setFrame(const Rect& frame);
    Point location() const;
    void setLocation(const Point& location);
    double width() const;
    void setWidth(double width);
    double height() const;
    void setHeight(double height);
    Size size() const;
    void setSize(const Size& size);

    bool enabled() const;
    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    bool visible() const;
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    std::int32_t alignment() const;
    void setAlignment(std::int32_t alignment);
    std::string tooltip() const;
    void setTooltip(const std::string& tip);

    // Keyboard focus (see above).
    bool hasFocus() const;
    void focus();
    void unfocus();

    // Asks the host to draw the widget again once the event is over.
    void redraw();

    bool operator==(const Widget& other) const { return data_ == other.data_; }

    // The kit's own access.
    const std::shared_ptr<WidgetData>& data() const { return data_; }

protected:
    Widget(WidgetKind kind, const Point& location, const std::string& text, double width);
    Widget(WidgetKind kind, const Rect& frame, const std::string& text);
    std::shared_ptr<WidgetData> data_;
};

}  // namespace kit

// The first kinds were declared here; their headers stay reachable from it.
#include "kit/button.h"
#include "kit/checkbox.h"
#include "kit/label.h"
#include "kit/radio_button.h"
#include "kit/text_field.h"
