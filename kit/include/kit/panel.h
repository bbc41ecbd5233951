#pragma once
// A panel: a floating palette of the host's, hidden until shown. A handle;
// destroy() removes it and its widgets from the host.
//
// The show callback runs each time the panel becomes visible, whether the
// user or the plug-in showed it; when the plug-in shows it, the callback
// runs once the event under way is over.

#include <cstdint>
#include <memory>
#include <string>

#include "kit/callback.h"
#include "kit/flyout.h"
#include "kit/image_ids.h"
#include "kit/size.h"
#include "kit/widget.h"
#include "kit/window.h"

namespace kit {

struct WindowData;

// The width of a panel as the host lays them out.
inline constexpr double defaultPanelWidth = 240.0;

class Panel {
public:
    Panel() = default;  // empty
    // The two options are the host's; plug-ins pass 0.
    Panel(const std::string& title, const Size& size, std::int32_t option1, std::int32_t option2,
          const ImageIDs& icons);

    bool isEmpty() const { return !data_; }
    std::int64_t hostId() const;
    std::string title() const;
    Size size() const;
    void setSize(const Size& size);
    void resize(const Size& size) { setSize(size); }

    // Adds a widget (once; a widget has one window).
    void addWidget(const Widget& widget);
    void setShowCallback(const Callback& cb);
    bool visible() const;
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setFlyout(const Flyout& flyout);
    Flyout flyout() const;
    Window window() const;
    void destroy();

    bool operator==(const Panel& other) const { return data_ == other.data_; }

private:
    std::shared_ptr<WindowData> data_;
};

}  // namespace kit
