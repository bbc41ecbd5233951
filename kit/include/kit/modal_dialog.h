#pragma once
// A modal dialog. A handle; destroy() removes it and its widgets from the
// host. show() returns once the dialog is dismissed: the user's answers and
// the widgets' callbacks all run inside it.
//
// A dialog built with ButtonOptions gets two buttons of the kit: a default
// button (Return) and a cancel button (Escape, Command-period). Each
// dismisses the dialog, then calls its callback. An empty title shows as
// "OK" or "Cancel"; the kit places them in a column at the dialog's right
// edge, outside the size the plug-in gives, which is its content.

#include <cstdint>
#include <memory>
#include <string>

#include "kit/callback.h"
#include "kit/size.h"
#include "kit/widget.h"
#include "kit/window.h"

namespace kit {

struct WindowData;  // kit-private

struct ButtonOptions {
    ButtonOptions() = default;
    ButtonOptions(bool shown, const Callback& click, bool enabled = true, const std::string& title = "")
        : shown(shown), click(copyCallback(click)), enabled(enabled), title(title) {}
    bool shown = false;
    CallbackCopy click;
    bool enabled = true;
    std::string title;
};

class ModalDialog {
public:
    using ButtonOptions = kit::ButtonOptions;
    ModalDialog() = default;  // empty
    ModalDialog(const std::string& title, const Size& size);
    ModalDialog(const std::string& title, const Size& size, const ButtonOptions& defaultButton,
                const ButtonOptions& cancelButton);

    bool isEmpty() const { return !data_; }
    std::int64_t hostId() const;
    std::string title() const;
    Size size() const;
    void setSize(const Size& size);
    bool showing() const;
    Window window() const;

    // Adds a widget (once; a widget has one window).
    void addWidget(const Widget& widget);
    // The kit's buttons; empty for a dialog built without them.
    Button defaultButton() const;
    Button cancelButton() const;

    // Runs the dialog modally; returns at once when it is showing already.
    void show();
    void dismiss();
    void destroy();

    // Destroys every window still there, panels and floating dialogs too
    // (the kit's clean-up after the shut-down callback).
    static void removeAll();

private:
    std::shared_ptr<WindowData> data_;
};

}  // namespace kit
