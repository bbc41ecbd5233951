// The host's tools: the toolbox, the press protocol, cursors, the space bar,
// zoom and the annotation draw passes.
#include <cmath>
#include <utility>

#include "kit/canvas.h"
#include "kit/notifier.h"
#include "host/application.h"
#include "host/documents.h"

namespace sim {

using kit::internal::RegistrationKind;

namespace {

// The press's drag filter: within this many screen pixels of the mouse-down
// point, in both coordinates (the bound included), no drag is delivered.
constexpr double kDragThreshold = 2.0;

bool onCanvas(HostPoint p) { return kit::withinCanvas(p.x) && kit::withinCanvas(p.y); }

}  // namespace

// A unique name that is already taken returns id 0 and leaves `number` 0, with nothing registered.
// Otherwise the registry id also becomes the toolbox tool's id, which toolEvent later sends as the
// message target.
std::int64_t Application::addTool(const kit::internal::ToolSpec& desc, std::int16_t& number) {
    number = 0;
    if (toolbox_.byName(desc.uniqueName)) return 0;
    Registration r;
    r.kind = RegistrationKind::tool;
    r.name = desc.uniqueName;
    r.options = desc.options;
    const std::int64_t id = addRegistration(r);
    number = toolbox_.add(id, desc);
    return id;
}

// During a press, the flag fixed at mouse-down decides whether the tool is suspended; between
// presses, the live space bar does. So a space bar pressed in mid-drag does not cut the tool off
// from that drag. A draw pass is requested even when no tool gets the message.
void Application::toolEvent(const char* selector, HostPoint p, bool mouse) {
    const ToolboxTool* tool = toolbox_.byNumber(toolbox_.current());
    drawPending_ = true;
    // While the space bar suspends the tool, the host's hand takes the mouse.
    if (!tool || tool->id == 0 || (mouse && (pressOpen_ ? suspendedPress_ : spaceDown_))) {
        if (depth_ == 0) afterEvent();
        return;
    }
    HostMessage m;
    m.target = tool->id;
    m.point = p;
    dispatch("Tool", selector, m);
}

bool Application::chooseTool(std::int16_t number) {
    const ToolboxTool* next = toolbox_.byNumber(number);
    if (!next || pressOpen_) return false;
    if (number == toolbox_.current()) {
        toolEvent("Reselect", {});
        return true;
    }
    // toolEvent sends to whatever tool is current, so Deselect has to go out before setCurrent;
    // the other way round, the new tool would receive it.
    toolEvent("Deselect", {});
    toolbox_.setCurrent(number);
    toolEvent("Select", {});
    return true;
}

bool Application::chooseTool(const std::string& name) {
    const ToolboxTool* t = toolbox_.byName(name);
    return t && chooseTool(t->number);
}

bool Application::doubleClickTool(const std::string& name) {
    const ToolboxTool* t = toolbox_.byName(name);
    if (!t) return false;
    const std::int64_t id = t->id;  // the select callback may change the toolbox
    // A host tool (id 0) is still chosen here, though the result is false.
    if (!chooseTool(t->number) || id == 0) return false;
    HostMessage m;
    m.target = id;
    dispatch("Tool", "Edit Options", m);
    return m.handled != 0;
}

bool Application::selectTool(std::int64_t id) {
    const ToolboxTool* t = toolbox_.byId(id);
    return t && chooseTool(t->number);
}

void Application::endToolInteraction(std::int64_t) { ++interactionsEnded_; }

bool Application::track(HostPoint p) {
    if (pressOpen_ || !onCanvas(p)) return false;
    toolEvent("Track Cursor", p, true);
    return true;
}

bool Application::mouseDown(HostPoint p) {
    if (pressOpen_ || !onCanvas(p)) return false;
    pressOpen_ = true;
    documents_.holdPress(true);
    // Must be set before toolEvent, which reads it as soon as the press is open.
    suspendedPress_ = spaceDown_;
    downPoint_ = p;
    dragsDelivered_ = 0;
    toolEvent("Mouse Down", p, true);
    return true;
}

bool Application::mouseDrag(HostPoint p) {
    if (!pressOpen_ || !onCanvas(p)) return false;
    if (dragsDelivered_ == 0) {
        // The threshold is in screen pixels and the points are in document units: at zoom 4 the
        // bound is 0.5, at zoom 0.5 it is 4. Once one drag has been delivered the filter is off,
        // so dragging back to the start still reaches the tool.
        const double bound = kDragThreshold / documents_.zoom();
        if (std::abs(p.x - downPoint_.x) <= bound && std::abs(p.y - downPoint_.y) <= bound) return false;
    }
    // Each drag starts from the artwork as it was before the previous one.
    if (dragsDelivered_ > 0) documents_.takeBack();
    documents_.mark();
    ++dragsDelivered_;
    toolEvent("Mouse Drag", p, true);
    return true;
}

bool Application::mouseUp(HostPoint p) {
    // A release past the canvas is refused and leaves the press open.
    if (!pressOpen_ || !onCanvas(p)) return false;
    // The last drag's changes are taken back, so the tool makes its final changes in Mouse Up from
    // the artwork as it was before the drags. Without a delivered drag there is no mark to end.
    if (dragsDelivered_ > 0) {
        documents_.takeBack();
        documents_.endMark();
    }
    // The mouse-up's changes close the press's undo step.
    pressOpen_ = false;
    documents_.holdPress(false);
    const bool suspended = std::exchange(suspendedPress_, false);
    if (suspended) {
        drawPending_ = true;
        if (depth_ == 0) afterEvent();
    } else {
        // `mouse` stays false: the press is already closed, so toolEvent would otherwise test the
        // live space bar and withhold the release from a tool that got the mouse-down.
        toolEvent("Mouse Up", p);
    }
    return true;
}

bool Application::spaceBar(bool down) {
    if (down == spaceDown_) return false;
    spaceDown_ = down;
    // The raised depth keeps toolEvent calls made during the notifier from running afterEvent
    // themselves; the single call below follows once the notifier is done.
    ++depth_;
    sendNotifier(down ? kit::ToolSuspendedBySpacebarNotifier : kit::ToolResumedBySpacebarNotifier);
    --depth_;
    if (depth_ == 0) afterEvent();
    return true;
}

bool Application::zoomView(double zoom, const HostPoint* center) {
    // Written as !(zoom > 0.0) so that NaN is refused too. Both checks come before setZoom, so a
    // refused call changes nothing.
    if (!documents_.current() || !(zoom > 0.0) || !std::isfinite(zoom)) return false;
    if (center && !onCanvas(*center)) return false;
    documents_.setZoom(zoom);
    if (center) documents_.setViewCenter(*center);
    drawPending_ = true;
    if (depth_ == 0) afterEvent();
    return true;
}

void Application::invalidateViews() {
    ++invalidations_;
    // A pass that invalidates its own views does not start another.
    if (!drawing_) drawPending_ = true;
}

void Application::recordDraw(DrawCall call) {
    if (drawing_) pass_.push_back(std::move(call));
}

void Application::runDrawPass() {
    if (!drawPending_ || drawing_) return;
    drawPending_ = false;
    // Without a document the request is dropped and the previous pass's calls stay in lastPass_.
    if (!documents_.current()) return;
    bool any = false;
    for (const auto& [id, e] : registry_)
        any |= !e.hostOwned && e.registration.kind == RegistrationKind::annotator && e.enabled;
    pass_.clear();
    drawing_ = true;
    if (any) {
        HostMessage m;
        // Uses send, not dispatch, so drawing does not set off afterEvent from within the pass.
        send("Annotation", "Draw", m);
    }
    drawing_ = false;
    // With no enabled annotator this leaves lastPass_ empty, and the pass still counts.
    lastPass_.swap(pass_);
    ++drawPasses_;
}

}  // namespace sim
