#pragma once
// Moves, turns and scalings of the selection that would take art off the
// canvas are refused whole, before anything changes. A drag step refuses
// quietly, as the next one may fit; Transform Again and a dialog's OK tell
// the user.

#include <string>

namespace orv {

// Each move, turn or scaling of the selection notes whether it was refused.
void noteOffCanvas(bool refused);
bool refusedOffCanvas();
// The alert for a refused command; `undone` as qz::offCanvasMessage takes it.
void tellOffCanvas(const std::string& undone);

}  // namespace orv
