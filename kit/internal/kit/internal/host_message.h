#pragma once
// The kit's exported entry point and the message record the host passes
// with every call. The host names each event by caller and selector:
//   "Plugin Interface"/"Startup", "Plugin Interface"/"Shutdown"
//   "Notifier"/"Notify"            code = notifier type
//   "Menu"/"Go"                    target = menu item id
//   "Menu"/"Update"                the menu-update callback
//   "Plugin Group"/"Update"     art = the plug-in group
//   "Plugin Group"/"Notify Edits"
//   "Transform Again"/"Go"
//   "Action Manager"/"Do Action"
//   "Annotation"/"Draw"
//   "Key"/"Press"                  code = key code
//   "Tool"/"Mouse Down", "Mouse Drag", "Mouse Up",
//     "Track Cursor"               target = tool id, point = artboard
//   "Tool"/"Select", "Reselect", "Deselect"   target = tool id
//   "Widget"/"Edit Text"           target = widget id, text = the new text
//   "Widget"/"Click"               target = button or checkbox id
//   "Widget"/"Choose"              target = radio id
//   "Kit Async"/"Deliver"             code = longest wait in ms; the kit
//     runs finished web requests' callbacks, sets handled to how many ran
//     and pending to how many still run
//   "Widget"/"Focus"               the user gave the field the focus
//   "Widget"/"Type"                text = the characters of one key
//   "Widget"/"Return", "Tab"       the key that ends a field's editing
//   "Widget"/"End Edit"            the focus left the field
//   "Widget"/"Double Click"        after its "Click"
//   "Widget"/"Choose Entry"        code = the entry's index (-1 none)
//   "Widget"/"Color"               text = "red green blue", 0 to 1
//   "Widget"/"Mouse Down", "Mouse Drag", "Mouse Up", "Mouse Enter",
//     "Mouse Exit"                    point = in the widget's coordinates
//   "Widget"/"Draw"                a custom widget's draw callback
//   "Widget"/"Show"                target = panel id: it became visible
//   "Widget"/"Choose Flyout"       target = panel id, text = entry id
// Later events add their fields at the end of HostMessage.

#include <cstdint>

#include "kit/entry_point.h"
#include "kit/internal/document_host.h"
#include "kit/internal/host_seam.h"

namespace kit::internal {

struct HostMessage {
    HostSeam seam;            // "Startup": the host's side of the seam
    std::int32_t code = 0;    // notifier type, key code
    std::int64_t target = 0;  // registration id the message is for
    ArtRef art;               // the art the message carries
    std::int32_t handled = 0; // set by the kit: 1 when a callback took it
    HostPoint point;          // tool events: the cursor, artboard coordinates
    const char* text = nullptr; // widget events: the text the user typed
    std::int32_t pending = 0;   // "Kit Async": requests still running
};

// Result codes of the entry point.
enum : std::int32_t { NoError = 0, CallbackFailed = 1, Unhandled = 2 };

using kit::EntryPoint;

// The entry point of the plug-in linked into this program, if any (tests
// link it; orvane-host loads it from a module instead).
EntryPoint linkedEntryPoint();

}  // namespace kit::internal
