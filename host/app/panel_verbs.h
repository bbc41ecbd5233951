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
//
// Widgets are named as host/panel_driver.h says; a name that fits two
// widgets, a hidden panel or a disabled widget stops the run.

#include <string>
#include <vector>

namespace sim {

class Host;

// When the script is read: "" or what is wrong with the line.
std::string checkPanelLine(const std::vector<std::string>& words);
std::string checkPanelOutput(const std::vector<std::string>& words);
// When it runs: "" or what stopped it.
std::string runPanelLine(Host& host, const std::vector<std::string>& words);
// dump-panel and draw-panel: the text to write, or "" with `error` set.
std::string panelOutput(Host& host, const std::vector<std::string>& words, std::string& error);

}  // namespace sim
