#pragma once
// A window drawn as an SVG picture, for a person to look at a panel as it
// stands: its title bar, each visible widget's frame and text, checked,
// chosen and pressed states, the focus, the custom widgets' recorded
// drawing, and image ids written where the host would draw the images.
// Disabled widgets are drawn faint. Coordinates are the window's, the title
// bar above them.

#include <cstdint>
#include <string>

#include "host/dialogs.h"

namespace sim {

std::string drawWindow(const DialogRecord& window, std::int64_t focus);

}  // namespace sim
