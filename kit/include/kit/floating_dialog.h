#pragma once
// A floating (modeless) dialog, hidden until shown. A handle; destroy()
// removes it and its widgets from the host.

#include <cstdint>
#include <memory>
#include <string>

#include "kit/size.h"
#include "kit/widget.h"
#include "kit/window.h"

namespace kit {

struct WindowData;

class FloatingDialog {
public:
    FloatingDialog() = default;  // empty
    FloatingDialog(const std::string& title, const Size& size);

    bool isEmpty() const { return !data_; }
    std::int64_t hostId() const;
    std::string title() const;
    Size size() const;
    void setSize(const Size& size);
    void addWidget(const Widget& widget);
    bool visible() const;
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    Window window() const;
    void destroy();

private:
    std::shared_ptr<WindowData> data_;
};

}  // namespace kit
