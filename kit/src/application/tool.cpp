/*
 * Registers tools with the host and routes the host's tool messages to the callbacks bound to
 * them. A Tool is a handle on shared data: the constructor registers with the host, then puts a
 * copy of the handle in a registry keyed by host id. dispatchTool looks the target up there, so a
 * callback bound through the caller's handle is the one it runs. The plug-in's current tool points
 * into that registry, so it has to be cleared before an entry is erased.
 */
#include "kit/tool.h"

#include <array>
#include <cstring>
#include <map>

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"
#include "kit/modifier_keys.h"
#include "kit/plugin.h"
#include "kit_state.h"

namespace kit {

namespace {

// Indexes Data::callbacks; SlotCount must stay last because it gives the array its size.
enum Slot { Down, Drag, Up, Select, Reselect, Deselect, Track, SlotCount };

internal::ApplicationHost* host() { return internal::seam().application; }

}  // namespace

struct Tool::Data {
    std::string name;
    std::int64_t hostId = 0;
    std::int16_t number = 0;
    std::array<CallbackCopy, SlotCount> callbacks;
    ArtboardPoint location;
    ModalDialog optionsDialog;
};

namespace {

// The registered tools by host id; the kit's plug-in object points at one of
// these as its current tool.
std::map<std::int64_t, Tool>& registry() {
    static std::map<std::int64_t, Tool> all;
    return all;
}

// A tool whose registration failed has no data, so binding a callback to it is silently ignored.
void bind(Tool::Data* data, Slot slot, const Callback& cb) {
    if (data) data->callbacks[slot] = copyCallback(cb);
}

// Compares the current tool's address with that of the registry entry, so it must run while the
// entry still exists. Once the entry is erased the lookup finds nothing and the plug-in would keep
// a dangling pointer.
void forgetCurrent(std::int64_t hostId) {
    Plugin* p = internal::kitPlugin();
    if (!p || !p->currentTool()) return;
    const auto it = registry().find(hostId);
    if (it != registry().end() && p->currentTool() == &it->second) p->setCurrentTool(nullptr);
}

}  // namespace

Tool::Tool(const std::string& name, const std::string& tip, std::int16_t groupAnchor, std::int16_t setAnchor,
           std::int32_t iconKind, std::int64_t lightIconId, std::int64_t darkIconId, std::int32_t options) {
    auto* app = host();
    Plugin* plugin = internal::kitPlugin();
    if (!app) return;
    internal::ToolSpec desc;
    // With a plug-in named "Foo" and a tool named "Pen" this gives "Foo Tool Pen".
    desc.uniqueName = (plugin ? plugin->name() : std::string()) + " Tool " + name;
    desc.tip = tip;
    desc.groupAnchor = groupAnchor;
    desc.setAnchor = setAnchor;
    desc.iconKind = iconKind;
    desc.lightIconId = lightIconId;
    desc.darkIconId = darkIconId;
    desc.options = options;
    std::int16_t number = 0;
    const std::int64_t id = app->addTool(desc, number);
    // An id of 0 means the host refused the tool. data_ then stays null, which the other methods
    // test for before they use it.
    if (id == 0) return;
    data_ = std::make_shared<Data>();
    data_->name = name;
    data_->hostId = id;
    data_->number = number;
    // The stored copy shares data_, so callbacks set later on this object reach it too. Map
    // elements keep their address when others are added, which the plug-in's current-tool pointer
    // relies on.
    registry()[id] = *this;
}

std::string Tool::name() const { return data_ ? data_->name : std::string(); }

std::int16_t Tool::number() const { return data_ ? data_->number : 0; }

void Tool::setMouseDownCallback(const Callback& cb) { bind(data_.get(), Down, cb); }
void Tool::setMouseDragCallback(const Callback& cb) { bind(data_.get(), Drag, cb); }
void Tool::setMouseUpCallback(const Callback& cb) { bind(data_.get(), Up, cb); }
void Tool::setSelectCallback(const Callback& cb) { bind(data_.get(), Select, cb); }
void Tool::setReselectCallback(const Callback& cb) { bind(data_.get(), Reselect, cb); }
void Tool::setDeselectCallback(const Callback& cb) { bind(data_.get(), Deselect, cb); }
void Tool::setTrackCursorCallback(const Callback& cb) { bind(data_.get(), Track, cb); }

void Tool::setOptionsDialog(const ModalDialog& dialog) {
    if (data_) data_->optionsDialog = dialog;
}

ArtboardPoint Tool::cursorLocation() const { return data_ ? data_->location : ArtboardPoint(); }

std::unique_ptr<HitData> Tool::hitTest(int request, double tolerancePixels) const {
    return kit::hitTest(cursorLocation(), request, tolerancePixels);
}

bool Tool::optionKeyDown() const { return (currentModifierKeys() & OptionModifierKey) != 0; }

bool Tool::commandKeyDown() const { return (currentModifierKeys() & CommandModifierKey) != 0; }

void Tool::endInteraction() const {
    if (data_ && host()) host()->endToolInteraction(data_->hostId);
}

bool Tool::select() const {
    if (!data_ || !host()) return false;
    return host()->selectTool(data_->hostId);
}

void Tool::destroy() {
    if (!data_) return;
    const std::int64_t id = data_->hostId;
    // Has to come before the erase, because it finds the tool through its registry entry.
    forgetCurrent(id);
    registry().erase(id);
    if (auto* app = host()) app->removeRegistration(id);
    data_.reset();
}

namespace internal {

// Returns true once a selector is recognised for a registered tool, even if no callback is bound
// to it. "Edit Options" is the exception: it needs a dialog to show.
bool dispatchTool(Plugin& plugin, const char* selector, std::int64_t target, HostPoint point) {
    auto it = registry().find(target);
    if (it == registry().end() || !selector) return false;
    if (std::strcmp(selector, "Edit Options") == 0) {
        // Held for the call: the dialog's callbacks may destroy the tool.
        ModalDialog dialog = it->second.data()->optionsDialog;
        if (dialog.isEmpty() || dialog.hostId() == 0) return false;  // none, or destroyed
        dialog.show();
        return true;
    }
    static const std::pair<const char*, Slot> selectors[] = {
        {"Mouse Down", Down}, {"Mouse Drag", Drag}, {"Mouse Up", Up},       {"Select", Select},
        {"Reselect", Reselect}, {"Deselect", Deselect}, {"Track Cursor", Track}};
    int slot = -1;
    for (const auto& [name, s] : selectors)
        if (std::strcmp(name, selector) == 0) slot = s;
    if (slot < 0) return false;
    const Tool& tool = it->second;
    // The handler may destroy the tool: hold its data for the call.
    const std::shared_ptr<Tool::Data> data = tool.data();
    // Stored before the callback runs, so cursorLocation() and hitTest() called inside it use this
    // message's point. Select, Reselect and Deselect leave the last point as it was.
    if (slot == Down || slot == Drag || slot == Up || slot == Track) data->location = ArtboardPoint(point.x, point.y);
    // Points at the registry's element, not at a caller's copy, and is set before the callback so
    // the handler already finds its tool current.
    if (slot == Select || slot == Reselect) plugin.setCurrentTool(&tool);
    const CallbackCopy cb = data->callbacks[static_cast<std::size_t>(slot)];
    if (cb) cb->call();
    // Done after the callback, so a deselect handler still sees its tool as current. If the
    // handler destroyed the tool, the lookup fails and nothing happens.
    if (slot == Deselect) forgetCurrent(target);
    return true;
}

void removeAllTools() {
    // The current tool points into the registry, so it is cleared before the registry is emptied.
    if (Plugin* p = kitPlugin()) p->setCurrentTool(nullptr);
    if (auto* app = host())
        for (const auto& [id, tool] : registry()) app->removeRegistration(id);
    registry().clear();
}

}  // namespace internal

}  // namespace kit
