#pragma once
// Widgets enabled, disabled, shown, hidden or moved as one. A handle; the
// group holds its widgets' handles.
//
// Host choice: the group's origin is the top left of the union of its
// members' frames.

#include <memory>
#include <vector>

#include "kit/widget.h"

namespace kit {

struct WidgetGroupData;  // kit-private

class WidgetGroup {
public:
    WidgetGroup();
    void addWidget(const Widget& widget);
    std::vector<Widget> widgets() const;

    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Top left of the members' frames; (0, 0) for an empty group.
    Point origin() const;
    // Moves every member by the same amount, so the origin lands on `origin`.
    void moveTo(const Point& origin);

private:
    std::shared_ptr<WidgetGroupData> data_;
};

}  // namespace kit
