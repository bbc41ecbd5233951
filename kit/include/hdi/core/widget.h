#pragma once
// Dialog and panel widgets. Each is a handle: copies refer to the same
// widget, which lives as long as any handle or its window holds it.
//
// Setting a widget from code (setText, setChosen, setState ...) never runs
// its callbacks; they run only when the user acts on the widget.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hdi/core/callback.h"
#include "hdi/core/point.h"

namespace hdi::core {

struct WidgetData;    // kit-private
struct RadioGroupData;

enum WidgetKind : std::int32_t {
    NoWidget = 0,
    LabelWidget = 10,
    TextFieldWidget = 20,
    ButtonWidget = 30,
    CheckboxWidget = 40,
    RadioButtonWidget = 50,
};

enum TextAlignment : std::int32_t { LeftAlignment = 10, CenterAlignment = 20, RightAlignment = 30 };

// Keys a button can answer besides a click.
enum KeyEquivalent : std::int32_t {
    NoKeyEquivalent = 0,
    CancelKeyEquivalent = 10,   // Escape, Command-period
    DefaultKeyEquivalent = 20,  // Return, Enter
};

class Widget {
public:
    Widget() = default;  // empty
    bool isEmpty() const { return !data_; }
    WidgetKind kind() const;
    // The host's id once the widget is in a window; 0 before.
    std::int64_t hostId() const;

    std::string text() const;
    void setText(const std::string& text);
    Point location() const;
    double width() const;
    bool enabled() const;
    void setEnabled(bool enabled);
    std::int32_t alignment() const;
    void setAlignment(std::int32_t alignment);
    void setTooltip(const std::string& tip);
    // Widgets take no keyboard focus of their own here; unfocus is for the
    // callbacks that give it up first.
    void unfocus() {}

    bool operator==(const Widget& other) const { return data_ == other.data_; }

    // The kit's own access.
    const std::shared_ptr<WidgetData>& data() const { return data_; }

protected:
    Widget(WidgetKind kind, const Point& location, const std::string& text, double width);
    std::shared_ptr<WidgetData> data_;
};

class TextField : public Widget {
public:
    TextField() = default;
    TextField(const Point& location, const std::string& text, double width);
    // Every keystroke, the text already changed.
    void setValueChangingCallback(const Callback& cb);
    // Editing ended (Return, Tab, focus lost).
    void setValueChangedCallback(const Callback& cb);
};

class Label : public Widget {
public:
    Label() = default;
    Label(const Point& location, const std::string& text, double width);
    // The field the label names; its text is the field's name for the user.
    void setLinkedField(const TextField& field);
};

class Button : public Widget {
public:
    Button() = default;
    Button(const Point& location, const std::string& title, double width);
    void setClickCallback(const Callback& cb);
    // The key also presses the button; it does nothing more, so a button
    // that should close its dialog dismisses it in its own callback.
    void setKeyEquivalent(std::int32_t key);
    std::int32_t keyEquivalent() const;
};

class Checkbox : public Widget {
public:
    Checkbox() = default;
    Checkbox(const Point& location, const std::string& title, double width);
    // 1 checked, 0 not, -1 mixed.
    std::int32_t state() const;
    void setState(std::int32_t state);
    bool checked() const { return state() == 1; }
    void setChecked(bool checked) { setState(checked ? 1 : 0); }
    void setClickCallback(const Callback& cb);
};

class RadioButton : public Widget {
public:
    RadioButton() = default;
    RadioButton(const Point& location, const std::string& title, double width);
    bool chosen() const;
    // Only this radio: the others of its group are the caller's to unchoose.
    void setChosen(bool chosen);
    // Runs when the user chooses it.
    void setValueChangedCallback(const Callback& cb);
};

// Radios chosen one at a time by the user. The grouping stays with the
// radios when the group's handle goes.
class RadioButtonGroup {
public:
    RadioButtonGroup();
    void addRadioButton(const RadioButton& radio);
    // Chooses it and unchooses the others (no callbacks).
    void setChosenButton(const RadioButton& radio);
    // Empty when none is chosen.
    RadioButton chosenButton() const;
    std::vector<RadioButton> radioButtons() const;

private:
    std::shared_ptr<RadioGroupData> data_;
};

}  // namespace hdi::core
