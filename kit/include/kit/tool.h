#pragma once
// A tool in the host's toolbox. Tool is a shared handle: copies name the same
// registered tool, and destroy() removes it from the toolbox for all of them.
//
// The host sends a tool seven messages, each to its own callback: select,
// reselect (the tool chosen again while current), deselect, track cursor
// (the mouse moves with no button down), mouse down, mouse drag and mouse up.
// The host's press protocol:
// - no drag is delivered while the cursor stays within 2 screen pixels of
//   the mouse-down point in both coordinates (the bound counts as inside);
//   once one drag has been delivered, every later move is;
// - before the second and every later drag, and before the mouse-up, the
//   host takes back every artwork change the previous drag callback made:
//   art that existed before keeps its handle and its earlier state, art the
//   drag made is gone (its handles are no longer valid);
// - what mouse-down and mouse-up change stays, and the whole press is one
//   undo step, carrying the undo texts last set during it;
// - no track event arrives while the button is down.

#include <cstdint>
#include <memory>
#include <string>

#include "kit/artboard_point.h"
#include "kit/callback.h"
#include "kit/hit_data.h"
#include "kit/modal_dialog.h"

namespace kit {

// Anchors of the tool constructor: a tool number joins that tool's group (or
// set); NewToolAnchor opens a new one. An anchor naming no tool the host
// knows opens a new one too.
inline constexpr std::int16_t NewToolAnchor = -2;

class Tool {
public:
    Tool() = default;  // empty
    // The host's unique name is the plug-in's name, " Tool " and `name`.
    // The tool stays empty when the host refuses it (the unique name is
    // taken, or there is no host).
    Tool(const std::string& name, const std::string& tip, std::int16_t groupAnchor, std::int16_t setAnchor,
         std::int32_t iconKind, std::int64_t lightIconId, std::int64_t darkIconId, std::int32_t options);

    bool isEmpty() const { return !data_; }
    std::string name() const;
    // The host's number of the tool; 0 when empty.
    std::int16_t number() const;

    void setMouseDownCallback(const Callback& cb);
    void setMouseDragCallback(const Callback& cb);
    void setMouseUpCallback(const Callback& cb);
    void setSelectCallback(const Callback& cb);
    void setReselectCallback(const Callback& cb);
    void setDeselectCallback(const Callback& cb);
    void setTrackCursorCallback(const Callback& cb);
    // The dialog a double click on the tool in the toolbox shows.
    void setOptionsDialog(const ModalDialog& dialog);

    // Artboard point of the last event the tool received (track, down, drag
    // or up); (0, 0) before the first.
    ArtboardPoint cursorLocation() const;
    // Hit test at cursorLocation(); the tolerance is in screen pixels. Null
    // without a document (see hit_data.h).
    std::unique_ptr<HitData> hitTest(int request, double tolerancePixels) const;
    bool optionKeyDown() const;
    bool commandKeyDown() const;
    // Tells the host the tool's interaction is over (it records it).
    void endInteraction() const;
    // Makes this the host's current tool, with the deselect and select
    // messages that brings; false when empty.
    bool select() const;
    // Removes the tool from the toolbox and empties this handle.
    void destroy();

    struct Data;
    const std::shared_ptr<Data>& data() const { return data_; }

private:
    std::shared_ptr<Data> data_;
};

}  // namespace kit
