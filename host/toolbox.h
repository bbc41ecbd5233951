#pragma once
// sim::Toolbox: the host's tools, in groups and sets, and the current tool.
//
// Host choices: the host's own selection tool, "Selection Tool", has number 1
// in group 1 and set 1 and is current at start; plug-in tools are numbered
// from 100 on, in the order they are added. A group anchor naming a known
// tool joins that tool's group, a set anchor its set; -2, or a number no
// tool has, opens a new group (or set). Unique names are unique: a second
// tool of the same unique name is refused.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/internal/application_host.h"

namespace sim {

struct ToolboxTool {
    std::int64_t id = 0;  // registration id; 0 for the host's own tools
    std::int16_t number = 0;
    std::string uniqueName;
    kit::internal::ToolSpec desc;
    std::int32_t group = 0;
    std::int32_t set = 0;
};

class Toolbox {
public:
    static constexpr std::int16_t kSelectionTool = 1;

    Toolbox();

    // The new tool's number, or 0 when its unique name is taken.
    std::int16_t add(std::int64_t id, const kit::internal::ToolSpec& desc);
    // Removes a plug-in tool; when it was current, the selection tool is.
    bool remove(std::int64_t id);

    const std::vector<ToolboxTool>& tools() const { return tools_; }
    const ToolboxTool* byNumber(std::int16_t number) const;
    const ToolboxTool* byId(std::int64_t id) const;
    // By unique name, by the name after " Tool ", or "selection".
    const ToolboxTool* byName(const std::string& name) const;

    std::int16_t current() const { return current_; }
    void setCurrent(std::int16_t number) { current_ = number; }

private:
    std::vector<ToolboxTool> tools_;
    std::int16_t current_ = kSelectionTool;
    std::int16_t nextNumber_ = 100;
    std::int32_t nextGroup_ = 2;
    std::int32_t nextSet_ = 2;
};

}  // namespace sim
