#pragma once
// The kit's exported entry point and the message record the host passes
// with every call. The host names each event by caller and selector:
//   "SP Interface"/"Startup", "SP Interface"/"Shutdown"
//   "AI Notifier"/"Notify"            code = notifier type
//   "AI Menu"/"Go"                    target = menu item id
//   "AI Menu"/"Update"                the menu-update callback
//   "AI Plugin Group"/"AI Update"     art = the plug-in group
//   "AI Plugin Group"/"AI Notify Edits"
//   "AI Transform Again"/"AI Go"
//   "Action Manager"/"Do Action"
//   "AI Annotation"/"AI Draw"
//   "AI Key"/"Press"                  code = key code
//   "AI Tool"/"AI Mouse Down", "AI Mouse Drag", "AI Mouse Up",
//     "AI Track Cursor"               target = tool id, point = artboard
//   "AI Tool"/"AI Select", "AI Reselect", "AI Deselect"   target = tool id
//   "AI Widget"/"Edit Text"           target = widget id, text = the new text
//   "AI Widget"/"Click"               target = button or checkbox id
//   "AI Widget"/"Choose"              target = radio id
//   "AI Widget"/"Focus"               the user gave the field the focus
//   "AI Widget"/"Type"                text = the characters of one key
//   "AI Widget"/"Return", "Tab"       the key that ends a field's editing
//   "AI Widget"/"End Edit"            the focus left the field
//   "AI Widget"/"Double Click"        after its "Click"
//   "AI Widget"/"Choose Entry"        code = the entry's index (-1 none)
//   "AI Widget"/"Color"               text = "red green blue", 0 to 1
//   "AI Widget"/"Mouse Down", "Mouse Drag", "Mouse Up", "Mouse Enter",
//     "Mouse Exit"                    point = in the widget's coordinates
//   "AI Widget"/"Draw"                a custom widget's draw callback
//   "AI Widget"/"Show"                target = panel id: it became visible
//   "AI Widget"/"Choose Flyout"       target = panel id, text = entry id
// Later events add their fields at the end of HostMessage.

#include <cstdint>

#include "hdi/core/entry_point.h"
#include "hdi/core/internal/document_host.h"
#include "hdi/core/internal/host_seam.h"

namespace hdi::core::internal {

struct HostMessage {
    HostSeam seam;            // "Startup": the host's side of the seam
    std::int32_t code = 0;    // notifier type, key code
    std::int64_t target = 0;  // registration id the message is for
    ArtRef art;               // the art the message carries
    std::int32_t handled = 0; // set by the kit: 1 when a callback took it
    HostPoint point;          // tool events: the cursor, artboard coordinates
    const char* text = nullptr; // widget events: the text the user typed
};

// Result codes of the entry point.
enum : std::int32_t { NoError = 0, CallbackFailed = 1, Unhandled = 2 };

using hdi::core::EntryPoint;

// The entry point of the plug-in linked into this program, if any (tests
// link it; orvane-host loads it from a module instead).
EntryPoint linkedEntryPoint();

}  // namespace hdi::core::internal
