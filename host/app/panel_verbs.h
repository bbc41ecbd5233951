#pragma once
// The panel lines of a session script (the verbs are entries of the table
// in session_script.cpp). A panel line names its window first, so its acts
// never mix with the canvas's click and drag:
//
//   panel "TITLE" show | hide
//   panel "TITLE" type "FIELD" TEXT [return|enter|tab]
//   panel "TITLE" return | enter | tab     a key into the focused field
//   panel "TITLE" focus "FIELD"
//   panel "TITLE" click "NAME" | double-click "NAME"
//   panel "TITLE" choose "NAME" "ENTRY"    a popup's or list's entry by id,
//                                          shown text or #N
//   panel "TITLE" drag "NAME" X1 Y1 X2 Y2 [STEPS]
//                                          a custom widget, in its own
//                                          coordinates, in STEPS (1) steps
//   panel "TITLE" flyout "ENTRY"           the panel menu's entry by id or text
//   panel "TITLE" color "NAME" R G B       a colour well's pick, 0 to 1
//   dump-panel "TITLE" PATH                the window as text (host/panel_dump.h)
//   draw-panel "TITLE" PATH                the window as an SVG picture
//   dump-dialog "TITLE" PATH, draw-dialog "TITLE" PATH
//                                          a modal dialog likewise
//
// A panel or floating dialog is written as it stands. A modal dialog shows
// only inside the act that opens it, so for one of those the verbs write it
// the next time it shows, as it opens, before the answer a modal line gives
// it; a session that ends before it shows fails. dump-panel and draw-panel
// take a modal dialog when no panel or floating dialog has the title;
// dump-dialog and draw-dialog take only a modal dialog (the untitled name
// prompt is "", a title the untitled floating dialog has too).
//
// Widgets are named as host/panel_driver.h says; a name that fits two
// widgets, a hidden panel or a disabled widget stops the run.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sim {

class Host;

// When the script is read: "" or what is wrong with the line.
std::string checkPanelLine(const std::vector<std::string>& words);
std::string checkPanelOutput(const std::vector<std::string>& words);
// When it runs: "" or what stopped it.
std::string runPanelLine(Host& host, const std::vector<std::string>& words);
// A dump-panel or draw-panel of a modal dialog, waiting for its showing.
struct DialogCapture {
    std::vector<std::string> words;
    std::size_t fromShowing = 0;  // showings before the line ran
    int line = 0;
};
// dump-panel and draw-panel: the text to write; "" with `error` set; or ""
// with `later` set for a modal dialog.
std::string panelOutput(Host& host, const std::vector<std::string>& words, std::string& error,
                        std::optional<DialogCapture>& later);
// The capture's text once its dialog has shown since; none before.
std::optional<std::string> capturedOutput(Host& host, const DialogCapture& capture);

}  // namespace sim
