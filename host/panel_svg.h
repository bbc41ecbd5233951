#pragma once
// A window drawn as an SVG picture, for a person to look at a panel as it
// stands: its title bar, each visible widget's frame and text, checked,
// chosen and pressed states, the focus (a ring round the widget that holds
// it), the custom widgets' recorded drawing, and each image as a small
// drawing of what it stands for (panel_images.h).
// Disabled widgets are drawn faint. Coordinates are the window's, the title
// bar above them; the picture takes the window's whole size (windowSize),
// so a modal dialog's own OK and Cancel buttons show.

#include <cstdint>
#include <string>

#include "host/dialogs.h"

namespace sim {

std::string drawWindow(const DialogRecord& window, std::int64_t focus);

// A text as the host shows it in `width` points of its interface font
// (10 pt sans-serif, taken as 3 pt for a narrow letter, 7 for a capital or
// a wide letter, 6 for any other character): whole when it fits, else cut
// at a character and ended with "…". A popup shows its chosen entry so,
// while the entry keeps its whole text.
std::string shownText(const std::string& text, double width);
double textWidth(const std::string& text);

}  // namespace sim
