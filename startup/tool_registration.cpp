// The five tools: made at start-up in the toolbox's order with their seven
// callbacks each, and destroyed at shut-down in member order.
#include <limits>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "prefs/toolbox_anchor.h"

namespace orv {

using kit::__Callback;

namespace {

using Handler = void (Plugin::*)();

// One tool's texts, icons and handlers, with pointers to the two Plugin members that registerTools
// fills: the tool itself and its number.
struct ToolRow {
    const char* name;
    const char* tip;
    std::int64_t lightIcon, darkIcon;
    Handler down, drag, up, select, deselect, track;
    kit::Tool Plugin::*tool;
    std::int16_t Plugin::*number;
};

constexpr std::int32_t kIconKind = 10;
constexpr std::int32_t kToolOptions = 33;

// OrvTool must stay the first row: the rows after it are registered with orvToolNumber, which is
// set only at the end of the first pass.
const ToolRow kTools[] = {
    {"OrvTool", "Orv Tool", 18000, 18004, &Plugin::onOrvToolMouseDown, &Plugin::onOrvToolDrag,
     &Plugin::onOrvToolMouseUp, &Plugin::onOrvToolSelect, &Plugin::onOrvToolDeselect, &Plugin::onOrvToolTrack,
     &Plugin::orvTool, &Plugin::orvToolNumber},
    {"OrvDrawTool", "Orv Line Tool", 18024, 18028, &Plugin::onLineToolMouseDown, &Plugin::lineToolDrag,
     &Plugin::lineToolMouseUp, &Plugin::onLineToolSelect, &Plugin::onLineToolDeselect, &Plugin::lineToolTrack,
     &Plugin::lineTool, &Plugin::lineToolNumber},
    {"OrvScaleTool", "Orv Scale Tool", 18008, 18012, &Plugin::onScaleToolMouseDown, &Plugin::onScaleToolDrag,
     &Plugin::onScaleToolMouseUp, &Plugin::onScaleToolSelect, &Plugin::onScaleToolDeselect,
     &Plugin::onScaleToolTrack, &Plugin::scaleTool, &Plugin::scaleToolNumber},
    {"OrvRotateTool", "Orv Rotate Tool", 18016, 18020, &Plugin::onRotateToolMouseDown, &Plugin::onRotateToolDrag,
     &Plugin::onRotateToolMouseUp, &Plugin::onRotateToolSelect, &Plugin::onRotateToolDeselect,
     &Plugin::onRotateToolTrack, &Plugin::rotateTool, &Plugin::rotateToolNumber},
    {"OrvExtrudeTool", "Orv Extrude Tool", 18032, 18036, &Plugin::onExtrudeToolMouseDown,
     &Plugin::onExtrudeToolMouseDrag, &Plugin::onExtrudeToolMouseUp, &Plugin::onExtrudeToolSelect,
     &Plugin::onExtrudeToolDeselect, &Plugin::onExtrudeToolTrack, &Plugin::extrudeTool, &Plugin::extrudeToolNumber},
};

// A tool number as the kit takes it; a stored anchor that is no tool number
// at all opens a new group, as a missing one does.
std::int16_t asToolNumber(std::int32_t anchor) {
    // The range is tested before the cast, which would otherwise turn a large value into some
    // other number: 40000 gives NewToolAnchor, while 1200 passes unchanged.
    if (anchor < std::numeric_limits<std::int16_t>::min() || anchor > std::numeric_limits<std::int16_t>::max())
        return kit::NewToolAnchor;
    return static_cast<std::int16_t>(anchor);
}

}  // namespace

void Plugin::registerTools() {
    const std::int32_t anchor = qz::getBaseTPref();
    for (const ToolRow& row : kTools) {
        const bool first = &row == &kTools[0];
        // The first tool takes its group from the stored anchor and starts a new set; the other
        // four take the first tool's number for both. If OrvTool is given number 50, the line,
        // scale, rotate and extrude tools are all made with group 50 and set 50.
        const std::int16_t group = first ? asToolNumber(anchor) : orvToolNumber;
        const std::int16_t set = first ? kit::NewToolAnchor : orvToolNumber;
        kit::Tool& tool = this->*row.tool;
        tool = kit::Tool(row.name, row.tip, group, set, kIconKind, row.lightIcon, row.darkIcon, kToolOptions);
        tool.setMouseDownCallback(__Callback<Plugin>(this, row.down));
        tool.setMouseDragCallback(__Callback<Plugin>(this, row.drag));
        tool.setMouseUpCallback(__Callback<Plugin>(this, row.up));
        tool.setSelectCallback(__Callback<Plugin>(this, row.select));
        // Choosing the tool again runs the same handler as choosing it the first time, so each
        // select handler must bear being called twice with no deselect between.
        tool.setReselectCallback(__Callback<Plugin>(this, row.select));
        tool.setDeselectCallback(__Callback<Plugin>(this, row.deselect));
        tool.setTrackCursorCallback(__Callback<Plugin>(this, row.track));
        // Stored before the next pass begins, since that pass reads orvToolNumber for its group
        // and set.
        this->*row.number = tool.number();
        // Only a stored anchor of -2 is replaced, by the number the first tool has just been
        // given; another value stays in the preferences as it was, even one that asToolNumber
        // turned down.
        if (first && anchor == -2) qz::setBaseTPref(orvToolNumber);
        if (row.tool == &Plugin::lineTool) lineToolWidth = gGlobals.extrudeDetailWt;
    }
}

// Gives all five tools the same dialog. It belongs after registerTools, which assigns a fresh
// kit::Tool to each member.
void Plugin::setToolsOptionsDialog(const kit::ModalDialog& dialog) {
    for (const ToolRow& row : kTools) (this->*row.tool).setOptionsDialog(dialog);
}

// The order differs from that of kTools: the line tool goes fourth here but is made second. A tool
// added to the table needs its own line here, as this does not walk the table.
void Plugin::destroyTools() {
    orvTool.destroy();
    scaleTool.destroy();
    rotateTool.destroy();
    lineTool.destroy();
    extrudeTool.destroy();
}

}  // namespace orv
