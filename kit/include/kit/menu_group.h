#pragma once
// A menu group of the plug-in under a built-in host group, or a handle to a
// group the host already has (found by index). A handle; destroy() removes a
// group the plug-in made. The group stays in the host's menus when the
// handle goes out of scope.

#include <cstdint>
#include <string>

namespace kit {

// Built-in host menu groups.
enum BuiltinMenuGroup : std::int32_t {
    AboutMenuGroup = 10,
    PreferencesMenuGroup = 270,
    ArrangeTransformMenuGroup = 310,
    ViewMenuGroup = 370,
    ObjectUtilitiesMenuGroup = 420,
    ToolPalettesMenuGroup = 790,
};

class MenuGroup {
public:
    MenuGroup() = default;  // empty
    MenuGroup(std::int32_t builtInGroup, const std::string& title, std::int32_t option = 0,
              std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0);

    // Wraps a group the host has, by its host id.
    static MenuGroup fromHost(std::int64_t hostId);

    bool isEmpty() const { return id_ == 0; }
    std::int64_t hostId() const { return id_; }
    std::string title() const;
    void destroy();

    // Removes every group the plug-in made (the kit's clean-up after the
    // shut-down callback).
    static void removeAll();

private:
    std::int64_t id_ = 0;
};

}  // namespace kit
