/*
 * Keeps the tools in one list, in the order they were added, and takes numbers, groups and sets
 * from rising counters that removal does not lower. Lookups return pointers into that list, so
 * none should be held across add or remove. The selection tool has id 0, which byId and remove
 * pass over, so it cannot be removed.
 */
#include "host/toolbox.h"

#include <algorithm>

namespace sim {

Toolbox::Toolbox() {
    ToolboxTool selection;
    selection.number = kSelectionTool;
    selection.uniqueName = "Selection Tool";
    selection.desc.uniqueName = selection.uniqueName;
    selection.desc.tip = "Selection Tool";
    selection.group = 1;
    selection.set = 1;
    tools_.push_back(selection);
}

std::int16_t Toolbox::add(std::int64_t id, const kit::internal::ToolSpec& desc) {
    // byName also matches short names, so a unique name equal to "selection" or to what follows "
    // Tool " in another tool's name is refused too.
    if (byName(desc.uniqueName) || byId(id)) return 0;
    ToolboxTool t;
    t.id = id;
    t.number = nextNumber_++;
    t.uniqueName = desc.uniqueName;
    t.desc = desc;
    const ToolboxTool* group = desc.groupAnchor > 0 ? byNumber(desc.groupAnchor) : nullptr;
    const ToolboxTool* set = desc.setAnchor > 0 ? byNumber(desc.setAnchor) : nullptr;
    t.group = group ? group->group : nextGroup_++;
    // A set lies within a group: a set anchor of another group opens a new set.
    t.set = set && set->group == t.group ? set->set : nextSet_++;
    tools_.push_back(t);
    return t.number;
}

bool Toolbox::remove(std::int64_t id) {
    const auto it = std::find_if(tools_.begin(), tools_.end(), [&](const ToolboxTool& t) { return id && t.id == id; });
    if (it == tools_.end()) return false;
    if (it->number == current_) current_ = kSelectionTool;
    tools_.erase(it);
    return true;
}

const ToolboxTool* Toolbox::byNumber(std::int16_t number) const {
    for (const ToolboxTool& t : tools_)
        if (t.number == number) return &t;
    return nullptr;
}

const ToolboxTool* Toolbox::byId(std::int64_t id) const {
    for (const ToolboxTool& t : tools_)
        if (id && t.id == id) return &t;
    return nullptr;
}

const ToolboxTool* Toolbox::byName(const std::string& name) const {
    if (name == "selection") return byNumber(kSelectionTool);
    for (const ToolboxTool& t : tools_)
        if (t.uniqueName == name) return &t;
    // Tried only after all full names: "Brush" finds "Round Tool Brush", 6 being the length of "
    // Tool ".
    for (const ToolboxTool& t : tools_) {
        const std::size_t at = t.uniqueName.find(" Tool ");
        if (at != std::string::npos && t.uniqueName.substr(at + 6) == name) return &t;
    }
    return nullptr;
}

}  // namespace sim
