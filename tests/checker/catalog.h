#pragma once
// What the plug-in offers a user, read from the host's registries once per
// process: its menu items, its tools and its panels, and for each menu item
// and tool act that opens a modal dialog, the dialog's title (found by
// trying the act on a fresh host with a selection, as a user would find it).

#include <optional>
#include <string>
#include <vector>

namespace checker {

struct MenuCommand {
    std::string group, text;
    std::optional<std::string> dialog;  // the title of the modal dialog it shows
    std::string panel;   // the panel it shows; "" none
};

struct ToolInfo {
    std::string name;           // as a tool line names it: OrvTool ...
    // The dialogs tool-options, a click and an Option-click with a
    // selection show.
    std::optional<std::string> optionsDialog, clickDialog, optionClickDialog;
};

struct Catalog {
    std::vector<MenuCommand> menus;
    std::vector<ToolInfo> tools;
    std::vector<std::string> panels;
    const ToolInfo* tool(const std::string& name) const;

    // Probed once per process on first use, unless set before.
    static const Catalog& get();
    // Sessions are run in processes of their own (isolated.h): the catalog
    // is probed in one too, so that no host has run in the process they are
    // made from, and handed over as text.
    std::string encode() const;
    static bool decode(const std::string& text, Catalog& out);
    static void set(const Catalog& catalog);
};

}  // namespace checker
