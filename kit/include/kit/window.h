#pragma once
// What every window (panel, modal dialog, floating dialog) has: its title,
// its keyboard tab order and its user-interface scale factor. A handle.
//
// Host choices: Tab moves the focus to the next field of the tab order
// (from the last, back to the first); the scale factor is the host's
// setting for all its windows (1 unless set).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/widget.h"

namespace kit {

struct WindowData;  // kit-private

class Window {
public:
    Window() = default;  // empty
    explicit Window(std::shared_ptr<WindowData> data) : data_(std::move(data)) {}
    bool isEmpty() const { return !data_; }
    std::string title() const;
    double scaleFactor() const;
    // Appends the widget (one of this window's) to the tab order.
    void addToTabOrder(const Widget& widget);
    void setTabOrder(const std::vector<Widget>& widgets);
    std::vector<Widget> tabOrder() const;

private:
    std::shared_ptr<WindowData> data_;
};

}  // namespace kit
