#pragma once
// A menu item in a MenuGroup, or a separator. A handle: copies refer to the
// same host item; destroy() removes it from the host's menus. The kit keeps
// the item's callback until the item is destroyed or the plug-in shuts down.

#include <cstdint>
#include <memory>
#include <string>

#include "kit/callback.h"
#include "kit/menu_group.h"

namespace kit {

class MenuItem {
public:
    MenuItem() = default;  // empty
    MenuItem(const MenuGroup& group, const std::string& text, const Callback& cb);
    // An item placed straight into one of the host's own groups.
    MenuItem(BuiltinMenuGroup builtInGroup, const std::string& text, const Callback& cb);
    // A separator (MenuItem::separator(group) reads better as a statement).
    explicit MenuItem(const MenuGroup& group);
    static MenuItem separator(const MenuGroup& group) { return MenuItem(group); }

    bool isEmpty() const { return id_ == 0; }
    std::int64_t hostId() const { return id_; }

    std::string text() const;
    void setText(const std::string& text);
    void setCallback(const Callback& cb);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool checked() const;
    void setChecked(bool checked);
    void destroy();

    // Run by the kit when the user chooses the item.
    static bool choose(std::int64_t hostId);
    // Forgets every callback (the kit's clean-up after the shut-down callback).
    static void removeAll();

private:
    std::int64_t id_ = 0;
};

}  // namespace kit
